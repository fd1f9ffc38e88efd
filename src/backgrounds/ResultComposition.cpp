// SPDX-License-Identifier: MIT
#include "backgrounds/ResultComposition.h"

#include <QPainter>

// Interim: band, border and screenshot only, until the full composition lands.
void ComposeResult(QImage &surface, const TComposeInput &input)
{
    QPainter painter(&surface);
    painter.fillRect(surface.rect(), input.SolidColors[0]);
    painter.fillRect(input.Frame, QColor(0x21, 0x21, 0x21));
    painter.drawImage(input.ImageOrigin, input.Displayed);
}
