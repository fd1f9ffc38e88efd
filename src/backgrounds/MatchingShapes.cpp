// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/GeneratedColors.h"
#include "backgrounds/GeneratedShapes.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPLinearGradientBrush.h"
#include "drawing/GPPathGradientBrush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Points per layer outline; SmoothOutline turns each point into the start of one Bézier segment.
constexpr int OutlinePoints = 96;
// Outlines drawn one over another; each later layer is smaller (see LayerOutline's offset) so
// earlier ones show as rings around it.
constexpr int Layers = 7;
constexpr TGPColor White = MakeColor(255, 255, 255);

struct TShapesGeometry
{
    double W = 0, H = 0;
    double Depth = 0; // how far the outlines swing in and out
    double Phase = 0; // per picture, from its seed
    double Exponent = 0; // of the superellipse the outlines start from
    TGPPointF P1, P2; // the gradients run from P1 to P2
};

// Returns 0 at 0, so points on an axis stay on it after the superellipse power.
double Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// How far the outline bulges at angle Theta: toward each region's direction from the centre,
// a bump shaped by the region's size, elongation and angle.
double RegionBump(const TShapeBackgroundPalette &palette, double theta, int layer)
{
    double sum = 0, total = 0;
    for (int s = 0; s < palette.ShapeCount; ++s) {
        const ShapeRegion &shape = palette.Shapes[size_t(s)];
        const double phi = std::atan2(shape.CenterY - 0.5, shape.CenterX - 0.5);
        // Angular distance from the region's direction, wrapped into -π..π so that angles either
        // side of the seam are treated as close.
        const double delta = std::atan2(std::sin(theta - phi), std::cos(theta - phi));
        const double root = std::sqrt(shape.Area);
        // The bump widens with the region's linear size; e.g. Area 0.04 and Irregularity 0 give
        // root 0.2 and sigma 0.64 radians.
        const double sigma = 1.8 * root + 0.28 + 0.22 * shape.Irregularity;
        const double weight = std::exp(-0.5 * (delta / sigma) * (delta / sigma)) * root;
        sum += weight
            * std::sin(delta * (1.2 + 0.35 * std::min(3.0, double(shape.Elongation))) + shape.Angle
                + 0.1 * layer);
        total += weight;
    }
    // A weighted mean of the sines, pulled toward 0 by the 0.08 so that a few small regions bulge
    // less; with that one region straight ahead, 0.2 / 0.28 ≈ 0.71 times its sine. No shapes gives
    // 0.
    return total > 0 ? sum / (total + 0.08) : 0;
}

std::array<TGPPointF, OutlinePoints> LayerOutline(
    const TShapeBackgroundPalette &palette, const TShapesGeometry &g, int layer)
{
    // The offset shrinks by 0.31·Depth per layer: with Depth 30, layer 0 is 24 pixels outside the
    // base ellipse and layer 6 is about 32 inside.
    const double off = g.Depth * (0.8 - 0.31 * layer);
    // At 0.57 of the width, layer 0 already reaches past the picture's sides before any offset.
    const double rx = 0.57 * g.W + off, ry = 0.6 * g.H + off;
    std::array<TGPPointF, OutlinePoints> points;
    for (int i = 0; i < OutlinePoints; ++i) {
        const double theta = i * 2 * Pi / OutlinePoints;
        // Second, third and sixth harmonics: the second follows the orientation, stronger for
        // coherent pictures; the sixth grows with repetition; the phase varies per picture.
        const double wave
            = std::sin(2 * theta - palette.Orientation + 0.1 * layer) * (0.46 + 0.22 * palette.Coherence)
            + 0.24 * std::sin(3 * theta + g.Phase + 0.07 * layer)
            + 0.22 * palette.Repetition * std::sin(6 * theta + 0.3 * g.Phase + 0.12 * layer);
        const double r = g.Depth * (1.1 * wave + 1.2 * RegionBump(palette, theta, layer));
        const double c = std::cos(theta), s = std::sin(theta);
        // An exponent below 1 pushes the curve toward the rectangle's corners; the radius is kept
        // at least one pixel so the outline never crosses the centre.
        points[size_t(i)] = MakePoint(
            float(g.W / 2 + Sign(c) * std::pow(std::abs(c), g.Exponent) * std::max(1.0, rx + r)),
            float(g.H / 2 + Sign(s) * std::pow(std::abs(s), g.Exponent) * std::max(1.0, ry + r)));
    }
    return points;
}

// A closed smooth curve through every point (a Catmull-Rom spline as cubic Béziers).
IGPGraphicsPath SmoothOutline(const std::array<TGPPointF, OutlinePoints> &points)
{
    // Wraps indices, so point -1 is the last one and the outline closes smoothly.
    const auto at = [&](int i) { return points[size_t((i + OutlinePoints) % OutlinePoints)]; };
    auto path = TGPGraphicsPath::Create();
    for (int i = 0; i < OutlinePoints; ++i) {
        const TGPPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The control points lie a sixth of the neighbours' span away, converting a uniform
        // Catmull-Rom segment so each curve passes through p1 and p2 with matching tangents.
        path->AddBezier(p1, MakePoint(p1.X + (p2.X - p0.X) / 6, p1.Y + (p2.Y - p0.Y) / 6),
            MakePoint(p2.X - (p3.X - p1.X) / 6, p2.Y - (p3.Y - p1.Y) / 6), p2);
    }
    path->CloseFigure();
    return path;
}

TShapesGeometry Geometry(int w, int h, float band, const TShapeBackgroundPalette &palette)
{
    TShapesGeometry g;
    g.W = w;
    g.H = h;
    const double m = std::min(w, h);
    // At least 7% of the shorter side, otherwise the band clamped to half that side; 800×600 with
    // band 20 gives 42, with band 400 gives 300.
    g.Depth = std::max(0.07 * m, std::clamp(double(band), 0.0, m / 2));
    // The seed lies in 0..2147483646, so the phase covers one turn.
    g.Phase = palette.Seed / 2147483647.0 * 2 * Pi;
    // Irregularity in 0..1 gives exponents 0.76..0.96.
    g.Exponent = 0.76 + 0.2 * palette.Irregularity;
    // The gradients lean toward the second colour's side of the picture, or across its edges
    // when that colour sits in the middle.
    double dx = palette.Centroids[1].x() - 0.5, dy = palette.Centroids[1].y() - 0.5;
    // A second colour within 0.08 of the centre gives no direction, so the orientation rotated by
    // π/4 is used instead, already of length 1.
    if (std::hypot(dx, dy) < 0.08) {
        dx = std::cos(palette.Orientation + Pi / 4);
        dy = std::sin(palette.Orientation + Pi / 4);
    }
    // The floor keeps the division finite for the centroid branch.
    const double length = std::max(0.01, std::hypot(dx, dy));
    dx /= length;
    dy /= length;
    // P1 and P2 lie symmetric about the centre, outside the picture on the long axis; dx 1, dy 0
    // gives (1.2w, 0.5h) and (−0.2w, 0.5h).
    g.P1 = MakePoint(float(w * (0.5 + 0.7 * dx)), float(h * (0.5 + 0.7 * dy)));
    g.P2 = MakePoint(float(w * (0.5 - 0.7 * dx)), float(h * (0.5 - 0.7 * dy)));
    return g;
}

} // namespace

void DrawMatchingShapes(
    TGPGraphics &graphics, int w, int h, float band, const TShapeBackgroundPalette &palette)
{
    if (w <= 0 || h <= 0)
        return;
    const TShapesGeometry g = Geometry(w, h, band, palette);
    const auto &colors = palette.Colors;
    // The backdrop is colour 0 with a tenth of colour 1.
    const TGPColor base = LerpColor(colors[0], colors[1], 0.1);
    // Light pictures are lifted toward white; others toward colour 2 a quarter of the way to
    // white.
    const TGPColor light
        = palette.MeanLuminance > 0.55 ? White : LerpColor(colors[2], White, 0.25);

    // Saved so the caller's smoothing mode is back after the layers.
    const TGPGraphicsState state = graphics.Save();
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias8x8);
    graphics.Clear(base);
    graphics.FillRectangle(*MirroredGradient(g.P1, g.P2, LerpColor(base, colors[1], 0.35), base),
        MakeRect(0.0f, 0.0f, float(w), float(h)));

    // A wash of each further colour around where it lies in the screenshot.
    for (size_t k = 1; k <= 3; ++k) {
        // Colours covering less than half a percent of the samples get no wash.
        if (palette.Weights[k] < 0.005f)
            continue;
        // The centroid is pushed 1.5 times as far from the centre, so a centroid at 0.8 places the
        // wash at 0.95 of the width.
        const double cx = w * ((palette.Centroids[k].x() - 0.5) * 1.5 + 0.5);
        const double cy = h * ((palette.Centroids[k].y() - 0.5) * 1.5 + 0.5);
        TGPGraphicsPath ellipse;
        ellipse.AddEllipse(
            MakeRect(float(cx - 0.65 * w), float(cy - 0.65 * h), float(1.3 * w), float(1.3 * h)));
        TGPPathGradientBrush wash(ellipse);
        // Alpha 100 at the centre, fading to 0 at the rim of an ellipse 1.3 times the picture.
        wash.SetCenterColor(WithAlpha(colors[k], 100));
        wash.SetSurroundColors({WithAlpha(colors[k], 0)});
        graphics.FillPath(wash, ellipse);
    }

    for (int j = 0; j < Layers; ++j) {
        const IGPGraphicsPath outline = SmoothOutline(LayerOutline(palette, g, j));
        // Layers cycle through colours 1, 2, 3; the share of that colour swings between 0.29 and
        // 0.75 with the layer.
        TGPColor c1 = LerpColor(base, colors[size_t(j % 3 + 1)], 0.52 + 0.23 * std::sin(1.1 * j));
        // The far end of each layer's gradient uses the next colour in the cycle, only slightly
        // mixed in.
        const TGPColor c2 = LerpColor(base, colors[size_t((j + 1) % 3 + 1)], 0.22);
        // Odd layers are lightened more (0.14 against 0.08), separating neighbouring bands.
        c1 = LerpColor(c1, light, 0.08 + 0.06 * (j % 2));
        graphics.FillPath(*MirroredGradient(g.P1, g.P2, c1, c2), *outline);
    }
    graphics.Restore(state);
}
