// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

namespace {

constexpr TGPColor Red = 0xFFFF0000;
constexpr TGPColor Blue = 0xFF0000FF;

// Builds a new path holding one ellipse in the given box.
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
    // The brush takes its outline from the path; the rectangle filled below is larger, so anything
    // outside the ellipse must keep the green background.
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    s.Graphics->FillRectangle(brush, MakeRect(0, 0, 100, 100));

    // The ellipse is centred at (50, 50) with radius 40; x = 30 lies 20 from the centre, half-way,
    // so red and blue each come out near 0x80, and x = 11 is at the outline, hence the wider
    // tolerance there.
    EXPECT_TRUE(ColorNear(s.At(50, 50), Red, 8));
    EXPECT_TRUE(ColorNear(s.At(30, 50), 0xFF800080, 10)); // half-way out
    EXPECT_TRUE(ColorNear(s.At(11, 50), Blue, 20));
    EXPECT_EQ(s.At(12, 12), 0xFF00FF00u); // corner of the bounds, outside the ellipse
    // x = 95 lies beyond the ellipse's right edge at x = 90.
    EXPECT_EQ(s.At(95, 50), 0xFF00FF00u);
}

TEST(PathGradientBrushTest, CentrePointMovesTheCentreColour)
{
    TSurface s(100, 100);
    const auto path = Ellipse(0, 0, 100, 100);
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    // With the centre at (25, 50) the colour runs along each ray from the new centre: x = 12 is
    // half-way to the left edge at 0, and x = 62 is about half-way to the right edge at 100.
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
    // Positions count from the outline (0) to the centre (1). The 0.25 stop lies 45 × 0.25 ≈ 11
    // pixels in, so y = 20 is past it, and y = 6 is about half-way to it, which gives roughly half
    // of alpha 0xB4.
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
    // With focus 0.5 the centre colour peaks half-way along each ray and falls back to the
    // surround colour at both the outline and the centre.
    brush.SetSigmaBellShape(0.5f);
    // With half offsets pixel centres sit at x + 0.5, so the centre of the 101-wide ellipse,
    // (50.5, 50.5), falls inside pixel 50.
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
    // Four polygon points take one surround colour each, in order: the top two red and the bottom
    // two blue.
    brush.SetSurroundColors({Red, Red, Blue, Blue});
    s.Graphics->FillPath(brush, *path);
    EXPECT_GT(GetRed(s.At(50, 2)), 200);
    EXPECT_GT(GetBlue(s.At(50, 97)), 200);
    // Six colours for a four-point outline are expected to throw.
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
    // TranslateTransform prepends, so the path is moved by 25 and then doubled: the ellipse spans
    // 50..150 and is centred at (100, 100).
    s.Graphics->TranslateTransform(25, 25);
    s.Graphics->FillPath(brush, *path);
    EXPECT_TRUE(ColorNear(s.At(100, 100), Red, 10));
    // (20, 20) is outside the transformed ellipse.
    EXPECT_EQ(s.At(20, 20), 0u);
}

TEST(PathGradientBrushTest, GlowLargerThanTheSurfaceKeepsItsGeometry)
{
    // Only the visible part is computed; it must line up with the whole.
    TSurface s(100, 100);
    // The ellipse covers −100..200 on both axes, far larger than the 100 × 100 surface, and is
    // centred at (50, 50) with radius 150.
    const auto path = Ellipse(-100, -100, 300, 300);
    TGPPathGradientBrush brush(*path);
    brush.SetCenterColor(Red);
    brush.SetSurroundColors({Blue});
    s.Graphics->SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
    s.Graphics->FillPath(brush, *path);
    EXPECT_TRUE(ColorNear(s.At(50, 50), Red, 6));
    // x = 0 is 50 from the centre, a third of the radius, so the colour is a third of the way to
    // blue: red 255 × 2/3 = 0xAA, blue 255/3 = 0x55.
    EXPECT_TRUE(ColorNear(s.At(0, 50), 0xFFAA0055, 6)); // a third of the way out
    EXPECT_TRUE(ColorNear(s.At(99, 50), 0xFFAA0055, 6));
}

TEST(PathGradientBrushTest, EmptyPathIsRefused)
{
    TGPGraphicsPath empty;
    // A path with no points gives no outline, so construction is expected to throw.
    EXPECT_THROW(TGPPathGradientBrush {empty}, EGdipError);
}

namespace {

// Chooses what ApplyBlend puts on top of the shared orange colours.
enum class TBlendKind
{
    TwoColours,
    Preset,
    Sigma,
    Linear,
    OpaqueOutline
};

struct TEllipseCase
{
    const char *Name;
    TGPRectF Box;
    TGPPointF CentreShift; // from the ellipse's centre
    TBlendKind Blend;
};

// Every kind starts from the same faint orange with a fully transparent surround. Preset, Sigma
// and Linear then add a blend, OpaqueOutline swaps the surround for opaque blue so that colour and
// alpha change together, and TwoColours keeps just the two colours.
void ApplyBlend(TGPPathGradientBrush &brush, TBlendKind kind)
{
    brush.SetCenterColor(0x64FF8000); // a faint glow: the alpha must mix like the colours
    brush.SetSurroundColors({0x00FF8000});
    if (kind == TBlendKind::Preset)
        brush.SetInterpolationColors(std::make_shared<TGPColorBlend>(
            std::vector<TGPColor> {0x00FFFFFF, 0xB4232323, 0xB4232323},
            std::vector<float> {0.0f, 0.25f, 1.0f}));
    else if (kind == TBlendKind::Sigma)
        brush.SetSigmaBellShape(0.6f, 0.9f);
    else if (kind == TBlendKind::Linear)
        brush.SetLinearBlend(0.3f);
    else if (kind == TBlendKind::OpaqueOutline)
        brush.SetSurroundColors({0xFF0000FF});
}

// Premultiplied, as stored: faint pixels unpremultiplied would magnify rounding.
QRgb PremultipliedAt(const QImage &image, int x, int y)
{
    // Reads the 32-bit word at (x, y) without conversion, so it relies on the image storing 32
    // bits per pixel.
    return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
}

} // namespace

// Whatever way a fill is painted, inside the outline it shows the per-pixel colours of Render and
// outside it nothing.
TEST(PathGradientBrushTest, FillMatchesThePerPixelColours)
{
    // The cases vary the shape, the position (some boxes reach past the surface edges), the centre
    // offset and the blend kind.
    const TEllipseCase cases[] = {
        {"circle", MakeRect(10.0f, 10.0f, 180.0f, 180.0f), {0, 0}, TBlendKind::TwoColours},
        {"circle preset", MakeRect(10.0f, 10.0f, 180.0f, 180.0f), {0, 0}, TBlendKind::Preset},
        {"wide", MakeRect(4.0f, 50.0f, 190.0f, 100.0f), {0, 0}, TBlendKind::Preset},
        {"wide glow", MakeRect(4.0f, 70.0f, 190.0f, 50.0f), {0, 0}, TBlendKind::TwoColours},
        {"opaque outline", MakeRect(20.0f, 40.0f, 160.0f, 120.0f), {0, 0},
            TBlendKind::OpaqueOutline},
        {"tall", MakeRect(70.0f, 6.0f, 50.0f, 186.0f), {0, 0}, TBlendKind::TwoColours},
        {"off origin", MakeRect(63.0f, 41.0f, 120.0f, 90.0f), {0, 0}, TBlendKind::Sigma},
        {"off origin linear", MakeRect(63.0f, 41.0f, 120.0f, 90.0f), {0, 0}, TBlendKind::Linear},
        {"partly outside", MakeRect(-120.0f, -40.0f, 260.0f, 300.0f), {0, 0}, TBlendKind::Preset},
        {"partly outside glow", MakeRect(-120.0f, -40.0f, 260.0f, 300.0f), {0, 0},
            TBlendKind::TwoColours},
        {"centre moved", MakeRect(10.0f, 30.0f, 180.0f, 140.0f), {-50, 20}, TBlendKind::TwoColours},
        {"centre moved preset", MakeRect(10.0f, 30.0f, 180.0f, 140.0f), {30, 0},
            TBlendKind::Preset},
    };
    for (const TEllipseCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TSurface s(200, 200);
        // Antialiasing and half pixel offsets; the reference loop below takes pixel centres at x +
        // 0.5 to match.
        s.Graphics->SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
        s.Graphics->SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
        auto path = TGPGraphicsPath::Create();
        path->AddEllipse(c.Box);
        TGPPathGradientBrush brush(*path);
        ApplyBlend(brush, c.Blend);
        // The box centre; CentreShift moves only the brush centre, while the outline test below
        // keeps using this point.
        const QPointF middle = c.Box.ToQt().center();
        brush.SetCenterPoint(
            MakePoint(float(middle.x()) + c.CentreShift.X, float(middle.y()) + c.CentreShift.Y));
        s.Graphics->FillPath(brush, *path);

        // The box rounded to whole pixels and clipped to the surface; Render returns an image of
        // this area, so the reference for pixel (x, y) is read at (x − area.x, y − area.y).
        const QRect area = c.Box.ToQt().toRect().intersected(QRect(0, 0, 200, 200));
        const QImage expected = brush.Render(1.0, false, area);
        const QImage actual = s.Bitmap->ToQImage();
        const qreal a = c.Box.Width / 2, b = c.Box.Height / 2;
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // The normalised elliptical radius of the pixel centre: 1 on the outline and below
                // 1 inside.
                const qreal r = std::hypot((x + 0.5 - middle.x()) / a, (y + 0.5 - middle.y()) / b);
                const QRgb got = PremultipliedAt(actual, x, y);
                // Past 1.03 any non-zero pixel counts as paint outside; the post-increment keeps
                // counting every error but reports only the first three.
                if (r > 1.03 && got != 0 && wrong++ < 3)
                    ADD_FAILURE() << "painted outside at " << x << "," << y;
                // The band from 0.97 to 1.03 is skipped because antialiased edge coverage departs
                // from the per-pixel colours there.
                if (r >= 0.97)
                    continue;
                const QRgb want = PremultipliedAt(expected, x - area.x(), y - area.y());
                if (!ColorNear(got, want, 2) && wrong++ < 3)
                    ADD_FAILURE() << ColorNear(got, want, 2).message() << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PathGradientBrushTest, BrushTransformTurnsTheGradientWithTheOutline)
{
    // A centre a hundredth of a unit off changes no colour visibly, so both fills must agree. A
    // quarter turn keeps the per-pixel texture on the pixel grid.
    auto paint = [](float centreShift) {
        auto s = std::make_unique<TSurface>(200, 200);
        s->Graphics->SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
        const auto path = Ellipse(10, 40, 180, 120);
        TGPPathGradientBrush brush(*path);
        ApplyBlend(brush, TBlendKind::TwoColours);
        brush.SetCenterPoint(MakePoint(100.0f + centreShift, 100.0f));
        TGPMatrix turn;
        // The matrix takes the brush centre (100, 100) to (0, 0), turns it a quarter and moves it
        // to (110, 95); the 180 × 120 ellipse then stands 120 wide and 180 tall about (110, 95),
        // which gives the semi-axes 60 and 90 used below.
        turn.Translate(110, 95);
        turn.Rotate(90);
        turn.Translate(-100, -100);
        brush.SetTransform(turn);
        s->Graphics->FillRectangle(brush, MakeRect(0, 0, 200, 200));
        return s;
    };
    // Two fills that differ only by a 0.01 shift of the centre.
    const auto exact = paint(0.0f), shifted = paint(0.01f);
    const QImage a = exact->Bitmap->ToQImage(), b = shifted->Bitmap->ToQImage();
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The per-pixel colours follow a flattened outline; leave out its last few percent.
            if (std::hypot((x + 0.5 - 110) / 60, (y + 0.5 - 95) / 90) >= 0.97)
                continue;
            const QRgb got = PremultipliedAt(a, x, y), want = PremultipliedAt(b, x, y);
            // As above, every mismatch is counted but only the first three are reported.
            if (!ColorNear(got, want, 2) && wrong++ < 3)
                ADD_FAILURE() << ColorNear(got, want, 2).message() << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(wrong, 0);
    // (30, 95) is 80 left of the centre: inside the half-width of 90 before the turn, but past the
    // 60 after it.
    EXPECT_EQ(exact->At(30, 95), 0u); // inside the outline before the turn, outside after it
    EXPECT_TRUE(ColorNear(exact->At(110, 95), 0x64FF8000, 3));
    // y = 50 is 45 above the centre, half of the 90 semi-axis, and x = 80 is 30 to the left, half
    // of 60; both should show half the centre alpha, 0x64/2 = 0x32.
    EXPECT_TRUE(ColorNear(exact->At(110, 50), 0x32FF8000, 6)); // half-way out the long axis
    EXPECT_TRUE(ColorNear(exact->At(80, 95), 0x32FF8000, 6)); // and the short one
}
