// SPDX-License-Identifier: MIT
#include "editor/AreaSelection.h"

#include <algorithm>

namespace {

// The rectangle between two corners, whichever way it was drawn; the larger coordinates are
// the exclusive edges.
QRect Spanned(const QPoint &a, const QPoint &b)
{
    const int left = std::min(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    return QRect(left, top, std::max(a.x(), b.x()) - left, std::max(a.y(), b.y()) - top);
}

} // namespace

void TEditorAreaSelection::BeginDrag(const QPoint &point)
{
    CancelDrag();
    FStart = point;
    FDragBounds = QRect(point, QSize(0, 0));
    FDragging = true;
}

void TEditorAreaSelection::UpdateDrag(const QPoint &point, const QSize &imageSize)
{
    if (!FDragging)
        return;
    const int x = std::clamp(point.x(), 0, std::max(0, imageSize.width()));
    const int y = std::clamp(point.y(), 0, std::max(0, imageSize.height()));
    FDragBounds = Spanned(FStart, QPoint(x, y));
}

void TEditorAreaSelection::EndDrag()
{
    if (FDragging && !FDragBounds.isEmpty())
        FBounds = FDragBounds;
    CancelDrag();
}

void TEditorAreaSelection::BeginMove(const QPoint &point)
{
    CancelDrag();
    if (!Active())
        return;
    FStart = point;
    FMoveBounds = FBounds;
    FMoving = true;
}

void TEditorAreaSelection::UpdateMove(const QPoint &point, const QSize &imageSize)
{
    if (!FMoving)
        return;
    const int w = FBounds.width();
    const int h = FBounds.height();
    const int x = std::clamp(
        FBounds.left() + point.x() - FStart.x(), 0, std::max(0, imageSize.width() - w));
    const int y = std::clamp(
        FBounds.top() + point.y() - FStart.y(), 0, std::max(0, imageSize.height() - h));
    FMoveBounds = QRect(x, y, w, h);
}

void TEditorAreaSelection::EndMove()
{
    if (FMoving)
        FBounds = FMoveBounds;
    CancelDrag();
}

void TEditorAreaSelection::CancelDrag()
{
    FDragging = false;
    FMoving = false;
    FDragBounds = QRect();
    FMoveBounds = QRect();
}

void TEditorAreaSelection::Clear()
{
    CancelDrag();
    FBounds = QRect();
}

QRect TEditorAreaSelection::PreviewBounds() const
{
    if (FMoving)
        return FMoveBounds;
    if (FDragging && !FDragBounds.isEmpty())
        return FDragBounds;
    return FBounds;
}

QRect OutputRect(QSize resultSize, const TEditorAreaSelection &selection)
{
    const QRect result(QPoint(0, 0), resultSize);
    if (!selection.Active())
        return result;
    const QRect covered = result.intersected(selection.Bounds());
    return covered.isEmpty() ? QRect() : covered;
}
