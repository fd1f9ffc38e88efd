// SPDX-License-Identifier: MIT
#include "AreaSnipper.h"

#include "ScreenMapping.h"

#include <QCursor>
#include <QMouseEvent>

#include <algorithm>
#include <cstdint>

TAreaSnipper::TAreaSnipper(TSnipperContext &context, QWidget *owner)
    : TSnipper(context, owner)
{
    setCursor(Qt::CrossCursor);
}

void TAreaSnipper::ResetSnip()
{
    // Clears any drag left from the previous capture. FMousePosition is kept in the same
    // screen-pixel coordinates the mouse handlers store.
    FSnippingMode = false;
    FSnippingOrigin = QPoint();
    // Until the pointer moves, the cross-hair stays where the pointer was when the screen was
    // grabbed.
    FMousePosition = LogicalToPhysical(QCursor::pos()) - FScreenOrigin;
}

QRegion TAreaSnipper::ChangedBands(const QPoint &old, const QPoint &now, const QSize &size)
{
    const QRect bounds(QPoint(0, 0), size);
    // Each band reaches one pixel past both positions and is clipped to the screen. For example, a
    // move from (10, 5) to (12, 9) repaints rows 4..10 across the whole width and columns 9..13
    // down the whole height.
    const int top = std::min(old.y(), now.y()) - 1;
    const int bottom = std::max(old.y(), now.y()) + 1;
    const int left = std::min(old.x(), now.x()) - 1;
    const int right = std::max(old.x(), now.x()) + 1;
    QRegion bands(QRect(0, top, size.width(), bottom - top + 1) & bounds);
    bands += QRect(left, 0, right - left + 1, size.height()) & bounds;
    return bands;
}

QRect TAreaSnipper::RectangleTo(const QPoint &position) const
{
    // The pointer's own row and column are left out. Origin (10, 10) and pointer (20, 15) give x
    // 10..19 and y 10..14, a 10 x 5 rectangle; an unmoved pointer gives an empty one.
    return QRect(QPoint(std::min(FSnippingOrigin.x(), position.x()),
                     std::min(FSnippingOrigin.y(), position.y())),
        QPoint(std::max(FSnippingOrigin.x(), position.x()) - 1,
            std::max(FSnippingOrigin.y(), position.y()) - 1));
}

void TAreaSnipper::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint position = ToScreenPixels(*event);
    // Erases the cross-hair at its old place and draws it at the click before the drag starts.
    for (const QRect &band :
        ChangedBands(FMousePosition, position, QSize(FScreenWidth, FScreenHeight)))
        RepaintPixels(band);
    FSnippingMode = true;
    FSnippingOrigin = FMousePosition = position;
    _SnippingRect = QRect(position, QSize(0, 0));
}

void TAreaSnipper::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = ToScreenPixels(*event);
    // The selection changes before the repaint so the bands show its new extent. FMousePosition
    // changes only afterwards, as ChangedBands needs the old position.
    if (FSnippingMode)
        _SnippingRect = RectangleTo(position);
    for (const QRect &band :
        ChangedBands(FMousePosition, position, QSize(FScreenWidth, FScreenHeight)))
        RepaintPixels(band);
    FMousePosition = position;
}

void TAreaSnipper::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !FSnippingMode)
        return;
    const QPoint position = ToScreenPixels(*event);
    // Snipping ends before the repaint, so these bands are composed without the bright selection.
    FSnippingMode = false;
    for (const QRect &band :
        ChangedBands(FMousePosition, position, QSize(FScreenWidth, FScreenHeight)))
        RepaintPixels(band);
    FMousePosition = position;
    _SnippingRect = RectangleTo(position);
    // A drag shorter than MinimumSize in either direction, such as one 2 pixels wide, is dropped
    // without Accept, so the overlay waits for another drag.
    if (_SnippingRect.width() < MinimumSize || _SnippingRect.height() < MinimumSize) {
        // The discarded rectangle must not stay lit.
        _SnippingRect = QRect();
        RepaintPixels(QRect(0, 0, FScreenWidth, FScreenHeight));
        return;
    }
    Accept();
}

void TAreaSnipper::ComposeArea(const QRect &area, QImage &target)
{
    // Target holds only Area's pixels, so each screen coordinate is shifted by Area's top-left
    // corner when written.
    ComposeDimmedAndBright(area, FSnippingMode ? _SnippingRect : QRect(), target);
    // One-pixel lines that stop one pixel short of the far edges.
    const QRect row = QRect(0, FMousePosition.y(), FScreenWidth - 1, 1) & area;
    const QRect column = QRect(FMousePosition.x(), 0, 1, FScreenHeight - 1) & area;
    const uint32_t pen = CrossHairColor;
    for (const QRect &line : {row, column})
        for (int y = line.top(); y <= line.bottom() && !line.isEmpty(); ++y) {
            auto *pixels = reinterpret_cast<uint32_t *>(target.scanLine(y - area.top()));
            std::fill(pixels + (line.left() - area.left()),
                pixels + (line.right() + 1 - area.left()), pen);
        }
}
