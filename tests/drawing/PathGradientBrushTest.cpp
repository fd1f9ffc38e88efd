// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

namespace {

constexpr TGPColor Red = 0xFFFF0000;
constexpr TGPColor Blue = 0xFF0000FF;

IGPGraphicsPath Ellipse(float x, float y, float w, float h)
{
    auto path = TGPGraphicsPath::Create();
    path->AddEllipse(MakeRect(x, y, w, h));
    return path;
}

} // namespace

TEST(PathGradientBrushTest, RunsFromOutlineToCentreAndPaintsNothingOutside)
{
    TSurface s(100, 100);
    s.Graphics->Clear(0xFF00FF00);
    const auto path = Ellipse(10, 10, 80, 80);
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 100, 100));

    EXPECT_TRUE(ColorNear(s.At(50, 50), Red, 8));
    EXPECT_TRUE(ColorNear(s.At(30, 50), 0xFF800080, 10)); // half-way out
    EXPECT_TRUE(ColorNear(s.At(11, 50), Blue, 20));
    EXPECT_EQ(s.At(12, 12), 0xFF00FF00u); // corner of the bounds, outside the ellipse
    EXPECT_EQ(s.At(95, 50), 0xFF00FF00u);
}

TEST(PathGradientBrushTest, CentrePointMovesTheCentreColour)
{
    TSurface s(100, 100);
    const auto path = Ellipse(0, 0, 100, 100);
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    brush.SetCenterPoint(MakePoint(25.0f, 50.0f));
    s.Graphics->FillPath(brush, *path);
    EXPECT_TRUE(ColorNear(s.At(25, 50), Red, 10));
    // Half-way from the moved centre to the left and to the right edge alike.
    EXPECT_TRUE(ColorNear(s.At(12, 50), s.At(62, 50), 16));
    EXPECT_TRUE(ColorNear(s.At(62, 50), 0xFF800080, 16));
}

TEST(PathGradientBrushTest, PresetBlendRunsFromOutlineToCentre)
{
    // The soft shadow tile: transparent white outline, dark grey from a quarter inwards.
    TSurface s(90, 90, TGPPixelFormat::PixelFormat32bppARGB);
    auto path = TGPGraphicsPath::Create();
    path->AddRectangle(MakeRect(0.0f, 0.0f, 90.0f, 90.0f));
    TGPPathGradientBrush brush(*path);
    brush.SetInterpolationColors(
        std::make_shared<TGPColorBlend>(std::vector<TGPColor> {0x00FFFFFF, 0xB4232323, 0xB4232323},
            std::vector<float> {0.0f, 0.25f, 1.0f}));
    s.Graphics->FillPath(brush, *path);
    EXPECT_TRUE(ColorNear(s.At(45, 45), 0xB4232323, 2));
    EXPECT_TRUE(ColorNear(s.At(45, 20), 0xB4232323, 3)); // beyond the 0.25 stop
    EXPECT_LT(GetAlpha(s.At(45, 1)), 30);
    EXPECT_NEAR(GetAlpha(s.At(45, 6)), 0xB4 / 2, 20); // half-way to the stop
}

TEST(PathGradientBrushTest, SigmaBlendPeaksAtItsFocus)
{
    TSurface s(101, 101);
    const auto path = Ellipse(0, 0, 101, 101);
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    brush.SetSigmaBellShape(0.5f);
    s.Graphics->SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
    s.Graphics->FillPath(brush, *path);
    EXPECT_TRUE(ColorNear(s.At(25, 50), Red, 16)); // half-way between outline and centre
    EXPECT_TRUE(ColorNear(s.At(50, 50), Blue, 16)); // centre: back to the outline colour
}

TEST(PathGradientBrushTest, SurroundColoursFollowThePathPoints)
{
    TSurface s(100, 100);
    auto path = TGPGraphicsPath::Create();
    path->AddPolygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(0xFF808080);
    brush.SetSurroundColors({Red, Red, Blue, Blue});
    s.Graphics->FillPath(brush, *path);
    EXPECT_GT(GetRed(s.At(50, 2)), 200);
    EXPECT_GT(GetBlue(s.At(50, 97)), 200);
    EXPECT_THROW(brush.SetSurroundColors({Red, Red, Red, Red, Red, Red}), EGdipError);
}

TEST(PathGradientBrushTest, FollowsTheWorldTransform)
{
    TSurface s(200, 200);
    const auto path = Ellipse(0, 0, 50, 50);
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    s.Graphics->ScaleTransform(2, 2);
    s.Graphics->TranslateTransform(25, 25);
    s.Graphics->FillPath(brush, *path);
    EXPECT_TRUE(ColorNear(s.At(100, 100), Red, 10));
    EXPECT_EQ(s.At(20, 20), 0u);
}

TEST(PathGradientBrushTest, GlowLargerThanTheSurfaceKeepsItsGeometry)
{
    // Only the visible part is computed; it must line up with the whole.
    TSurface s(100, 100);
    const auto path = Ellipse(-100, -100, 300, 300);
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    s.Graphics->SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
    s.Graphics->FillPath(brush, *path);
    EXPECT_TRUE(ColorNear(s.At(50, 50), Red, 6));
    EXPECT_TRUE(ColorNear(s.At(0, 50), 0xFFAA0055, 6)); // a third of the way out
    EXPECT_TRUE(ColorNear(s.At(99, 50), 0xFFAA0055, 6));
}

TEST(PathGradientBrushTest, EmptyPathIsRefused)
{
    TGPGraphicsPath empty;
    EXPECT_THROW(TGPPathGradientBrush {empty}, EGdipError);
}
