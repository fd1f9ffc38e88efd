// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

class TGPGraphics;

// Shapes shared by the generated backgrounds.

// A rectangle whose corners are quarter ellipses of twice Radius across (never more than the
// rectangle itself); a plain rectangle when that leaves nothing to round.
IGPGraphicsPath RoundedRectPath(float x, float y, float w, float h, float radius);

// An ellipse of radii (RX, RY) around (CX, CY) that fades from Color at Alpha in its centre to
// nothing at its outline, holding most of its strength over the inner half.
void DrawSoftGlow(
    TGPGraphics &graphics, float cx, float cy, float rx, float ry, TGPColor color, int alpha);

// The same ellipse fading faster: a sixth of Alpha at a third of the way in, half at two thirds.
void DrawGlassBlob(
    TGPGraphics &graphics, float cx, float cy, float rx, float ry, TGPColor color, int alpha);

// A linear gradient from Point1 to Point2, mirrored beyond them.
IGPLinearGradientBrush MirroredGradient(
    TGPPointF point1, TGPPointF point2, TGPColor color1, TGPColor color2);
