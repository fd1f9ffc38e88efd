// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundThumbnails.h"

#include "backgrounds/BackgroundImages.h"

#include "foundation/CapturoError.h"
#include "foundation/TextCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The edge length of every square preview these tests render.
constexpr int Size = 64;

::testing::AssertionResult Near(QRgb actual, const QColor &expected, int tolerance)
{
    // Holds the per-channel differences of the actual pixel from the expected colour; any one
    // beyond Tolerance fails, and the message prints both colours in hex.
    const int d[] = {qRed(actual) - expected.red(), qGreen(actual) - expected.green(),
        qBlue(actual) - expected.blue()};
    for (int delta : d) {
        if (std::abs(delta) > tolerance)
            return ::testing::AssertionFailure()
                << "got 0x" << std::hex << actual << ", expected 0x" << expected.rgb();
    }
    return ::testing::AssertionSuccess();
}

// A dark picture whose bottom-left and top-right corners show other colours.
QImage Screenshot()
{
    // A 30 x 20 picture filled with one dark colour, in which only two of its 600 pixels differ:
    // the bottom-left (0, 19) and the top-right (29, 0).
    QImage shot(30, 20, QImage::Format_RGB32);
    shot.fill(qRgb(30, 40, 90));
    shot.setPixel(0, 19, qRgb(240, 160, 40));
    shot.setPixel(29, 0, qRgb(20, 200, 120));
    return shot;
}

} // namespace

// Every settings index from 0 to 20 renders a Size x Size picture in RGB888, a format without
// alpha.
TEST(BackgroundThumbnailsTest, SettingsPreviewsAreOpaqueSquaresOfTheirSize)
{
    for (int index = 0; index <= 20; ++index) {
        const QImage preview = RenderSettingsThumbnail(index, Size);
        EXPECT_EQ(preview.size(), QSize(Size, Size)) << "index " << index;
        EXPECT_EQ(preview.format(), QImage::Format_RGB888) << "index " << index;
    }
}

TEST(BackgroundThumbnailsTest, SettingsPreviewsOfTheSolidColoursAreUniform)
{
    const struct
    {
        int Index;
        QColor Colour;
    } cases[] = {
        {2, Qt::white},
        {3, ThumbnailSampleA},
        {4, ThumbnailSampleB},
        {5, ThumbnailSampleC},
    };
    // An 8 x 8 grid of samples at 0, 9, …, 63 must all hold exactly the case's colour.
    for (const auto &c : cases) {
        const QImage preview = RenderSettingsThumbnail(c.Index, Size);
        for (int y = 0; y < Size; y += 9) {
            for (int x = 0; x < Size; x += 9)
                ASSERT_EQ(preview.pixel(x, y), c.Colour.rgb()) << "index " << c.Index;
        }
        EXPECT_EQ(preview.pixel(Size - 1, Size - 1), c.Colour.rgb()) << "index " << c.Index;
    }
}

TEST(BackgroundThumbnailsTest, SettingsPreviewOfTheTwoColourGradientRunsDownFromAToB)
{
    // For index 0, the top row matches sample A and the bottom row matches sample B at the left,
    // middle and right, so the gradient runs downwards only.
    const QImage preview = RenderSettingsThumbnail(0, Size);
    for (int x : {0, Size / 2, Size - 1}) {
        EXPECT_TRUE(Near(preview.pixel(x, 0), ThumbnailSampleA, 3)) << "x = " << x;
        EXPECT_TRUE(Near(preview.pixel(x, Size - 1), ThumbnailSampleB, 3)) << "x = " << x;
    }
}

TEST(BackgroundThumbnailsTest, SettingsPreviewOfTheThreeColourGradientHasAOnTheDiagonal)
{
    // For index 1, the top-right corner is C and the bottom-left is B, while A runs along the
    // diagonal from (0, 0) to (63, 63). The tolerance of 8 allows for the gradient's blending near
    // those points.
    const QImage preview = RenderSettingsThumbnail(1, Size);
    const struct
    {
        int X;
        int Y;
        QColor Colour;
    } pixels[] = {
        {Size - 1, 0, ThumbnailSampleC},
        {0, Size - 1, ThumbnailSampleB},
        {0, 0, ThumbnailSampleA},
        {Size / 2, Size / 2, ThumbnailSampleA},
        {Size - 1, Size - 1, ThumbnailSampleA},
    };
    for (const auto &p : pixels)
        EXPECT_TRUE(Near(preview.pixel(p.X, p.Y), p.Colour, 8)) << p.X << ", " << p.Y;
}

TEST(BackgroundThumbnailsTest, OtherIndexesRaiseTheTranslatedError)
{
    // The message goes through the catalogue of texts raised below the windows.
    BuildTextCatalogue([](const QString &english, const QString &) {
        // This translator wraps each English text in brackets, so a bracketed message shows that
        // it went through the catalogue.
        return QStringLiteral("[") + english + QStringLiteral("]");
    });
    // -1, 21 and 100 lie outside the settings range 0..20, so each must throw ECapturoError rather
    // than return.
    for (int index : {-1, 21, 100}) {
        try {
            RenderSettingsThumbnail(index, Size);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const ECapturoError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("[Invalid screenshot background.]"));
        }
    }
    // The catalogue is global, so restoring the plain English translation keeps this test's
    // brackets out of later tests; the error must still be raised with it.
    BuildTextCatalogue([](const QString &english, const QString &) { return english; });
    EXPECT_THROW(RenderSettingsThumbnail(21, Size), ECapturoError);
}

TEST(BackgroundThumbnailsTest, ScreenshotPreviewsFollowItsCorners)
{
    const QImage shot = Screenshot();
    // The palette is analysed once and passed, together with the screenshot, to every generated
    // preview.
    const TShapeBackgroundPalette palette = AnalyzeScreenshotPalette(shot);
    const QImage two = RenderBackgroundThumbnail(0, Size, shot, palette);
    EXPECT_EQ(two.size(), QSize(Size, Size));
    // The two-colour preview runs from the dark fill at the top to the bottom-left pixel's colour
    // at the bottom, even though that pixel is only one of 600.
    EXPECT_TRUE(Near(two.pixel(Size / 2, 0), QColor(30, 40, 90), 6));
    EXPECT_TRUE(Near(two.pixel(Size / 2, Size - 1), QColor(240, 160, 40), 6));

    const QImage three = RenderBackgroundThumbnail(1, Size, shot, palette);
    EXPECT_TRUE(Near(three.pixel(Size / 2, Size / 2), QColor(30, 40, 90), 8));
    // One pixel in from the top-right and bottom-left corners, the three-colour preview shows
    // those corners' colours. The looser tolerance of 14 allows for the gradient already blending
    // there.
    EXPECT_TRUE(Near(three.pixel(Size - 2, 1), QColor(20, 200, 120), 14));
    EXPECT_TRUE(Near(three.pixel(1, Size - 2), QColor(240, 160, 40), 14));

    // Each generated background from 12 to 20 must give a screenshot preview of the requested
    // size.
    for (int index = 12; index <= 20; ++index)
        EXPECT_EQ(RenderBackgroundThumbnail(index, Size, shot, palette).size(), QSize(Size, Size));
}

TEST(BackgroundThumbnailsTest, ScreenshotPreviewsExistOnlyForGeneratedBackgrounds)
{
    // Solid colours (2, 5), static pictures (6, 11) and out-of-range indexes all throw
    // std::invalid_argument; only 0, 1 and 12..20 have screenshot previews.
    for (int index : {-1, 2, 5, 6, 11, 21})
        EXPECT_THROW(RenderBackgroundThumbnail(
                         index, Size, Screenshot(), AnalyzeScreenshotPalette(Screenshot())), std::invalid_argument)
            << "index " << index;
}

TEST(BackgroundThumbnailsTest, SettingsPreviewsOfTheStaticBackgroundsShowTheirPictures)
{
    for (int index = 6; index <= 11; ++index) {
        // Static settings indexes 6..11 map to pictures 0..5 of the shared collection, scaled to
        // Size x Size and converted to RGB888, and the preview must equal that exactly.
        const QImage expected = BackgroundImagesInstance()
                                    .GetBitmap(index - 6, Size, Size)
                                    .convertToFormat(QImage::Format_RGB888);
        EXPECT_EQ(RenderSettingsThumbnail(index, Size), expected) << "index " << index;
    }
}
