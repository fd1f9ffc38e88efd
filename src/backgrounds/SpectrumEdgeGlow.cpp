// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/GeneratedColors.h"

#include "drawing/GPGraphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr TGPColor White = MakeColor(255, 255, 255);

// A rounded rectangle through the middle of the band: its straight edges, the radius of its
// corners and how far the glow reaches either side of it.
struct TEdgeOutline
{
    double W = 0, H = 0;
    double Band = 0; // R
    double InnerW = 0, InnerH = 0;
    double Fall = 0;
    double Corner = 0; // g
    double CX = 0, CY = 0;
    double StraightW = 0, StraightH = 0; // sw, sh
    double QuarterArc = 0; // q
    double Perimeter = 0;
    double Outer = 0; // how far the rays reach outward
    double Rays = 0;

    TEdgeOutline(int w, int h, double band)
    {
        W = w;
        H = h;
        Band = std::clamp(band, 0.0, std::max(0.0, (std::min(w, h) - 1) / 2.0));
        InnerW = W - 2 * Band;
        InnerH = H - 2 * Band;
        Fall = std::max(1.0, 0.95 * Band);
        Corner = std::min(std::max(0.5, 0.2 * Fall), std::min(InnerW, InnerH) / 2);
        CX = W / 2;
        CY = H / 2;
        StraightW = std::max(0.0, InnerW - 2 * Corner);
        StraightH = std::max(0.0, InnerH - 2 * Corner);
        QuarterArc = Corner * Pi / 2;
        Perimeter = 2 * (StraightW + StraightH) + 4 * QuarterArc;
        Outer = std::max(1.0, 1.25 * Band);
        Rays = std::clamp(std::nearbyint(Perimeter / 60), 8.0, 24.0);
    }

    // Where along the outline, clockwise from the left end of the top edge, the point nearest
    // to (PX, PY) lies, as a share of the perimeter. DX and DY are its distances beyond the
    // straight edges.
    double PerimeterPosition(double px, double py, double dx, double dy) const
    {
        const double sw = StraightW, sh = StraightH, q = QuarterArc, g = Corner;
        const bool top = py < CY, left = px < CX;
        double along = 0;
        if (dx > 0 && dy > 0) {
            const double o = std::atan2(dy, dx) * g;
            if (top && !left)
                along = sw + q - o;
            else if (!top && !left)
                along = sw + sh + q + o;
            else if (!top && left)
                along = 2 * sw + sh + 3 * q - o;
            else
                along = 2 * sw + 2 * sh + 3 * q + o;
        } else if (dx <= dy) {
            along = top ? std::clamp(px - Band - g, 0.0, sw)
                        : sw + sh + 2 * q + std::clamp(W - Band - g - px, 0.0, sw);
        } else {
            along = left ? 2 * sw + sh + 3 * q + std::clamp(H - Band - g - py, 0.0, sh)
                         : sw + q + std::clamp(py - Band - g, 0.0, sh);
        }
        return along / Perimeter;
    }

    // How strongly the pixel centred on (PX, PY) glows, 0..1; Position is set when it does.
    double Strength(double px, double py, double &position) const
    {
        const double dx = std::abs(px - CX) - StraightW / 2;
        const double dy = std::abs(py - CY) - StraightH / 2;
        const double distance = dx > 0 && dy > 0 ? std::sqrt(dx * dx + dy * dy) : std::max(dx, dy);
        const double d = distance - Corner; // signed: negative inside the outline
        double s = 0;
        if (std::abs(d) < Fall) {
            s = 1
                - (1 - 0.55 * SmoothFalloff(std::abs(d), Fall))
                    * (1 - 0.75 * SmoothFalloff(std::abs(d), std::max(1.0, 0.17 * Fall)));
        }
        if (d > 0 && d < Outer) {
            const double alpha = std::atan2((py - CY) / InnerH, (px - CX) / InnerW);
            double ray = std::max(0.0, std::cos(alpha * Rays + 0.5 * std::sin(7 * alpha)));
            for (int i = 0; i < 5; ++i) // ray^32
                ray *= ray;
            const double c = ray * SmoothFalloff(d, Outer)
                * (1 - SmoothFalloff(d, std::max(1.0, 0.25 * Fall)));
            s = 1 - (1 - s) * (1 - 0.08 * c);
        }
        if (s > 0)
            position = PerimeterPosition(px, py, dx, dy);
        return s;
    }
};

} // namespace

void DrawSpectrumEdgeGlow(TGPGraphics &graphics, int w, int h, float band)
{
    if (w <= 0 || h <= 0)
        return;
    const TEdgeOutline outline(w, h, band);
    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    if (glow.isNull())
        throw std::bad_alloc();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double position = 0;
            const double s = outline.Strength(x + 0.5, y + 0.5, position);
            line[x] = s > 0 ? LerpColor(White, SpectrumColor(position), s) : White;
        }
    }
    graphics.DrawImage(glow, MakeRect(0.0f, 0.0f, float(w), float(h)),
        MakeRect(0.0f, 0.0f, float(w), float(h)));
}
