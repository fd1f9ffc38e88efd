// SPDX-License-Identifier: MIT
// Where the text box and its buttons go over the paint box, and the box's face.
#include "editor/TextEditorLayout.h"

#include <gtest/gtest.h>

namespace {

// Defaults of an 800×600 paint box, 20-pixel lines, no typed width, one line and 96 ppi let each
// test change one input at a time.
TTextEditorLayoutInput Input(QPointF point, QSize paintBox = {800, 600}, int lineHeight = 20,
    int widest = 0, int lines = 1, int ppi = 96)
{
    TTextEditorLayoutInput input;
    input.TextPoint = point;
    input.PaintBox = paintBox;
    input.LineHeight = lineHeight;
    input.WidestLine = widest;
    input.LineCount = lines;
    input.Ppi = ppi;
    return input;
}

TEST(TextEditorLayoutTest, BoxOpensWhereTheTextStartsWithItsButtonsBelow)
{
    // 100.4 rounds to 100 and 50.5 rounds to the even 50. At 96 ppi the smallest box is 280×90.
    const TTextEditorLayout layout = ComputeTextEditorLayout(Input({100.4, 50.5}));
    EXPECT_EQ(layout.TextBox, QRect(100, 50, 280, 90)) << "halves round to the even neighbour";
    // The panel width is four 32-pixel buttons with three 4-pixel gaps: 128 + 12 = 140. The panel
    // sits 4 pixels below the box.
    EXPECT_EQ(layout.ButtonPanel, QRect(100, 50 + 90 + 4, 3 * 4 + 4 * 32, 32));
    EXPECT_EQ(layout.Buttons[TTextEditorLayout::btnFont], QRect(0, 0, 32, 32));
    EXPECT_EQ(layout.Buttons[TTextEditorLayout::btnColor], QRect(36, 0, 32, 32));
    EXPECT_EQ(layout.Buttons[TTextEditorLayout::btnDone], QRect(72, 0, 32, 32));
    EXPECT_EQ(layout.Buttons[TTextEditorLayout::btnCancel], QRect(108, 0, 32, 32));
    // The icon is 8 pixels smaller than its button here, and 12 pixels smaller at 144 ppi.
    EXPECT_EQ(layout.IconSize, 24);
}

TEST(TextEditorLayoutTest, BoxIsPushedBackInsideThePaintBox)
{
    struct TCase
    {
        const char *Name;
        QPointF Point;
        QPoint Expected;
    };
    // The right case gives 800 − 280 − 4 = 516. The bottom case gives 600 − 90 − 32 − 8 = 470,
    // leaving room for the box, the button row and two 4-pixel spaces. The corner gets both
    // limits, (516, 470). The top-left case is pulled in to the 4-pixel margin.
    const TCase cases[] = {
        {"near the right edge", {780, 100}, {800 - 280 - 4, 100}},
        {"near the bottom, room kept for the buttons", {100, 590}, {100, 600 - 90 - 32 - 8}},
        {"beyond the top-left corner", {-50, -20}, {4, 4}},
        {"in the bottom-right corner", {799, 599}, {516, 470}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TTextEditorLayout layout = ComputeTextEditorLayout(Input(c.Point));
        EXPECT_EQ(layout.TextBox.topLeft(), c.Expected);
        // Wherever the box is pushed, the buttons stay 90 + 4 pixels below its top.
        EXPECT_EQ(layout.ButtonPanel.topLeft(), c.Expected + QPoint(0, 90 + 4));
    }
}

TEST(TextEditorLayoutTest, BoxGrowsWithTheTextWithinItsLimits)
{
    struct TCase
    {
        const char *Name;
        QSize PaintBox;
        int LineHeight, Widest, Lines;
        QSize Expected;
    };
    // A 400-pixel line gives a width of 432. Five lines plus one to type into give 6 × 20 + 24 =
    // 144. Width is capped at 800 − 8, and height at 320 or half the paint box, whichever is
    // smaller. A 100×60 box gives 92×30, and with no room the size stops at 1×1.
    const TCase cases[] = {
        {"short text: the smallest box", {800, 600}, 20, 100, 2, {280, 90}},
        {"a wide line", {800, 600}, 20, 400, 1, {432, 90}},
        {"five lines and one to type into", {800, 600}, 20, 100, 5, {280, 6 * 20 + 24}},
        {"wider than the paint box", {800, 600}, 20, 5000, 1, {800 - 8, 90}},
        {"taller than 320", {800, 1000}, 20, 100, 40, {280, 320}},
        {"taller than half the paint box", {800, 500}, 20, 100, 40, {280, 250}},
        {"a small paint box", {100, 60}, 20, 10, 1, {92, 30}},
        {"no room at all", {5, 1}, 20, 10, 1, {1, 1}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TTextEditorLayout layout
            = ComputeTextEditorLayout(Input({10, 10}, c.PaintBox, c.LineHeight, c.Widest, c.Lines));
        EXPECT_EQ(layout.TextBox.size(), c.Expected);
    }
}

TEST(TextEditorLayoutTest, ButtonsShareANarrowBox)
{
    const TTextEditorLayout narrow = ComputeTextEditorLayout(Input({10, 10}, {100, 60}));
    EXPECT_EQ(narrow.TextBox.width(), 92);
    // In a 92-pixel box the four buttons shrink to 20 wide: 4 × 20 + 3 × 4 = 92. Cancel starts at
    // 3 × 20 + 3 × 4 = 72, and the icon is 20 − 8 = 12.
    EXPECT_EQ(narrow.Buttons[TTextEditorLayout::btnCancel], QRect(3 * 20 + 3 * 4, 0, 20, 32));
    EXPECT_EQ(narrow.IconSize, 12);
    EXPECT_EQ(narrow.ButtonPanel.size(), QSize(12 + 4 * 20, 32));

    const TTextEditorLayout none = ComputeTextEditorLayout(Input({10, 10}, {5, 1}));
    // Even with no room, the buttons and icon keep a size of at least 1.
    EXPECT_EQ(none.Buttons[TTextEditorLayout::btnFont].width(), 1);
    EXPECT_EQ(none.IconSize, 1);
}

TEST(TextEditorLayoutTest, LengthsScaleWithTheScreensPixelsPerInch)
{
    const TTextEditorLayout layout
        = ComputeTextEditorLayout(Input({1000, 20}, {1200, 1200}, 20, 0, 1, 144));
    // 144 ppi is 1.5 × 96: 280 becomes 420, 90 becomes 135, and the 4-pixel margin and gap become
    // 6, so x = 1200 − 420 − 6 = 774. The 32-pixel buttons become 48.
    EXPECT_EQ(layout.TextBox, QRect(1200 - 420 - 6, 20, 420, 135));
    EXPECT_EQ(layout.ButtonPanel, QRect(1200 - 420 - 6, 20 + 135 + 6, 3 * 6 + 4 * 48, 48));
    EXPECT_EQ(layout.IconSize, 48 - 12);
    const TTextEditorLayout tall
        = ComputeTextEditorLayout(Input({20, 20}, {1200, 1200}, 20, 0, 60, 144));
    // Sixty lines hit the 320 cap scaled to 480, which is below half of 1200.
    EXPECT_EQ(tall.TextBox.height(), 480);
}

TEST(TextEditorLayoutTest, BoxFaceShowsTheTextsColourBest)
{
    struct TCase
    {
        const char *Name;
        QColor Text;
        QColor Face;
    };
    // The face is white up to the weighted-brightness limit and black above it. Grey 150 sits
    // exactly at the limit and 151 just above. Full green, though it weighs most, still stays
    // within the limit.
    const TCase cases[] = {
        {"black", Qt::black, Qt::white},
        {"dark blue", QColor(0x00, 0x00, 0x8B), Qt::white},
        {"yellow", QColor(0xFF, 0xFF, 0x00), Qt::black},
        {"white", Qt::white, Qt::black},
        {"grey at the limit (150000)", QColor(150, 150, 150), Qt::white},
        {"grey just above it", QColor(151, 151, 151), Qt::black},
        {"green weighs most", QColor(0, 0xFF, 0), Qt::white},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TextBoxBackground(c.Text), c.Face);
    }
}

} // namespace
