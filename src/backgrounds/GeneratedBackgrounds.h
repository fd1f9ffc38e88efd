// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/ShapePalette.h"

#include <QImage>
#include <QSize>

class TGPGraphics;

// The backgrounds generated from a screenshot's palette. Each draws over (0, 0) to (W, H) of the
// surface and nothing at all when W or H is not positive. Band is how far the background shows
// around the framed screenshot: the editor passes its margin, the previews 0.12 of their size.

// The generated background Index (12..20) over Size: 12 matching shapes, 13..18 the glows of
// kind Index - 13, 19 frosted glass, 20 liquid glass. Throws std::invalid_argument for other
// indexes.
void DrawGeneratedBackground(TGPGraphics &graphics, int index, QSize size, float band,
    const TShapeBackgroundPalette &palette);

// Layered waves of the screenshot's colours whose outlines follow its largest regions (12).
void DrawMatchingShapes(
    TGPGraphics &graphics, int w, int h, float band, const TShapeBackgroundPalette &palette);

// Soft glows (13..18, Kind = index - 13): 0 in the screenshot's colours on a light base, 1 the
// same on a dark base, 2 a rainbow halo, 3 a rainbow aurora, 4 a rainbow prism on midnight
// blue, 5 the spectrum edge glow.
void DrawGlowBackground(TGPGraphics &graphics, int w, int h, float band,
    const TShapeBackgroundPalette &palette, int kind);

// A rounded outline through the middle of the band glowing in the spectrum's colours along its
// length, with faint rays outward, on white. Computed pixel by pixel.
void DrawSpectrumEdgeGlow(TGPGraphics &graphics, int w, int h, float band);
// The same glow as a picture of W x H (both at least 1); large ones are computed by several
// threads at once, each writing its own rows.
QImage SpectrumEdgeGlowImage(int w, int h, float band);

// A pane of frosted glass in the band over two of the screenshot's colours (19).
void DrawFrostedGlass(
    TGPGraphics &graphics, int w, int h, float band, const TShapeBackgroundPalette &palette);

// A rim of liquid glass in the band, catching the screenshot's colours (20).
void DrawLiquidGlass(
    TGPGraphics &graphics, int w, int h, float band, const TShapeBackgroundPalette &palette);
