// SPDX-License-Identifier: MIT
#include "editor/EditorViewGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(TCursorLocation location, std::ostream *os)
{
    static const char *const names[] = {"locNone", "locOutside", "locBackground", "locPadding",
        "locImage", "locShadow", "locCorner"};
    *os << names[static_cast<int>(location)];
}

namespace {

using enum TCursorLocation;

// A 100 x 60 screenshot with margin 30 and border 3 and no captions: the result is 166 x 126,
// the frame runs from 30 to 136 across and 30 to 96 down, the screenshot starts at 33,33.
constexpr QSize kDisplayed(100, 60);
constexpr QSize kResult(166, 126);

TCaptionLayout FixtureLayout()
{
    TCaptionLayout layout;
    layout.Size = kResult;
    layout.ImageOrigin = QPoint(33, 33);
    layout.Frame = TCaptionLayout::Edges(30, 30, 136, 96);
    return layout;
}

TPictureOptions Options(int shadow, int corner)
{
    TPictureOptions options;
    options.Margin = 30;
    options.Padding = 3;
    options.ShadowSize = shadow;
    options.CornerRadius = corner;
    return options;
}

TEditorViewGeometry Fixture(QSize paintBox)
{
    TEditorViewGeometry view;
    view.SetResult(kResult, FixtureLayout(), kDisplayed);
    view.SetResultImageGenerated(true);
    view.UpdateViewGeometry(paintBox);
    return view;
}

TEST(EditorViewGeometryTest, ResultBaseSizeAddsTheSpacingAndFollowsTheRatio)
{
    struct Case
    {
        QSize displayed;
        int margin, padding;
        float ratio;
        QSize expected;
    };
    const Case cases[] = {
        {{100, 60}, 30, 3, 0, {166, 126}},
        // Without spacing the result is the screenshot, stretched to the ratio by the band.
        {{100, 100}, 0, 0, 2, {200, 100}},
        {{100, 100}, 0, 0, 0.5f, {100, 200}},
        {{100, 100}, 0, 0, 1, {100, 100}},
        // Wider than the ratio: the height grows, rounded up.
        {{301, 100}, 0, 0, 2, {301, 151}},
        // Narrower than the ratio: the width grows, rounded up.
        {{50, 101}, 0, 0, 0.5f, {51, 101}},
        {{100, 101}, 0, 0, 0.5f, {100, 200}},
        {{10, 7}, 0, 0, 0.25f, {10, 40}},
        {{10, 7}, 0, 0, 4, {28, 7}},
        {{10, 7}, 5, 5, 4, {108, 27}},
        {{1, 1}, 0, 0, 4, {4, 1}},
    };
    for (const Case &c : cases) {
        TPictureOptions options;
        options.Margin = c.margin;
        options.Padding = c.padding;
        options.Ratio = c.ratio;
        EXPECT_EQ(TEditorViewGeometry::ResultBaseSize(c.displayed, options), c.expected)
            << c.displayed.width() << "x" << c.displayed.height() << " ratio " << c.ratio;
    }
}

TEST(EditorViewGeometryTest, LaysOutTheWholeResultWithTheCaptions)
{
    struct Case
    {
        QSize displayed;
        int margin, padding;
        float ratio;
        QSize size;
        QPoint imageOrigin;
    };
    const Case cases[] = {
        {{100, 60}, 30, 3, 0, {166, 126}, {33, 33}},
        {{100, 100}, 0, 0, 2, {200, 100}, {50, 0}},
        {{100, 100}, 0, 0, 0.5f, {100, 200}, {0, 50}},
    };
    const TEditorCaptions noCaptions;
    for (const Case &c : cases) {
        TPictureOptions options;
        options.Margin = c.margin;
        options.Padding = c.padding;
        options.Ratio = c.ratio;
        const TCaptionLayout layout
            = TEditorViewGeometry::ResultLayout(noCaptions, c.displayed, options, QSize());
        EXPECT_EQ(layout.Size, c.size) << "ratio " << c.ratio;
        EXPECT_EQ(layout.ImageOrigin, c.imageOrigin) << "ratio " << c.ratio;
    }

    // The border is the padding's width around the screenshot, the margin outside it.
    TPictureOptions framed;
    framed.Margin = 30;
    framed.Padding = 3;
    EXPECT_EQ(TEditorViewGeometry::ResultLayout(noCaptions, {100, 60}, framed, QSize()).Frame,
        TCaptionLayout::Edges(30, 30, 136, 96));

    // A caption makes the result taller than the frame alone.
    TEditorCaptions captions;
    captions.SetTopText(QStringLiteral("Caption"));
    const TCaptionLayout withCaption
        = TEditorViewGeometry::ResultLayout(captions, {100, 60}, TPictureOptions(), QSize());
    EXPECT_GT(withCaption.Size.height(),
        TEditorViewGeometry::ResultBaseSize({100, 60}, TPictureOptions()).height());
}

TEST(EditorViewGeometryTest, StateKeyHoldsEverythingThatForcesARebuild)
{
    const QString key = TEditorViewGeometry::LayoutStateKey(
        true, false, {800, 600}, {166, 126}, QStringLiteral("cap"));
    EXPECT_EQ(key, QStringLiteral("-1:0:800:600:166:126:cap"));
    EXPECT_EQ(TEditorViewGeometry::LayoutStateKey(false, true, {1, 2}, {3, 4}, QString()),
        QStringLiteral("0:-1:1:2:3:4:"));
    // A resize alone changes the key.
    EXPECT_NE(TEditorViewGeometry::LayoutStateKey(
                  true, false, {801, 600}, {166, 126}, QStringLiteral("cap")),
        key);
}

TEST(EditorViewGeometryTest, FitsTheResultIntoThePaintBoxWithoutEnlargingIt)
{
    struct Case
    {
        QSize paintBox;
        double scale;
        QPointF origin;
    };
    const Case cases[] = {
        // Smaller than the box: scale 1, centred.
        {{366, 226}, 1, {100, 50}},
        {{166, 126}, 1, {0, 0}},
        {{1000, 127}, 1, {417, 0.5}},
        // Larger: shrunk to fit the tighter side, keeping the aspect, centred on the other.
        {{183, 63}, 0.5, {50, 0}},
        {{83, 200}, 0.5, {0, 68.5}},
        {{332, 63}, 0.5, {124.5, 0}},
        {{16, 1000}, 16.0 / 166, {0, (1000 - 126 * 16.0 / 166) / 2}},
    };
    for (const Case &c : cases) {
        const TEditorViewGeometry view = Fixture(c.paintBox);
        SCOPED_TRACE(testing::Message() << c.paintBox.width() << "x" << c.paintBox.height());
        EXPECT_DOUBLE_EQ(view.Scale(), c.scale);
        EXPECT_DOUBLE_EQ(view.DrawOrigin().x(), c.origin.x());
        EXPECT_DOUBLE_EQ(view.DrawOrigin().y(), c.origin.y());
        EXPECT_DOUBLE_EQ(view.DrawSize().width(), 166 * c.scale);
        EXPECT_DOUBLE_EQ(view.DrawSize().height(), 126 * c.scale);
        EXPECT_EQ(view.DrawRect(), QRectF(c.origin, view.DrawSize()));
    }
}

TEST(EditorViewGeometryTest, PlacesTheFrameAndTheScreenshotOnScreen)
{
    struct Case
    {
        QSize paintBox;
        QRectF draw, border, image;
    };
    const Case cases[] = {
        {{366, 226}, QRectF(QPointF(100, 50), QPointF(266, 176)),
            QRectF(QPointF(130, 80), QPointF(236, 146)),
            QRectF(QPointF(133, 83), QPointF(233, 143))},
        {{183, 63}, QRectF(QPointF(50, 0), QPointF(133, 63)),
            QRectF(QPointF(65, 15), QPointF(118, 48)),
            QRectF(QPointF(66.5, 16.5), QPointF(116.5, 46.5))},
    };
    for (const Case &c : cases) {
        const TEditorViewGeometry view = Fixture(c.paintBox);
        SCOPED_TRACE(testing::Message() << c.paintBox.width() << "x" << c.paintBox.height());
        EXPECT_EQ(view.DrawRect(), c.draw);
        EXPECT_EQ(view.BorderRect(), c.border);
        EXPECT_EQ(view.ImageRect(), c.image);
    }
}

TEST(EditorViewGeometryTest, KeepsTheLastViewWhileTheResultHasNoArea)
{
    for (const QSize empty : {QSize(0, 126), QSize(166, 0), QSize(-5, 5), QSize(0, 0)}) {
        TEditorViewGeometry view = Fixture({183, 63});
        view.SetResult(empty, FixtureLayout(), kDisplayed);
        view.UpdateViewGeometry({366, 226});
        SCOPED_TRACE(testing::Message() << empty.width() << "x" << empty.height());
        EXPECT_DOUBLE_EQ(view.Scale(), 0.5);
        EXPECT_EQ(view.DrawOrigin(), QPointF(50, 0));
        EXPECT_EQ(view.DrawRect(), QRectF(QPointF(50, 0), QPointF(133, 63)));
        EXPECT_EQ(view.BorderRect(), QRectF(QPointF(65, 15), QPointF(118, 48)));
        EXPECT_EQ(view.ImageRect(), QRectF(QPointF(66.5, 16.5), QPointF(116.5, 46.5)));
        // And nothing maps onto a result without pixels.
        int x = -1, y = -1;
        EXPECT_FALSE(view.ScreenToImage(100, 30, x, y, true, Options(3, 5)));
    }
}

TEST(EditorViewGeometryTest, TellsTheRegionUnderThePointer)
{
    // At scale 1 in a 366 x 226 box: result 100..266 x 50..176, frame 130..236 x 80..146,
    // screenshot 133..233 x 83..143.
    struct Case
    {
        double x, y;
        int shadow, corner;
        TCursorLocation expected;
    };
    const Case cases[] = {
        {150, 100, 3, 5, locImage},
        {133, 83, 3, 5, locImage}, // the screenshot's first pixel
        {135, 85, 3, 5, locImage}, // the screenshot wins over the corner zone
        {232.5, 142.5, 3, 5, locImage},
        {233, 110, 3, 5, locPadding}, // the screenshot's right edge is already the border
        {131, 110, 3, 5, locPadding},
        {180, 81, 3, 5, locPadding},
        {130, 80, 3, 5, locCorner}, // the frame's first pixel
        {131, 81, 3, 5, locCorner},
        {235, 145, 3, 5, locCorner},
        {235, 81, 3, 5, locCorner},
        {131, 145, 3, 5, locCorner},
        // Radius 5 still gives 20 x 20 corner zones.
        {149, 81, 3, 5, locCorner},
        {150, 81, 3, 5, locPadding},
        {131, 99, 3, 5, locCorner},
        {131, 100, 3, 5, locPadding},
        {216, 81, 3, 5, locCorner},
        {215, 81, 3, 5, locPadding},
        // Radius 30 gives 30 x 30.
        {159, 81, 3, 30, locCorner},
        {160, 81, 3, 30, locPadding},
        {131, 109, 3, 30, locCorner},
        {131, 110, 3, 30, locPadding},
        // Square corners have no corner zone.
        {131, 81, 3, 0, locPadding},
        {130, 80, 3, 0, locPadding},
        // The shadow band, 3 screen pixels around the frame.
        {236, 110, 3, 5, locShadow}, // the frame's right edge is already outside it
        {238, 110, 3, 5, locShadow},
        {239, 110, 3, 5, locBackground},
        {127, 77, 3, 5, locShadow},
        {126.5, 77, 3, 5, locBackground},
        {180, 148, 3, 5, locShadow},
        {180, 149, 3, 5, locBackground},
        {236, 110, 0, 5, locBackground}, // no shadow
        {236, 110, -4, 5, locBackground},
        {238, 110, 10, 5, locShadow},
        // The background band, up to the result's edges.
        {100, 50, 3, 5, locBackground},
        {265.5, 175.5, 3, 5, locBackground},
        {101, 160, 3, 5, locBackground},
        // Beside the result.
        {99.5, 100, 3, 5, locOutside},
        {266, 100, 3, 5, locOutside},
        {150, 176, 3, 5, locOutside},
        {150, 49, 3, 5, locOutside},
        {-1, -1, 3, 5, locOutside},
        {1000, 1000, 3, 5, locOutside},
    };
    const TEditorViewGeometry view = Fixture({366, 226});
    for (const Case &c : cases) {
        EXPECT_EQ(view.CursorLocationAt(c.x, c.y, Options(c.shadow, c.corner)), c.expected)
            << "at " << c.x << "," << c.y << " shadow " << c.shadow << " corner " << c.corner;
    }
}

TEST(EditorViewGeometryTest, MeasuresShadowAndCornerZonesInScreenPixelsWhenShrunk)
{
    // At scale 0.5 in a 183 x 63 box: frame 65..118 x 15..48, screenshot 66.5..116.5 x 16.5..46.5.
    struct Case
    {
        double x, y;
        TCursorLocation expected;
    };
    const Case cases[] = {
        {120, 30, locShadow}, // a scaled shadow would end at 119.5
        {121, 30, locBackground},
        {84, 15.5, locCorner}, // a scaled zone would end at 75
        {85, 15.5, locPadding},
        {100, 30, locImage},
        {66, 30, locCorner}, // on a frame this small the corner zones overlap
        {97.5, 47.5, locPadding},
        {98, 47.5, locCorner},
        {49, 30, locOutside},
        {50, 30, locBackground},
    };
    const TEditorViewGeometry view = Fixture({183, 63});
    for (const Case &c : cases)
        EXPECT_EQ(view.CursorLocationAt(c.x, c.y, Options(3, 5)), c.expected)
            << "at " << c.x << "," << c.y;
}

TEST(EditorViewGeometryTest, MapsScreenPointsToResultPixels)
{
    struct Case
    {
        QSize paintBox;
        double X, Y;
        bool wholeResult;
        bool mapped;
        int x, y;
    };
    const Case cases[] = {
        // Scale 1: the offset alone.
        {{366, 226}, 150, 100, false, true, 50, 50},
        {{366, 226}, 131, 110, false, true, 31, 60}, // on the border
        {{366, 226}, 131, 81, false, false, 0, 0}, // a corner is not the frame for these tools
        {{366, 226}, 238, 110, false, false, 0, 0}, // nor is the shadow
        {{366, 226}, 110, 60, false, false, 0, 0}, // nor the band
        {{366, 226}, 110, 60, true, true, 10, 10}, // but the whole result takes it
        {{366, 226}, 100, 50, true, true, 0, 0},
        {{366, 226}, 265.9, 175.9, true, true, 165, 125}, // clamped to the last pixel
        {{366, 226}, 266, 100, true, false, 0, 0},
        {{366, 226}, 99, 100, true, false, 0, 0},
        // Scale 0.5: halves round to the even neighbour.
        {{183, 63}, 100, 30, false, true, 100, 60},
        {{183, 63}, 100.25, 30.25, false, true, 100, 60}, // 100.5 and 60.5
        {{183, 63}, 100.75, 30.75, false, true, 102, 62}, // 101.5 and 61.5
        {{183, 63}, 132.9, 62.9, true, true, 165, 125},
    };
    for (const Case &c : cases) {
        const TEditorViewGeometry view = Fixture(c.paintBox);
        int x = -7, y = -7;
        const bool mapped = view.ScreenToImage(c.X, c.Y, x, y, c.wholeResult, Options(3, 5));
        SCOPED_TRACE(testing::Message() << "at " << c.X << "," << c.Y << " whole " << c.wholeResult
                                        << " box " << c.paintBox.width());
        EXPECT_EQ(mapped, c.mapped);
        if (c.mapped) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

TEST(EditorViewGeometryTest, MapsNothingWithoutAResultImageOrAView)
{
    TEditorViewGeometry view = Fixture({366, 226});
    view.SetResultImageGenerated(false);
    int x = -1, y = -1;
    EXPECT_FALSE(view.ScreenToImage(150, 100, x, y, true, Options(3, 5)));

    // A collapsed paint box leaves the scale at 0.
    TEditorViewGeometry collapsed = Fixture({0, 0});
    EXPECT_EQ(collapsed.Scale(), 0);
    EXPECT_FALSE(collapsed.ScreenToImage(0, 0, x, y, true, Options(3, 5)));
}

TEST(EditorViewGeometryTest, MapsResultRectanglesToScreen)
{
    const TEditorViewGeometry shrunk = Fixture({183, 63});
    EXPECT_EQ(shrunk.ImageToScreen(QRectF(10, 20, 30, 40)), QRectF(55, 10, 15, 20));
    EXPECT_EQ(shrunk.ImageToScreen(QRectF(0, 0, 166, 126)), shrunk.DrawRect());
    // 55.5, 10.5, 7.5, 10.5 rounded half to even.
    EXPECT_EQ(shrunk.ImageToScreen(QRect(11, 21, 15, 21)), QRect(56, 10, 8, 10));
    // A rectangle drawn backwards comes back the right way round.
    EXPECT_EQ(shrunk.ImageToScreen(QRect(10, 20, -30, -40)), QRect(40, -10, 15, 20));

    const TEditorViewGeometry full = Fixture({366, 226});
    EXPECT_EQ(full.ImageToScreen(QRect(33, 33, 100, 60)), QRect(133, 83, 100, 60));
    EXPECT_EQ(full.ImageToScreen(QRectF(30, 30, 106, 66)), full.BorderRect());
}

TEST(EditorViewGeometryTest, ScreenAndResultCoordinatesRoundTrip)
{
    // Result 1000 x 500 with no border: scale 0.25 in a 250 x 125 box, 1 in a big one; an
    // enlarging box would give 1.5, which the view refuses, so 1 is the largest scale there is.
    TCaptionLayout layout;
    layout.Size = QSize(1000, 500);
    layout.Frame = TCaptionLayout::Edges(0, 0, 1000, 500);
    for (const QSize box : {QSize(250, 125), QSize(300, 400), QSize(777, 500), QSize(1500, 750)}) {
        TEditorViewGeometry view;
        view.SetResult(layout.Size, layout, layout.Size);
        view.SetResultImageGenerated(true);
        view.UpdateViewGeometry(box);
        SCOPED_TRACE(testing::Message() << "scale " << view.Scale());
        for (const QPoint p : {QPoint(0, 0), QPoint(4, 8), QPoint(517, 233), QPoint(996, 496)}) {
            const QRectF onScreen = view.ImageToScreen(QRectF(p, QSizeF(1, 1)));
            int x = -1, y = -1;
            ASSERT_TRUE(view.ScreenToImage(onScreen.x(), onScreen.y(), x, y, true, Options(0, 0)));
            EXPECT_EQ(QPoint(x, y), p);
            ASSERT_TRUE(view.ScreenToImage(onScreen.x(), onScreen.y(), x, y, false, Options(0, 0)));
            EXPECT_EQ(QPoint(x, y), p);
        }
        // Every screen pixel inside the shown result maps to a pixel whose screen rectangle lies
        // within half a result pixel of it.
        for (int X = 0; X < box.width(); X += 7) {
            const double Y = view.DrawOrigin().y() + 1;
            int x = -1, y = -1;
            if (!view.ScreenToImage(X, Y, x, y, true, Options(0, 0)))
                continue;
            const QRectF back = view.ImageToScreen(QRectF(x, y, 1, 1));
            EXPECT_LE(std::abs(back.x() - X), view.Scale() / 2 + 1e-9) << "X " << X;
        }
    }
}

} // namespace
