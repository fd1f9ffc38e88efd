// SPDX-License-Identifier: MIT
#include "backgrounds/ResultComposition.h"

#include "backgrounds/BackgroundFills.h"
#include "backgrounds/FrameShadow.h"
#include "backgrounds/RainbowBrush.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPLinearGradientBrush.h"

#include <algorithm>

namespace {

IGPBrush BorderBrush(const TComposeInput &input)
{
    const QRect &frame = input.Frame;
    if (input.Options.PaddingRainbow != 0)
        return MakeRainbowBrush(MakePoint(float(frame.x()), float(frame.y())),
            MakePoint(float(frame.x() + frame.width()), float(frame.y() + frame.height())));
    return TGPSolidBrush::Create(MakeColor(input.Options.PaddingColor));
}

// The border's outline is on whole pixel edges: filled on pixel corners it covers exactly the
// frame's pixels, with only the rounded corners blended.
void FillBorder(TGPGraphics &graphics, const TGPBrush &brush, const TGPGraphicsPath &frame)
{
    const TGPPixelOffsetMode previous = graphics.GetPixelOffsetMode();
    graphics.SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
    graphics.FillPath(brush, frame);
    graphics.SetPixelOffsetMode(previous);
}

// Leaves out of the clip the part of the frame that the border covers in full: everything but
// the corner squares holding the arcs. The border fills the whole frame opaquely, below the
// screenshot, and is drawn again over the shadow, so neither the background nor the shadow can
// show there; on a large screenshot that part is nearly all of their pixels.
void ExcludeOpaqueBorder(TGPGraphics &graphics, const QRect &frame, int radius)
{
    const int r = std::max(0, radius);
    const QRect across = frame.adjusted(0, r, 0, -r);
    const QRect upright = frame.adjusted(r, 0, -r, 0);
    for (const QRect &part : {across, upright}) {
        if (part.width() > 0 && part.height() > 0)
            graphics.ExcludeClip(
                MakeRectF(MakeRect(part.x(), part.y(), part.width(), part.height())));
    }
}

} // namespace

void ComposeResult(QImage &surface, const TComposeInput &input)
{
    TGPGraphics graphics(&surface);
    graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);

    const TGPGraphicsState beforeBackground = graphics.Save();
    ExcludeOpaqueBorder(graphics, input.Frame, input.Options.CornerRadius);
    FillBackground(graphics, input, surface.size());
    graphics.Restore(beforeBackground);

    const TPictureOptions &options = input.Options;
    const IGPGraphicsPath frame = FramePath(input.Frame, options.CornerRadius);
    const IGPBrush border = BorderBrush(input);
    FillBorder(graphics, *border, *frame);
    if (options.ShadowSize > 0) {
        const TGPGraphicsState beforeShadow = graphics.Save();
        ExcludeOpaqueBorder(graphics, input.Frame, options.CornerRadius);
        DrawFrameShadow(graphics, input.Frame, options.CornerRadius, options.ShadowSize);
        graphics.Restore(beforeShadow);
        // Again over the shadow, whose inner part lies beneath the border.
        FillBorder(graphics, *border, *frame);
    }

    const QImage &displayed = input.Displayed;
    if (!displayed.isNull()) {
        const float w = float(displayed.width()), h = float(displayed.height());
        graphics.DrawImage(displayed,
            MakeRect(float(input.ImageOrigin.x()), float(input.ImageOrigin.y()), w, h),
            MakeRect(0.0f, 0.0f, w, h));
    }
}
