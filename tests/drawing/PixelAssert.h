// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Colours compared per channel within a tolerance: anti-aliasing and gradient steps are allowed
// to differ by a few levels from the ideal.
inline ::testing::AssertionResult ColorNear(TGPColor actual, TGPColor expected, int tolerance)
{
    const int shifts[] = {24, 16, 8, 0};
    for (int shift : shifts) {
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
            return ::testing::AssertionFailure()
                << "got 0x" << std::hex << actual << ", expected 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// A surface on a fresh premultiplied bitmap, the format layers are drawn in.
struct TSurface
{
    explicit TSurface(
        int width, int height, TGPPixelFormat format = TGPPixelFormat::PixelFormat32bppPARGB)
        : Bitmap(TGPBitmap::Create(width, height, format))
        , Graphics(TGPGraphics::FromImage(Bitmap))
    {
    }
    TGPColor At(int x, int y) const { return Bitmap->GetPixel(x, y); }

    IGPBitmap Bitmap;
    IGPGraphics Graphics;
};
