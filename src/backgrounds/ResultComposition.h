// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/PictureOptions.h"
#include "backgrounds/ShapePalette.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

class TGPGraphics;

// What the framed result is drawn from. The backgrounds know nothing of the editor: it hands
// over the screenshot as shown, where the layout put it and the colours it picked.
struct TComposeInput
{
    TPictureOptions Options;
    // The whole result, captions included (the editor's result width and height).
    QSize ResultSize;
    // The screenshot and its border, half-open as in the caption layout.
    QRect Frame;
    // Where the screenshot's top-left pixel lies in the result.
    QPoint ImageOrigin;
    // The screenshot as shown (auto-cropped or not); drawn unscaled. Implicitly shared.
    QImage Displayed;
    // The fills of the solid backgrounds 2..5: white and the three picture colours.
    std::array<QColor, 4> SolidColors;
    // What the generated backgrounds (12..20) know of the screenshot.
    TShapeBackgroundPalette ShapePalette;
};

// Draws the framed result onto Surface (result-sized, 32-bit ARGB): the background band, the
// border with its rounded corners, the drop shadow, the border again over the shadow's inner
// part, and the screenshot. The captions are drawn on top by the editor. The matching gradient
// backgrounds (0, 1) take their colours from Displayed, which must not be empty for them.
void ComposeResult(QImage &surface, const TComposeInput &input);
