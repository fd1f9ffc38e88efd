// SPDX-License-Identifier: MIT
#include "backgrounds/RainbowBrush.h"

#include "drawing/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

::testing::AssertionResult ColorNear(TGPColor actual, TGPColor expected, int tolerance)
{
    for (int shift : {24, 16, 8, 0}) {
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure()
                << "got 0x" << std::hex << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// A 241 x 3 strip filled with the rainbow from x = 0 to x = 240: every sixth of the run lands
// on a whole pixel (0, 40, 80, ... 240), and the strip's last column is the run's end.
IGPBitmap RainbowStrip(int width, TGPPointF from, TGPPointF to)
{
    IGPBitmap bitmap = TGPBitmap::Create(width, 3, TGPPixelFormat::PixelFormat32bppARGB);
    IGPGraphics graphics = TGPGraphics::FromImage(bitmap);
    graphics->FillRectangle(*MakeRainbowBrush(from, to), MakeRect(0, 0, width, 3));
    return bitmap;
}

} // namespace

TEST(RainbowBrushTest, PlacesTheSevenColoursAtTheirPositions)
{
    const struct
    {
        int X;
        TGPColor Colour;
    } stops[] = {
        {0, 0xFFFF0000}, {40, 0xFFFF8000}, {80, 0xFFFFFF00}, {120, 0xFF00FF00}, {160, 0xFF00FFFF},
        {200, 0xFF0000FF}, {239, 0xFFB000FF}, // the last whole pixel before the end
        {20, 0xFFFF4000}, // half-way between the first two stops
    };
    const IGPBitmap strip = RainbowStrip(241, MakePoint(0.0f, 0.0f), MakePoint(240.0f, 0.0f));
    for (const auto &stop : stops)
        EXPECT_TRUE(ColorNear(strip->GetPixel(stop.X, 1), stop.Colour, 6)) << "x = " << stop.X;
}

TEST(RainbowBrushTest, MirrorsBeyondTheSecondPoint)
{
    // Flipped, not repeated: past the end the colours run back from violet towards red.
    const IGPBitmap strip = RainbowStrip(481, MakePoint(0.0f, 0.0f), MakePoint(240.0f, 0.0f));
    const struct
    {
        int X;
        TGPColor Colour;
    } cases[] = {
        {280, 0xFF0000FF},
        {360, 0xFF00FF00},
        {440, 0xFFFF8000},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(ColorNear(strip->GetPixel(c.X, 1), c.Colour, 6)) << "x = " << c.X;
}

TEST(RainbowBrushTest, IsOpaqueAndSetToMirrorBothWays)
{
    const IGPLinearGradientBrush brush
        = MakeRainbowBrush(MakePoint(0.0f, 0.0f), MakePoint(10.0f, 10.0f));
    EXPECT_EQ(brush->GetWrapMode(), TGPWrapMode::WrapModeTileFlipXY);
    const IGPBitmap strip = RainbowStrip(241, MakePoint(0.0f, 0.0f), MakePoint(240.0f, 0.0f));
    for (int x = 0; x < 241; x += 8)
        EXPECT_EQ(strip->GetPixel(x, 1) >> 24, 0xFFu) << "x = " << x;
}
