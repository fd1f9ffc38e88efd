// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

namespace {

constexpr TGPColor Red = 0xFFFF0000;
constexpr TGPColor White = 0xFFFFFFFF;

} // namespace

TEST(GraphicsTest, ClipByRectanglePathAndRegion)
{
    TGPSolidBrush red(Red);
    auto circle = TGPGraphicsPath::Create();
    circle->AddEllipse(MakeRect(0.0f, 0.0f, 40.0f, 40.0f));
    // The ring is the circle with the square 15..25 cut out of its middle.
    TGPRegion ring(*circle);
    ring.CombineRect(MakeRect(15.0f, 15.0f, 10.0f, 10.0f), TGPCombineMode::CombineModeExclude);

    // One surface per clip kind, each then filled over its whole area with the same brush.
    TSurface rect(40, 40), path(40, 40), region(40, 40);
    rect.Graphics->SetClip(MakeRect(10.0f, 10.0f, 10.0f, 10.0f));
    path.Graphics->SetClip(*circle);
    region.Graphics->SetClip(ring);
    for (TSurface *s : {&rect, &path, &region})
        s->Graphics->FillRectangle(red, MakeRect(0, 0, 40, 40));

    // The clip 10..20 covers pixels 10 to 19; pixel 20 lies on the far edge and is left out.
    EXPECT_EQ(rect.At(10, 10), Red);
    EXPECT_EQ(rect.At(19, 19), Red);
    EXPECT_EQ(rect.At(20, 20), 0u);
    EXPECT_EQ(path.At(20, 20), Red);
    // (1, 1) lies outside the circle of radius 20 centred at (20, 20).
    EXPECT_EQ(path.At(1, 1), 0u);
    EXPECT_EQ(region.At(20, 20), 0u); // the excluded hole
    EXPECT_EQ(region.At(20, 5), Red);
}

TEST(GraphicsTest, ClipCombinesAndStaysWhereItWasSet)
{
    TSurface s(40, 40);
    s.Graphics->TranslateTransform(10, 0);
    s.Graphics->SetClip(MakeRect(0.0f, 0.0f, 10.0f, 40.0f)); // device x 10..20
    // The second rectangle also goes through the translation, to device x 10..50, y 0..20, and
    // intersecting it with the first leaves x 10..20, y 0..20.
    s.Graphics->SetClip(MakeRect(0.0f, 0.0f, 40.0f, 20.0f), TGPCombineMode::CombineModeIntersect);
    // Resetting the transform must not move the clip: it stays where it was set in device space,
    // so with the identity transform the bounds read back as x 10, width 10, height 20.
    s.Graphics->ResetTransform();
    const TGPRectF bounds = s.Graphics->GetClipBounds();
    EXPECT_FLOAT_EQ(bounds.X, 10);
    EXPECT_FLOAT_EQ(bounds.Width, 10);
    EXPECT_FLOAT_EQ(bounds.Height, 20);
    s.Graphics->FillRectangle(TGPSolidBrush(Red), MakeRect(0, 0, 40, 40));
    EXPECT_EQ(s.At(15, 5), Red);
    // (5, 5) is left of the clip and (15, 25) below it.
    EXPECT_EQ(s.At(5, 5), 0u);
    EXPECT_EQ(s.At(15, 25), 0u);

    s.Graphics->ResetClip();
    EXPECT_TRUE(s.Graphics->GetClip()->IsInfinite());
}

TEST(GraphicsTest, ClearFillsTheClipAreaAndReplacesPixels)
{
    TSurface s(10, 10);
    s.Graphics->Clear(Red);
    s.Graphics->SetClip(MakeRect(0.0f, 0.0f, 5.0f, 10.0f));
    // Under the clip only x 0..4 changes, and Clear writes the colour rather than blending it:
    // 0x40 white blended over red would come out pink, but the pixel must hold 0x40FFFFFF.
    s.Graphics->Clear(0x40FFFFFF);
    EXPECT_TRUE(ColorNear(s.At(2, 2), 0x40FFFFFF, 2));
    EXPECT_EQ(s.At(7, 2), Red);
}

TEST(GraphicsTest, SaveAndRestoreBringBackTransformClipAndQuality)
{
    TSurface s(20, 20);
    s.Graphics->SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    // outer captures antialiasing with an identity transform and an infinite clip.
    const TGPGraphicsState outer = s.Graphics->Save();
    s.Graphics->TranslateTransform(5, 5);
    s.Graphics->SetClip(MakeRect(0.0f, 0.0f, 2.0f, 2.0f));
    s.Graphics->SetSmoothingMode(TGPSmoothingMode::SmoothingModeNone);
    // This inner state is never restored by name; restoring outer must discard it as well.
    s.Graphics->Save();
    s.Graphics->RotateTransform(45);
    s.Graphics->Restore(outer); // drops the inner state too
    EXPECT_TRUE(s.Graphics->GetTransform()->IsIdentity());
    EXPECT_TRUE(s.Graphics->GetClip()->IsInfinite());
    EXPECT_EQ(s.Graphics->GetSmoothingMode(), TGPSmoothingMode::SmoothingModeAntiAlias);
    s.Graphics->Restore(outer); // already used: nothing happens
    EXPECT_TRUE(s.Graphics->GetTransform()->IsIdentity());
}

TEST(GraphicsTest, TransformsPrependUnlessAskedToAppend)
{
    // With scale (2, 1) already set, Prepend applies the new translation before the scale, so (0,
    // 0) goes to (5, 5) then (10, 5); Append scales first and translates after, landing at (5, 5).
    // Either way the unit square is 2 pixels wide, so x and x + 1 are red and x + 2 is empty.
    const struct
    {
        TGPMatrixOrder Order;
        int X; // where the unit square at (0,0) lands
        int Y;
    } cases[] = {
        {TGPMatrixOrder::MatrixOrderPrepend, 10, 5}, // moved first, then scaled
        {TGPMatrixOrder::MatrixOrderAppend, 5, 5}, // scaled first, then moved
    };
    for (const auto &c : cases) {
        TSurface s(40, 40);
        s.Graphics->ScaleTransform(2, 1);
        s.Graphics->TranslateTransform(5, 5, c.Order);
        s.Graphics->FillRectangle(TGPSolidBrush(Red), MakeRect(0, 0, 1, 1));
        EXPECT_EQ(s.At(c.X, c.Y), Red) << int(c.Order);
        EXPECT_EQ(s.At(c.X + 1, c.Y), Red) << int(c.Order);
        EXPECT_EQ(s.At(c.X + 2, c.Y), 0u) << int(c.Order);
    }
}

TEST(GraphicsTest, RotationTurnsClockwise)
{
    TSurface s(40, 40);
    s.Graphics->TranslateTransform(20, 20);
    // A positive angle turns clockwise on this y-down surface, taking (x, y) to (−y, x): the bar
    // at x 5..15, y −1..1 around the centre becomes x −1..1, y 5..15, which is device (19..21,
    // 25..35).
    s.Graphics->RotateTransform(90);
    s.Graphics->FillRectangle(TGPSolidBrush(Red), MakeRect(5, -1, 10, 2)); // to the right
    EXPECT_EQ(s.At(20, 30), Red); // now below the centre
    EXPECT_EQ(s.At(30, 20), 0u);
    // An all-zero matrix is singular, and SetTransform is expected to reject it.
    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_THROW(s.Graphics->SetTransform(singular), EGdipError);
}

TEST(GraphicsTest, PixelOffsetModeDecidesWhereLinesFall)
{
    TGPPen pen(Red, 1);
    // The two surfaces differ only in pixel offset mode.
    TSurface centred(10, 10), corners(10, 10);
    centred.Graphics->SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    corners.Graphics->SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    corners.Graphics->SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHalf);
    // By default pixel 5 is centred on y = 5 and spans 4.5..5.5, exactly the band that a 1-wide
    // line at y = 5 covers, so row 5 is fully red and row 4 is empty; with PixelOffsetModeHalf
    // pixel 5 spans 5..6, so the line covers half of row 4 and half of row 5, about alpha 0x80 in
    // each.
    centred.Graphics->DrawLine(pen, 0, 5, 10, 5);
    corners.Graphics->DrawLine(pen, 0, 5, 10, 5);
    EXPECT_EQ(centred.At(5, 5), Red);
    EXPECT_EQ(centred.At(5, 4), 0u);
    EXPECT_TRUE(ColorNear(corners.At(5, 4), 0x80FF0000, 4));
    EXPECT_TRUE(ColorNear(corners.At(5, 5), 0x80FF0000, 4));
}

TEST(GraphicsTest, SourceCopyReplacesInsteadOfBlending)
{
    TSurface s(4, 4);
    s.Graphics->Clear(White);
    // SourceCopy writes the brush colour, its alpha included, in place of the white.
    s.Graphics->SetCompositingMode(TGPCompositingMode::CompositingModeSourceCopy);
    s.Graphics->FillRectangle(TGPSolidBrush(0x40FF0000), MakeRect(0, 0, 2, 4));
    s.Graphics->SetCompositingMode(TGPCompositingMode::CompositingModeSourceOver);
    s.Graphics->FillRectangle(TGPSolidBrush(0x40FF0000), MakeRect(2, 0, 2, 4));
    EXPECT_TRUE(ColorNear(s.At(0, 0), 0x40FF0000, 2));
    // SourceOver blends 25 % red (0x40/255) over white: green and blue fall to 255 × 0.75 ≈ 191,
    // which is 0xBF, and the alpha stays opaque.
    EXPECT_TRUE(ColorNear(s.At(3, 0), 0xFFFFBFBF, 2));
}

TEST(GraphicsTest, DrawImageCopiesTheSourceRectangle)
{
    TGPBitmap source(4, 4, TGPPixelFormat::PixelFormat32bppARGB);
    source.SetPixel(2, 1, Red);
    TSurface s(10, 10);
    // The 2 × 2 source rectangle at (2, 1) is copied unscaled to (5, 5), so source pixel (2, 1)
    // lands at (5, 5) and the unset (3, 1) lands at (6, 5).
    s.Graphics->DrawImage(source, MakePoint(5, 5), MakeRect(2, 1, 2, 2));
    EXPECT_EQ(s.At(5, 5), Red);
    EXPECT_EQ(s.At(6, 5), 0u);

    // Nearest-neighbour doubling keeps hard pixel edges.
    TSurface big(8, 8);
    big.Graphics->SetInterpolationMode(TGPInterpolationMode::InterpolationModeNearestNeighbor);
    // Going from 4 × 4 to 8 × 8 doubles each pixel: source (2, 1) covers destination x 4..5, y
    // 2..3, and (6, 2) comes from the empty (3, 1).
    big.Graphics->DrawImage(source, MakeRect(0.0f, 0.0f, 8.0f, 8.0f));
    EXPECT_EQ(big.At(4, 2), Red);
    EXPECT_EQ(big.At(5, 3), Red);
    EXPECT_EQ(big.At(6, 2), 0u);
    // A zero-width source rectangle is expected to throw.
    EXPECT_THROW(big.Graphics->DrawImage(
                     source, MakeRect(0.0f, 0.0f, 8.0f, 8.0f), MakeRect(0.0f, 0.0f, 0.0f, 4.0f)),
        EGdipError);
}

TEST(GraphicsTest, ColourMatrixScalesAlpha)
{
    // The highlighter fold: the layer drawn at 30 % of its opacity.
    TGPBitmap layer(2, 2, TGPPixelFormat::PixelFormat32bppPARGB);
    layer.SetPixel(0, 0, Red);
    TGPImageAttributes attributes;
    TGPColorMatrix matrix = IdentityColorMatrix();
    // Row 3, column 3 scales alpha: 255 × 0.3 = 76.5, about 0x4D, while red stays 0xFF.
    matrix[3][3] = 0.3f;
    attributes.SetColorMatrix(matrix);
    TSurface s(2, 2);
    s.Graphics->DrawImage(
        layer, MakeRect(0, 0, 2, 2), MakeRect(0, 0, 2, 2), TGPUnit::UnitPixel, &attributes);
    EXPECT_TRUE(ColorNear(s.At(0, 0), 0x4DFF0000, 2));
    // Layer pixel (1, 1) was never set and must stay transparent.
    EXPECT_EQ(s.At(1, 1), 0u);
}

TEST(GraphicsTest, HighQualityShrinkAveragesPixels)
{
    // A one-pixel checkerboard halved: sampling would pick one colour, averaging gives grey.
    TGPBitmap board(64, 64, TGPPixelFormat::PixelFormat32bppARGB);
    // Neighbouring pixels alternate because x + y changes parity with each step in x or y.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            board.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
    }
    TSurface s(16, 16);
    s.Graphics->SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
    // 64 to 16 is a quarter in each direction; averaging black and white gives about 0x80, and the
    // tolerance of 12 leaves room for filter weights.
    s.Graphics->DrawImage(board, MakeRect(0.0f, 0.0f, 16.0f, 16.0f));
    EXPECT_TRUE(ColorNear(s.At(8, 8), 0xFF808080, 12));
}

TEST(GraphicsTest, UnsupportedSettingsAreReported)
{
    TSurface s(2, 2);
    // Only pixel units are accepted; millimetres and this contrast value are rejected by throwing,
    // and so is a Graphics built on an empty image.
    EXPECT_NO_THROW(s.Graphics->SetPageUnit(TGPUnit::UnitPixel));
    EXPECT_THROW(s.Graphics->SetPageUnit(TGPUnit::UnitMillimeter), EGdipError);
    EXPECT_THROW(s.Graphics->SetTextContrast(13), EGdipError);
    EXPECT_THROW(TGPGraphics {IGPImage {}}, EGdipError);
}
