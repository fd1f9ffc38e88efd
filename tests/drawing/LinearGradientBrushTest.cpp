// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

namespace {

constexpr TGPColor Red = 0xFFFF0000;
constexpr TGPColor Blue = 0xFF0000FF;

// Paints a width × width square with the brush on a new surface and returns the one pixel at (x,
// y).
TGPColor MidpointOf(const TGPLinearGradientBrush &brush, int width, int x, int y)
{
    TSurface s(width, width);
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, width, width));
    return s.At(x, y);
}

} // namespace

TEST(LinearGradientBrushTest, RunsFromFirstToSecondColourAcrossTheRectangle)
{
    // One pixel wider than the 100-unit gradient, so that x = 99 sits at its far end.
    TSurface s(101, 10);
    TGPLinearGradientBrush brush(MakeRect(0.0f, 0.0f, 100.0f, 10.0f), Red, Blue,
        TGPLinearGradientMode::LinearGradientModeHorizontal);
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 101, 10));
    EXPECT_TRUE(ColorNear(s.At(0, 5), Red, 4));
    // At x = 50, half-way, red and blue are each about 255/2, 0x80.
    EXPECT_TRUE(ColorNear(s.At(50, 5), 0xFF800080, 4));
    EXPECT_TRUE(ColorNear(s.At(99, 5), Blue, 4));
}

TEST(LinearGradientBrushTest, MixesStraightColours)
{
    // Towards transparent black the colour darkens as the alpha falls, channel by channel.
    TSurface s(101, 4, TGPPixelFormat::PixelFormat32bppARGB);
    TGPLinearGradientBrush brush(MakePoint(0.0f, 0.0f), MakePoint(100.0f, 0.0f), Red, 0x00000000);
    // SourceCopy stores the brush colour as it is, so the check sees the gradient itself rather
    // than a blend with the empty surface.
    s.Graphics->SetCompositingMode(TGPCompositingMode::CompositingModeSourceCopy);
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 101, 4));
    // Half-way, each straight channel halves on its own: alpha and red go from 0xFF to 0x80, and
    // green and blue stay 0.
    EXPECT_TRUE(ColorNear(s.At(50, 1), 0x80800000, 6));
}

TEST(LinearGradientBrushTest, WrapModesRepeatOrMirrorBeyondTheRectangle)
{
    // x = 110 is 10 % into the second tile. Tiling restarts at red, giving red 255 × 0.9 ≈ 0xE6
    // and blue 255 × 0.1 ≈ 0x1A; flipping in x mirrors the second tile and swaps them, and
    // flipping in y alone leaves a horizontal run unchanged.
    const struct
    {
        TGPWrapMode Mode;
        TGPColor NearSecondTileStart; // x = 110 with a 100 pixel gradient
    } cases[] = {
        {TGPWrapMode::WrapModeTile, 0xFFE6001A}, {TGPWrapMode::WrapModeTileFlipXY, 0xFF1A00E6},
        {TGPWrapMode::WrapModeTileFlipX, 0xFF1A00E6},
        {TGPWrapMode::WrapModeTileFlipY, 0xFFE6001A}, // flipping across a horizontal run
    };
    for (const auto &c : cases) {
        TGPLinearGradientBrush brush(MakeRect(0.0f, 0.0f, 100.0f, 10.0f), Red, Blue,
            TGPLinearGradientMode::LinearGradientModeHorizontal);
        brush.SetWrapMode(c.Mode);
        TSurface s(200, 4);
        s.Graphics->FillRectangle(brush, MakeRect(0, 0, 200, 4));
        EXPECT_TRUE(ColorNear(s.At(110, 2), c.NearSecondTileStart, 6)) << int(c.Mode);
    }
}

TEST(LinearGradientBrushTest, ClampIsRefused)
{
    TGPLinearGradientBrush brush(MakeRect(0.0f, 0.0f, 10.0f, 10.0f), Red, Blue,
        TGPLinearGradientMode::LinearGradientModeVertical);
    try {
        // Clamp is expected to raise InvalidParameter; reaching FAIL would mean it was accepted.
        brush.SetWrapMode(TGPWrapMode::WrapModeClamp);
        FAIL() << "clamp accepted";
    } catch (const EGdipError &e) {
        EXPECT_EQ(e.Status(), TGPStatus::InvalidParameter);
    }
    // Equal start and end points give no direction, so construction is expected to throw.
    EXPECT_THROW(TGPLinearGradientBrush(MakePoint(1.0f, 1.0f), MakePoint(1.0f, 1.0f), Red, Blue),
        EGdipError);
}

TEST(LinearGradientBrushTest, PresetBlendPlacesEveryStop)
{
    TGPLinearGradientBrush brush(MakeRect(0.0f, 0.0f, 120.0f, 4.0f), Red, Blue,
        TGPLinearGradientMode::LinearGradientModeHorizontal);
    // Stops at 0, 0.25 and 1 of the 120-pixel run replace the two constructor colours: x = 30 is
    // the 0.25 stop, pure green, and x = 75 is 0.625, half-way from 0.25 to 1, so green and blue
    // are both about 0x80.
    brush.SetInterpolationColors(std::make_shared<TGPColorBlend>(
        std::vector<TGPColor> {Red, 0xFF00FF00, Blue}, std::vector<float> {0.0f, 0.25f, 1.0f}));
    TSurface s(120, 4);
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 120, 4));
    EXPECT_TRUE(ColorNear(s.At(30, 2), 0xFF00FF00, 8));
    EXPECT_TRUE(ColorNear(s.At(75, 2), 0xFF008080, 8));
    EXPECT_TRUE(ColorNear(s.At(119, 2), Blue, 6));
}

TEST(LinearGradientBrushTest, BlendsWithBadPositionsAreRefused)
{
    // Positions must start at 0, end at 1, match the colours in number and rise; the last check
    // expects a focus of 1.5, outside 0..1, to be refused.
    EXPECT_THROW(TGPColorBlend({Red, Blue}, {0.1f, 1.0f}), EGdipError);
    EXPECT_THROW(TGPColorBlend({Red, Blue}, {0.0f, 0.5f, 1.0f}), EGdipError);
    EXPECT_THROW(TGPColorBlend({Red, Blue, Red}, {0.0f, 0.8f, 0.5f}), EGdipError);
    EXPECT_THROW(TGPBlend::SigmaBell(1.5f, 1.0f), EGdipError);
}

TEST(LinearGradientBrushTest, DiagonalKeepsTheOtherCornersHalfWay)
{
    // A wide rectangle: perpendicular isolines would put the top-right corner near the end.
    TGPLinearGradientBrush brush(MakeRect(0.0f, 0.0f, 200.0f, 50.0f), Red, Blue,
        TGPLinearGradientMode::LinearGradientModeForwardDiagonal);
    TSurface s(200, 50);
    // On this 200 × 50 box the checks expect the top-right and bottom-left corners both to show
    // the half-way colour, 0x800080.
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 200, 50));
    EXPECT_TRUE(ColorNear(s.At(199, 0), 0xFF800080, 6));
    EXPECT_TRUE(ColorNear(s.At(0, 49), 0xFF800080, 6));
}

TEST(LinearGradientBrushTest, BellShapePeaksAtTheFocus)
{
    TGPLinearGradientBrush brush(MakeRect(0.0f, 0.0f, 100.0f, 100.0f), Red, Blue,
        TGPLinearGradientMode::LinearGradientModeHorizontal);
    // With focus 0.5 the second colour peaks at the middle and the blend falls back towards the
    // first colour at both ends, hence blue at x = 50 and red near x = 1 and x = 98.
    brush.SetBlendBellShape(0.5f);
    EXPECT_TRUE(ColorNear(MidpointOf(brush, 100, 50, 5), Blue, 8));
    EXPECT_TRUE(ColorNear(MidpointOf(brush, 100, 1, 5), Red, 12));
    EXPECT_TRUE(ColorNear(MidpointOf(brush, 100, 98, 5), Red, 12));
}

TEST(LinearGradientBrushTest, TransformMovesTheGradient)
{
    TGPLinearGradientBrush brush(MakeRect(0.0f, 0.0f, 100.0f, 4.0f), Red, Blue,
        TGPLinearGradientMode::LinearGradientModeHorizontal);
    brush.SetWrapMode(TGPWrapMode::WrapModeTileFlipXY);
    // Moving the gradient right by 50 puts its red start at x = 50 and its blue end near x = 149;
    // FlipXY makes the area left of 50 show the mirrored run.
    brush.TranslateTransform(50, 0);
    TSurface s(200, 4);
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 200, 4));
    EXPECT_TRUE(ColorNear(s.At(50, 2), Red, 6));
    EXPECT_TRUE(ColorNear(s.At(149, 2), Blue, 6));
}
