// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundFills.h"

#include "backgrounds/BackgroundImages.h"
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/MatchingGradientColors.h"
#include "backgrounds/PictureOptions.h"
#include "backgrounds/ResultComposition.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPLinearGradientBrush.h"

#include <cmath>
#include <numbers>

namespace {

TGPColor Opaque(const QColor &color)
{
    return TGPColor(color.rgb()); // QRgb is ARGB with alpha 255
}

// Rectangles that fill the band are laid on pixel corners, so the result's outermost pixels
// are covered in full rather than half blended into whatever the surface held.
void FillSurfaceRectangle(TGPGraphics &graphics, const TGPBrush &brush, QSize size)
{
    const TGPPixelOffsetMode previous = graphics.GetPixelOffsetMode();
    graphics.SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
    graphics.FillRectangle(brush, MakeRect(0, 0, size.width(), size.height()));
    graphics.SetPixelOffsetMode(previous);
}

bool HasArea(QSize size)
{
    return size.width() > 0 && size.height() > 0;
}

} // namespace

void FillMatchingGradientTwo(TGPGraphics &graphics, const QImage &displayed, QSize size)
{
    if (!HasArea(size))
        return;
    const TMatchingGradientColors colors = TMatchingGradientColors::ForTwoColors(displayed);
    const TGPRectF area = MakeRect(0.0f, 0.0f, float(size.width()), float(size.height()));
    const TGPLinearGradientBrush brush(area, Opaque(colors.Reference), Opaque(colors.A),
        TGPLinearGradientMode::LinearGradientModeVertical);
    FillSurfaceRectangle(graphics, brush, size);
}

void FillMatchingGradientThree(TGPGraphics &graphics, const QImage &displayed, QSize size)
{
    if (!HasArea(size))
        return;
    const TMatchingGradientColors colors = TMatchingGradientColors::ForThreeColors(displayed);
    const float w = float(size.width()), h = float(size.height());
    // Both gradients run at right angles to the diagonal and reach the reference on it: g is the
    // diagonal's angle to the vertical, l a corner's distance from it.
    const double g = std::numbers::pi / 2 - std::atan(double(size.width()) / size.height());
    const float l = float(size.height() * std::cos(g));
    const float dx = l * float(std::sin(g)), dy = l * float(std::cos(g));

    graphics.Clear(Opaque(colors.Reference));
    // Mirrored rather than repeated beyond the diagonal, where the anti-aliased edge of each
    // triangle reaches a little past the gradient's end.
    TGPLinearGradientBrush upper(MakePoint(w - 1, 0.0f), MakePoint((w - 1) - dx, dy),
        Opaque(colors.B), Opaque(colors.Reference));
    upper.SetWrapMode(TGPWrapMode::WrapModeTileFlipXY);
    graphics.FillPolygon(upper,
        {MakePoint(0.0f, 0.0f), MakePoint(w - 1, 0.0f), MakePoint(w - 1, h - 1),
            MakePoint(0.0f, 0.0f)});
    TGPLinearGradientBrush lower(MakePoint(0.0f, h - 1), MakePoint(dx, (h - 1) - dy),
        Opaque(colors.A), Opaque(colors.Reference));
    lower.SetWrapMode(TGPWrapMode::WrapModeTileFlipXY);
    graphics.FillPolygon(lower,
        {MakePoint(0.0f, 0.0f), MakePoint(w - 1, h - 1), MakePoint(0.0f, h - 1),
            MakePoint(0.0f, 0.0f)});
}

void FillSolidBackground(TGPGraphics &graphics, const QColor &color, QSize size)
{
    if (HasArea(size))
        FillSurfaceRectangle(graphics, TGPSolidBrush(Opaque(color)), size);
}

void DrawStaticBackground(TGPGraphics &graphics, int imageIndex, QSize size)
{
    if (!HasArea(size))
        return;
    // One intermediate size for every result keeps the recomposition's cost independent of
    // the stored picture's size.
    constexpr int Intermediate = 1000;
    const QImage picture
        = BackgroundImagesInstance().GetBitmap(imageIndex, Intermediate, Intermediate);
    graphics.DrawImage(picture, MakeRect(0.0f, 0.0f, float(size.width()), float(size.height())),
        MakeRect(0.0f, 0.0f, float(Intermediate), float(Intermediate)));
}

void FillBackground(TGPGraphics &graphics, const TComposeInput &input, QSize size)
{
    const int index = input.Options.bgImageIndex;
    Q_ASSERT(index >= 0 && index <= TPictureOptions::MaxBackgroundIndex);
    switch (index) {
    case 0:
        FillMatchingGradientTwo(graphics, input.Displayed, size);
        break;
    case 1:
        FillMatchingGradientThree(graphics, input.Displayed, size);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        FillSolidBackground(graphics, input.SolidColors[size_t(index - 2)], input.ResultSize);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        DrawStaticBackground(graphics, index - 6, input.ResultSize);
        break;
    default:
        DrawGeneratedBackground(graphics, index, size, float(input.Options.Margin),
            input.ShapePalette);
        break;
    }
}
