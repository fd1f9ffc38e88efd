// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"
#include "backgrounds/BackgroundThumbnails.h"
#include "backgrounds/GeneratedColors.h"
#include "backgrounds/ResultComposition.h"

#include "drawing/GPGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

// A fill value that no background draws; any pixel left at it, with its alpha of 4, shows that
// nothing covered that spot.
const QRgb Untouched = qRgba(1, 2, 3, 4);

const TShapeBackgroundPalette &SamplePalette()
{
    // A function-local static, so the sample bitmap is analysed once, on first use, and the result
    // is shared by every test.
    static const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(SettingsSampleBitmap());
    return palette;
}

QImage Draw(
    int index, QSize size, float band, const TShapeBackgroundPalette &palette = SamplePalette())
{
    // Premultiplied ARGB pre-filled with Untouched, so an alpha of 255 afterwards means the
    // background covered the pixel; antialiasing is turned on before drawing.
    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Untouched);
    TGPGraphics graphics(&surface);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    DrawGeneratedBackground(graphics, index, size, band, palette);
    return surface;
}

std::string Hex(QRgb c)
{
    // Turns colours into hex strings so that failing EXPECT_EQs print readable values.
    return QString::number(c, 16).toStdString();
}

// An ellipse fading from its outline (position 0) to its centre (1) through alpha stops, as the
// glows and glass blobs are described: the reference the drawn pixels are checked against.
struct TFadingEllipse
{
    // Centre, radii and colour are in surface pixels. Alphas[i] is the alpha at stop Positions[i];
    // both lists have the same length and ascend from the outline.
    double Cx, Cy, Rx, Ry;
    TGPColor Color;
    std::vector<double> Alphas;
    std::vector<double> Positions;

    double AlphaAt(double x, double y) const
    {
        // Position is 0 on the outline, 1 at the centre and negative outside, where nothing is
        // added; between stops alpha is linear. A SoftGlow of alpha 200 has alphas 0, 20, 90, 170
        // and 200, so position 0.6 gives 90 + 0.4 * 80 = 122.
        const double position = 1 - std::hypot((x - Cx) / Rx, (y - Cy) / Ry);
        if (position <= 0)
            return 0;
        for (size_t i = 0; i + 1 < Positions.size(); ++i) {
            if (position <= Positions[i + 1]) {
                const double t = (position - Positions[i]) / (Positions[i + 1] - Positions[i]);
                return Alphas[i] + t * (Alphas[i + 1] - Alphas[i]);
            }
        }
        return Alphas.back();
    }
};

TFadingEllipse SoftGlow(double cx, double cy, double rx, double ry, TGPColor color, int alpha)
{
    // Places soft-glow stops at each quarter of the way in, with alphas rounded to whole numbers
    // by nearbyint.
    return {cx, cy, rx, ry, color,
        {0, std::nearbyint(alpha * 0.1), std::nearbyint(alpha * 0.45), std::nearbyint(alpha * 0.85),
            double(alpha)},
        {0, 0.25, 0.5, 0.75, 1}};
}

TFadingEllipse GlassBlob(double cx, double cy, double rx, double ry, TGPColor color, int alpha)
{
    // Places glass-blob stops at 0.35 and 0.7, with integer division truncating the alphas: an
    // alpha of 95 gives 15 and 47.
    return {cx, cy, rx, ry, color, {0, double(alpha / 6), double(alpha / 2), double(alpha)},
        {0, 0.35, 0.7, 1}};
}

// Base with each ellipse laid over it in order, at the centre of pixel (X, Y).
std::array<double, 3> Layered(
    TGPColor base, const std::vector<TFadingEllipse> &ellipses, int x, int y)
{
    // Starts from the base and blends each ellipse over the running colour with its straight
    // alpha, in list order, so later ellipses lie over earlier ones. Each pixel is sampled at its
    // centre, (x + 0.5, y + 0.5).
    std::array<double, 3> c {double(GetRed(base)), double(GetGreen(base)), double(GetBlue(base))};
    for (const TFadingEllipse &e : ellipses) {
        const double a = e.AlphaAt(x + 0.5, y + 0.5) / 255;
        c[0] += (GetRed(e.Color) - c[0]) * a;
        c[1] += (GetGreen(e.Color) - c[1]) * a;
        c[2] += (GetBlue(e.Color) - c[2]) * a;
    }
    return c;
}

// Every channel of Pixel within Tolerance of Expected.
::testing::AssertionResult Near(QRgb pixel, const std::array<double, 3> &expected, double tolerance)
{
    const int got[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (int i = 0; i < 3; ++i) {
        // Fails on the first channel beyond Tolerance, printing the pixel in hex and the expected
        // channels.
        if (std::abs(got[i] - expected[size_t(i)]) > tolerance)
            return ::testing::AssertionFailure()
                << "pixel " << Hex(pixel) << ", expected (" << expected[0] << ", " << expected[1]
                << ", " << expected[2] << ")";
    }
    return ::testing::AssertionSuccess();
}

// The glows of kinds 0..4 (backgrounds 13..17) over W x H with Band, and their base colour.
std::vector<TFadingEllipse> GlowsOf(
    int kind, double w, double h, double band, const TShapeBackgroundPalette &p, TGPColor &base)
{
    const double pi = std::numbers::pi;
    // How far the glow orbits reach from the middle, as fractions of each side; the reach shrinks
    // as the band widens and is clamped to 0.04..0.24 from the edges. For w = 161 and band 14, 14
    // / 161 * 0.6 ≈ 0.052, so ox ≈ 0.448; for h = 101, oy ≈ 0.417.
    const double ox = 0.5 - std::clamp(band / w * 0.6, 0.04, 0.24);
    const double oy = 0.5 - std::clamp(band / h * 0.6, 0.04, 0.24);
    // Positions and radii are given as fractions of the surface and converted to pixels here.
    const auto glow = [&](double x, double y, double rx, double ry, TGPColor color, int alpha) {
        return SoftGlow(x * w, y * h, rx * w, ry * h, color, alpha);
    };
    const TGPColor white = MakeColor(255, 255, 255), black = MakeColor(0, 0, 0);
    std::vector<TFadingEllipse> glows;
    switch (kind) {
    case 0:
        // Kind 0 uses the first palette colour lightened 72 % toward white, under three large
        // glows in palette colours 1 to 3.
        base = LerpColor(p.Colors[0], white, 0.72);
        glows = {glow(0.12, 0.16, 0.72, 0.68, p.Colors[1], 170),
            glow(0.9, 0.55, 0.64, 0.76, p.Colors[2], 155),
            glow(0.35, 0.95, 0.72, 0.58, p.Colors[3], 145)};
        break;
    case 1:
        // Kind 1 uses the first colour darkened 86 % toward black, with four glows at 45°, 135°,
        // 225° and 315°, 1.2 times the orbit out. By i % 3 + 1 they are coloured 1, 2, 3 and then
        // 1 again.
        base = LerpColor(p.Colors[0], black, 0.86);
        for (int i = 0; i < 4; ++i) {
            const double angle = i * pi / 2 + pi / 4;
            glows.push_back(glow(0.5 + 1.2 * ox * std::cos(angle), 0.5 + 1.2 * oy * std::sin(angle),
                0.54, 0.6, LerpColor(p.Colors[size_t(i % 3 + 1)], white, 0.12), 235));
        }
        break;
    case 2:
        base = white;
        // Kind 2 spaces fourteen rainbow glows evenly round the orbit over white, the first at the
        // top (angle -π/2).
        for (int i = 0; i < 14; ++i) {
            const double t = i / 14.0, angle = 2 * pi * t - pi / 2;
            glows.push_back(glow(0.5 + ox * std::cos(angle), 0.5 + oy * std::sin(angle), 0.36, 0.36,
                RainbowColor(t), 225));
        }
        break;
    case 3:
        // Kind 3's base follows the screenshot's brightness. Each of nine steps adds a glow along
        // a sine arc and a smaller one mirrored through the middle, eighteen in all.
        base = p.MeanLuminance < 0.5 ? black : white;
        for (int i = 0; i <= 8; ++i) {
            const double t = i / 8.0, x = 0.02 + 0.96 * t, y = 0.12 + 0.3 * std::sin(pi * t);
            glows.push_back(glow(x, y, 0.24, 0.66, RainbowColor(0.85 * t + 0.25), 210));
            glows.push_back(glow(1 - x, 1 - y, 0.28, 0.52, RainbowColor(0.85 * t + 0.65), 165));
        }
        break;
    default:
        // Kind 4 has a fixed dark base with four large rainbow glows near the corners and takes
        // nothing from the palette.
        base = MakeColor(12, 14, 28);
        glows = {glow(0.06, 0.04, 0.9, 0.86, RainbowColor(0.02), 240),
            glow(0.95, 0.12, 0.86, 0.8, RainbowColor(0.18), 235),
            glow(0.08, 0.96, 0.82, 0.92, RainbowColor(0.45), 230),
            glow(0.94, 0.9, 0.88, 0.86, RainbowColor(0.76), 240)};
        break;
    }
    return glows;
}

} // namespace

// Nine generated backgrounds on 120 x 80: the corners, the centre and a point near the left edge
// must all become fully opaque, replacing Untouched's alpha of 4.
TEST(GeneratedBackgroundsTest, EveryBackgroundCoversItsWholeSurfaceOpaquely)
{
    for (int index = 12; index <= 20; ++index) {
        const QImage surface = Draw(index, QSize(120, 80), 14);
        for (const QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79),
                 QPoint(60, 40), QPoint(7, 40)})
            EXPECT_EQ(qAlpha(surface.pixel(p)), 255)
                << "index " << index << " at " << p.x() << ", " << p.y();
    }
}

TEST(GeneratedBackgroundsTest, ExtremeShapesAreDrawnWhole)
{
    // A one-pixel-wide strip leaves no room for a band, whatever the margin asks for.
    for (int index = 12; index <= 20; ++index) {
        // Strips one pixel wide and 20000 long, and a single pixel, all drawn with a band of 30
        // that cannot fit; both end pixels must still be covered.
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
        // Zero and negative sizes must leave the 8 x 8 surface untouched.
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
    // 0 and 11 are valid settings indexes but not generated ones, so like -1 and 21 they must
    // throw std::invalid_argument.
    for (int index : {-1, 0, 11, 21})
        EXPECT_THROW(DrawGeneratedBackground(graphics, index, QSize(8, 8), 1, SamplePalette()),
            std::invalid_argument)
            << "index " << index;
}

TEST(GeneratedBackgroundsTest, SameInputSamePixelsAndOtherPalettesOtherPixels)
{
    TShapeBackgroundPalette other = SamplePalette();
    // A palette unlike the sample's in every colour and in its mean luminance.
    other.Colors = {MakeColor(200, 40, 40), MakeColor(30, 30, 30), MakeColor(250, 250, 0),
        MakeColor(0, 120, 0)};
    other.MeanLuminance = 0.2f;
    // The rainbow and spectrum backgrounds (15..18) take no colours from the screenshot.
    for (int index : {12, 13, 14, 19, 20}) {
        // Drawing twice with the same input must give identical pixels, while the other palette
        // must change them.
        const QImage first = Draw(index, QSize(90, 60), 12);
        EXPECT_EQ(first, Draw(index, QSize(90, 60), 12)) << "index " << index;
        EXPECT_NE(first, Draw(index, QSize(90, 60), 12, other)) << "index " << index;
    }
}

TEST(GeneratedBackgroundsTest, BandsOutsideTheirRangeAreClamped)
{
    // For 160 x 100 the shorter side is 100, so for the matching shapes bands below 7 draw as 7
    // and bands above 50 draw as 50.
    const QSize size(160, 100);
    // Matching shapes swing at least 7 % of the shorter side and at most half of it.
    EXPECT_EQ(Draw(12, size, 0), Draw(12, size, 7));
    EXPECT_NE(Draw(12, size, 0), Draw(12, size, 20));
    EXPECT_EQ(Draw(12, size, 50), Draw(12, size, 400));
    // The glow orbits keep at least 4 % from the middle of the edges.
    for (int index : {14, 15}) {
        // Backgrounds 14 and 15 are kinds 1 and 2, whose orbits depend on the band. A band of 1
        // gives 1 / 160 * 0.6 ≈ 0.004, clamped up to 0.04 just like band 0, while a band of 30
        // gives 0.1125.
        EXPECT_EQ(Draw(index, size, 0), Draw(index, size, 1)) << "index " << index;
        EXPECT_NE(Draw(index, size, 0), Draw(index, size, 30)) << "index " << index;
    }
    // No glass panel in a band narrower than a pixel: only the blobs behind it.
    for (int index : {19, 20}) {
        // A band of 0.9 is narrower than a pixel, so the glass backgrounds must draw the same as
        // with no band at all.
        EXPECT_EQ(Draw(index, size, 0), Draw(index, size, 0.9f)) << "index " << index;
        EXPECT_NE(Draw(index, size, 0), Draw(index, size, 20)) << "index " << index;
    }
}

TEST(GeneratedBackgroundsTest, AuroraBaseFollowsTheScreenshotsBrightness)
{
    // The glows are translucent everywhere, so the corners show the base through them.
    TShapeBackgroundPalette dark = SamplePalette(), light = SamplePalette();
    // 0.3 and 0.7 fall on opposite sides of the 0.5 split that picks a black or white base for the
    // aurora, background 16.
    dark.MeanLuminance = 0.3f;
    light.MeanLuminance = 0.7f;
    const QRgb onDark = Draw(16, QSize(200, 200), 20, dark).pixel(0, 199);
    const QRgb onLight = Draw(16, QSize(200, 200), 20, light).pixel(0, 199);
    // The bottom-left corner pixel must be more than 60 grey levels brighter with the light
    // palette.
    EXPECT_GT(qGray(onLight) - qGray(onDark), 60) << Hex(onDark) << " on dark, " << Hex(onLight);
}

TEST(GeneratedBackgroundsTest, SpectrumEdgeGlowsAlongTheRoundedOutlineInTheBand)
{
    // Odd sizes and a band ending on a half pixel put pixel centres exactly on the outline.
    const int w = 201, h = 121;
    // A band of 20.5 with w = 201 and h = 121 puts the outline's top edge at y = 20.5, the centre
    // of row 20, and likewise for the other three edges.
    const double band = 20.5;
    const QImage surface = Draw(18, QSize(w, h), float(band));
    // Deep inside, away from the edge glow, the surface must be plain white.
    EXPECT_EQ(Hex(surface.pixel(w / 2, h / 2)), Hex(qRgb(255, 255, 255)));

    // For the rounded outline: fall = 19.475, corner radius 3.895, straight sides sw ≈ 152.21 and
    // sh ≈ 72.21, each quarter arc q ≈ 6.12, and perimeter ≈ 473.3.
    const double fall = 0.95 * band, corner = 0.2 * fall;
    const double sw = w - 2 * band - 2 * corner, sh = h - 2 * band - 2 * corner;
    const double q = corner * std::numbers::pi / 2, perimeter = 2 * (sw + sh) + 4 * q;
    // Two strengths, 0.55 and 0.75, combined as 1 - (1 - a)(1 - b), give 0.8875 of the spectrum
    // colour over white.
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
    // Each point's share of the perimeter picks its spectrum colour; the middle of the top edge
    // lies at 76.1 / 473.3 ≈ 0.161.
    for (const auto &p : points) {
        const TGPColor expected
            = LerpColor(MakeColor(255, 255, 255), SpectrumColor(p.Along / perimeter), strength);
        EXPECT_EQ(Hex(surface.pixel(p.Pixel)), Hex(expected)) << p.Pixel.x() << ", " << p.Pixel.y();
    }
}

TEST(GeneratedBackgroundsTest, ComposedResultsDrawTheBandFromTheMarginAndThePalette)
{
    TComposeInput input;
    // Margin 24 and padding 4 with no shadow: the 96 x 86 result holds the 48 x 38 frame at (24,
    // 24) and the image at (28, 28), which is margin plus padding.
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
            graphics.SetInterpolationMode(
                TGPInterpolationMode::InterpolationModeHighQualityBicubic);
            graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
            // The reference draws the background alone over the whole result, with the margin of
            // 24 as its band and the same interpolation and smoothing.
            DrawGeneratedBackground(graphics, index, input.ResultSize, 24, SamplePalette());
        }
        // (2, 2) and (48, 10) lie above the frame and (90, 80) to its right, all in the band,
        // where the composed result must equal the background drawn alone.
        for (const QPoint p : {QPoint(2, 2), QPoint(48, 10), QPoint(90, 80)})
            EXPECT_EQ(Hex(result.pixel(p)), Hex(alone.pixel(p))) << "index " << index;
    }
}

TEST(GeneratedBackgroundsTest, PreviewsOfTheGeneratedBackgroundsDifferFromEachOther)
{
    // Settings previews of 12 to 20, each compared with every earlier one as it is added.
    std::vector<QImage> previews;
    for (int index = 12; index <= 20; ++index) {
        previews.push_back(RenderSettingsThumbnail(index, 48));
        for (size_t i = 0; i + 1 < previews.size(); ++i)
            EXPECT_NE(previews[i], previews.back()) << "indexes " << 12 + i << " and " << index;
    }
    const QImage shot = SettingsSampleBitmap();
    TShapeBackgroundPalette other = SamplePalette();
    other.Colors[1] = MakeColor(10, 10, 10);
    // previews[1] is background 13. Its screenshot preview of the sample bitmap with the sample
    // palette must equal the settings preview. Changing palette colour 1, which its first glow
    // uses, must change it.
    EXPECT_EQ(RenderBackgroundThumbnail(13, 48, shot, SamplePalette()), previews[1]);
    EXPECT_NE(RenderBackgroundThumbnail(13, 48, shot, other), previews[1]);
}

TEST(GeneratedBackgroundsTest, GlowsLieWhereTheirTableSaysInTheirColoursAndStrengths)
{
    // Bases, centres, radii, colours and alphas of the backgrounds 13..17, checked on a grid of
    // pixels against the glows laid over their base one after the other. A dark and a light
    // palette: the aurora's base follows the screenshot's brightness.
    TShapeBackgroundPalette dark = SamplePalette();
    // The dark palette also gets a different colour 3, which kinds 0 and 1 use.
    dark.MeanLuminance = 0.3f;
    dark.Colors[3] = MakeColor(20, 160, 40);
    TShapeBackgroundPalette light = SamplePalette();
    light.MeanLuminance = 0.8f;
    // An odd 161 x 101 surface with band 14, so that GlowsOf works with ox ≈ 0.448 and oy ≈ 0.417.
    const int w = 161, h = 101;
    const float band = 14;
    for (const TShapeBackgroundPalette *palette : {&dark, &light}) {
        for (int kind = 0; kind <= 4; ++kind) {
            const QImage surface = Draw(13 + kind, QSize(w, h), band, *palette);
            TGPColor base = 0;
            const std::vector<TFadingEllipse> glows = GlowsOf(kind, w, h, band, *palette, base);
            // Each translucent glow is blended in 8 bits; the rounding adds up over many.
            const double tolerance = 3 + 0.25 * double(glows.size());
            // The tolerance is 3 levels plus a quarter level per glow, so 3.75 for kind 0's three
            // glows and 7.5 for kind 3's eighteen. Rows 0, 25, …, 100 and columns 0, 20, …, 160
            // include the last row and column.
            for (int y = 0; y < h; y += 25) {
                for (int x = 0; x < w; x += 20) {
                    EXPECT_TRUE(Near(surface.pixel(x, y), Layered(base, glows, x, y), tolerance))
                        << "background " << 13 + kind << " at " << x << ", " << y
                        << (palette == &dark ? " (dark)" : " (light)");
                }
            }
        }
    }
}

TEST(GeneratedBackgroundsTest, MatchingShapesPutTheInnermostLayersGradientInTheMiddle)
{
    // The seventh layer lies on top of all others in the middle, where its gradient from P1 to
    // P2 (symmetric about the middle) is halfway between its two colours.
    const int w = 161, h = 101;
    const TShapeBackgroundPalette &p = SamplePalette();
    // The base mixes palette colours 0 and 1 at 0.1. LightColor is white when the screenshot is
    // bright (luminance above 0.55) and otherwise colour 2 lightened by a quarter.
    const TGPColor base = LerpColor(p.Colors[0], p.Colors[1], 0.1);
    const TGPColor white = MakeColor(255, 255, 255);
    const TGPColor lightColor
        = p.MeanLuminance > 0.55 ? white : LerpColor(p.Colors[2], white, 0.25);
    // Layer 6 is the seventh. Its first colour uses palette colour 6 % 3 + 1 = 1 at 0.52 + 0.23 *
    // sin(6.6) ≈ 0.59, and its second uses colour 2 at 0.22.
    const int j = 6;
    TGPColor c1 = LerpColor(base, p.Colors[size_t(j % 3 + 1)], 0.52 + 0.23 * std::sin(1.1 * j));
    const TGPColor c2 = LerpColor(base, p.Colors[size_t((j + 1) % 3 + 1)], 0.22);
    // Even layers lighten by 0.08 and odd layers by 0.14, so c1 moves 8 % toward LightColor.
    c1 = LerpColor(c1, lightColor, 0.08 + 0.06 * (j % 2));
    // The expected centre pixel is the plain mean of the gradient's two ends.
    const std::array<double, 3> middle {(GetRed(c1) + GetRed(c2)) / 2.0,
        (GetGreen(c1) + GetGreen(c2)) / 2.0, (GetBlue(c1) + GetBlue(c2)) / 2.0};
    // The band must not matter: 0, 14 and 40 must all leave the same middle within 2 levels.
    for (const float band : {0.0f, 14.0f, 40.0f})
        EXPECT_TRUE(Near(Draw(12, QSize(w, h), band).pixel(w / 2, h / 2), middle, 2))
            << "band " << band;
}

TEST(GeneratedBackgroundsTest, GlassBlobsLieWhereTheyAreDescribed)
{
    // The corners of the glass backgrounds lie outside the pane and its shadow: only the base
    // and the blobs behind the pane show there.
    const int w = 161, h = 101;
    const double W = w, H = h;
    const TShapeBackgroundPalette &p = SamplePalette();
    // Frosted (19) has two blobs in palette colours 1 and 2, while liquid (20) adds a third of
    // fixed colour near the top right; every blob spans most of the surface.
    const std::vector<TFadingEllipse> frosted
        = {GlassBlob(0.18 * W, 0.25 * H, 0.8 * W, 0.9 * H, p.Colors[1], 72),
            GlassBlob(0.85 * W, 0.75 * H, 0.85 * W, 0.8 * H, p.Colors[2], 62)};
    const std::vector<TFadingEllipse> liquid
        = {GlassBlob(0.16 * W, 0.32 * H, 0.75 * W, 0.85 * H, p.Colors[1], 95),
            GlassBlob(0.86 * W, 0.82 * H, 0.8 * W, 0.75 * H, p.Colors[2], 85),
            GlassBlob(0.8 * W, 0.12 * H, 0.6 * W, 0.6 * H, MakeColor(115, 185, 255), 45)};
    const struct
    {
        int Index;
        TGPColor Base;
        const std::vector<TFadingEllipse> &Blobs;
    } cases[] = {{19, MakeColor(244, 247, 251), frosted}, {20, MakeColor(247, 249, 253), liquid}};
    for (const auto &c : cases) {
        // With nearly white bases and a band of 14, the pane and its shadow stay off the corners,
        // which must show only the base and the blobs within 2 levels.
        const QImage surface = Draw(c.Index, QSize(w, h), 14);
        for (const QPoint corner :
            {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
            EXPECT_TRUE(
                Near(surface.pixel(corner), Layered(c.Base, c.Blobs, corner.x(), corner.y()), 2))
                << "background " << c.Index << " at " << corner.x() << ", " << corner.y();
        }
        // Without a band the whole surface is the base and the blobs.
        const QImage bare = Draw(c.Index, QSize(w, h), 0);
        // Without a band, the whole surface must match the base and blobs on a 20 by 32 grid,
        // within 3 levels.
        for (int y = 0; y < h; y += 20)
            for (int x = 0; x < w; x += 32)
                EXPECT_TRUE(Near(bare.pixel(x, y), Layered(c.Base, c.Blobs, x, y), 3))
                    << "background " << c.Index << " without a band at " << x << ", " << y;
    }
}
