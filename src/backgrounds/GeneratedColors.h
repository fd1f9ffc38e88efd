// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

// Colour arithmetic of the generated backgrounds. Colours are ARGB; the results are opaque.

// Each of R, G, B moved from C1 toward C2 by T, rounded to the nearest integer (ties to even).
TGPColor LerpColor(TGPColor c1, TGPColor c2, double t);
// Squared distance in RGB.
int ColorDistanceSq(TGPColor c1, TGPColor c2);
// Relative luminance with the Rec. 709 weights, 0..1.
double Luminance709(TGPColor c);
// Position T on the seven-colour rainbow (cyclic: only frac(T) counts), blended between entries.
TGPColor RainbowColor(double t);
// The same over the six colours of the spectrum edge.
TGPColor SpectrumColor(double t);
// 1 at distance 0 falling smoothly to 0 at R and beyond.
double SmoothFalloff(double d, double r);
// The colour with its alpha replaced.
constexpr TGPColor WithAlpha(TGPColor color, int alpha)
{
    return (color & 0x00FFFFFFu) | (TGPColor(alpha & 0xFF) << 24);
}
