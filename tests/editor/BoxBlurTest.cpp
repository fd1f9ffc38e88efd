// SPDX-License-Identifier: MIT
#include "editor/BoxBlur.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>

inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height()
        << ")";
}

inline void PrintTo(const TBlurRegion &region, std::ostream *os)
{
    *os << "{Rect ";
    PrintTo(region.Rect, os);
    *os << ", Extended ";
    PrintTo(region.Extended, os);
    *os << ", AreaInImage ";
    PrintTo(region.AreaInImage, os);
    *os << ", Radius " << region.Radius << "}";
}

namespace {

// The box average exactly as it reads: for every pixel, add up the whole square around it. Slow
// on purpose, so that nothing clever can hide in it; the rounding goes through floating point
// (exact here, the sums are small integers) rather than the integer rule under test.
QImage NaiveBoxBlur(QImage bitmap, const QRect &area, int radius)
{
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    if (area.x() < 0 || area.y() < 0 || right < 0 || bottom < 0)
        return bitmap;
    bitmap.convertTo(QImage::Format_ARGB32);
    const QImage source = bitmap.copy();
    const int width = bitmap.width();
    const int height = bitmap.height();
    for (int y = area.y(); y < std::min(bottom, height); ++y) {
        for (int x = area.x(); x <= std::min(right - 1, width - 1); ++x) {
            long red = 0, green = 0, blue = 0, count = 0;
            for (int v = std::max(y - radius, 0); v <= std::min(y + radius, height - 1); ++v) {
                for (int u = std::max(x - radius, 0); u <= std::min(x + radius, width - 1); ++u) {
                    const QRgb pixel = source.pixel(u, v);
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                    ++count;
                }
            }
            const auto average
                = [count](long sum) { return int(std::nearbyint(double(sum) / double(count))); };
            bitmap.setPixel(x, y, qRgb(average(red), average(green), average(blue)));
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y, bitmap.pixel(x, y) | 0xFF000000u);
    return bitmap;
}

// Noise with random alpha too, so that a blur that let alpha into the averages or kept it shows.
QImage NoiseImage(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random());
    return image;
}

// Empty when the pictures agree, else where they first differ.
std::string FirstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.format() != expected.format())
        return QStringLiteral("format %1 instead of %2")
            .arg(actual.format())
            .arg(expected.format())
            .toStdString();
    if (actual.size() != expected.size())
        return "size differs";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QChar('0'))
                    .arg(expected.pixel(x, y), 8, 16, QChar('0'))
                    .toStdString();
    return {};
}

struct TBlurCase
{
    const char *name;
    QSize size;
    QRect area;
    int radius;
};

void PrintTo(const TBlurCase &blurCase, std::ostream *os)
{
    *os << blurCase.name << " r=" << blurCase.radius;
}

// Areas inside, on every border, beyond the bitmap, empty, and radii from 0 to wider than the
// bitmap, all on a 40 x 30 picture unless the case needs another.
const TBlurCase kBlurCases[] = {
    {"inside", {40, 30}, {10, 8, 15, 12}, 1},
    {"inside", {40, 30}, {10, 8, 15, 12}, 4},
    {"inside", {40, 30}, {10, 8, 15, 12}, 12},
    {"whole bitmap", {40, 30}, {0, 0, 40, 30}, 1},
    {"whole bitmap", {40, 30}, {0, 0, 40, 30}, 4},
    {"whole bitmap", {40, 30}, {0, 0, 40, 30}, 12},
    {"left border", {40, 30}, {0, 5, 7, 10}, 4},
    {"top border", {40, 30}, {5, 0, 10, 7}, 4},
    {"right border", {40, 30}, {33, 5, 7, 10}, 4},
    {"bottom border", {40, 30}, {5, 23, 10, 7}, 4},
    {"top left corner", {40, 30}, {0, 0, 3, 3}, 12},
    {"bottom right corner", {40, 30}, {37, 27, 3, 3}, 12},
    {"beyond right and bottom", {40, 30}, {30, 20, 50, 50}, 4},
    {"beyond right and bottom", {40, 30}, {30, 20, 50, 50}, 12},
    {"starting outside", {40, 30}, {45, 35, 10, 10}, 4},
    {"one pixel", {40, 30}, {20, 15, 1, 1}, 4},
    {"one column", {40, 30}, {20, 0, 1, 30}, 1},
    {"empty", {40, 30}, {20, 15, 0, 0}, 4},
    {"radius 0", {40, 30}, {5, 5, 20, 20}, 0},
    {"radius wider than the bitmap", {9, 7}, {1, 1, 7, 5}, 12},
    {"one pixel bitmap", {1, 1}, {0, 0, 1, 1}, 4},
    {"thin bitmap", {1, 25}, {0, 3, 1, 20}, 4},
    {"wide bitmap", {60, 2}, {3, 0, 50, 2}, 12},
    {"box of 90000 pixels", {300, 300}, {140, 140, 4, 4}, 200},
};

class BoxBlurMatchesTheSquareAverage : public testing::TestWithParam<TBlurCase>
{
};

TEST_P(BoxBlurMatchesTheSquareAverage, PixelForPixel)
{
    const TBlurCase &blurCase = GetParam();
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const QImage original = NoiseImage(blurCase.size.width(), blurCase.size.height(), seed);
        QImage blurred = original;
        BoxBlur(blurred, blurCase.area, blurCase.radius);
        EXPECT_EQ(
            FirstDifference(blurred, NaiveBoxBlur(original, blurCase.area, blurCase.radius)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, BoxBlurMatchesTheSquareAverage, testing::ValuesIn(kBlurCases));

TEST(BoxBlurTest, PassesAccumulateOnTheBlurredPicture)
{
    const QRect area(3, 4, 30, 20);
    const QImage original = NoiseImage(40, 30, 7);
    QImage blurred = original;
    QImage expected = original;
    for (int pass = 1; pass <= 6; ++pass) {
        SCOPED_TRACE(testing::Message() << "pass " << pass);
        BoxBlur(blurred, area, 4);
        expected = NaiveBoxBlur(expected, area, 4);
        ASSERT_EQ(FirstDifference(blurred, expected), "");
    }
}

// Three pixels in a row with radius 1: the middle one averages all three, the ends two each, and
// the ends' sums are odd, so their averages fall exactly on a half.
TEST(BoxBlurTest, HalvesRoundToTheEvenNeighbour)
{
    struct Case
    {
        int left, middle, right;
        int expectedLeft, expectedMiddle, expectedRight;
    };
    const Case cases[] = {
        {1, 2, 0, 2, 1, 1}, // 1.5 -> 2, 1 -> 1, 1 -> 1
        {2, 3, 0, 2, 2, 2}, // 2.5 -> 2, 5/3 -> 2, 1.5 -> 2
        {4, 5, 2, 4, 4, 4}, // 4.5 -> 4, 11/3 -> 4, 3.5 -> 4
        {254, 255, 0, 254, 170, 128}, // 254.5 -> 254, 509/3 -> 170, 127.5 -> 128
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.middle << " " << c.right);
        QImage image(3, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgb(c.left, c.left, c.left));
        image.setPixel(1, 0, qRgb(c.middle, c.middle, c.middle));
        image.setPixel(2, 0, qRgb(c.right, c.right, c.right));
        BoxBlur(image, QRect(0, 0, 3, 1), 1);
        EXPECT_EQ(image.pixel(0, 0), qRgb(c.expectedLeft, c.expectedLeft, c.expectedLeft));
        EXPECT_EQ(image.pixel(1, 0), qRgb(c.expectedMiddle, c.expectedMiddle, c.expectedMiddle));
        EXPECT_EQ(image.pixel(2, 0), qRgb(c.expectedRight, c.expectedRight, c.expectedRight));
    }
}

// Averages of each channel on its own: a red, green and blue pixel side by side.
TEST(BoxBlurTest, ChannelsAreAveragedApart)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(200, 0, 0));
    image.setPixel(1, 0, qRgb(0, 100, 0));
    image.setPixel(2, 0, qRgb(0, 0, 50));
    BoxBlur(image, QRect(1, 0, 1, 1), 1);
    EXPECT_EQ(image.pixel(1, 0), qRgb(67, 33, 17));
    EXPECT_EQ(image.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 50));
}

TEST(BoxBlurTest, TheWholeBitmapComesBackOpaque)
{
    QImage image(6, 5, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 0));
    image.setPixel(5, 4, qRgba(90, 80, 70, 128));
    BoxBlur(image, QRect(1, 1, 2, 2), 1);
    EXPECT_EQ(image.pixel(5, 4), qRgb(90, 80, 70)) << "outside the area, alpha dropped";
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 20, 30));
}

// Other formats are taken by their colours and come back in the blur's own format.
TEST(BoxBlurTest, OtherFormatsComeBackAsArgb32)
{
    for (const auto format :
        {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32_Premultiplied}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        const QImage original = NoiseImage(20, 15, 11).convertToFormat(format);
        QImage blurred = original;
        BoxBlur(blurred, QRect(2, 3, 12, 8), 4);
        EXPECT_EQ(FirstDifference(blurred, NaiveBoxBlur(original, QRect(2, 3, 12, 8), 4)), "");
    }
}

// An area with any edge left or above the bitmap is refused whole: not even alpha changes.
TEST(BoxBlurTest, NegativeEdgesLeaveTheBitmapAlone)
{
    const QRect areas[] = {
        {-1, 2, 10, 10}, // left
        {2, -1, 10, 10}, // top
        {8, 2, -10, 10}, // right at -2
        {2, 8, 10, -10}, // bottom at -2
        {-30, -30, 10, 10}, // entirely above and left
    };
    const QImage original = NoiseImage(20, 15, 5).convertToFormat(QImage::Format_RGB888);
    for (const QRect &area : areas) {
        SCOPED_TRACE(testing::PrintToString(area));
        QImage image = original;
        BoxBlur(image, area, 4);
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        EXPECT_EQ(FirstDifference(image, original), "");
    }
    QImage transparent(4, 4, QImage::Format_ARGB32);
    transparent.fill(qRgba(1, 2, 3, 4));
    BoxBlur(transparent, QRect(-1, 0, 4, 4), 1);
    EXPECT_EQ(transparent.pixel(2, 2), qRgba(1, 2, 3, 4));
}

// The radius does not change what a pass costs; a full-size pass over a 1000 x 1000 picture at
// the largest radius still agrees with the square average where it is cheap to check it.
TEST(BoxBlurTest, LargePictureAgreesAtItsCornersAndCentre)
{
    const QImage original = NoiseImage(1000, 1000, 13);
    QImage blurred = original;
    BoxBlur(blurred, QRect(0, 0, 1000, 1000), 12);
    for (const QRect &probe : {QRect(0, 0, 30, 30), QRect(970, 970, 30, 30),
             QRect(485, 485, 30, 30), QRect(0, 970, 30, 30), QRect(970, 0, 30, 30)}) {
        SCOPED_TRACE(testing::PrintToString(probe));
        // The probe blurred naively with its window around it, cut out of the full picture.
        const QRect window = probe.adjusted(-12, -12, 12, 12) & original.rect();
        const QImage expected
            = NaiveBoxBlur(original.copy(window), probe.translated(-window.topLeft()), 12);
        const QImage actual = blurred.copy(window);
        const QRect inner = probe.translated(-window.topLeft());
        EXPECT_EQ(FirstDifference(actual.copy(inner), expected.copy(inner)), "");
    }
}

// A box far larger than the editor's radii still averages exactly: a white picture with one
// pixel a step darker averages 254.99999 over the 100000 pixels, which must round to white, not
// come out a step too high and wrap past it.
TEST(BoxBlurTest, HugeBoxesAverageExactly)
{
    const auto white = [] {
        QImage image(400, 250, QImage::Format_ARGB32);
        image.fill(qRgb(255, 255, 255));
        return image;
    };
    QImage image = white();
    image.setPixel(200, 125, qRgb(254, 254, 254));
    const QRect area(190, 120, 20, 10);
    BoxBlur(image, area, 400);
    EXPECT_EQ(FirstDifference(image.copy(area), white().copy(area)), "");
}

TEST(BlurRadiusTest, FollowsTheShorterSideAndRoundsHalvesToEven)
{
    struct Case
    {
        QSize size;
        int expected;
    };
    const Case cases[] = {
        {{5, 5}, 1}, // min(sqrt 5, 0.5) is below 1
        {{100, 40}, 4}, // min(10, 6.32, 10, 4)
        {{1000, 1000}, 12},
        {{15, 15}, 2}, // 1.5
        {{25, 25}, 2}, // 2.5
        {{35, 35}, 4}, // 3.5
        {{45, 45}, 4}, // 4.5
        {{95, 95}, 10}, // 9.5
        {{105, 105}, 10}, // sqrt 105 = 10.25 is shorter than 10.5
        {{125, 125}, 11}, // sqrt 125 = 11.18
        {{400, 30}, 3}, // min(20, 5.48, 40, 3)
        {{5000, 200}, 12}, // 14.1, capped
        {{1, 1}, 1},
        {{0, 0}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << " x " << c.size.height());
        EXPECT_EQ(BlurRadiusFor(c.size), c.expected);
    }
}

TEST(BlurRegionTest, CutsToTheResultAndKeepsAMargin)
{
    struct Case
    {
        const char *name;
        QRect dragged;
        std::optional<TBlurRegion> expected;
    };
    const QSize result(200, 100);
    const Case cases[] = {
        {"inside", {10, 10, 100, 40},
            TBlurRegion {{10, 10, 100, 40}, {6, 6, 108, 48}, {4, 4, 100, 40}, 4}},
        // Cut to 30 x 20, radius min(5.48, 4.47, 3, 2) = 2; the margin is cut at the corner.
        {"over the top left corner", {-20, -10, 50, 30},
            TBlurRegion {{0, 0, 30, 20}, {0, 0, 32, 22}, {0, 0, 30, 20}, 2}},
        {"over the bottom right corner", {180, 90, 50, 50},
            TBlurRegion {{180, 90, 20, 10}, {179, 89, 21, 11}, {1, 1, 20, 10}, 1}},
        {"whole result", {-5, -5, 300, 300},
            TBlurRegion {{0, 0, 200, 100}, {0, 0, 200, 100}, {0, 0, 200, 100}, 10}},
        {"beyond the right edge", {200, 0, 10, 10}, std::nullopt},
        {"above", {10, -20, 10, 20}, std::nullopt},
        {"far outside", {500, 500, 30, 30}, std::nullopt},
        {"empty", {10, 10, 0, 0}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlurRegionFor(c.dragged, result), c.expected);
    }
}

} // namespace
