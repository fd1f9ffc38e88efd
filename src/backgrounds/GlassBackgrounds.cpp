// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/GeneratedShapes.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPLinearGradientBrush.h"
#include "drawing/GPPen.h"

#include <algorithm>

namespace {

constexpr TGPColor White = MakeColor(255, 255, 255);

// The part of the band a glass panel may use: at most what leaves a pixel of the result.
float PanelBand(int w, int h, float band)
{
    // The upper bound keeps a panel inset from both sides within the picture: w 100 and h 60 cap
    // the band at 29.5; a negative band reads as 0.
    return std::clamp(band, 0.0f, std::max(0.0f, (std::min(w, h) - 1) / 2.0f));
}

// A soft shadow below a panel: Steps rounded rectangles, widest first, each a little darker
// where they overlap.
void DrawPanelShadow(TGPGraphics &graphics, float r, float pw, float ph, float cr, float spread,
    float drop, int steps, TGPColor color)
{
    const TGPSolidBrush brush(color);
    // Widest first, from K = Steps down: with Steps 12 and Spread 10 the outermost grows by 10 on
    // each side and the innermost by about 0.83. Each one is shifted down by Drop, and the
    // translucent fills pile up, so the shadow is darkest under the middle of the panel.
    for (int k = steps; k >= 1; --k) {
        const float s = spread * float(k) / float(steps);
        graphics.FillPath(brush, *RoundedRectPath(r - s, r - s + drop, pw + 2 * s, ph + 2 * s, cr + s));
    }
}

void OutlineWithGradient(TGPGraphics &graphics, const TGPGraphicsPath &path, float width,
    TGPPointF from, TGPPointF to, TGPColor color1, TGPColor color2)
{
    const TGPPen pen(MirroredGradient(from, to, color1, color2), width);
    graphics.DrawPath(pen, path);
}

} // namespace

void DrawFrostedGlass(
    TGPGraphics &graphics, int w, int h, float band, const TShapeBackgroundPalette &palette)
{
    if (w <= 0 || h <= 0)
        return;
    const float W = float(w), H = float(h);
    // The backdrop and its two blobs are drawn before the band check, so they appear even when
    // there is no panel.
    graphics.Clear(MakeColor(244, 247, 251));
    DrawGlassBlob(graphics, 0.18f * W, 0.25f * H, std::max(1.0f, 0.8f * W),
        std::max(1.0f, 0.9f * H), palette.Colors[1], 72);
    DrawGlassBlob(graphics, 0.85f * W, 0.75f * H, std::max(1.0f, 0.85f * W),
        std::max(1.0f, 0.8f * H), palette.Colors[2], 62);

    const float b = PanelBand(w, h, band);
    // A band under one pixel leaves no room for a panel, so only the backdrop remains.
    if (b < 1)
        return;
    // For band 48 on 400 x 300: an inset of 15.36, a corner radius of 31.2, a panel of 369.28 x
    // 269.28 and an outline pen of 1.2.
    const float r = 0.32f * b, cr = 0.65f * b;
    const float pw = W - 2 * r, ph = H - 2 * r;
    const float pen = std::max(0.75f, 0.025f * b);
    const IGPGraphicsPath panel = RoundedRectPath(r, r, pw, ph, cr);

    // The shadow comes first so that the translucent panel fill lies over it.
    DrawPanelShadow(graphics, r, pw, ph, cr, 0.2f * b, 0.09f * b, 12, MakeColor(5, 45, 60, 85));
    graphics.FillPath(*MirroredGradient(MakePoint(0.0f, r), MakePoint(W, H - r),
                          MakeColor(150, 255, 255, 255), MakeColor(55, 235, 244, 255)),
        *panel);

    // Light caught inside the pane.
    const TGPGraphicsState state = graphics.Save();
    // Clipping to the panel keeps the highlights inside the glass; Restore then removes the clip
    // so the outlines drawn after it are not cut.
    graphics.SetClip(*panel, TGPCombineMode::CombineModeIntersect);
    DrawGlassBlob(graphics, 0.22f * W, r, 0.8f * W, std::max(1.0f, 1.5f * b), White, 95);
    DrawGlassBlob(graphics, W - r, 0.75f * H, std::max(1.0f, 0.65f * b), 0.55f * H, White, 60);
    graphics.Restore(state);

    OutlineWithGradient(graphics, *panel, pen, MakePoint(r, r), MakePoint(W - r, H - r),
        MakeColor(245, 255, 255, 255), MakeColor(145, 132, 157, 185));
    // The inner outline is inset 1.8 pens on each side, 3.6 in all, so it is drawn only while that
    // still leaves the inset rectangle a positive size.
    if (3.6f * pen < std::min(pw, ph)) {
        const float inset = 1.8f * pen;
        const TGPPen innerPen(MakeColor(125, 255, 255, 255), std::max(0.5f, 0.5f * pen));
        graphics.DrawPath(innerPen,
            *RoundedRectPath(r + inset, r + inset, pw - 2 * inset, ph - 2 * inset,
                std::max(0.0f, cr - inset)));
    }
}

void DrawLiquidGlass(
    TGPGraphics &graphics, int w, int h, float band, const TShapeBackgroundPalette &palette)
{
    if (w <= 0 || h <= 0)
        return;
    const float W = float(w), H = float(h);
    graphics.Clear(MakeColor(247, 249, 253));
    DrawGlassBlob(graphics, 0.16f * W, 0.32f * H, std::max(1.0f, 0.75f * W),
        std::max(1.0f, 0.85f * H), palette.Colors[1], 95);
    DrawGlassBlob(graphics, 0.86f * W, 0.82f * H, std::max(1.0f, 0.8f * W),
        std::max(1.0f, 0.75f * H), palette.Colors[2], 85);
    DrawGlassBlob(graphics, 0.8f * W, 0.12f * H, std::max(1.0f, 0.6f * W),
        std::max(1.0f, 0.6f * H), MakeColor(115, 185, 255), 45);

    const float b = PanelBand(w, h, band);
    if (b < 1)
        return;
    const float r = 0.3f * b, cr = 0.85f * b;
    const float pw = W - 2 * r, ph = H - 2 * r;
    // The rim width is at least 0.4 and at least 0.12 of the band, but never more than a fifth of
    // the panel's shorter side, so the inner outline keeps at least three fifths of it; band 48
    // gives e = 5.76.
    const float e = std::min(std::max(0.4f, 0.12f * b), 0.2f * std::min(pw, ph));
    const IGPGraphicsPath outer = RoundedRectPath(r, r, pw, ph, cr);
    const IGPGraphicsPath inner
        = RoundedRectPath(r + e, r + e, pw - 2 * e, ph - 2 * e, std::max(0.0f, cr - e));
    // Both outlines in one path filled alternately: only the rim between them.
    TGPGraphicsPath ring(TGPFillMode::FillModeAlternate);
    ring.AddPath(*outer, false);
    ring.AddPath(*inner, false);

    DrawPanelShadow(graphics, r, pw, ph, cr, 0.18f * b, 0.12f * b, 10, MakeColor(4, 40, 55, 85));
    // This faint fill covers the whole panel, inside of the rim included; the rim is then painted
    // over the ring only.
    graphics.FillPath(*MirroredGradient(MakePoint(r, r), MakePoint(W - r, H - r),
                          MakeColor(60, 255, 255, 255), MakeColor(22, 235, 245, 255)),
        *outer);

    // White to white only sets up the brush: the seven-stop blend replaces its colours along the
    // diagonal from (0, 0) to (W, H), mirrored beyond it.
    auto rim = MirroredGradient(MakePoint(0.0f, 0.0f), MakePoint(W, H), White, White);
    rim->SetInterpolationColors(std::make_shared<TGPColorBlend>(
        std::vector<TGPColor> {MakeColor(240, 255, 255, 255), MakeColor(150, 139, 218, 255),
            MakeColor(120, 184, 165, 245), MakeColor(230, 255, 255, 255),
            MakeColor(125, 244, 171, 224), MakeColor(155, 141, 200, 250),
            MakeColor(220, 255, 255, 255)},
        std::vector<float> {0.0f, 0.16f, 0.34f, 0.5f, 0.67f, 0.84f, 1.0f}));
    graphics.FillPath(*rim, ring);

    // The screenshot's colours and a highlight refracted in the rim.
    const TGPGraphicsState state = graphics.Save();
    // Clipped to the ring, so the colour blobs and the highlight show only in the rim; the 3e and
    // 2e offsets move the blobs with the rim's width.
    graphics.SetClip(ring, TGPCombineMode::CombineModeIntersect);
    DrawGlassBlob(graphics, 0.15f * W + 3 * e, 0.28f * H - 2 * e, std::max(1.0f, 0.55f * W),
        std::max(1.0f, 0.6f * H), palette.Colors[1], 100);
    DrawGlassBlob(graphics, 0.85f * W - 3 * e, 0.82f * H + 2 * e, std::max(1.0f, 0.6f * W),
        std::max(1.0f, 0.55f * H), palette.Colors[2], 90);
    DrawGlassBlob(graphics, 0.26f * W, r, 0.65f * W, std::max(1.0f, 1.5f * e), White, 220);
    graphics.Restore(state);

    // The outlines come last, over everything: the outer one with a gradient pen, the inner one in
    // plain translucent white.
    OutlineWithGradient(graphics, *outer, std::max(0.5f, 0.018f * b), MakePoint(r, r),
        MakePoint(W - r, H - r), MakeColor(250, 255, 255, 255), MakeColor(160, 117, 145, 181));
    graphics.DrawPath(TGPPen(MakeColor(135, 255, 255, 255), std::max(0.4f, 0.012f * b)), *inner);
}
