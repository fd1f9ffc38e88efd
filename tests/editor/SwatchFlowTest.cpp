// SPDX-License-Identifier: MIT
#include "editor/panels/SwatchFlow.h"

#include "controls/ImageFrame.h"

#include <gtest/gtest.h>

namespace {

// Each row holds as many tiles as fit whole: 300 / 48 gives six, so the seventh starts a second
// row at y 48 and the height is 96. Exactly 288 still fits six, 287 pushes the sixth down, and a
// strip narrower than one tile still takes one per row, so three tiles stand 144 high.
TEST(SwatchFlowTest, TilesFillRowsAsWideAsTheStrip)
{
    const QSize tile(48, 48);
    const QList<QRect> tiles = FlowTiles(7, tile, 300);
    ASSERT_EQ(tiles.size(), 7);
    EXPECT_EQ(tiles[0], QRect(0, 0, 48, 48));
    EXPECT_EQ(tiles[5], QRect(240, 0, 48, 48)) << "six fit into 300";
    EXPECT_EQ(tiles[6], QRect(0, 48, 48, 48));
    EXPECT_EQ(FlowHeight(7, tile, 300), 96);
    EXPECT_EQ(FlowHeight(6, tile, 288), 48) << "exactly six wide";
    EXPECT_EQ(FlowHeight(6, tile, 287), 96);
    EXPECT_EQ(FlowHeight(3, tile, 10), 144) << "one to a row when not even one fits";
    EXPECT_EQ(FlowHeight(0, tile, 300), 0);
}

// Six 30-pixel swatches: the hint is one row of 180, and at width 100 three fit per row, giving
// two rows and a height of 60.
TEST(SwatchFlowTest, TheWidgetPlacesItsSwatchesAndAnswersItsHeight)
{
    TSwatchFlow flow(QSize(30, 30));
    for (int i = 0; i < 6; ++i)
        flow.AddSwatch(new TImageFrame);
    EXPECT_EQ(flow.sizeHint(), QSize(180, 30));
    EXPECT_EQ(flow.heightForWidth(100), 60);
    flow.show();
    flow.resize(100, 60);
    EXPECT_EQ(flow.Swatches()[3]->geometry(), QRect(0, 30, 30, 30));
    EXPECT_EQ(flow.Swatches()[5]->geometry(), QRect(60, 30, 30, 30));

    // Hidden, it hears of no resize and must be told.
    flow.hide();
    flow.resize(200, 30);
    flow.Arrange();
    // At 200 wide all six fit in one row, so the last swatch moves to x 150.
    EXPECT_EQ(flow.Swatches()[5]->geometry(), QRect(150, 0, 30, 30));
}

// Only shown swatches take a place: with the second hidden, three fit in 90 on one row, and the
// hint and height count just those three. Showing it again makes four, so the fourth wraps to the
// second row.
TEST(SwatchFlowTest, AHiddenSwatchLeavesNoGap)
{
    TSwatchFlow flow(QSize(30, 30));
    for (int i = 0; i < 4; ++i)
        flow.AddSwatch(new TImageFrame);
    flow.resize(90, 60);
    flow.show();
    flow.Swatches()[1]->hide();
    flow.Arrange();
    EXPECT_EQ(flow.Swatches()[2]->geometry(), QRect(30, 0, 30, 30));
    EXPECT_EQ(flow.Swatches()[3]->geometry(), QRect(60, 0, 30, 30));
    EXPECT_EQ(flow.heightForWidth(90), 30);
    EXPECT_EQ(flow.sizeHint(), QSize(90, 30));

    flow.Swatches()[1]->show();
    flow.Arrange();
    EXPECT_EQ(flow.Swatches()[3]->geometry(), QRect(0, 30, 30, 30));
    EXPECT_EQ(flow.heightForWidth(90), 60);
}

} // namespace
