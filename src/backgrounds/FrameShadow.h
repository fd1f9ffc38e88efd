// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QRect>

// The outline of the border around the screenshot: straight integer edges joined by quarter
// arcs of Radius, or the plain rectangle for radius 0. Frame is half-open: its right and bottom
// edges lie at x() + width() and y() + height().
IGPGraphicsPath FramePath(const QRect &frame, int radius);

// The drop shadow beneath the border, the frame moved right and down by ShadowSize. Square
// corners cast a hard grey rectangle; rounded ones a soft shadow whose blur follows the radius
// (the shadow size only moves it). The soft one is a small tile stretched as a nine-slice
// instead of a blur, so it costs the same on any picture size. Draws nothing for ShadowSize 0.
void DrawFrameShadow(TGPGraphics &graphics, const QRect &frame, int radius, int shadowSize);

// The soft shadow's 3R x 3R tile: a square with corners of radius R, transparent at its
// outline and darkening to ShadowColor a quarter of the way in. Made once per radius and kept
// for the next compositions; safe from any thread. The bitmap is shared and must not be drawn
// into.
IGPBitmap FrameShadowTile(int radius);

// Colour of the hard shadow and of the soft shadow's inside.
constexpr TGPColor HardShadowColor = MakeColor(180, 105, 105, 105);
constexpr TGPColor SoftShadowColor = MakeColor(180, 35, 35, 35);
