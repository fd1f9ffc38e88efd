// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

class TGPGraphics;
struct TComposeInput;

// The background band's fills. Each covers (0, 0) to Size of the surface.

// A vertical gradient from the picture's top-left colour at the top to the first clear contrast
// found from its corners at the bottom (TMatchingGradientColors::ForTwoColors), so the band
// continues the picture's own edges. Displayed must not be empty.
void FillMatchingGradientTwo(TGPGraphics &graphics, const QImage &displayed, QSize size);

// The top-left colour along the diagonal from the top-left to the bottom-right corner, fading
// out to the picture's top-right colour in the upper triangle and to its bottom-left colour in
// the lower one (TMatchingGradientColors::ForThreeColors). Displayed must not be empty.
void FillMatchingGradientThree(TGPGraphics &graphics, const QImage &displayed, QSize size);

// One colour over the whole band.
void FillSolidBackground(TGPGraphics &graphics, const QColor &color, QSize size);

// The built-in picture ImageIndex (0..5, background 6..11) over the whole surface of Size:
// taken at 1000 x 1000, whatever the result's size, and stretched from there.
void DrawStaticBackground(TGPGraphics &graphics, int imageIndex, QSize size);

// The band of Input's background index over a surface of Size: the matching gradients (0, 1),
// the solid colours (2..5), the built-in pictures (6..11) and the generated backgrounds (12..20).
void FillBackground(TGPGraphics &graphics, const TComposeInput &input, QSize size);
