// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundThumbnails.h"
#include "backgrounds/GeneratedColors.h"
#include "backgrounds/ShapePalette.h"

#include "foundation/TextCatalogue.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// Angles from the analysis are compared against multiples of this in the stripe and region tests.
constexpr double Pi = std::numbers::pi;

// Builds an opaque picture of one colour in RGB32, one of the layouts the analysis accepts, so
// each test starts from valid input.
QImage Filled(int w, int h, QRgb colour)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The temporary QPainter is destroyed at the end of the statement, which ends painting, so the
// image holds the filled rectangle once the call returns.
void FillRect(QImage &picture, const QRect &rect, QRgb colour)
{
    QPainter(&picture).fillRect(rect, QColor::fromRgb(colour));
}

// Colours are compared as hex text so a failing expectation prints readable channel digits instead
// of one large decimal.
std::string Hex(TGPColor c)
{
    return QString::number(c, 16).toStdString();
}

} // namespace

// Each case blends From towards To by T; the second case traces the rounding, where 0.5, 1.5 and
// 2.5 become the even 0, 2 and 2.
TEST(GeneratedColorsTest, LerpRoundsHalvesToEvenAndIsOpaque)
{
    const struct
    {
        TGPColor From;
        TGPColor To;
        double T;
        TGPColor Expected;
    } cases[] = {
        {MakeColor(0, 0, 0), MakeColor(255, 255, 255), 0.5, MakeColor(128, 128, 128)},
        {MakeColor(0, 0, 0), MakeColor(1, 3, 5), 0.5, MakeColor(0, 2, 2)},
        {MakeColor(10, 20, 30), MakeColor(20, 40, 60), 0.0, MakeColor(10, 20, 30)},
        {MakeColor(10, 20, 30), MakeColor(20, 40, 60), 1.0, MakeColor(20, 40, 60)},
        {MakeColor(7, 0, 0, 0), MakeColor(9, 100, 0, 0), 0.25, MakeColor(25, 0, 0)},
    };
    // In the last case the four-argument colours differ in their leading component (7 and 9) and
    // in red, 0 to 100; a quarter of the way gives red 25, and the expected value is the opaque
    // three-argument colour.
    for (const auto &c : cases)
        EXPECT_EQ(Hex(LerpColor(c.From, c.To, c.T)), Hex(c.Expected)) << c.T;
}

TEST(GeneratedColorsTest, RainbowAndSpectrumAreCyclicBlendsOfTheirTables)
{
    EXPECT_EQ(Hex(RainbowColor(0)), Hex(MakeColor(255, 82, 102)));
    EXPECT_EQ(Hex(RainbowColor(1.0 / 7)), Hex(MakeColor(255, 189, 69)));
    EXPECT_EQ(Hex(RainbowColor(1.0)), Hex(RainbowColor(0)));
    EXPECT_EQ(Hex(RainbowColor(-6.0 / 7)), Hex(RainbowColor(1.0 / 7)));
    // Half-way from the last entry back to the first.
    EXPECT_EQ(Hex(RainbowColor(13.0 / 14)),
        Hex(LerpColor(MakeColor(255, 98, 206), MakeColor(255, 82, 102), 0.5)));
    // 0.5 of six entries falls exactly on entry 3, so no blending applies; 5.5 / 6 lies halfway
    // between the entry at 5/6 and the wrap back to the first.
    EXPECT_EQ(Hex(SpectrumColor(0.5)), Hex(MakeColor(255, 100, 200)));
    EXPECT_EQ(Hex(SpectrumColor(5.5 / 6)),
        Hex(LerpColor(MakeColor(255, 175, 97), MakeColor(78, 165, 255), 0.5)));
}

// The falloff is 1 at distance 0, 0.5 halfway to the radius, 0 at and beyond it, and negative
// distances clamp to 1.
TEST(GeneratedColorsTest, SmoothFalloffRunsFromOneToZero)
{
    EXPECT_DOUBLE_EQ(SmoothFalloff(0, 10), 1);
    EXPECT_DOUBLE_EQ(SmoothFalloff(5, 10), 0.5);
    EXPECT_DOUBLE_EQ(SmoothFalloff(10, 10), 0);
    EXPECT_DOUBLE_EQ(SmoothFalloff(25, 10), 0);
    EXPECT_DOUBLE_EQ(SmoothFalloff(-3, 10), 1);
}

// One colour gives one cluster, so the other three palette entries are derived: the second moves
// 34% of the way to white or black, and the third and fourth blend it back towards the first by
// 24% and 49%.
TEST(ShapeAnalysisTest, OneColourGivesLighterOrDarkerCompanionsAndNoShapes)
{
    const struct
    {
        QRgb Colour;
        TGPColor Away; // white for a dark colour, black for a light one
    } cases[] = {{qRgb(30, 60, 200), MakeColor(255, 255, 255)},
        {qRgb(230, 230, 220), MakeColor(0, 0, 0)}};
    for (const auto &c : cases) {
        const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(Filled(300, 200, c.Colour));
        // qRgb already sets full alpha, so the QRgb value is taken as the expected colour
        // unchanged.
        const TGPColor first = TGPColor(c.Colour);
        const TGPColor second = LerpColor(first, c.Away, 0.34);
        EXPECT_EQ(Hex(palette.Colors[0]), Hex(first));
        EXPECT_EQ(Hex(palette.Colors[1]), Hex(second));
        EXPECT_EQ(Hex(palette.Colors[2]), Hex(LerpColor(second, first, 0.24)));
        EXPECT_EQ(Hex(palette.Colors[3]), Hex(LerpColor(second, first, 0.49)));
        // All weight falls on the first colour; with no second cluster its weight is zero.
        EXPECT_FLOAT_EQ(palette.Weights[0], 1);
        EXPECT_FLOAT_EQ(palette.Weights[1], 0);
        // With no clusters to locate, every centroid sits at the picture's centre.
        for (const QPointF &centroid : palette.Centroids)
            EXPECT_EQ(centroid, QPointF(0.5, 0.5));
        EXPECT_EQ(palette.ShapeCount, 0);
        // With no shapes the irregularity reads 0.5, while repetition, orientation and coherence
        // are all zero.
        EXPECT_FLOAT_EQ(palette.Irregularity, 0.5f);
        EXPECT_FLOAT_EQ(palette.Repetition, 0);
        EXPECT_FLOAT_EQ(palette.Orientation, 0);
        EXPECT_FLOAT_EQ(palette.Coherence, 0);
        // Mean luminance matches the Rec. 709 luminance of the single colour.
        EXPECT_NEAR(palette.MeanLuminance, Luminance709(first), 1e-5);
    }
}

// Beyond the dominant colour A, palette places follow a score, so C comes before B and the fourth
// entry blends C, not B, back towards A.
TEST(ShapeAnalysisTest, SettingsSampleGivesItsThreeColoursByScore)
{
    const QImage sample = SettingsSampleBitmap();
    ASSERT_EQ(sample.size(), QSize(192, 128));
    const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(sample);
    const TGPColor a = MakeColor(72, 117, 205), b = MakeColor(87, 194, 184),
                   c = MakeColor(239, 168, 137);
    EXPECT_EQ(Hex(palette.Colors[0]), Hex(a));
    EXPECT_EQ(Hex(palette.Colors[1]), Hex(c)); // further from A than B is: the higher score
    EXPECT_EQ(Hex(palette.Colors[2]), Hex(b));
    EXPECT_EQ(Hex(palette.Colors[3]), Hex(LerpColor(c, a, 0.49)));
    // C lies at the upper right, B at the lower left.
    EXPECT_GT(palette.Centroids[1].x(), 0.5);
    EXPECT_LT(palette.Centroids[1].y(), 0.5);
    EXPECT_LT(palette.Centroids[2].x(), 0.5);
    EXPECT_GT(palette.Centroids[2].y(), 0.5);
    // The three colours' weights share out the whole picture.
    EXPECT_NEAR(palette.Weights[0] + palette.Weights[1] + palette.Weights[2], 1.0, 1e-6);
    // The backdrop (just under half the picture) and both rectangles.
    ASSERT_EQ(palette.ShapeCount, 3);
    EXPECT_EQ(palette.Shapes[0].Label, 0);
    // The backdrop scores an irregularity above 0.9, while a rectangle scores zero.
    EXPECT_GT(palette.Shapes[0].Irregularity, 0.9f);
    EXPECT_EQ(palette.Shapes[1].Label, 1);
    EXPECT_EQ(palette.Shapes[2].Label, 2);
    EXPECT_FLOAT_EQ(palette.Shapes[1].Irregularity, 0);
}

TEST(ShapeAnalysisTest, OnePixelIsOneSample)
{
    const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(Filled(1, 1, qRgb(1, 2, 3)));
    EXPECT_EQ(Hex(palette.Colors[0]), Hex(MakeColor(1, 2, 3)));
    // A 1 x 1 picture is a single sample; the expected seed is 131 plus its colour packed as red
    // times 65536, green times 256, plus blue.
    EXPECT_EQ(palette.Seed, 131 + 65536 + 2 * 256 + 3);
    EXPECT_FLOAT_EQ(palette.Weights[0], 1);
    EXPECT_EQ(palette.ShapeCount, 0);
}

TEST(ShapeAnalysisTest, RefusesEmptyAndNonRgbPicturesWithTranslatedErrors)
{
    // The catalogue is rebuilt with a translator that brackets each English text, so the exception
    // messages show they passed through translation.
    BuildTextCatalogue([](const QString &english, const QString &) {
        return QStringLiteral("[") + english + QStringLiteral("]");
    });
    const struct
    {
        QImage Picture;
        const char *Message;
    } cases[] = {
        {QImage(), "[Cannot detect colors of an empty screenshot.]"},
        {QImage(0, 5, QImage::Format_RGB32), "[Cannot detect colors of an empty screenshot.]"},
        {Filled(4, 4, qRgb(1, 2, 3)).convertToFormat(QImage::Format_ARGB32),
            "[Shape analysis requires a 24-bit screenshot.]"},
        {Filled(4, 4, qRgb(1, 2, 3)).convertToFormat(QImage::Format_Indexed8),
            "[Shape analysis requires a 24-bit screenshot.]"},
    };
    // Each case must throw std::invalid_argument; returning normally is recorded as a failure
    // naming the expected message.
    for (const auto &c : cases) {
        try {
            AnalyzeScreenshotPalette(c.Picture);
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
    // Restoring the identity translator lets later tests see plain English messages.
    BuildTextCatalogue([](const QString &english, const QString &) { return english; });
    // Red 200 and blue 50 differ, so each accepted layout, BGR888 included, must have its channels
    // read in the right order to give the expected colour.
    for (const QImage::Format format :
        {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_BGR888}) {
        const QImage picture = Filled(3, 2, qRgb(200, 100, 50)).convertToFormat(format);
        EXPECT_EQ(Hex(AnalyzeScreenshotPalette(picture).Colors[0]), Hex(MakeColor(200, 100, 50)))
            << format;
    }
}

TEST(ShapeAnalysisTest, ReadsOnlyTheEvenlySpreadSampleGrid)
{
    // Black everywhere except the pixels the grid lands on: if it reads exactly those, the
    // picture looks white.
    const int w = 1000, h = 517;
    QImage picture = Filled(w, h, qRgb(0, 0, 0));
    // Integer division places index x at x * (w - 1) / 95: with h = 517, row 1 lands at 516 / 95 =
    // 5, and index 95 on the last row or column.
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x)
            picture.setPixel(int(qint64(x) * (w - 1) / 95), int(qint64(y) * (h - 1) / 95),
                qRgb(255, 255, 255));
    }
    const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(picture);
    // If only grid pixels are read, every sample is white, so luminance is 1 and the first colour
    // white.
    EXPECT_NEAR(palette.MeanLuminance, 1.0, 1e-5);
    EXPECT_EQ(Hex(palette.Colors[0]), Hex(MakeColor(255, 255, 255)));
}

// Four-pixel black stripes every eight pixels; vertical ones give an orientation of pi / 2 and
// horizontal ones pi, both fully coherent.
TEST(ShapeAnalysisTest, StripesSetTheOrientation)
{
    QImage vertical = Filled(64, 64, qRgb(255, 255, 255));
    QImage horizontal = vertical;
    for (int i = 0; i < 64; i += 8) {
        FillRect(vertical, QRect(i, 0, 4, 64), qRgb(0, 0, 0));
        FillRect(horizontal, QRect(0, i, 64, 4), qRgb(0, 0, 0));
    }
    const TShapeBackgroundPalette across = AnalyzeScreenshotPalette(vertical);
    EXPECT_NEAR(across.Orientation, Pi / 2, 1e-5);
    EXPECT_NEAR(across.Coherence, 1, 1e-5);
    const TShapeBackgroundPalette down = AnalyzeScreenshotPalette(horizontal);
    EXPECT_NEAR(down.Orientation, Pi, 1e-5);
    EXPECT_NEAR(down.Coherence, 1, 1e-5);
}

TEST(ShapeAnalysisTest, RegionsKnowTheirPlaceSizeAndShape)
{
    // 96 x 96 is sampled one to one; regions are listed in the order of their first sample.
    QImage picture = Filled(96, 96, qRgb(250, 250, 250));
    // The flat bar covers 40 x 4 samples: centre (8 + 20, 10 + 2) = (28, 12), area 160 of the 9216
    // samples, and a length ratio of 10 that clears the elongation bound of 8.
    FillRect(picture, QRect(8, 10, 40, 4), qRgb(200, 30, 30)); // a flat bar
    FillRect(picture, QRect(70, 40, 4, 40), qRgb(30, 30, 200)); // an upright bar
    FillRect(picture, QRect(10, 60, 20, 20), qRgb(30, 160, 30)); // an L: a square ...
    FillRect(picture, QRect(20, 60, 10, 10), qRgb(250, 250, 250)); // ... missing a quarter
    const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(picture);
    ASSERT_EQ(palette.ShapeCount, 3);
    const ShapeRegion &flat = palette.Shapes[0];
    EXPECT_NEAR(flat.CenterX, 28 / 96.0, 1e-5);
    EXPECT_NEAR(flat.CenterY, 12 / 96.0, 1e-5);
    EXPECT_NEAR(flat.Area, 160 / 9216.0, 1e-6);
    EXPECT_GT(flat.Elongation, 8);
    EXPECT_NEAR(flat.Angle, 0, 1e-5);
    EXPECT_FLOAT_EQ(flat.Irregularity, 0);
    const ShapeRegion &upright = palette.Shapes[1];
    // The upright bar's angle may come out as plus or minus pi / 2, so only its size is checked;
    // its centre x is 70 + 2 = 72.
    EXPECT_NEAR(std::abs(upright.Angle), Pi / 2, 1e-5);
    EXPECT_NEAR(upright.CenterX, 72 / 96.0, 1e-5);
    const ShapeRegion &l = palette.Shapes[2];
    EXPECT_FLOAT_EQ(l.Irregularity, 1); // a quarter empty, times four
    // The L spans 20 by 20, so despite its notch it stays nearly as wide as tall.
    EXPECT_LT(l.Elongation, 1.5);
}

TEST(ShapeAnalysisTest, KeepsTheTwentyLargestAndLetsNoEqualNewcomerIn)
{
    // 23 squares in reading order: 20 of 16 samples, one of 25, one more of 16 and one of 9 (too
    // small to count: fewer than 15 samples).
    QImage picture = Filled(96, 96, qRgb(128, 128, 128));
    const auto square = [&](int i, int side) {
        // Squares sit on a 12-pixel grid, eight per row, two pixels in, so square 20 lands at (50,
        // 26); each index gets its own colour so every square is a separate region.
        const int x = 2 + (i % 8) * 12, y = 2 + (i / 8) * 12;
        FillRect(picture, QRect(x, y, side, side), qRgb(20 + i * 9, 240 - i * 9, (i * 53) % 256));
        // Returns the expected centre in normalised coordinates: the square's middle divided by
        // 96.
        return QPointF((x + side / 2.0) / 96, (y + side / 2.0) / 96);
    };
    for (int i = 0; i < 20; ++i)
        square(i, 4);
    const QPointF larger = square(20, 5);
    const QPointF equal = square(21, 4);
    square(22, 3);
    const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(picture);
    // The 9-sample square is ignored, leaving 22 qualifying squares to compete for 20 places.
    ASSERT_EQ(palette.ShapeCount, 20);
    // The larger one took the first of the smallest places.
    EXPECT_NEAR(palette.Shapes[0].Area, 25 / 9216.0, 1e-6);
    EXPECT_NEAR(palette.Shapes[0].CenterX, larger.x(), 1e-5);
    EXPECT_NEAR(palette.Shapes[0].CenterY, larger.y(), 1e-5);
    // The other places hold 16-sample squares, and none is square 21, which only tied with the
    // smallest entries.
    for (int s = 1; s < 20; ++s) {
        EXPECT_NEAR(palette.Shapes[size_t(s)].Area, 16 / 9216.0, 1e-6);
        EXPECT_FALSE(std::abs(palette.Shapes[size_t(s)].CenterX - equal.x()) < 1e-5
            && std::abs(palette.Shapes[size_t(s)].CenterY - equal.y()) < 1e-5)
            << "the equal newcomer displaced entry " << s;
    }
}

// Squares of 6 x 6 in one colour, 15 apart in rows of six: one square gives no repetition, five
// give 0.5 and twelve give 1.
TEST(ShapeAnalysisTest, RepeatedSimilarRegionsOfOneColourCountAsRepetition)
{
    const struct
    {
        int Squares;
        float Repetition;
    } cases[] = {{1, 0}, {5, 0.5f}, {12, 1}};
    for (const auto &c : cases) {
        QImage picture = Filled(96, 96, qRgb(240, 240, 240));
        for (int i = 0; i < c.Squares; ++i)
            FillRect(picture, QRect(4 + (i % 6) * 15, 4 + (i / 6) * 15, 6, 6), qRgb(20, 60, 160));
        const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(picture);
        EXPECT_EQ(palette.ShapeCount, c.Squares);
        EXPECT_FLOAT_EQ(palette.Repetition, c.Repetition) << c.Squares << " squares";
    }
}

// copy() gives a separate image with the same pixels, so seed and colours follow the pixels alone;
// a plain picture in A, the sample's first colour, gives another seed.
TEST(ShapeAnalysisTest, SamePictureSamePalette)
{
    const QImage sample = SettingsSampleBitmap();
    const TShapeBackgroundPalette first = AnalyzeScreenshotPalette(sample);
    const TShapeBackgroundPalette second = AnalyzeScreenshotPalette(sample.copy());
    EXPECT_EQ(first.Seed, second.Seed);
    EXPECT_EQ(first.Colors, second.Colors);
    EXPECT_NE(first.Seed, AnalyzeScreenshotPalette(Filled(192, 128, qRgb(72, 117, 205))).Seed);
}
