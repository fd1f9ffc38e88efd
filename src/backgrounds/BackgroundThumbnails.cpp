// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundThumbnails.h"

#include "backgrounds/BackgroundFills.h"
#include "backgrounds/BackgroundImages.h"
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/PictureOptions.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPLinearGradientBrush.h"

#include "foundation/CapturoError.h"
#include "foundation/TextCatalogue.h"

#include <QPainter>

#include <functional>
#include <stdexcept>

namespace {

// rgb() carries alpha 255, so any transparency in Color is dropped.
TGPColor Opaque(const QColor &color)
{
    return TGPColor(color.rgb());
}

// Draws a preview on a transparent surface with the quality of the result itself and flattens
// it onto white, as the swatch shows it.
QImage RenderPreview(int size, const std::function<void(TGPGraphics &, QSize)> &draw)
{
    // The size is checked before any image is allocated.
    if (size < 1)
        throw std::invalid_argument("background preview: size must be positive");
    // The surface starts transparent, so whatever the fill leaves uncovered shows as white once
    // the surface is flattened.
    QImage surface(size, size, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    {
        // The block ends the graphics object's life before the surface is read below.
        TGPGraphics graphics(&surface);
        graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
        graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
        draw(graphics, surface.size());
    }
    // This image has no alpha channel. The preview is composited over white with the painter's
    // default source-over mode.
    QImage flat(surface.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, surface);
    return flat;
}

// Two triangles on either side of the diagonal from the top-left corner, each fading from its
// own corner's colour to A on the diagonal.
void DrawSampleThreeColors(TGPGraphics &graphics, QSize area)
{
    // Only the width is used, because RenderPreview always passes a square area.
    const float s = float(area.width());
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeNone);
    graphics.Clear(Opaque(ThumbnailSampleA));
    // In a square, the line from a corner to the centre is at right angles to the diagonal. For a
    // 64-pixel preview, the upper gradient runs from (64, 0) to (32, 32).
    const TGPPointF middle = MakePoint(s / 2, s / 2);
    TGPLinearGradientBrush upper(
        MakePoint(s, 0.0f), middle, Opaque(ThumbnailSampleC), Opaque(ThumbnailSampleA));
    // Mirroring extends the gradient past the centre instead of restarting it.
    upper.SetWrapMode(TGPWrapMode::WrapModeTileFlipXY);
    graphics.FillPolygon(upper, {MakePoint(0.0f, 0.0f), MakePoint(s, 0.0f), MakePoint(s, s)});
    TGPLinearGradientBrush lower(
        MakePoint(0.0f, s), middle, Opaque(ThumbnailSampleB), Opaque(ThumbnailSampleA));
    lower.SetWrapMode(TGPWrapMode::WrapModeTileFlipXY);
    graphics.FillPolygon(lower, {MakePoint(0.0f, 0.0f), MakePoint(s, s), MakePoint(0.0f, s)});
}

void DrawSampleTwoColors(TGPGraphics &graphics, QSize area)
{
    const TGPLinearGradientBrush brush(
        MakeRect(0.0f, 0.0f, float(area.width()), float(area.height())), Opaque(ThumbnailSampleA),
        Opaque(ThumbnailSampleB), TGPLinearGradientMode::LinearGradientModeVertical);
    // On pixel corners, so that the edge pixels are not half blended with the white below.
    graphics.SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
    graphics.FillRectangle(brush, MakeRect(0, 0, area.width(), area.height()));
}

bool IsGenerated(int index)
{
    // Every index from 12 up to the last one is generated.
    return index >= 12 && index <= TPictureOptions::MaxBackgroundIndex;
}

// The previews' band: as wide, relative to their size, as a typical margin around a capture.
float PreviewBand(QSize area)
{
    // For example, a 100-pixel preview gets a 12-pixel band.
    return 0.12f * float(area.width());
}

// Analysed once: the sample never changes.
const TShapeBackgroundPalette &SettingsSamplePalette()
{
    // The static local is analysed on the first call only.
    static const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(SettingsSampleBitmap());
    return palette;
}

} // namespace

QImage SettingsSampleBitmap()
{
    // The sample is A-coloured with a B block and a C block. QRect built from two points includes
    // both corners, so the first block is 78 x 76 pixels and the second 78 x 78.
    QImage sample(192, 128, QImage::Format_RGB888);
    sample.fill(ThumbnailSampleA);
    QPainter painter(&sample);
    painter.fillRect(QRect(QPoint(12, 40), QPoint(89, 115)), ThumbnailSampleB);
    painter.fillRect(QRect(QPoint(102, 12), QPoint(179, 89)), ThumbnailSampleC);
    return sample;
}

QImage RenderBackgroundThumbnail(
    int index, int size, const QImage &displayed, const TShapeBackgroundPalette &palette)
{
    // Solid colours and built-in pictures do not depend on the screenshot, so there is nothing
    // here to make their previews from.
    if (index != 0 && index != 1 && !IsGenerated(index))
        throw std::invalid_argument("background preview: no preview made from the screenshot");
    // The lambda captures by reference. RenderPreview calls it before returning, while the
    // references are still alive.
    return RenderPreview(size, [&](TGPGraphics &graphics, QSize area) {
        if (index == 0)
            FillMatchingGradientTwo(graphics, displayed, area);
        else if (index == 1)
            FillMatchingGradientThree(graphics, displayed, area);
        else
            DrawGeneratedBackground(graphics, index, area, PreviewBand(area), palette);
    });
}

QImage RenderSettingsThumbnail(int index, int size)
{
    // An out-of-range index raises ECapturoError with a translated message, unlike the
    // std::invalid_argument used for a bad size.
    if (index < 0 || index > TPictureOptions::MaxBackgroundIndex)
        throw ECapturoError(TranslateText(QStringLiteral("Invalid screenshot background.")));
    // Built-in pictures skip RenderPreview: the picture is stretched to size and converted to the
    // same RGB888 format as the other previews.
    if (index >= 6 && index <= 11) {
        if (size < 1)
            throw std::invalid_argument("background preview: size must be positive");
        return BackgroundImagesInstance()
            .GetBitmap(index - 6, size, size)
            .convertToFormat(QImage::Format_RGB888);
    }
    return RenderPreview(size, [&](TGPGraphics &graphics, QSize area) {
        switch (index) {
        case 0:
            DrawSampleTwoColors(graphics, area);
            break;
        case 1:
            DrawSampleThreeColors(graphics, area);
            break;
        case 2:
            // The solid swatches show white and then the three sample colours, in the same order
            // as the solid backgrounds 2..5.
            FillSolidBackground(graphics, Qt::white, area);
            break;
        case 3:
            FillSolidBackground(graphics, ThumbnailSampleA, area);
            break;
        case 4:
            FillSolidBackground(graphics, ThumbnailSampleB, area);
            break;
        case 5:
            FillSolidBackground(graphics, ThumbnailSampleC, area);
            break;
        default:
            // Generated backgrounds use the palette taken from the fixed sample, not from any
            // screenshot.
            DrawGeneratedBackground(
                graphics, index, area, PreviewBand(area), SettingsSamplePalette());
            break;
        }
    });
}
