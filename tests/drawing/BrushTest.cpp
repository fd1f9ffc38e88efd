// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

namespace {

// Opaque colours in 0xAARRGGBB order; the tests compare surface pixels against them exactly.
constexpr TGPColor Red = 0xFFFF0000;
constexpr TGPColor Blue = 0xFF0000FF;

// A 2 x 1 texture: red on the left, blue on the right.
IGPBitmap RedBlue()
{
    auto bitmap = TGPBitmap::Create(2, 1, TGPPixelFormat::PixelFormat32bppARGB);
    bitmap->SetPixel(0, 0, Red);
    bitmap->SetPixel(1, 0, Blue);
    return bitmap;
}

} // namespace

TEST(BrushTest, TextureWrapModes)
{
    // Each case gives the colours expected at x = 2 and x = 3, the second copy of the 2-pixel
    // texture across a 4-pixel fill: tiling repeats red then blue, flipping in x mirrors it to
    // blue then red, and clamp leaves those pixels transparent, 0.
    const struct
    {
        TGPWrapMode Mode;
        TGPColor At2, At3; // the pixels right of the first tile
    } cases[] = {
        {TGPWrapMode::WrapModeTile, Red, Blue},
        {TGPWrapMode::WrapModeTileFlipX, Blue, Red},
        {TGPWrapMode::WrapModeClamp, 0u, 0u},
    };
    for (const auto &c : cases) {
        // RedBlue is called per case, so every mode starts from a texture that no earlier case
        // could have changed.
        TGPTextureBrush brush(*RedBlue(), c.Mode);
        TSurface s(4, 2);
        s.Graphics->FillRectangle(brush, MakeRect(0, 0, 4, 2));
        // Streaming the mode number into each expectation tells which case failed.
        EXPECT_EQ(s.At(0, 0), Red) << int(c.Mode);
        EXPECT_EQ(s.At(2, 0), c.At2) << int(c.Mode);
        EXPECT_EQ(s.At(3, 0), c.At3) << int(c.Mode);
    }
}

TEST(BrushTest, TextureIsACopyAndFollowsItsTransform)
{
    const IGPBitmap source = RedBlue();
    TGPTextureBrush brush(*source);
    source->SetPixel(0, 0, 0xFF00FF00); // later changes do not reach the brush
    // Translating by 1 moves texel 0 to x = 1 and texel 1 to x = 2, so red then blue there proves
    // both the shift and that the green written just above never reached the brush.
    brush.TranslateTransform(1, 0);
    TSurface s(3, 1);
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 3, 1));
    EXPECT_EQ(s.At(1, 0), Red);
    EXPECT_EQ(s.At(2, 0), Blue);
}

TEST(BrushTest, HatchPaintsBothColours)
{
    // Red is passed first and Blue second; the checks below need both colours present, with blue
    // covering more of the 256 pixels than red.
    TGPHatchBrush brush(TGPHatchStyle::HatchStyleCross, Red, Blue);
    TSurface s(16, 16);
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 16, 16));
    int red = 0, blue = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A bool adds 0 or 1, so these lines count matching pixels.
            red += s.At(x, y) == Red;
            blue += s.At(x, y) == Blue;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, red);
}

TEST(BrushTest, SurfacesDrawOnEveryPixelFormat)
{
    for (TGPPixelFormat format :
        {TGPPixelFormat::PixelFormat24bppRGB, TGPPixelFormat::PixelFormat32bppRGB,
            TGPPixelFormat::PixelFormat32bppARGB, TGPPixelFormat::PixelFormat32bppPARGB}) {
        TSurface s(4, 4, format);
        s.Graphics->Clear(0xFF000000);
        // Half-transparent white over opaque black gives about 0x80 per channel (255 × 0x80/255 ≈
        // 128); the tolerance of 2 absorbs rounding from 24-bit and premultiplied storage, and
        // column 3, outside the 2-pixel-wide fill, must stay black.
        s.Graphics->FillRectangle(TGPSolidBrush(0x80FFFFFF), MakeRect(0, 0, 2, 4));
        EXPECT_TRUE(ColorNear(s.At(0, 0), 0xFF808080, 2)) << int(format);
        EXPECT_EQ(s.At(3, 0), 0xFF000000u) << int(format);
        // Confirms that TSurface kept the requested format.
        EXPECT_EQ(s.Bitmap->GetPixelFormat(), format);
    }
}
