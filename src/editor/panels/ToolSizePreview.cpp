// SPDX-License-Identifier: MIT
#include "editor/panels/ToolSizePreview.h"

#include <QPainter>

// A fixed square that paints the panel's background and, for a positive diameter, a filled
// antialiased circle at its centre. Each setter repaints only when its value actually changes.
TToolSizePreview::TToolSizePreview(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(BoxSize, BoxSize);
}

void TToolSizePreview::SetDiameter(int diameter)
{
    if (diameter == FDiameter)
        return;
    FDiameter = diameter;
    update();
}

void TToolSizePreview::SetDotColor(const QColor &color)
{
    if (color == FDotColor)
        return;
    FDotColor = color;
    update();
}

void TToolSizePreview::SetBackground(const QColor &color)
{
    if (color == FBackground)
        return;
    FBackground = color;
    update();
}

void TToolSizePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FBackground);
    // A diameter of 0, the starting value, paints only the background.
    if (FDiameter <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FDotColor);
    const QPointF centre = QRectF(rect()).center();
    // The radius keeps halves: a diameter of 7 gives 3.5 around the centre (20, 20). The largest
    // diameter the tool panels set is 38 for the highlighter at size 20, which fits the 40-pixel
    // box.
    painter.drawEllipse(centre, FDiameter / 2.0, FDiameter / 2.0);
}
