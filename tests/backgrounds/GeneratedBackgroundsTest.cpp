// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundThumbnails.h"
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/GeneratedColors.h"
#include "backgrounds/ResultComposition.h"

#include "drawing/GPGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

const QRgb Untouched = qRgba(1, 2, 3, 4);

const TShapeBackgroundPalette &SamplePalette()
{
    static const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(SettingsSampleBitmap());
    return palette;
}

QImage Draw(int index, QSize size, float band, const TShapeBackgroundPalette &palette = SamplePalette())
{
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Untouched);
    TGPGraphics graphics(&surface);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    DrawGeneratedBackground(graphics, index, size, band, palette);
    return surface;
}

std::string Hex(QRgb c)
{
    return QString::number(c, 16).toStdString();
}

} // namespace

TEST(GeneratedBackgroundsTest, EveryBackgroundCoversItsWholeSurfaceOpaquely)
{
    for (int index = 12; index <= 20; ++index) {
        const QImage surface = Draw(index, QSize(120, 80), 14);
        for (const QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79),
                 QPoint(60, 40), QPoint(7, 40)})
            EXPECT_EQ(qAlpha(surface.pixel(p)), 255) << "index " << index << " at " << p.x() << ", "
                                                     << p.y();
    }
}

TEST(GeneratedBackgroundsTest, ExtremeShapesAreDrawnWhole)
{
    // A one-pixel-wide strip leaves no room for a band, whatever the margin asks for.
    for (int index = 12; index <= 20; ++index) {
        for (const QSize size : {QSize(1, 20000), QSize(20000, 1), QSize(1, 1)}) {
            const QImage surface = Draw(index, size, 30);
            EXPECT_EQ(qAlpha(surface.pixel(0, 0)), 255) << "index " << index;
            EXPECT_EQ(qAlpha(surface.pixel(size.width() - 1, size.height() - 1)), 255)
                << "index " << index;
        }
    }
}

TEST(GeneratedBackgroundsTest, NothingIsDrawnWithoutArea)
{
    for (int index = 12; index <= 20; ++index) {
        for (const QSize size : {QSize(0, 10), QSize(10, 0), QSize(-5, 10)}) {
            QImage surface(8, 8, QImage::Format_ARGB32_Premultiplied);
            surface.fill(Untouched);
            TGPGraphics graphics(&surface);
            DrawGeneratedBackground(graphics, index, size, 3, SamplePalette());
            EXPECT_EQ(Hex(surface.pixel(4, 4)), Hex(Untouched)) << "index " << index;
        }
    }
}

TEST(GeneratedBackgroundsTest, OnlyTheGeneratedIndexesAreDrawn)
{
    QImage surface(8, 8, QImage::Format_ARGB32_Premultiplied);
    TGPGraphics graphics(&surface);
    for (int index : {-1, 0, 11, 21})
        EXPECT_THROW(DrawGeneratedBackground(graphics, index, QSize(8, 8), 1, SamplePalette()),
            std::invalid_argument)
            << "index " << index;
}

TEST(GeneratedBackgroundsTest, SameInputSamePixelsAndOtherPalettesOtherPixels)
{
    TShapeBackgroundPalette other = SamplePalette();
    other.Colors = {MakeColor(200, 40, 40), MakeColor(30, 30, 30), MakeColor(250, 250, 0),
        MakeColor(0, 120, 0)};
    other.MeanLuminance = 0.2f;
    // The rainbow and spectrum backgrounds (15..18) take no colours from the screenshot.
    for (int index : {12, 13, 14, 19, 20}) {
        const QImage first = Draw(index, QSize(90, 60), 12);
        EXPECT_EQ(first, Draw(index, QSize(90, 60), 12)) << "index " << index;
        EXPECT_NE(first, Draw(index, QSize(90, 60), 12, other)) << "index " << index;
    }
}

TEST(GeneratedBackgroundsTest, BandsOutsideTheirRangeAreClamped)
{
    const QSize size(160, 100);
    // Matching shapes swing at least 7 % of the shorter side and at most half of it.
    EXPECT_EQ(Draw(12, size, 0), Draw(12, size, 7));
    EXPECT_NE(Draw(12, size, 0), Draw(12, size, 20));
    EXPECT_EQ(Draw(12, size, 50), Draw(12, size, 400));
    // The glow orbits keep at least 4 % from the middle of the edges.
    for (int index : {14, 15}) {
        EXPECT_EQ(Draw(index, size, 0), Draw(index, size, 1)) << "index " << index;
        EXPECT_NE(Draw(index, size, 0), Draw(index, size, 30)) << "index " << index;
    }
    // No glass panel in a band narrower than a pixel: only the blobs behind it.
    for (int index : {19, 20}) {
        EXPECT_EQ(Draw(index, size, 0), Draw(index, size, 0.9f)) << "index " << index;
        EXPECT_NE(Draw(index, size, 0), Draw(index, size, 20)) << "index " << index;
    }
}

TEST(GeneratedBackgroundsTest, AuroraBaseFollowsTheScreenshotsBrightness)
{
    // The glows are translucent everywhere, so the corners show the base through them.
    TShapeBackgroundPalette dark = SamplePalette(), light = SamplePalette();
    dark.MeanLuminance = 0.3f;
    light.MeanLuminance = 0.7f;
    const QRgb onDark = Draw(16, QSize(200, 200), 20, dark).pixel(0, 199);
    const QRgb onLight = Draw(16, QSize(200, 200), 20, light).pixel(0, 199);
    EXPECT_GT(qGray(onLight) - qGray(onDark), 60) << Hex(onDark) << " on dark, " << Hex(onLight);
}

TEST(GeneratedBackgroundsTest, SpectrumEdgeGlowsAlongTheRoundedOutlineInTheBand)
{
    // Odd sizes and a band ending on a half pixel put pixel centres exactly on the outline.
    const int w = 201, h = 121;
    const double band = 20.5;
    const QImage surface = Draw(18, QSize(w, h), float(band));
    EXPECT_EQ(Hex(surface.pixel(w / 2, h / 2)), Hex(qRgb(255, 255, 255)));

    const double fall = 0.95 * band, corner = 0.2 * fall;
    const double sw = w - 2 * band - 2 * corner, sh = h - 2 * band - 2 * corner;
    const double q = corner * std::numbers::pi / 2, perimeter = 2 * (sw + sh) + 4 * q;
    const double strength = 1 - (1 - 0.55) * (1 - 0.75); // on the outline itself
    const struct
    {
        QPoint Pixel;
        double Along; // from the left end of the top edge, clockwise
    } points[] = {
        {QPoint(w / 2, 20), sw / 2}, // middle of the top edge
        {QPoint(w - 21, h / 2), sw + q + sh / 2}, // middle of the right edge
        {QPoint(w / 2, h - 21), sw + sh + 2 * q + sw / 2}, // bottom
        {QPoint(20, h / 2), 2 * sw + sh + 3 * q + sh / 2}, // left
    };
    for (const auto &p : points) {
        const TGPColor expected
            = LerpColor(MakeColor(255, 255, 255), SpectrumColor(p.Along / perimeter), strength);
        EXPECT_EQ(Hex(surface.pixel(p.Pixel)), Hex(expected)) << p.Pixel.x() << ", " << p.Pixel.y();
    }
}

TEST(GeneratedBackgroundsTest, ComposedResultsDrawTheBandFromTheMarginAndThePalette)
{
    TComposeInput input;
    input.Options.Margin = 24;
    input.Options.Padding = 4;
    input.Options.ShadowSize = 0;
    input.Displayed = QImage(40, 30, QImage::Format_RGB32);
    input.Displayed.fill(Qt::black);
    input.ResultSize = QSize(40 + 56, 30 + 56);
    input.Frame = QRect(24, 24, 48, 38);
    input.ImageOrigin = QPoint(28, 28);
    input.ShapePalette = SamplePalette();
    for (int index = 12; index <= 20; ++index) {
        input.Options.bgImageIndex = index;
        QImage result(input.ResultSize, QImage::Format_ARGB32_Premultiplied);
        ComposeResult(result, input);
        QImage alone(input.ResultSize, QImage::Format_ARGB32_Premultiplied);
        {
            TGPGraphics graphics(&alone);
            graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
            graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
            DrawGeneratedBackground(graphics, index, input.ResultSize, 24, SamplePalette());
        }
        for (const QPoint p : {QPoint(2, 2), QPoint(48, 10), QPoint(90, 80)})
            EXPECT_EQ(Hex(result.pixel(p)), Hex(alone.pixel(p))) << "index " << index;
    }
}

TEST(GeneratedBackgroundsTest, PreviewsOfTheGeneratedBackgroundsDifferFromEachOther)
{
    std::vector<QImage> previews;
    for (int index = 12; index <= 20; ++index) {
        previews.push_back(RenderSettingsThumbnail(index, 48));
        for (size_t i = 0; i + 1 < previews.size(); ++i)
            EXPECT_NE(previews[i], previews.back()) << "indexes " << 12 + i << " and " << index;
    }
    const QImage shot = SettingsSampleBitmap();
    TShapeBackgroundPalette other = SamplePalette();
    other.Colors[1] = MakeColor(10, 10, 10);
    EXPECT_EQ(RenderBackgroundThumbnail(13, 48, shot, SamplePalette()), previews[1]);
    EXPECT_NE(RenderBackgroundThumbnail(13, 48, shot, other), previews[1]);
}
