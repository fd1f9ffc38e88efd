// SPDX-License-Identifier: MIT
#include "editor/EditorOverlays.h"

#include "editor/EditorViewGeometry.h"

#include <QPainter>

namespace {

// Four bands dim the draw rectangle around the selection. The top and bottom bands span the full
// width, while the left and right bands cover only the selection's height, so no area is dimmed
// twice and the darkening stays even.
void PaintSelection(QPainter &painter, const TEditorViewGeometry &geometry, const QRect &selection,
    qreal devicePixelRatio)
{
    const QRectF draw = geometry.DrawRect();
    const QRectF r = geometry.ImageToScreen(QRectF(selection));
    const QColor dim(0, 0, 0, 150);
    painter.fillRect(QRectF(draw.left(), draw.top(), draw.width(), r.top() - draw.top()), dim);
    painter.fillRect(
        QRectF(draw.left(), r.bottom(), draw.width(), draw.bottom() - r.bottom()), dim);
    painter.fillRect(QRectF(draw.left(), r.top(), r.left() - draw.left(), r.height()), dim);
    painter.fillRect(QRectF(r.right(), r.top(), draw.right() - r.right(), r.height()), dim);
    // The painter is in device pixels here, so a width equal to the ratio is one logical pixel;
    // qMax keeps the pen at least one device pixel wide.
    QPen pen(Qt::white, qMax(1.0, devicePixelRatio));
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

} // namespace

void PaintEditorOverlays(QPainter &painter, const TEditorViewGeometry &geometry, QSize resultSize,
    const TEditorOverlays &overlays, qreal devicePixelRatio)
{
    // save and restore undo the scale, pen and brush, so the caller's painter comes back
    // unchanged.
    painter.save();
    // The geometry is in device pixels.
    painter.scale(1 / devicePixelRatio, 1 / devicePixelRatio);
    if (!overlays.BlurRect.isEmpty()) {
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(geometry.ImageToScreen(overlays.BlurRect).adjusted(-1, -1, 0, 0));
    }
    // The selection is clipped to the result: one partly outside is shown only within the picture,
    // and one fully outside draws nothing.
    const QRect selection = overlays.Selection.intersected(QRect(QPoint(0, 0), resultSize));
    if (!selection.isEmpty())
        PaintSelection(painter, geometry, selection, devicePixelRatio);
    // The move frame is drawn last, so it lies over the selection's dimming.
    if (!overlays.MoveFrame.isEmpty()) {
        QPen pen(overlays.MoveFrameColor, qMax(1.0, devicePixelRatio));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(geometry.ImageToScreen(overlays.MoveFrame).adjusted(-3, -3, 3, 3));
    }
    painter.restore();
}
