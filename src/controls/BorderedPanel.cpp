// SPDX-License-Identifier: MIT
#include "BorderedPanel.h"

#include <QPainter>

// Fills the whole widget with the border colour, then the part inset by the border width with the
// background; setters store and repaint.
TBorderedPanel::TBorderedPanel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBorderedPanel::SetBorderWidth(int width)
{
    // A negative width becomes 0, so no border shows.
    width = qMax(0, width);
    if (width == FBorderWidth)
        return;
    FBorderWidth = width;
    update();
}

void TBorderedPanel::SetColors(const QColor &background, const QColor &border)
{
    FBackground = background;
    FBorder = border;
    update();
}

void TBorderedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FBorder);
    painter.fillRect(
        rect().adjusted(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth), FBackground);
}
