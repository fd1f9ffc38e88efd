// SPDX-License-Identifier: MIT
#include "editor/tools/ToolDrawing.h"

#include "backgrounds/RainbowBrush.h"
#include "drawing/GPGraphics.h"

#include <gtest/gtest.h>

#include <QList>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// QColor built from three components is fully opaque, which the exact colour check at a disc's
// centre relies on.
const QColor Ink(0x21, 0x21, 0x21);

// Starting transparent means any pixel with nonzero alpha was put there by the code under test;
// several tests compare against a fresh layer to ask whether anything was drawn at all.
QImage Layer(int width, int height)
{
    QImage layer(width, height, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    return layer;
}

// Only alpha is read, so coverage checks ignore the ink's colour.
int Alpha(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// The smallest rectangle holding every pixel that differs; empty when none does.
QRect ChangedPixels(const QImage &before, const QImage &after)
{
    // Uniting 1 x 1 rectangles grows the bound one pixel at a time; both images must have the same
    // size, since only the first one's dimensions are walked.
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// The ink across one row, in pixels: an anti-aliased edge counts by its coverage.
double RowCoverage(const QImage &image, int y)
{
    double sum = 0;
    // A pixel at alpha 128 adds about 0.5, so a disc of radius 7 gives about 14 across its middle
    // row.
    for (int x = 0; x < image.width(); ++x)
        sum += Alpha(image, x, y) / 255.0;
    return sum;
}

double Coverage(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += RowCoverage(image, y);
    return sum;
}

::testing::AssertionResult ColourNear(QRgb actual, QRgb expected, int tolerance)
{
    // Every channel, alpha included, must lie within the tolerance; one channel off by more fails
    // and prints both colours as #AARRGGBB.
    const int deltas[] = {qRed(actual) - qRed(expected), qGreen(actual) - qGreen(expected),
        qBlue(actual) - qBlue(expected), qAlpha(actual) - qAlpha(expected)};
    for (int delta : deltas) {
        if (std::abs(delta) > tolerance)
            return ::testing::AssertionFailure()
                << "got " << QColor::fromRgba(actual).name(QColor::HexArgb).toStdString()
                << ", expected " << QColor::fromRgba(expected).name(QColor::HexArgb).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The rainbow's colour Phase pixels into a stroke: a strip filled with the gradient from x = 0,
// whose pixel x sits at phase x.
QRgb RainbowAt(int phase)
{
    // Built once and kept; the brush's gradient vector spans 240 pixels from x = 0, and 1200
    // pixels cover the longest stroke measured below, about 1044 pixels.
    static const QImage strip = [] {
        QImage image = Layer(1200, 3);
        TGPGraphics graphics(&image);
        graphics.FillRectangle(*MakeRainbowBrush({0, 0}, {240, 0}), TGPRectF {0, 0, 1200, 3});
        return image;
    }();
    // The phase must stay below the strip's 1200 pixels.
    return strip.pixel(phase, 1);
}

// A stroke of dabs from Start by Step, Count dabs in all.
void Stroke(QImage &layer, QPoint offset, int radius, QPoint start, QPoint step, int count,
    bool rainbow, TBrushStroke &stroke, const QColor &color = Ink)
{
    // Dab i lands at start + step x i, so Count dabs cover Count - 1 steps; the shared stroke
    // state carries the last position and rainbow distance from one dab to the next.
    for (int i = 0; i < count; ++i)
        BrushDab(layer, offset, color, radius, start + step * i, rainbow, stroke);
}

} // namespace

TEST(ToolDrawingTest, AClickPaintsOneDiscOfTwiceTheRadius)
{
    // Each radius gets a fresh layer and stroke, so its one dab is a stroke's first and draws a
    // lone disc.
    for (int radius : {1, 3, 7, 15}) {
        QImage layer = Layer(80, 80);
        TBrushStroke stroke;
        const QPoint offset(5, 7);
        const QRect touched = BrushDab(layer, offset, Ink, radius, QPoint(30, 30), false, stroke);
        // The dab point (30, 30) plus the offset (5, 7): dabs are placed in stroke coordinates and
        // the offset moves them onto the layer.
        const QPoint centre(35, 37);
        EXPECT_NEAR(RowCoverage(layer, centre.y()), 2 * radius, 0.5) << "radius " << radius;
        // Total ink near the disc's area: for radius 15, pi x 225 is about 707, allowed to be off
        // by 5% plus half a pixel.
        EXPECT_NEAR(Coverage(layer), std::numbers::pi * radius * radius,
            0.05 * std::numbers::pi * radius * radius + 0.5)
            << "radius " << radius;
        // The centre lies wholly inside the disc, so it takes the ink exactly, with no blending.
        EXPECT_TRUE(ColourNear(layer.pixel(centre), Ink.rgba(), 0)) << "radius " << radius;
        for (int y = 0; y < layer.height(); ++y) {
            for (int x = 0; x < layer.width(); ++x) {
                // Past radius + 1.5 from the centre nothing may be inked; the extra 1.5 leaves
                // room for the anti-aliased rim.
                if (std::hypot(x - centre.x(), y - centre.y()) > radius + 1.5) {
                    ASSERT_EQ(Alpha(layer, x, y), 0) << x << "," << y << " radius " << radius;
                }
            }
        }
        // The reported rectangle must hold at least the disc's (2r + 1) square around the centre
        // on the layer.
        EXPECT_TRUE(touched.contains(
            QRect(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1)));
        // The stroke remembers the dab in stroke coordinates, not the layer's (35, 37).
        EXPECT_EQ(stroke.LastPos, QPoint(30, 30));
    }
}

TEST(ToolDrawingTest, ASecondDabOnTheSamePointDrawsNothing)
{
    QImage layer = Layer(40, 40);
    TBrushStroke stroke;
    // The first dab sets the stroke's last position to (20, 20).
    BrushDab(layer, {}, QColor(255, 0, 0), 4, QPoint(20, 20), false, stroke);
    const QImage before = layer;
    // The repeat uses another colour, so any drawing would show; it must change no pixel and
    // report an empty rectangle.
    EXPECT_TRUE(BrushDab(layer, {}, QColor(0, 0, 255), 4, QPoint(20, 20), false, stroke).isEmpty());
    EXPECT_EQ(layer, before);
}

TEST(ToolDrawingTest, OnlyASkippedPixelIsBridged)
{
    const struct
    {
        QPoint Move;
        // Whether the joined stroke adds pixels beyond what two separate discs cover.
        bool Bridged;
    } cases[] = {
        {{1, 0}, false},
        {{0, 1}, false},
        {{-1, 1}, false},
        {{2, 0}, true},
        {{0, -2}, true},
        {{2, 1}, true},
        {{-1, 3}, true},
    };
    const QPoint first(30, 30);
    const int radius = 3;
    // The cases fit a rule of bridging when either coordinate moves by two or more: one-pixel
    // moves, diagonals included, leave no gap, while (2, 1) or (-1, 3) skip a pixel.
    for (const auto &c : cases) {
        // The two dabs as one stroke, and as two separate clicks.
        QImage joined = Layer(60, 60);
        TBrushStroke stroke;
        BrushDab(joined, {}, Ink, radius, first, false, stroke);
        BrushDab(joined, {}, Ink, radius, first + c.Move, false, stroke);
        QImage apart = Layer(60, 60);
        // A fresh stroke per click, so neither dab has a previous one to bridge to.
        TBrushStroke click1;
        TBrushStroke click2;
        BrushDab(apart, {}, Ink, radius, first, false, click1);
        BrushDab(apart, {}, Ink, radius, first + c.Move, false, click2);
        // Any difference between the images is the bridge the joined stroke added between the
        // discs.
        EXPECT_EQ(joined != apart, c.Bridged) << c.Move.x() << "," << c.Move.y();
    }
}

TEST(ToolDrawingTest, FarDabsAreJoinedByABandAsWideAsTheDisc)
{
    QImage layer = Layer(80, 60);
    TBrushStroke stroke;
    // With offset (-10, 2) the dabs land on the layer at (10, 30) and (60, 30).
    const QPoint offset(-10, 2);
    BrushDab(layer, offset, Ink, 4, QPoint(20, 28), false, stroke);
    BrushDab(layer, offset, Ink, 4, QPoint(70, 28), false, stroke);
    // The band runs from x = 10 to 60 on row 30, four pixels either side.
    EXPECT_EQ(Alpha(layer, 35, 30), 255);
    // Rows 27 and 33 lie within radius 4 of the line; rows 24 and 36 lie beyond it.
    EXPECT_EQ(Alpha(layer, 35, 33), 255);
    EXPECT_EQ(Alpha(layer, 35, 27), 255);
    EXPECT_EQ(Alpha(layer, 35, 36), 0);
    EXPECT_EQ(Alpha(layer, 35, 24), 0);
    // Summed down column 35, midway between the dabs, the band's ink comes to about 2 x radius = 8
    // pixels.
    double column = 0;
    for (int y = 0; y < layer.height(); ++y)
        column += Alpha(layer, 35, y) / 255.0;
    EXPECT_NEAR(column, 8, 0.5);
}

TEST(ToolDrawingTest, TheRainbowRunsOnAlongTheStrokeAndRepeatsEvery480Pixels)
{
    // Axis-aligned steps in three directions, each stroke long enough to pass 480 twice:
    // rightwards travels 149 x 7 = 1043 pixels.
    const struct
    {
        const char *Name;
        QPoint Start;
        QPoint Step;
        int Count;
    } cases[] = {
        {"rightwards", {10, 40}, {7, 0}, 150},
        {"leftwards", {1060, 40}, {-9, 0}, 115},
        {"downwards", {40, 10}, {0, 6}, 175},
    };
    for (const auto &c : cases) {
        QImage layer = Layer(1100, 1100);
        TBrushStroke stroke;
        const QPoint offset(3, 4);
        Stroke(layer, offset, 5, c.Start, c.Step, c.Count, true, stroke);
        // Steps move along one axis only, so the sum of absolute components is their length, and
        // dividing gives a unit direction, e.g. (-9, 0) / 9 = (-1, 0).
        const int stepLength = std::abs(c.Step.x()) + std::abs(c.Step.y());
        const QPoint direction = c.Step / stepLength;
        // Distance from the first dab to the last; leftwards it is 114 x 9 = 1026.
        const int travelled = (c.Count - 1) * stepLength;
        // Every pixel on the stroke's line shows the rainbow at its distance from the start.
        for (int along = 0; along <= travelled; along += 5) {
            // The stroke's line on the layer, shifted by the offset like every dab.
            const QPoint pixel = c.Start + offset + direction * along;
            ASSERT_TRUE(ColourNear(layer.pixel(pixel), RainbowAt(along), 6))
                << c.Name << " at " << along;
        }
        // Each sample plus 480 stays within the stroke: 333 + 480 = 813, below the shortest run of
        // 1026.
        for (int along : {17, 100, 333}) {
            EXPECT_TRUE(ColourNear(layer.pixel(c.Start + offset + direction * along),
                layer.pixel(c.Start + offset + direction * (along + 480)), 6))
                << c.Name << " at " << along;
        }
        // The kept distance wraps at 480: rightwards 1043 leaves 83, leftwards 1026 leaves 66,
        // downwards 1044 leaves 84.
        EXPECT_NEAR(stroke.RainbowDistance, std::fmod(travelled, 480.0), 1e-6) << c.Name;
    }
}

TEST(ToolDrawingTest, ALiftedStrokeKeepsItsRainbowPhase)
{
    QImage layer = Layer(400, 60);
    TBrushStroke stroke;
    // Eleven dabs 10 apart travel 100 pixels, so the rainbow distance is 100 when the stroke is
    // lifted.
    Stroke(layer, {}, 4, QPoint(10, 30), QPoint(10, 0), 11, true, stroke); // up to x = 110
    // Lift must keep the rainbow distance, as the next dab's colours show.
    stroke.Lift();
    BrushDab(layer, {}, Ink, 4, QPoint(200, 30), true, stroke);
    // A dab without a previous one starts its run at the stroke's phase, along x.
    EXPECT_TRUE(ColourNear(layer.pixel(200, 30), RainbowAt(100), 6));
    // Three pixels right of the dab's centre the phase has moved on by three, to 103.
    EXPECT_TRUE(ColourNear(layer.pixel(203, 30), RainbowAt(103), 6));
    // Restart clears both the last position and the rainbow distance.
    stroke.Restart();
    EXPECT_FALSE(stroke.HasLast());
    EXPECT_EQ(stroke.RainbowDistance, 0);
}

TEST(ToolDrawingTest, EveryDrawingReportsThePixelsItChanged)
{
    // Prepare draws what comes before (the stroke's earlier dabs); only Draw's changes count.
    using TDraw = std::function<QRect(QImage &, TBrushStroke &)>;
    // Prepare for drawings that start on an empty layer.
    const TDraw nothing = [](QImage &, TBrushStroke &) { return QRect(); };
    const struct
    {
        const char *Name;
        TDraw Prepare;
        TDraw Draw;
    } cases[] = {
        {"click", nothing,
            [](QImage &l, TBrushStroke &s) {
                return BrushDab(l, {4, -3}, Ink, 6, {50, 50}, false, s);
            }},
        {"one-pixel step",
            [](QImage &l, TBrushStroke &s) {
                // Red first, so the ink dab one pixel on changes pixels even where it overlaps the
                // first disc.
                return BrushDab(l, {}, QColor(255, 0, 0), 9, {40, 40}, false, s);
            },
            [](QImage &l, TBrushStroke &s) {
                return BrushDab(l, {}, Ink, 9, {41, 41}, false, s);
            }},
        {"long diagonal step",
            [](QImage &l, TBrushStroke &s) {
                return BrushDab(l, {}, QColor(255, 0, 0), 5, {20, 20}, false, s);
            },
            [](QImage &l, TBrushStroke &s) {
                return BrushDab(l, {}, Ink, 5, {90, 70}, false, s);
            }},
        {"rainbow dab at the edge", nothing,
            [](QImage &l, TBrushStroke &s) {
                // Radius 8 at (2, 97) runs off the 100 x 100 layer; the check below lets the
                // report reach at most four pixels past the changed area, so it cannot keep the
                // disc's full extent.
                return BrushDab(l, {}, Ink, 8, {2, 97}, true, s);
            }},
        {"arrow", nothing,
            [](QImage &l, TBrushStroke &) {
                return DrawArrow(l, {10, 80}, {85, 15}, 7, Ink, false);
            }},
        {"short rainbow arrow", nothing,
            [](QImage &l, TBrushStroke &) {
                // A travel of 3 + 3 = 6 pixels, just over the arrow's threshold, so something is
                // drawn.
                return DrawArrow(l, {50, 50}, {53, 53}, 15, Ink, true);
            }},
        {"rectangle", nothing,
            [](QImage &l, TBrushStroke &) {
                // Corners given bottom-right first; line width 9, radius 0.
                return DrawRoundedRectangle(l, {80, 70}, {20, 30}, 9, 0, Ink, false);
            }},
        {"rounded rectangle", nothing,
            [](QImage &l, TBrushStroke &) {
                return DrawRoundedRectangle(l, {5, 5}, {95, 95}, 15, 30, Ink, true);
            }},
    };
    for (const auto &c : cases) {
        QImage layer = Layer(100, 100);
        TBrushStroke stroke;
        c.Prepare(layer, stroke);
        const QImage before = layer;
        const QRect touched = c.Draw(layer, stroke);
        const QRect changed = ChangedPixels(before, layer);
        // Each case must draw something, or the containment checks below would prove nothing.
        ASSERT_FALSE(changed.isEmpty()) << c.Name;
        // Every changed pixel lies in the reported rectangle.
        EXPECT_TRUE(touched.contains(changed)) << c.Name;
        // Near the changes, not the whole layer.
        EXPECT_TRUE(changed.adjusted(-4, -4, 4, 4).contains(touched)) << c.Name;
    }
}

TEST(ToolDrawingTest, AnArrowNeedsMoreThanFivePixelsOfTravel)
{
    const struct
    {
        QPointF End;
        bool Drawn;
    } cases[] = {
        {{5, 0}, false},
        {{0, -5}, false},
        {{3, 2}, false},
        {{-2.5, 2.5}, false},
        {{6, 0}, true},
        {{3, 3}, true},
        {{-4, -2}, true},
        {{0, 6}, true},
    };
    // The cases fit the sum of the moves along x and y exceeding five: (3, 3) sums to 6 and is
    // drawn though its straight length is about 4.2, while (3, 2) and (-2.5, 2.5) sum to 5 and are
    // not.
    const QPointF start(50, 50);
    for (const auto &c : cases) {
        QImage layer = Layer(100, 100);
        const QRect touched = DrawArrow(layer, start, start + c.End, 2, Ink, false);
        // Any inked pixel, compared with a fresh transparent layer, counts as drawn.
        const bool changed = layer != Layer(100, 100);
        EXPECT_EQ(changed, c.Drawn) << c.End.x() << "," << c.End.y();
        EXPECT_EQ(!touched.isEmpty(), c.Drawn) << c.End.x() << "," << c.End.y();
        // ArrowLongEnough must agree with what DrawArrow does, case by case.
        EXPECT_EQ(ArrowLongEnough(start, start + c.End), c.Drawn);
    }
}

TEST(ToolDrawingTest, AnArrowHasItsHeadAtTheTip)
{
    // Width 3: a head 15 long and 15 wide; 4 pixels off the line is in the head only.
    const struct
    {
        QPointF Start;
        QPointF End;
        QPoint InHead;
        QPoint BesideLine;
    } cases[] = {
        {{20, 50}, {120, 50}, {110, 46}, {40, 46}},
        {{50, 120}, {50, 20}, {54, 30}, {54, 100}},
        {{120, 50}, {20, 50}, {30, 54}, {100, 54}},
    };
    // Each InHead point is 10 back from the tip and 4 off the line; each BesideLine point is 4 off
    // the line near the tail, out of reach of a shaft of width 3.
    for (const auto &c : cases) {
        QImage layer = Layer(140, 140);
        DrawArrow(layer, c.Start, c.End, 3, Ink, false);
        EXPECT_EQ(Alpha(layer, c.InHead.x(), c.InHead.y()), 255) << c.InHead.x();
        EXPECT_EQ(Alpha(layer, c.BesideLine.x(), c.BesideLine.y()), 0) << c.BesideLine.x();
        // The shaft's midpoint, e.g. (70, 50) in the first case, must be solid.
        const QPointF middle = (c.Start + c.End) / 2;
        EXPECT_EQ(Alpha(layer, qRound(middle.x()), qRound(middle.y())), 255);
    }
}

TEST(ToolDrawingTest, ARainbowArrowRunsFromRedAtTheTailToVioletAtTheTip)
{
    QImage layer = Layer(260, 100);
    // A 220-pixel arrow from x = 20 to 240 along row 50; at x = 130 the phase is 110 x 240 / 220 =
    // 120.
    DrawArrow(layer, {20, 50}, {260 - 20, 50}, 5, Ink, true);
    // One run of the rainbow over the arrow's 220 pixels.
    for (int x : {20, 130, 180, 230})
        EXPECT_TRUE(ColourNear(layer.pixel(x, 50), RainbowAt(qRound((x - 20) * 240.0 / 220)), 8))
            << x;
}

TEST(ToolDrawingTest, ARectangleNeedsTwoPixelsEachWay)
{
    const struct
    {
        QPoint A;
        QPoint B;
        bool Drawn;
    } cases[] = {
        {{10, 10}, {11, 50}, false},
        {{10, 10}, {50, 11}, false},
        {{10, 10}, {10, 50}, false},
        {{50, 50}, {49, 10}, false},
        {{10, 10}, {12, 12}, true},
        {{50, 50}, {10, 10}, true},
        {{50, 10}, {10, 50}, true},
    };
    // Both orders of corners appear; the cases fit a rule of a difference of at least two in both
    // x and y: (10, 10) to (12, 12) is drawn, (10, 10) to (11, 50) is not.
    for (const auto &c : cases) {
        QImage layer = Layer(60, 60);
        const QRect touched = DrawRoundedRectangle(layer, c.A, c.B, 1, 0, Ink, false);
        EXPECT_EQ(layer != Layer(60, 60), c.Drawn) << c.A.x() << "," << c.B.x();
        EXPECT_EQ(!touched.isEmpty(), c.Drawn) << c.A.x() << "," << c.B.x();
        // RectangleLargeEnough must match whether drawing happened.
        EXPECT_EQ(RectangleLargeEnough(c.A, c.B), c.Drawn);
    }
}

TEST(ToolDrawingTest, ARectangleOutlineHasMitredOrRoundedCorners)
{
    // A 100 x 40 outline from (10, 10); its left side is x = 10, the middle row y = 30.
    const auto draw = [](int lineWidth, int radius) {
        // 130 x 70 leaves room around the 100 x 40 outline, so nothing is clipped.
        QImage layer = Layer(130, 70);
        DrawRoundedRectangle(layer, {110, 50}, {10, 10}, lineWidth, radius, Ink, false);
        return layer;
    };
    const QImage square = draw(5, 0);
    // (8, 8) lies two pixels outside the corner (10, 10), within the 5-pixel line's outer part.
    EXPECT_EQ(Alpha(square, 8, 8), 255) << "a mitred corner fills its outer square";
    EXPECT_EQ(Alpha(square, 10, 30), 255);
    EXPECT_EQ(Alpha(square, 60, 30), 0) << "an outline, not a fill";

    const QImage rounded = draw(1, 5);
    // With radius 5 the arc pulls away from the exact corner, while (10, 20) lies on the straight
    // left side below the arc.
    EXPECT_EQ(Alpha(rounded, 10, 10), 0);
    EXPECT_GT(Alpha(rounded, 10, 20), 100);

    // A radius beyond half the shorter side rounds the short sides into half circles.
    const QImage stadium = draw(1, 100);
    // Radius 100 gives the same image as 20, half the 40-pixel height, so the radius is capped
    // there.
    EXPECT_EQ(stadium, draw(1, 20));
    EXPECT_EQ(Alpha(stadium, 10, 10), 0);
    // The half circle of radius 20 around (30, 30) reaches x = 10 only near y = 30, so (10, 22)
    // stays empty, while (60, 10) is on the straight top edge.
    EXPECT_EQ(Alpha(stadium, 10, 22), 0);
    EXPECT_GT(Alpha(stadium, 10, 30), 100);
    EXPECT_GT(Alpha(stadium, 60, 10), 100);
}

TEST(ToolDrawingTest, ARainbowRectangleRunsFromTopLeftToBottomRight)
{
    QImage layer = Layer(300, 300);
    // Corners given bottom-right first; the phase still starts at the top-left (10, 10).
    DrawRoundedRectangle(layer, {250, 250}, {10, 10}, 5, 0, Ink, true);
    // One run over the diagonal: a point's phase is its distance from the top-left corner along
    // the diagonal, (dx + dy) / sqrt(2), scaled from the diagonal's 240 x sqrt(2) to 240.
    const auto phase = [](int x, int y) { return qRound((x - 10 + y - 10) / 2.0); };
    EXPECT_TRUE(ColourNear(layer.pixel(10, 10), RainbowAt(0), 8));
    // (130, 10) has phase (120 + 0) / 2 = 60; (250, 130) has (240 + 120) / 2 = 180.
    EXPECT_TRUE(ColourNear(layer.pixel(130, 10), RainbowAt(phase(130, 10)), 8));
    EXPECT_TRUE(ColourNear(layer.pixel(250, 130), RainbowAt(phase(250, 130)), 8));
}

TEST(ToolDrawingTest, AHighlightCrossingItselfKeepsOneOpacity)
{
    const QColor yellow(0xEA, 0xEA, 0x6E);
    QImage highlight = Layer(100, 100);
    TBrushStroke stroke;
    // Right, down, left, then up through the first leg: the stroke crosses itself at (50, 50).
    const QPoint corners[] = {{10, 50}, {80, 50}, {80, 80}, {50, 80}, {50, 15}};
    for (int leg = 0; leg + 1 < 5; ++leg) {
        // A fifth of each leg, e.g. (70, 0) / 5 = (14, 0), so five dabs stop one step short of the
        // next corner, where the next leg starts.
        const QPoint step = (corners[leg + 1] - corners[leg]) / 5;
        Stroke(highlight, {}, 10, corners[leg], step, 5, false, stroke, yellow);
    }
    // The last corner, which the final leg's five dabs stop short of.
    BrushDab(highlight, {}, yellow, 10, corners[4], false, stroke);

    QImage gesture = Layer(100, 100);
    gesture.fill(QColor(0, 0, 255)); // what an earlier fold left
    FoldHighlight(highlight, gesture);
    FoldHighlight(highlight, gesture); // painting folds again; that must not add up
    // The alpha 255 x HighlightOpacity, rounded; checks allow 1 either way.
    const int expected = qRound(255 * HighlightOpacity);
    // The strongest alpha anywhere must match too, so neither overlapping dabs nor the second fold
    // push any pixel above it.
    int strongest = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            strongest = std::max(strongest, Alpha(gesture, x, y));
    EXPECT_NEAR(strongest, expected, 1);
    for (QPoint pixel : {QPoint(50, 50), QPoint(20, 50), QPoint(80, 65), QPoint(50, 30)}) {
        EXPECT_NEAR(Alpha(gesture, pixel.x(), pixel.y()), expected, 1)
            << pixel.x() << "," << pixel.y();
        // Alpha is forced to 255 so only the colour is compared with the opaque yellow.
        EXPECT_TRUE(ColourNear(gesture.pixel(pixel) | 0xFF000000, yellow.rgba(), 4));
    }
    // The blue fill is gone outside the stroke, so the fold replaces the gesture layer rather than
    // painting over it.
    EXPECT_EQ(Alpha(gesture, 5, 5), 0);
}
