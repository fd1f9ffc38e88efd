// SPDX-License-Identifier: MIT
#include "app/MainWindowLayout.h"
#include "foundation/DpiScale.h"

#include <gtest/gtest.h>

namespace {

struct TMoveCase
{
    TMainAction From;
    int Key;
    TMainAction Expected;
};

// The tiles form a 2 by 2 grid: maFree and maWindow on top, maOpenImage and maSettings below.
// Moves past an edge stay put, and a key that is not an arrow changes nothing.
TEST(MainWindowLayoutTest, ArrowKeysMoveThroughTheGrid)
{
    const TMoveCase cases[] = {
        {maNone, Qt::Key_Right, maWindow}, // without a selection the move starts at the first
        {maNone, Qt::Key_Left, maFree},
        {maSettings, Qt::Key_Up, maWindow},
        {maWindow, Qt::Key_Left, maFree},
        {maFree, Qt::Key_Down, maOpenImage},
        {maOpenImage, Qt::Key_Right, maSettings},
        {maFree, Qt::Key_Up, maFree}, // the edges hold
        {maSettings, Qt::Key_Right, maSettings},
        {maSettings, Qt::Key_Down, maSettings},
        {maWindow, Qt::Key_A, maWindow},
    };
    for (const TMoveCase &c : cases)
        EXPECT_EQ(MoveMainSelection(c.From, c.Key), c.Expected) << c.From << " key " << c.Key;
}

TEST(MainWindowLayoutTest, BorderGrowsWithTheScreenWidth)
{
    // Per the cases: 4 pixels up to width 1800, 5 up to 2800, 6 up to 3800, and 7 at 3840 and
    // 7680.
    const std::pair<int, int> cases[]
        = {{0, 4}, {1800, 4}, {1801, 5}, {2800, 5}, {2801, 6}, {3800, 6}, {3840, 7}, {7680, 7}};
    for (const auto &[width, border] : cases)
        EXPECT_EQ(MainPanelBorderWidth(width), border) << width;
}

// Builds the input at a given PPI by scaling the 96-PPI lengths, tiles 120 and 72 and footer 15;
// the border stays 4 at every PPI.
TMainTilesInput Input(int ppi)
{
    TMainTilesInput input;
    input.Ppi = ppi;
    input.TopTileSize = ScaleForPpi(120, ppi);
    input.BottomTileSize = ScaleForPpi(72, ppi);
    input.FooterHeight = ScaleForPpi(15, ppi);
    input.BorderWidth = 4;
    return input;
}

TEST(MainWindowLayoutTest, TilesAreCentredInTwoRows)
{
    // Lengths at 96 DPI: tiles 120 and 72, gap half a tile, 96 of side margins, tiles 100 from
    // the top, captions 8 below their tile, 28 + 16 between the rows, options buttons 26. At 120
    // and 144 PPI the scaled lengths round (26 -> 32.5 -> 33, footer 15 -> 22.5 -> 23).
    struct TCase
    {
        int Ppi, Gap, WindowWidth, TilesTop, LabelGap, RowGap, Options;
    };
    // At 96 PPI the width is 96 of margins plus 120+60+120 = 396; at 120 PPI it is 120+150+75+150
    // = 495.
    const TCase cases[] = {
        {96, 60, 396, 100, 8, 44, 26},
        {120, 75, 495, 125, 10, 55, 33},
        {144, 90, 594, 150, 12, 66, 39},
        {192, 120, 792, 200, 16, 88, 52},
    };
    for (const TCase &c : cases) {
        const TMainTilesInput input = Input(c.Ppi);
        const TMainTilesGeometry g = LayoutMainTiles(input);
        SCOPED_TRACE(c.Ppi);
        EXPECT_EQ(g.Gap, c.Gap) << "half a tile";
        EXPECT_EQ(g.WindowWidth, c.WindowWidth);
        EXPECT_EQ(g.Tiles[maFree].top(), c.TilesTop);
        // QRect::right() is left+width-1, hence the -1 and +1 when measuring gaps and distances
        // from edges.
        EXPECT_EQ(g.Tiles[maFree].left(), g.WindowWidth - g.Tiles[maWindow].right() - 1)
            << "the pair is centred";
        EXPECT_EQ(g.Tiles[maWindow].left() - g.Tiles[maFree].right() - 1, g.Gap);
        EXPECT_EQ(g.Labels[maFree].top(), g.Tiles[maFree].bottom() + 1 + c.LabelGap);
        EXPECT_EQ(g.Labels[maFree].height(), 2 * input.FooterHeight);
        EXPECT_EQ(g.Tiles[maOpenImage].top(), g.Labels[maFree].bottom() + 1 + c.RowGap);
        for (const TMainAction bottom : {maOpenImage, maSettings})
            EXPECT_EQ(g.Tiles[bottom].center().x(), g.Tiles[bottom - 2].center().x());
        EXPECT_EQ(g.FreeOptions.size(), QSize(c.Options, c.Options));
        EXPECT_EQ(g.FreeOptions.top(), g.Labels[maFree].bottom() + 1);
        EXPECT_EQ(g.FreeOptions.center().x(), g.Tiles[maFree].center().x());
        // The window ends three footer heights below the caption of the bottom row.
        EXPECT_EQ(g.WindowHeight, g.Labels[maOpenImage].bottom() + 1 + 3 * input.FooterHeight);
        EXPECT_TRUE(g.Warning.isEmpty());
    }
}

TEST(MainWindowLayoutTest, SmallTilesKeepAMinimumGap)
{
    TMainTilesInput input = Input(96);
    input.TopTileSize = 80;
    // Half of an 80-pixel tile would give a gap of 40, but the gap is held at its minimum of 48.
    EXPECT_EQ(LayoutMainTiles(input).Gap, 48);
}

TEST(MainWindowLayoutTest, LongCaptionsGrowTheirRow)
{
    TMainTilesInput input = Input(96);
    // Caption heights are asked per tile; each row takes its taller caption (50 on top), and no
    // caption is lower than two footer heights (30 at 96 PPI), which is why the bottom row gets
    // 30.
    input.LabelHeightForWidth = [](TMainAction tile, int) { return tile == maWindow ? 50 : 10; };
    const TMainTilesGeometry g = LayoutMainTiles(input);
    EXPECT_EQ(g.Labels[maFree].height(), 50) << "both captions of a row line up";
    EXPECT_EQ(g.Labels[maOpenImage].height(), 30);
    EXPECT_EQ(g.FreeOptions.top(), g.WindowOptions.top());
}

TEST(MainWindowLayoutTest, WarningSitsBelowTheTilesAndGrowsTheWindow)
{
    TMainTilesInput input = Input(96);
    const int plainHeight = LayoutMainTiles(input).WindowHeight;
    input.WarningVisible = true;
    int askedWidth = 0;
    input.WarningHeightForWidth = [&](int width) {
        askedWidth = width;
        return 70;
    };
    const TMainTilesGeometry g = LayoutMainTiles(input);
    // The warning's width is the window width minus the border on both sides and 24 of margin each
    // side: 396-8-48 = 340, starting at x 24.
    EXPECT_EQ(askedWidth, g.WindowWidth - 2 * 4 - 48);
    EXPECT_EQ(g.Warning, QRect(24, g.Labels[maOpenImage].bottom() + 1 + 16, askedWidth, 70));
    // The warning adds its 16-pixel gap and its 70-pixel height to the window and nothing else.
    EXPECT_EQ(g.WindowHeight, plainHeight + 16 + 70);
}

TEST(MainWindowLayoutTest, HoverAreasReachTheOptionsButtonsAndTheCaptions)
{
    const TMainTilesGeometry g = LayoutMainTiles(Input(96));
    EXPECT_TRUE(g.HoverAreas[maFree].contains(g.FreeOptions.center()));
    EXPECT_TRUE(g.HoverAreas[maFree].contains(g.Labels[maFree].center()));
    EXPECT_FALSE(g.HoverAreas[maFree].contains(g.Tiles[maWindow].center()));
    // A hover area runs down to the bottom of its caption, so moving onto the caption keeps the
    // tile selected.
    EXPECT_EQ(g.HoverAreas[maSettings].bottom(), g.Labels[maSettings].bottom());
}

TEST(MainWindowLayoutTest, OptionsViewWindowHasAMinimumHeight)
{
    for (const int ppi : {96, 192}) {
        // s is 1 at 96 PPI and 2 at 192, so every scaled length below is a whole multiple.
        const int s = ppi / 96;
        const TCaptureOptionsWindowGeometry small = LayoutCaptureOptionsWindow(ppi, 4, 44, 100, 15);
        // Width is 24*s of margin on each side, the 414*s view and 8 for a border of 4 on each
        // side: 470 at 96 PPI.
        EXPECT_EQ(small.WindowWidth, 2 * 24 * s + 414 * s + 8);
        EXPECT_EQ(small.View, QRect(24 * s, 44 + 24 * s, 414 * s, 100));
        // A view only 100 high still gets a window of at least 452*s.
        EXPECT_EQ(small.WindowHeight, 452 * s);
        const TCaptureOptionsWindowGeometry tall = LayoutCaptureOptionsWindow(ppi, 4, 44, 1000, 15);
        // A tall view sets the height itself: its bottom, 24*s of margin, the 15-pixel footer and
        // 8 for the borders.
        EXPECT_EQ(tall.WindowHeight, tall.View.bottom() + 1 + 24 * s + 15 + 8);
        EXPECT_GT(tall.Footer.top(), tall.View.bottom());
        EXPECT_LE(tall.Footer.bottom(), tall.WindowHeight - 4);
    }
}

} // namespace
