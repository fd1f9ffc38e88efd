// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/GeneratedColors.h"

#include "drawing/GPGraphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr TGPColor White = MakeColor(255, 255, 255);
// Below this many pixels one thread is quicker than starting more.
constexpr qint64 ParallelPixels = 1 << 20;
constexpr int MaxWorkers = 8;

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

    // The columns [first, last) of row Y that lie so far inside the outline that no glow reaches
    // them: plain white, not worth computing one by one. Empty when the row has none.
    std::pair<int, int> InteriorSpan(int y) const
    {
        const double dy = std::abs(y + 0.5 - CY) - StraightH / 2;
        const double limit = StraightW / 2 + Corner - Fall; // |px - cx| up to this is inside
        if (dy - Corner > -Fall || limit < 0)
            return {0, 0};
        const int first = std::max(0, int(std::ceil(CX - limit - 0.5)));
        const int last = std::min(int(W), int(std::floor(CX + limit - 0.5)) + 1);
        return {first, std::max(first, last)};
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

QImage SpectrumEdgeGlowImage(int w, int h, float band)
{
    const TEdgeOutline outline(w, h, band);
    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    if (glow.isNull())
        throw std::bad_alloc();
    // Taken once, here: QImage::scanLine() counts a change of the image on every call, and the
    // workers must neither write that counter at the same time nor make the image copy itself.
    uchar *const pixels = glow.bits();
    const qsizetype bytesPerLine = glow.bytesPerLine();
    const auto glowPixels = [&](QRgb *line, int y, int from, int to) {
        for (int x = from; x < to; ++x) {
            double position = 0;
            const double s = outline.Strength(x + 0.5, y + 0.5, position);
            line[x] = s > 0 ? LerpColor(White, SpectrumColor(position), s) : White;
        }
    };
    const auto glowRows = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            auto *line = reinterpret_cast<QRgb *>(pixels + y * bytesPerLine);
            const auto [first, last] = outline.InteriorSpan(y);
            glowPixels(line, y, 0, first);
            std::fill(line + first, line + last, White);
            glowPixels(line, y, last, w);
        }
    };
    // Every pixel of the band costs a few trigonometric functions: large results share the
    // rows out among the processors.
    const int workers = qint64(w) * h < ParallelPixels
        ? 1
        : std::clamp(int(std::thread::hardware_concurrency()), 1, MaxWorkers);
    {
        std::vector<std::jthread> threads;
        for (int k = 1; k < workers; ++k)
            threads.emplace_back(glowRows, h * k / workers, h * (k + 1) / workers);
        glowRows(0, h / workers);
    }
    return glow;
}

void DrawSpectrumEdgeGlow(TGPGraphics &graphics, int w, int h, float band)
{
    if (w <= 0 || h <= 0)
        return;
    const QImage glow = SpectrumEdgeGlowImage(w, h, band);
    graphics.DrawImage(
        glow, MakeRect(0.0f, 0.0f, float(w), float(h)), MakeRect(0.0f, 0.0f, float(w), float(h)));
}
