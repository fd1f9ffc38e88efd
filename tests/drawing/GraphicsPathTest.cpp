// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

#include <cmath>

namespace {

// Converts the path to a Qt path and counts its subpath polygons, one per figure.
int FigureCount(const TGPGraphicsPath &path)
{
    return int(path.ToQt().toSubpathPolygons().size());
}

} // namespace

TEST(GraphicsPathTest, OpenFiguresJoinUntilAFigureStarts)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddLine(10, 10, 0, 10); // joined by a line from (10, 0)
    EXPECT_EQ(FigureCount(path), 1);
    // Two points come from each AddLine; the joining segment adds none of its own, so the count is
    // 4.
    EXPECT_EQ(path.GetPointCount(), 4);
    path.StartFigure();
    path.AddLine(20, 0, 30, 0);
    EXPECT_EQ(FigureCount(path), 2);
    path.AddRectangle(MakeRect(0.0f, 20.0f, 5.0f, 5.0f));
    path.AddLine(40, 0, 50, 0); // after a rectangle: a figure of its own
    // The 4 figures are the two lines joined above, the line after StartFigure, the rectangle, and
    // the line that follows the rectangle.
    EXPECT_EQ(FigureCount(path), 4);
}

TEST(GraphicsPathTest, ArcsTurnClockwiseFromTheStartAngle)
{
    TGPGraphicsPath path;
    // Angle 0 is the right end of the horizontal diameter, (20, 10) on this 20 × 20 box, and a
    // positive sweep turns towards +y, which points down.
    path.AddArc(MakeRect(0.0f, 0.0f, 20.0f, 20.0f), 0, 90);
    const auto points = path.GetPathPoints();
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(points.front().X, 20, 1e-3);
    EXPECT_NEAR(points.front().Y, 10, 1e-3);
    EXPECT_NEAR(points.back().X, 10, 1e-3); // a quarter turn ends at the bottom
    EXPECT_NEAR(points.back().Y, 20, 1e-3);
    // A box of zero width is expected to throw rather than add an empty arc.
    EXPECT_THROW(path.AddArc(MakeRect(0.0f, 0.0f, 0.0f, 10.0f), 0, 90), EGdipError);
}

TEST(GraphicsPathTest, RoundedRectangleFromArcsFillsWithRoundCorners)
{
    // Arcs joined into one closed figure, the way frames are made.
    const float r = 10;
    TGPGraphicsPath path;
    // The corners go top-left, top-right, bottom-right, bottom-left, each quarter turn starting
    // where the last one ended, so the path runs clockwise around the 40 × 40 square.
    path.AddArc(MakeRect(0.0f, 0.0f, 2 * r, 2 * r), 180, 90);
    path.AddArc(MakeRect(40 - 2 * r, 0.0f, 2 * r, 2 * r), 270, 90);
    path.AddArc(MakeRect(40 - 2 * r, 40 - 2 * r, 2 * r, 2 * r), 0, 90);
    path.AddArc(MakeRect(0.0f, 40 - 2 * r, 2 * r, 2 * r), 90, 90);
    path.CloseFigure();
    TSurface s(40, 40);
    s.Graphics->FillPath(TGPSolidBrush(0xFFFF0000), path);
    EXPECT_EQ(s.At(20, 20), 0xFFFF0000u);
    EXPECT_EQ(s.At(20, 1), 0xFFFF0000u);
    // Pixel (1, 1) has its centre about 12 units from the corner arc's centre (10, 10), beyond the
    // radius of 10, so it stays empty; (38, 38) is the same case for the arc centred at (30, 30).
    EXPECT_EQ(s.At(1, 1), 0u);
    EXPECT_EQ(s.At(38, 38), 0u);
}

TEST(GraphicsPathTest, ClosedCurvePassesThroughItsPoints)
{
    TGPGraphicsPath path;
    const std::vector<TGPPointF> points {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
    path.AddClosedCurve(points);
    const auto stored = path.GetPathPoints();
    // Each input point must appear among the stored points within 1e-4; the stored list may hold
    // further points between them.
    for (const TGPPointF &p : points) {
        const bool found = std::any_of(stored.begin(), stored.end(), [&](const TGPPointF &q) {
            return std::abs(q.X - p.X) < 1e-4 && std::abs(q.Y - p.Y) < 1e-4;
        });
        EXPECT_TRUE(found) << p.X << "," << p.Y;
    }
    const TGPRectF bounds = path.GetBounds();
    EXPECT_NEAR(bounds.Width, 20, 2.5); // a smooth curve bulges a little beyond the points
    // Two points are expected to be too few for a closed curve.
    EXPECT_THROW(path.AddClosedCurve({{0, 0}, {1, 1}}), EGdipError);
}

TEST(GraphicsPathTest, AlternateFillLeavesOverlapsEmpty)
{
    // Both rectangles go into one path, so (15, 15) lies inside two outlines: alternate fill
    // leaves it empty and winding fill paints it, while (5, 5) lies inside the outer one only and
    // is filled in both modes.
    const struct
    {
        TGPFillMode Mode;
        TGPColor Inner;
    } cases[] = {{TGPFillMode::FillModeAlternate, 0u}, {TGPFillMode::FillModeWinding, 0xFF0000FF}};
    for (const auto &c : cases) {
        TGPGraphicsPath path(c.Mode);
        path.AddRectangle(MakeRect(0.0f, 0.0f, 30.0f, 30.0f));
        path.AddRectangle(MakeRect(10.0f, 10.0f, 10.0f, 10.0f));
        TSurface s(30, 30);
        s.Graphics->FillPath(TGPSolidBrush(0xFF0000FF), path);
        EXPECT_EQ(s.At(15, 15), c.Inner) << int(c.Mode);
        EXPECT_EQ(s.At(5, 5), 0xFF0000FFu);
    }
}

TEST(GraphicsPathTest, BoundsFollowMatrixAndPen)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    TGPMatrix matrix;
    matrix.Translate(5, 5);
    // Append applies the scale after the translation: (0, 0) goes to (5, 5) then (10, 10), and
    // (10, 0) to (15, 5) then (30, 10), so the bounds start at x 10 and are 20 wide.
    matrix.Scale(2, 2, TGPMatrixOrder::MatrixOrderAppend);
    const TGPRectF moved = path.GetBounds(&matrix);
    EXPECT_FLOAT_EQ(moved.X, 10);
    EXPECT_FLOAT_EQ(moved.Width, 20);
    TGPPen pen(0xFF000000, 4);
    // With no matrix, a 4-wide pen widens the horizontal line by 2 on each side, giving y from -2
    // and a height of 4.
    const TGPRectF widened = path.GetBounds(nullptr, &pen);
    EXPECT_FLOAT_EQ(widened.Y, -2);
    EXPECT_FLOAT_EQ(widened.Height, 4);
}

TEST(MatrixTest, ElementsOrderAndInverse)
{
    // The six elements are passed and read back in the order m11, m12, m21, m22, dx, dy.
    TGPMatrix m(1, 2, 3, 4, 5, 6);
    const auto e = m.GetElements();
    EXPECT_EQ(e[1], 2);
    EXPECT_EQ(e[4], 5);
    // Points act as row vectors: x' = 1·1 + 1·3 + 5 = 9 and y' = 1·2 + 1·4 + 6 = 12.
    const TGPPointF p = m.TransformPoint(MakePoint(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(p.X, 1 + 3 + 5);
    EXPECT_FLOAT_EQ(p.Y, 2 + 4 + 6);
    m.Invert();
    const TGPPointF back = m.TransformPoint(p);
    EXPECT_NEAR(back.X, 1, 1e-4);
    // The determinant 1·4 − 2·2 is 0, so there is no inverse and Invert is expected to throw.
    TGPMatrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_THROW(singular.Invert(), EGdipError);
}

TEST(RegionTest, CombineModes)
{
    const TGPRectF a = MakeRect(0.0f, 0.0f, 10.0f, 10.0f);
    // a covers x 0..10 and b covers x 5..15; the probes at x = 2, 7 and 12 fall in a only, in
    // both, and in b only.
    const TGPRectF b = MakeRect(5.0f, 0.0f, 10.0f, 10.0f);
    // Complement keeps the part of b outside a, and Replace keeps b alone, discarding a.
    const struct
    {
        TGPCombineMode Mode;
        bool Left, Middle, Right;
    } cases[] = {
        {TGPCombineMode::CombineModeIntersect, false, true, false},
        {TGPCombineMode::CombineModeUnion, true, true, true},
        {TGPCombineMode::CombineModeXor, true, false, true},
        {TGPCombineMode::CombineModeExclude, true, false, false},
        {TGPCombineMode::CombineModeComplement, false, false, true},
        {TGPCombineMode::CombineModeReplace, false, true, true},
    };
    for (const auto &c : cases) {
        TGPRegion region(a);
        region.CombineRect(b, c.Mode);
        EXPECT_EQ(region.IsVisible(2, 5), c.Left) << int(c.Mode);
        EXPECT_EQ(region.IsVisible(7, 5), c.Middle) << int(c.Mode);
        EXPECT_EQ(region.IsVisible(12, 5), c.Right) << int(c.Mode);
    }
    // A default region is infinite, so even far-off points are visible until it is intersected
    // with a, whose 10-unit width then becomes the bounds.
    TGPRegion infinite;
    EXPECT_TRUE(infinite.IsVisible(1e6f, -1e6f));
    infinite.CombineRect(a, TGPCombineMode::CombineModeIntersect);
    EXPECT_FALSE(infinite.IsInfinite());
    EXPECT_FLOAT_EQ(infinite.GetBounds().Width, 10);
}
