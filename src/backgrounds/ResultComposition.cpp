// SPDX-License-Identifier: MIT
#include "backgrounds/ResultComposition.h"

#include "backgrounds/BackgroundFills.h"
#include "backgrounds/FrameShadow.h"
#include "backgrounds/RainbowBrush.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPLinearGradientBrush.h"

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

} // namespace

void ComposeResult(QImage &surface, const TComposeInput &input)
{
    TGPGraphics graphics(&surface);
    graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);

    FillBackground(graphics, input, surface.size());

    const TPictureOptions &options = input.Options;
    const IGPGraphicsPath frame = FramePath(input.Frame, options.CornerRadius);
    const IGPBrush border = BorderBrush(input);
    FillBorder(graphics, *border, *frame);
    if (options.ShadowSize > 0) {
        DrawFrameShadow(graphics, input.Frame, options.CornerRadius, options.ShadowSize);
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
