// SPDX-License-Identifier: MIT
#include "backgrounds/FrameShadow.h"

#include "drawing/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The tile is kept premultiplied; read back straight, its colours may be off by a level.
bool NearColour(TGPColor actual, TGPColor expected)
{
    for (int shift : {24, 16, 8, 0}) {
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 2)
            return false;
    }
    return true;
}

} // namespace

TEST(FrameShadowTest, FramePathIsThePlainRectangleWithoutARadius)
{
    const IGPGraphicsPath path = FramePath(QRect(10, 20, 30, 40), 0);
    const TGPRectF bounds = path->GetBounds();
    EXPECT_FLOAT_EQ(bounds.X, 10);
    EXPECT_FLOAT_EQ(bounds.Y, 20);
    EXPECT_FLOAT_EQ(bounds.Width, 30);
    EXPECT_FLOAT_EQ(bounds.Height, 40);
    EXPECT_TRUE(path->IsVisible(10.1f, 20.1f));
    EXPECT_TRUE(path->IsVisible(39.9f, 59.9f));
}

TEST(FrameShadowTest, FramePathRoundsItsCornersWithTheRadius)
{
    // The same bounds; the corner points lie outside, points on the arcs' insides within.
    const IGPGraphicsPath path = FramePath(QRect(10, 20, 30, 40), 8);
    const TGPRectF bounds = path->GetBounds();
    EXPECT_NEAR(bounds.X, 10, 0.01);
    EXPECT_NEAR(bounds.Width, 30, 0.01);
    for (TGPPointF corner : {MakePoint(10.5f, 20.5f), MakePoint(39.5f, 20.5f),
             MakePoint(10.5f, 59.5f), MakePoint(39.5f, 59.5f)})
        EXPECT_FALSE(path->IsVisible(corner.X, corner.Y)) << corner.X << ", " << corner.Y;
    // 8 - 8 / sqrt(2) = 2.34 in from each side lies on the arc; 3 in lies within.
    for (TGPPointF inside : {MakePoint(13.0f, 23.0f), MakePoint(37.0f, 23.0f),
             MakePoint(13.0f, 57.0f), MakePoint(37.0f, 57.0f)})
        EXPECT_TRUE(path->IsVisible(inside.X, inside.Y)) << inside.X << ", " << inside.Y;
}

TEST(FrameShadowTest, SoftTileFadesFromItsOutlineToTheShadowColour)
{
    const int radius = 8;
    const IGPBitmap tile = FrameShadowTile(radius);
    ASSERT_EQ(tile->GetWidth(), 3 * radius);
    ASSERT_EQ(tile->GetHeight(), 3 * radius);
    // Centre and everything past a quarter of the way in from the outline: the shadow colour.
    // Across the middle row the outline is 12 pixels from the centre: pixel 3 (3.5 from the
    // edge) lies 29 % of the way in, pixel 1 12.5 %, half-way to the full shadow.
    EXPECT_TRUE(NearColour(tile->GetPixel(12, 12), SoftShadowColor));
    EXPECT_TRUE(NearColour(tile->GetPixel(7, 12), SoftShadowColor));
    EXPECT_TRUE(NearColour(tile->GetPixel(3, 12), SoftShadowColor));
    EXPECT_NEAR(GetAlpha(tile->GetPixel(1, 12)), 90, 8);
    // The rounded-off corner is untouched, the outline's edge almost clear.
    EXPECT_EQ(GetAlpha(tile->GetPixel(0, 0)), 0);
    EXPECT_LT(GetAlpha(tile->GetPixel(0, 12)), 60);
    EXPECT_GT(GetAlpha(tile->GetPixel(2, 12)), GetAlpha(tile->GetPixel(0, 12)));
}

TEST(FrameShadowTest, TileIsMadeOncePerRadius)
{
    const IGPBitmap four = FrameShadowTile(4);
    EXPECT_EQ(FrameShadowTile(4), four);
    const IGPBitmap five = FrameShadowTile(5);
    EXPECT_NE(five, four);
    EXPECT_EQ(five->GetWidth(), 15);
    EXPECT_EQ(FrameShadowTile(4), four);
}
