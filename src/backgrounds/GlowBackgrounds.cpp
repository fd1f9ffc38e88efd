// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/GeneratedColors.h"
#include "backgrounds/GeneratedShapes.h"

#include "drawing/GPGraphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr TGPColor White = MakeColor(255, 255, 255);
constexpr TGPColor Black = MakeColor(0, 0, 0);
constexpr TGPColor MidnightBlue = MakeColor(12, 14, 28);

enum TGlowKind
{
    MatchingSoft,
    MatchingVivid,
    RainbowHalo,
    RainbowAurora,
    RainbowPrism,
    SpectrumEdge
};

// Kinds without a case of their own, which are the halo, the spectrum edge and any unknown kind,
// clear to white.
TGPColor BaseColor(const TShapeBackgroundPalette &palette, int kind)
{
    switch (kind) {
    case MatchingSoft:
        return LerpColor(palette.Colors[0], White, 0.72);
    case MatchingVivid:
        return LerpColor(palette.Colors[0], Black, 0.86);
    case RainbowAurora:
        // Follows the screenshot's brightness: a black base for a dark capture, white otherwise.
        return palette.MeanLuminance < 0.5 ? Black : White;
    case RainbowPrism:
        return MidnightBlue;
    default:
        return White;
    }
}

// Glows placed in fractions of the surface's width and height.
class TGlowPlacer
{
public:
    TGlowPlacer(TGPGraphics &graphics, int w, int h)
        : FGraphics(graphics)
        , FW(w)
        , FH(h)
    {
    }

    void Glow(double x, double y, double rx, double ry, TGPColor color, int alpha) const
    {
        // The radii scale with width and height separately, so equal fractions make an ellipse on
        // a surface that is not square.
        DrawSoftGlow(FGraphics, float(x * FW), float(y * FH), float(rx * FW), float(ry * FH),
            color, alpha);
    }

private:
    TGPGraphics &FGraphics;
    const double FW;
    const double FH;
};

} // namespace

void DrawGlowBackground(TGPGraphics &graphics, int w, int h, float band,
    const TShapeBackgroundPalette &palette, int kind)
{
    if (w <= 0 || h <= 0)
        return;
    graphics.Clear(BaseColor(palette, kind));
    // The ring of glows keeps close to the screenshot whatever the band's width.
    const double ox = 0.5 - std::clamp(band / double(w) * 0.6, 0.04, 0.24);
    const double oy = 0.5 - std::clamp(band / double(h) * 0.6, 0.04, 0.24);
    const TGlowPlacer placer(graphics, w, h);
    const auto &colors = palette.Colors;

    switch (kind) {
    case MatchingSoft:
        placer.Glow(0.12, 0.16, 0.72, 0.68, colors[1], 170);
        placer.Glow(0.9, 0.55, 0.64, 0.76, colors[2], 155);
        placer.Glow(0.35, 0.95, 0.72, 0.58, colors[3], 145);
        break;
    case MatchingVivid:
        for (int i = 0; i < 4; ++i) {
            // Four glows on the diagonals at 45, 135, 225 and 315 degrees, pushed 1.2 times
            // further out, in the colours 1, 2, 3, 1.
            const double angle = i * Pi / 2 + Pi / 4;
            placer.Glow(0.5 + 1.2 * ox * std::cos(angle), 0.5 + 1.2 * oy * std::sin(angle), 0.54,
                0.6, LerpColor(colors[size_t(i % 3 + 1)], White, 0.12), 235);
        }
        break;
    case RainbowHalo:
        for (int i = 0; i < 14; ++i) {
            // Fourteen glows round the ring, starting at the top, each a fourteenth further along
            // the rainbow.
            const double t = i / 14.0, angle = 2 * Pi * t - Pi / 2;
            placer.Glow(0.5 + ox * std::cos(angle), 0.5 + oy * std::sin(angle), 0.36, 0.36,
                RainbowColor(t), 225);
        }
        break;
    case RainbowAurora:
        for (int i = 0; i <= 8; ++i) {
            // Nine steps, 0 and 8 included; the upper chain dips from y 0.12 at its ends to 0.42
            // in the middle.
            const double t = i / 8.0, x = 0.02 + 0.96 * t, y = 0.12 + 0.3 * std::sin(Pi * t);
            placer.Glow(x, y, 0.24, 0.66, RainbowColor(0.85 * t + 0.25), 210);
            // The partner glow is mirrored through the centre and moved 0.4 along the rainbow;
            // RainbowColor wraps values past 1.
            placer.Glow(1 - x, 1 - y, 0.28, 0.52, RainbowColor(0.85 * t + 0.65), 165);
        }
        break;
    case RainbowPrism:
        placer.Glow(0.06, 0.04, 0.9, 0.86, RainbowColor(0.02), 240);
        placer.Glow(0.95, 0.12, 0.86, 0.8, RainbowColor(0.18), 235);
        placer.Glow(0.08, 0.96, 0.82, 0.92, RainbowColor(0.45), 230);
        placer.Glow(0.94, 0.9, 0.88, 0.86, RainbowColor(0.76), 240);
        break;
    case SpectrumEdge:
        // Drawn over the white that BaseColor gives this kind.
        DrawSpectrumEdgeGlow(graphics, w, h, band);
        break;
    // An unknown kind leaves only the cleared base.
    default:
        break;
    }
}
