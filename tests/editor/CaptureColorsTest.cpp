// SPDX-License-Identifier: MIT
#include "editor/CaptureColors.h"

#include "editor/PixelFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Each constant is ARGB with full alpha, as QImage pixels use.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;

// QColor::name gives "#rrggbb" without alpha, so comparing names checks only the colour and prints
// it readably.
std::string Name(const QColor &color)
{
    return color.name().toStdString();
}

} // namespace

// The distance is the sum of the absolute channel differences divided by 3 and rounded. For
// example, (242,241,241) against white gives 13+14+14 = 41, and 41/3 ≈ 13.7 rounds to 14.
TEST(CaptureColorsTest, ColorDistanceIsTheRoundedMeanChannelDifference)
{
    struct Case
    {
        QColor a, b;
        int distance;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), QColor(0, 0, 0), 0},
        {QColor(1, 0, 0), QColor(0, 0, 0), 0}, // 1/3 rounds down
        {QColor(1, 1, 0), QColor(0, 0, 0), 1}, // 2/3 rounds up
        {QColor(1, 1, 1), QColor(0, 0, 0), 1}, {QColor(2, 1, 1), QColor(0, 0, 0), 1}, // 4/3
        {QColor(2, 2, 1), QColor(0, 0, 0), 2}, // 5/3
        {QColor(0, 0, 0), QColor(3, 0, 0), 1}, // differences count in either direction
        {QColor(10, 0, 0), QColor(0, 10, 0), 7}, // 20/3
        {QColor(Qt::black), QColor(Qt::white), 255}, {QColor(241, 241, 241), QColor(Qt::white), 14},
        {QColor(242, 241, 241), QColor(Qt::white), 14}, // 41/3
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Name(c.a) + " to " + Name(c.b));
        EXPECT_EQ(ColorDistance(c.a, c.b), c.distance);
        // Each pair is also checked reversed, so the order of the arguments cannot matter.
        EXPECT_EQ(ColorDistance(c.b, c.a), c.distance);
    }
}

// An RGB888 pixel is read as is, and a 32-bit pixel is returned opaque whatever its alpha byte
// holds. An empty image throws invalid_argument; x equal to the width, y equal to the height and a
// negative x throw out_of_range, with the message naming the point and the size.
TEST(CaptureColorsTest, GetPixelColorReadsRgbAndRefusesPixelsOutsideTheBitmap)
{
    QImage rgb(3, 2, QImage::Format_RGB888);
    rgb.fill(QColor(10, 20, 30));
    EXPECT_EQ(GetPixelColor(rgb, 2, 1), QColor(10, 20, 30));
    // A 32-bit capture's alpha byte is not part of its colour.
    const QImage argb = PixelImage(2, 2, QImage::Format_ARGB32, 0x00102030);
    EXPECT_EQ(GetPixelColor(argb, 1, 1), QColor(0x10, 0x20, 0x30));

    EXPECT_THROW(GetPixelColor(QImage(), 0, 0), std::invalid_argument);
    try {
        GetPixelColor(rgb, 3, 1);
        FAIL() << "a pixel right of the bitmap was read";
    } catch (const std::out_of_range &error) {
        EXPECT_STREQ(error.what(), "Pixel coordinates (3, 1) are outside bitmap bounds (3, 2).");
    }
    EXPECT_THROW(GetPixelColor(rgb, 0, 2), std::out_of_range);
    EXPECT_THROW(GetPixelColor(rgb, -1, 0), std::out_of_range);
}

// Corners come back as top-left, top-right, bottom-left, bottom-right. UniformCornerColor returns
// a colour only when all four are exactly equal, which a 1x1 image always is, as its four corners
// are one pixel.
TEST(CaptureColorsTest, CornersAreReadInOrderAndUniformOnlyWhenAllFourMatch)
{
    const QImage capture
        = CaptureImage(3, 2, White, {{{0, 0}, Red}, {{2, 0}, Green}, {{0, 1}, Blue}});
    const std::array<QColor, 4> corners = ReadCornerColors(capture);
    EXPECT_EQ(corners[0], QColor(Red));
    EXPECT_EQ(corners[1], QColor(Green));
    EXPECT_EQ(corners[2], QColor(Blue));
    EXPECT_EQ(corners[3], QColor(White));
    EXPECT_EQ(UniformCornerColor(corners), std::nullopt);

    // Only the corners count: the middle column differs.
    const QImage framed = CaptureImage(3, 2, Blue, {{{1, 0}, Red}, {{1, 1}, Green}});
    EXPECT_EQ(UniformCornerColor(ReadCornerColors(framed)), QColor(Blue));
    const QImage onePixel = CaptureImage(1, 1, Red);
    EXPECT_EQ(UniformCornerColor(ReadCornerColors(onePixel)), QColor(Red));
    // One corner off by one unit is not uniform.
    const QImage almost = CaptureImage(3, 2, Blue, {{{2, 1}, 0xFF000001}});
    EXPECT_EQ(UniformCornerColor(ReadCornerColors(almost)), std::nullopt);
}

// The crop is the smallest rectangle holding every pixel that differs at all from the given
// colour, in the capture's own format. If no pixel differs, the whole image is kept. For (5,1) and
// (2,4) in a 6x5 image, x spans 2..5 and y 1..4, giving QRect(2,1,4,4).
TEST(CaptureColorsTest, AutoCropKeepsTheSmallestRectangleOfDifferingPixels)
{
    struct Case
    {
        const char *name;
        QImage bitmap;
        QRgb color;
        QRect crop;
    };
    // A difference of one unit still counts here, although ColorDistance would round it to 0.
    const Case cases[] = {
        {"no differing pixel", CaptureImage(5, 4, White), White, QRect(0, 0, 5, 4)},
        {"one pixel", CaptureImage(5, 4, White, {{{2, 1}, Red}}), White, QRect(2, 1, 1, 1)},
        {"the last column and row", CaptureImage(5, 4, White, {{{4, 3}, Red}}), White,
            QRect(4, 3, 1, 1)},
        {"the first column and row", CaptureImage(5, 4, White, {{{0, 0}, Red}}), White,
            QRect(0, 0, 1, 1)},
        {"left edge and top edge in different pixels",
            CaptureImage(5, 4, White, {{{0, 2}, Red}, {{3, 0}, Green}}), White, QRect(0, 0, 4, 3)},
        {"right edge and bottom edge in different pixels",
            CaptureImage(6, 5, White, {{{5, 1}, Red}, {{2, 4}, Green}}), White, QRect(2, 1, 4, 4)},
        {"the right edge below the top row",
            CaptureImage(6, 5, White, {{{1, 1}, Red}, {{4, 3}, Green}}), White, QRect(1, 1, 4, 3)},
        {"corners of the content on the anti-diagonal",
            CaptureImage(6, 6, White, {{{1, 4}, Red}, {{4, 1}, Red}}), White, QRect(1, 1, 4, 4)},
        {"one unit of difference counts", CaptureImage(5, 4, White, {{{1, 2}, 0xFFFFFFFE}}), White,
            QRect(1, 2, 1, 1)},
        {"a border of another colour than the one given", CaptureImage(4, 3, White), Red,
            QRect(0, 0, 4, 3)},
        {"1x1 of the colour", CaptureImage(1, 1, Red), Red, QRect(0, 0, 1, 1)},
        {"1x1 of another colour", CaptureImage(1, 1, Red), White, QRect(0, 0, 1, 1)},
        {"24-bit capture",
            CaptureImage(5, 4, Blue, {{{3, 1}, Red}}).convertToFormat(QImage::Format_RGB888), Blue,
            QRect(3, 1, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TAutoCrop crop = ComputeAutoCrop(c.bitmap, QColor(c.color));
        EXPECT_EQ(crop.CropOrigin, c.crop.topLeft());
        EXPECT_EQ(crop.Bitmap.size(), c.crop.size());
        EXPECT_EQ(crop.Bitmap.format(), c.bitmap.format());
        EXPECT_EQ(crop.Bitmap, c.bitmap.copy(c.crop));
    }
}

// The fallback is opaque black. An image one pixel high or wide yields it at once, as does an
// image with no qualifying colour. The step is 1 below a short side of 128, then short side / 64:
// 128 gives 2, so (1,1) is passed over and (2,2) is read, while 256 gives 4, so (2,2) is missed
// and (4,4) is read.
TEST(CaptureColorsTest, PickDistinctColorWalksFromTheTopLeftCorner)
{
    struct Case
    {
        const char *name;
        QImage bitmap;
        QList<QColor> exclude;
        QRgb expected;
    };
    const QColor white(White);
    const QColor grey(100, 100, 100);
    // Candidates closer than 15 to white, black or any listed colour are skipped even with an
    // empty list. For example, 0xF1 is 14 from 0xFF, and 0x73 against grey 100 (0x64) is 15.
    // (240,0,0) against red is only 5, so red is skipped.
    const Case cases[] = {
        {"one pixel high", CaptureImage(10, 1, Red), {}, 0xFF000000},
        {"one pixel wide", CaptureImage(1, 10, Red), {}, 0xFF000000},
        {"nothing qualifies", CaptureImage(10, 10, White), {white}, 0xFF000000},
        {"the top-left pixel is sampled", CaptureImage(10, 10, Red), {}, Red},
        {"the last row and column are never sampled", CaptureImage(3, 3, White, {{{2, 2}, Red}}),
            {white}, 0xFF000000},
        {"the diagonal", CaptureImage(3, 3, White, {{{1, 1}, Red}}), {white}, Red},
        {"small pictures are walked on the diagonal alone",
            CaptureImage(10, 10, White, {{{1, 2}, Red}, {{2, 1}, Green}}), {white}, 0xFF000000},
        // The step: a 64th of the short side once that side is above 63.
        {"short side 127 steps by 1",
            CaptureImage(200, 127, White, {{{1, 1}, Red}, {{2, 2}, Blue}}), {white}, Red},
        {"short side 128 steps by 2",
            CaptureImage(128, 200, White, {{{1, 1}, Red}, {{2, 2}, Blue}}), {white}, Blue},
        {"short side 256 steps by 4",
            CaptureImage(256, 256, White, {{{2, 2}, Red}, {{4, 4}, Blue}}), {white}, Blue},
        {"the steep walk", CaptureImage(128, 128, White, {{{3, 6}, Red}}), {white}, Red},
        {"the flat walk", CaptureImage(128, 128, White, {{{6, 3}, Green}}), {white}, Green},
        {"the diagonal walk ends before the steep one begins",
            CaptureImage(128, 128, White, {{{1, 2}, Red}, {{126, 126}, Blue}}), {white}, Blue},
        {"the steep walk before the flat one",
            CaptureImage(128, 128, White, {{{2, 1}, Green}, {{1, 2}, Red}}), {white}, Red},
        {"listed colours are skipped",
            CaptureImage(10, 10, White, {{{1, 1}, Red}, {{2, 2}, Green}}), {white, QColor(Red)},
            Green},
        {"colours near a listed one are skipped",
            CaptureImage(10, 10, White, {{{1, 1}, Red}, {{2, 2}, Green}}),
            {white, QColor(240, 0, 0)}, Green},
        // The threshold: a distance of 14 is too close, 15 is far enough.
        {"14 from white", CaptureImage(10, 10, White, {{{1, 1}, 0xFFF1F1F1}, {{2, 2}, Red}}), {},
            Red},
        {"15 from white", CaptureImage(10, 10, White, {{{1, 1}, 0xFFF0F0F0}, {{2, 2}, Red}}), {},
            0xFFF0F0F0},
        {"14 from black", CaptureImage(10, 10, White, {{{1, 1}, 0xFF0E0E0E}, {{2, 2}, Red}}), {},
            Red},
        {"15 from black", CaptureImage(10, 10, White, {{{1, 1}, 0xFF0F0F0F}, {{2, 2}, Red}}), {},
            0xFF0F0F0F},
        {"14 from a listed colour",
            CaptureImage(10, 10, White, {{{1, 1}, 0xFF727272}, {{2, 2}, Red}}), {white, grey}, Red},
        {"15 from a listed colour",
            CaptureImage(10, 10, White, {{{1, 1}, 0xFF737373}, {{2, 2}, Red}}), {white, grey},
            0xFF737373},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Names compare RGB only, so the opaque black fallback matches 0xFF000000 whatever alpha
        // the result carries.
        EXPECT_EQ(Name(PickDistinctColor(c.bitmap, c.exclude)), Name(QColor(c.expected)));
    }
}

// Three picks are taken so that each avoids the corners and the picks before it. The second red at
// (2,2) is skipped after red at (1,1), giving red, green and blue.
TEST(CaptureColorsTest, SwatchColorsDifferFromTheCornersAndFromEachOther)
{
    const QImage capture = CaptureImage(
        10, 10, White, {{{1, 1}, Red}, {{2, 2}, Red}, {{3, 3}, Green}, {{4, 4}, Blue}});
    const std::array<QColor, 3> picks = PickSwatchColors(capture, ReadCornerColors(capture));
    EXPECT_EQ(Name(picks[0]), Name(QColor(Red)));
    EXPECT_EQ(Name(picks[1]), Name(QColor(Green)));
    EXPECT_EQ(Name(picks[2]), Name(QColor(Blue)));

    // A red corner keeps red out of the swatches; once the picture runs out of colours the
    // rest are black.
    const QImage redCorner
        = CaptureImage(10, 10, White, {{{0, 0}, Red}, {{1, 1}, Red}, {{2, 2}, Green}});
    // The red corner rules red out, green comes next, and once no colour is left the last two fall
    // back to black.
    const std::array<QColor, 3> fewer = PickSwatchColors(redCorner, ReadCornerColors(redCorner));
    EXPECT_EQ(Name(fewer[0]), Name(QColor(Green)));
    EXPECT_EQ(Name(fewer[1]), Name(QColor(Qt::black)));
    EXPECT_EQ(Name(fewer[2]), Name(QColor(Qt::black)));
}
