// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"

#include <stdexcept>

// Indexes 13..18 map onto glow kinds 0..5 by subtracting 13, so 15 gives kind 2, the rainbow halo.
// Each case passes W and H on unchanged, so each background handles a non-positive size itself.
void DrawGeneratedBackground(TGPGraphics &graphics, int index, QSize size, float band,
    const TShapeBackgroundPalette &palette)
{
    const int w = size.width(), h = size.height();
    switch (index) {
    case 12:
        DrawMatchingShapes(graphics, w, h, band, palette);
        break;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        DrawGlowBackground(graphics, w, h, band, palette, index - 13);
        break;
    case 19:
        DrawFrostedGlass(graphics, w, h, band, palette);
        break;
    case 20:
        DrawLiquidGlass(graphics, w, h, band, palette);
        break;
    default:
        throw std::invalid_argument("generated background: index must be 12..20");
    }
}
