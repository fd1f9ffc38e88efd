// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedShapes.h"

#include "backgrounds/GeneratedColors.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPLinearGradientBrush.h"
#include "drawing/GPPathGradientBrush.h"

#include <algorithm>
#include <cmath>

namespace {

// An ellipse filled from its outline (position 0) to its centre (1) through Stops, each the
// colour at a share of Alpha.
void FillFadingEllipse(TGPGraphics &graphics, float cx, float cy, float rx, float ry,
    TGPColor color, std::vector<int> alphas, std::vector<float> positions)
{
    // In the path gradient's blend, position 0 is the ellipse's outline and 1 its centre; alphas
    // and positions are paired one to one, and both callers pass lists of equal length.
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(MakeRect(cx - rx, cy - ry, 2 * rx, 2 * ry));
    std::vector<TGPColor> colors;
    colors.reserve(alphas.size());
    for (const int alpha : alphas)
        colors.push_back(WithAlpha(color, std::clamp(alpha, 0, 255)));
    TGPPathGradientBrush brush(ellipse);
    brush.SetWrapMode(TGPWrapMode::WrapModeClamp);
    brush.SetInterpolationColors(
        std::make_shared<TGPColorBlend>(std::move(colors), std::move(positions)));
    graphics.FillPath(brush, ellipse);
}

int Scaled(int alpha, double factor)
{
    // Rounded to nearest: DrawSoftGlow at alpha 200 gets the stops 0, 20, 90, 170, 200.
    return int(std::nearbyint(alpha * factor));
}

} // namespace

IGPGraphicsPath RoundedRectPath(float x, float y, float w, float h, float radius)
{
    auto path = TGPGraphicsPath::Create();
    // D is the corner's diameter, capped by both sides: w 100, h 40 and radius 30 give d 40, so
    // the short sides become half circles. A radius of 0 or less, or a zero side, leaves d <= 0
    // and the plain rectangle.
    const float d = std::min({2 * radius, w, h});
    if (d <= 0) {
        path->AddRectangle(MakeRect(x, y, w, h));
        return path;
    }
    // The arcs run clockwise from the top-left corner; the path joins the end of each arc to the
    // start of the next, which forms the straight edges.
    path->AddArc(MakeRect(x, y, d, d), 180, 90);
    path->AddArc(MakeRect(x + w - d, y, d, d), 270, 90);
    path->AddArc(MakeRect(x + w - d, y + h - d, d, d), 0, 90);
    path->AddArc(MakeRect(x, y + h - d, d, d), 90, 90);
    path->CloseFigure();
    return path;
}

void DrawSoftGlow(
    TGPGraphics &graphics, float cx, float cy, float rx, float ry, TGPColor color, int alpha)
{
    FillFadingEllipse(graphics, cx, cy, rx, ry, color,
        {0, Scaled(alpha, 0.1), Scaled(alpha, 0.45), Scaled(alpha, 0.85), alpha},
        {0.0f, 0.25f, 0.5f, 0.75f, 1.0f});
}

void DrawGlassBlob(
    TGPGraphics &graphics, float cx, float cy, float rx, float ry, TGPColor color, int alpha)
{
    // Integer division: alpha 72 gives the stops 0, 12, 36, 72.
    FillFadingEllipse(graphics, cx, cy, rx, ry, color, {0, alpha / 6, alpha / 2, alpha},
        {0.0f, 0.35f, 0.7f, 1.0f});
}

IGPLinearGradientBrush MirroredGradient(
    TGPPointF point1, TGPPointF point2, TGPColor color1, TGPColor color2)
{
    auto brush = std::make_shared<TGPLinearGradientBrush>(point1, point2, color1, color2);
    // TileFlipXY mirrors the gradient beyond its points, so past Point2 it runs back from Color2
    // to Color1 instead of repeating or clamping.
    brush->SetWrapMode(TGPWrapMode::WrapModeTileFlipXY);
    return brush;
}
