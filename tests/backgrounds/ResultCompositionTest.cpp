// SPDX-License-Identifier: MIT
#include "backgrounds/ResultComposition.h"

#include "backgrounds/BackgroundImages.h"
#include "backgrounds/FrameShadow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 20 x 12 screenshot in a band of 10 with a border of 6: the result is 52 x 44, the frame
// covers x 10..41 and y 10..33 (right and bottom edges at 42 and 34), the screenshot x 16..35
// and y 16..27.
constexpr int ShotWidth = 20;
constexpr int ShotHeight = 12;
constexpr int Margin = 10;
constexpr int Padding = 6;
constexpr int FrameRight = 42;
constexpr int FrameBottom = 34;

// Red 0xEE, green 0x22, blue 0x33, written red-low as the options keep it.
constexpr TColor BorderTColor = 0x3322EE;
const QRgb Border = qRgb(0xEE, 0x22, 0x33);
const QRgb White = qRgb(255, 255, 255);

QImage Screenshot()
{
    QImage shot(ShotWidth, ShotHeight, QImage::Format_RGB32);
    for (int y = 0; y < ShotHeight; ++y) {
        for (int x = 0; x < ShotWidth; ++x)
            shot.setPixel(x, y, qRgb(40 + x * 9, 30 + y * 17, (x * y * 5) % 256));
    }
    return shot;
}

TComposeInput Input(int radius, int shadow, int background = 2)
{
    TComposeInput input;
    input.Options.Margin = Margin;
    input.Options.Padding = Padding;
    input.Options.CornerRadius = radius;
    input.Options.ShadowSize = shadow;
    input.Options.bgImageIndex = background;
    input.Options.PaddingColor = BorderTColor;
    input.Displayed = Screenshot();
    const int spacing = Margin + Padding;
    input.ResultSize = QSize(ShotWidth + 2 * spacing, ShotHeight + 2 * spacing);
    input.Frame = QRect(Margin, Margin, ShotWidth + 2 * Padding, ShotHeight + 2 * Padding);
    input.ImageOrigin = QPoint(spacing, spacing);
    input.SolidColors
        = {QColor(Qt::white), QColor(10, 20, 30), QColor(200, 100, 50), QColor(90, 180, 250)};
    return input;
}

QImage Compose(const TComposeInput &input)
{
    QImage surface(input.ResultSize, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    ComposeResult(surface, input);
    return surface;
}

::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance)
{
    const int d[] = {qRed(actual) - qRed(expected), qGreen(actual) - qGreen(expected),
        qBlue(actual) - qBlue(expected), qAlpha(actual) - qAlpha(expected)};
    for (int delta : d) {
        if (std::abs(delta) > tolerance)
            return ::testing::AssertionFailure()
                << "got 0x" << std::hex << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// Colour over white at alpha, as the surface blends it.
QRgb OverWhite(int alpha, int red, int green, int blue)
{
    auto mix = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
    return qRgb(mix(red), mix(green), mix(blue));
}

} // namespace

TEST(ResultCompositionTest, BorderCoversTheFrameExactlyOnTheBackground)
{
    const QImage result = Compose(Input(0, 0));
    const struct
    {
        int X;
        int Y;
        QRgb Colour;
    } pixels[] = {
        {10, 10, Border},
        {FrameRight - 1, 10, Border},
        {10, FrameBottom - 1, Border},
        {FrameRight - 1, FrameBottom - 1, Border},
        {12, 20, Border},
        {25, 13, Border},
        {9, 20, White},
        {FrameRight, 20, White},
        {25, 9, White},
        {25, FrameBottom, White},
        {0, 0, White},
        {51, 43, White},
    };
    for (const auto &p : pixels)
        EXPECT_EQ(result.pixel(p.X, p.Y), p.Colour) << "(" << p.X << ", " << p.Y << ")";
}

TEST(ResultCompositionTest, RoundedCornersShowTheBackgroundOutsideTheArc)
{
    // Radius 4: the corner pixel lies wholly outside the arc, the one two pixels in wholly
    // inside it.
    const QImage square = Compose(Input(0, 0));
    const QImage rounded = Compose(Input(4, 0));
    const struct
    {
        int CornerX;
        int CornerY;
        int InsideX;
        int InsideY;
    } corners[] = {
        {10, 10, 12, 12},
        {FrameRight - 1, 10, FrameRight - 3, 12},
        {10, FrameBottom - 1, 12, FrameBottom - 3},
        {FrameRight - 1, FrameBottom - 1, FrameRight - 3, FrameBottom - 3},
    };
    for (const auto &c : corners) {
        EXPECT_EQ(rounded.pixel(c.CornerX, c.CornerY), White) << c.CornerX << ", " << c.CornerY;
        EXPECT_EQ(square.pixel(c.CornerX, c.CornerY), Border) << c.CornerX << ", " << c.CornerY;
        EXPECT_EQ(rounded.pixel(c.InsideX, c.InsideY), Border) << c.InsideX << ", " << c.InsideY;
    }
}

TEST(ResultCompositionTest, SquareCornersCastAHardGreyShadow)
{
    const int shadow = 3;
    const QImage result = Compose(Input(0, shadow));
    const QRgb grey = OverWhite(180, 105, 105, 105);
    for (int x = FrameRight; x < FrameRight + shadow; ++x) {
        EXPECT_TRUE(Near(result.pixel(x, 20), grey, 2)) << "right, x = " << x;
        EXPECT_TRUE(Near(result.pixel(x, FrameBottom + 1), grey, 2)) << "corner, x = " << x;
    }
    for (int y = FrameBottom; y < FrameBottom + shadow; ++y)
        EXPECT_TRUE(Near(result.pixel(25, y), grey, 2)) << "below, y = " << y;
    // Moved right and down: nothing above or left of the frame, nothing beyond the offset.
    EXPECT_EQ(result.pixel(FrameRight + 1, 11), White);
    EXPECT_EQ(result.pixel(11, FrameBottom + 1), White);
    EXPECT_EQ(result.pixel(9, 20), White);
    EXPECT_EQ(result.pixel(25, 9), White);
    EXPECT_EQ(result.pixel(FrameRight + shadow + 1, 20), White);
    // The border is drawn again over the shadow beneath it.
    EXPECT_EQ(result.pixel(FrameRight - 1, 20), Border);
    EXPECT_EQ(result.pixel(FrameRight - 2, FrameBottom - 2), Border);
}

TEST(ResultCompositionTest, RoundedCornersCastASoftShadowMovedByItsSize)
{
    const QImage none = Compose(Input(4, 0));
    const QImage near = Compose(Input(4, 3));
    const QImage far = Compose(Input(4, 5));

    // Without a shadow the band beside and below the frame stays the background.
    for (int x = FrameRight; x < FrameRight + 6; ++x)
        EXPECT_EQ(none.pixel(x, 20), White) << "x = " << x;
    EXPECT_EQ(none.pixel(25, FrameBottom + 1), White);

    // Dark next to the frame, fading outwards, gone past the offset.
    const QRgb plateau = OverWhite(180, 35, 35, 35);
    EXPECT_TRUE(Near(near.pixel(FrameRight, 20), plateau, 8));
    EXPECT_TRUE(Near(near.pixel(25, FrameBottom), plateau, 8));
    EXPECT_LT(qRed(near.pixel(FrameRight, 20)), qRed(near.pixel(FrameRight + 2, 20)));
    EXPECT_LT(qRed(near.pixel(FrameRight + 2, 20)), 255);
    EXPECT_EQ(near.pixel(FrameRight + 3, 20), White);
    EXPECT_EQ(near.pixel(FrameRight + 1, 10), White); // not above the moved frame's top
    EXPECT_EQ(near.pixel(9, 20), White);
    // It shows through the rounded-off corner at the bottom right, not at the top left.
    EXPECT_TRUE(Near(near.pixel(FrameRight - 1, FrameBottom - 1), plateau, 8));
    EXPECT_EQ(near.pixel(10, 10), White);

    // A larger size moves the same shadow further: every pixel of it two steps on.
    for (int x = FrameRight; x < FrameRight + 4; ++x) {
        for (int y : {18, 20, 25})
            EXPECT_EQ(far.pixel(x + 2, y + 2), near.pixel(x, y)) << x << ", " << y;
    }
    for (int x : {20, 25, 30})
        EXPECT_EQ(far.pixel(x + 2, FrameBottom + 2), near.pixel(x, FrameBottom)) << "x = " << x;
}

TEST(ResultCompositionTest, ScreenshotIsCopiedUnscaledOverEverythingElse)
{
    const TComposeInput shapes[] = {Input(0, 0), Input(4, 3), Input(6, 5, 0), Input(3, 3, 1)};
    for (const TComposeInput &input : shapes) {
        const QImage result = Compose(input);
        for (int y = 0; y < ShotHeight; ++y) {
            for (int x = 0; x < ShotWidth; ++x) {
                ASSERT_EQ(result.pixel(input.ImageOrigin.x() + x, input.ImageOrigin.y() + y),
                    input.Displayed.pixel(x, y))
                    << "(" << x << ", " << y << ") with radius " << input.Options.CornerRadius;
            }
        }
        // The pixels around it are the border's.
        EXPECT_EQ(result.pixel(input.ImageOrigin.x() - 1, 20), Border);
        EXPECT_EQ(result.pixel(input.ImageOrigin.x() + ShotWidth, 20), Border);
    }
}

TEST(ResultCompositionTest, RainbowBorderRunsFromRedAtTheTopLeftToVioletAtTheBottomRight)
{
    TComposeInput input = Input(0, 0);
    input.Options.PaddingRainbow = -1;
    const QImage result = Compose(input);
    EXPECT_TRUE(Near(result.pixel(10, 10), qRgb(255, 0, 0), 16));
    EXPECT_TRUE(Near(result.pixel(FrameRight - 1, FrameBottom - 1), qRgb(176, 0, 255), 24));
    // Half-way along the run, on the top border: green.
    EXPECT_TRUE(Near(result.pixel(33, 12), qRgb(0, 255, 0), 16));
}

TEST(ResultCompositionTest, SolidBackgroundsTakeTheirColours)
{
    for (int index = 2; index <= 5; ++index) {
        const TComposeInput input = Input(4, 3, index);
        const QImage result = Compose(input);
        const QRgb colour = input.SolidColors[size_t(index - 2)].rgb();
        for (QPoint p : {QPoint(0, 0), QPoint(51, 0), QPoint(0, 43), QPoint(51, 43), QPoint(5, 20)})
            EXPECT_EQ(result.pixel(p), colour)
                << "index " << index << " at " << p.x() << ", " << p.y();
    }
}

TEST(ResultCompositionTest, TwoColourGradientRunsFromTheTopLeftColourToTheCornerContrast)
{
    // The top-left pixel is the reference; the bottom-left one is the first contrast found.
    TComposeInput input = Input(0, 0, 0);
    input.Displayed.fill(qRgb(30, 40, 90));
    input.Displayed.setPixel(0, ShotHeight - 1, qRgb(240, 160, 40));
    const QImage result = Compose(input);
    for (int x : {0, 25, 51}) {
        EXPECT_TRUE(Near(result.pixel(x, 0), qRgb(30, 40, 90), 6)) << "x = " << x;
        EXPECT_TRUE(Near(result.pixel(x, 43), qRgb(240, 160, 40), 6)) << "x = " << x;
    }
    // Half-way down: half-way between them.
    EXPECT_TRUE(Near(result.pixel(3, 22), qRgb(135, 100, 65), 6));
}

TEST(ResultCompositionTest, ThreeColourGradientKeepsTheTopLeftColourOnTheDiagonal)
{
    // Reference at the top-left, B at the top-right, A at the bottom-left.
    TComposeInput input = Input(0, 0, 1);
    input.Displayed.fill(qRgb(30, 40, 90));
    input.Displayed.setPixel(ShotWidth - 1, 0, qRgb(250, 220, 30));
    input.Displayed.setPixel(0, ShotHeight - 1, qRgb(20, 200, 120));
    const QImage result = Compose(input);
    const QRgb reference = qRgb(30, 40, 90);
    // The diagonal from (0, 0) to (51, 43), outside the frame.
    for (int x : {0, 2, 4, 6, 45, 47, 49, 51}) {
        const int y = (x * 43 + 25) / 51;
        EXPECT_TRUE(Near(result.pixel(x, y), reference, 10)) << x << ", " << y;
    }
    EXPECT_TRUE(Near(result.pixel(50, 1), qRgb(250, 220, 30), 14));
    EXPECT_TRUE(Near(result.pixel(1, 42), qRgb(20, 200, 120), 14));
    // Off the diagonal the colours mix in: half-way from the diagonal to the top-right corner.
    const QRgb upper = result.pixel(38, 6);
    EXPECT_GT(qRed(upper), 90);
    EXPECT_LT(qRed(upper), 200);
}

TEST(ResultCompositionTest, StaticBackgroundsStretchTheirPictureOverTheWholeResult)
{
    // The band's pixels (outside the frame at 10..41 x 10..33) against the picture taken at
    // 1000 x 1000 and stretched to the result's 52 x 44.
    const QPoint band[] = {{0, 0}, {51, 0}, {0, 43}, {51, 43}, {25, 4}, {47, 20}, {5, 38}};
    for (int index = 6; index <= 11; ++index) {
        const QImage result = Compose(Input(0, 0, index));
        const QImage expected
            = BackgroundImagesInstance()
                  .GetBitmap(index - 6, 1000, 1000)
                  .scaled(result.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const QPoint &p : band) {
            EXPECT_TRUE(Near(result.pixel(p), expected.pixel(p), 6))
                << "index " << index << " at " << p.x() << ", " << p.y();
        }
    }
}
