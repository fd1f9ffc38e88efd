// SPDX-License-Identifier: MIT
#include "editor/TextSelectOverlay.h"

#include "foundation/ColorScheme.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Builds one recognised line from Latin-1 text and its bounds, given as left, top, right, bottom.
TOcrTextSection Line(const char *text, int left, int top, int right, int bottom)
{
    TOcrTextSection section;
    section.Text = QString::fromLatin1(text);
    section.Bounds = {left, top, right, bottom};
    return section;
}

// Compares every pair once, which is O(n²) and enough for the 201 buttons used here.
bool Overlapping(const QList<QRect> &buttons)
{
    for (qsizetype i = 0; i < buttons.size(); ++i)
        for (qsizetype j = i + 1; j < buttons.size(); ++j)
            if (buttons[i].intersects(buttons[j]))
                return true;
    return false;
}

// The 800×600 view most cases lay out in.
const QRect Viewport(0, 0, 800, 600);

TEST(TextSelectOverlayTest, OneButtonPerLineAndCopyAllFromTwoLines)
{
    TTextSelectOverlay overlay;
    overlay.SetSections({Line("first line", 10, 10, 200, 30)});
    // The picture's origin in the view is (50, 40) at scale 1, so the line's x range 10..200
    // becomes 60..250. Its button goes 4 pixels to the right at 254, level with the line's top at
    // 50.
    overlay.Layout({50, 40}, 1.0, {700, 500}, Viewport, 96);
    ASSERT_EQ(overlay.Buttons().size(), 1);
    // Right of the line (view 60..250), 4 pixels away, 28 square.
    EXPECT_EQ(overlay.Buttons()[0], QRect(254, 50, 28, 28));
    // Index 1 is past the only line's button, and TextForButton returns an empty string there.
    EXPECT_EQ(overlay.TextForButton(1), QString());

    overlay.SetSections({Line("first line", 10, 10, 200, 30), Line("second line", 10, 100, 200, 120)});
    overlay.Layout({50, 40}, 1.0, {700, 500}, Viewport, 96);
    // Two lines give a second button plus a copy-all button, which comes last in the list.
    ASSERT_EQ(overlay.Buttons().size(), 3);
    // Copy all at the visible picture's top right: picture in the view 50..750 × 40..540.
    EXPECT_EQ(overlay.Buttons()[2], QRect(750 - 28 - 4, 44, 28, 28));
    // Copy-all joins the lines with CR LF.
    EXPECT_EQ(overlay.TextForButton(2), QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(overlay.TextForButton(1), QStringLiteral("second line"));
    // 746 is 718 + 28, one past QRect::right(), so the point just right of the copy-all button
    // misses.
    EXPECT_EQ(overlay.HitTest({754 - 28, 44}), 2) << "left and top edges belong to the button";
    EXPECT_EQ(overlay.HitTest({750 - 4, 44}), -1) << "the right edge does not";
}

TEST(TextSelectOverlayTest, ButtonsGoLeftAtTheEdgeAndDownWhenCrowded)
{
    TTextSelectOverlay overlay;
    // A line reaching the view's right edge gets its button on its left.
    overlay.SetSections({Line("wide", 100, 10, 790, 30)});
    overlay.Layout({0, 0}, 1.0, {800, 600}, Viewport, 96);
    // A button at 790 + 4 would pass the view's 800-pixel edge, so it goes left of the line at 100
    // − 4 − 28 = 68.
    EXPECT_EQ(overlay.Buttons()[0], QRect(100 - 4 - 28, 10, 28, 28));

    // Lines 12 pixels apart: each button below the one before, none overlapping.
    QList<TOcrTextSection> stacked;
    for (int i = 0; i < 8; ++i)
        stacked.append(Line("line", 10, 100 + 12 * i, 300, 110 + 12 * i));
    overlay.SetSections(stacked);
    overlay.Layout({0, 0}, 1.0, {800, 600}, Viewport, 96);
    EXPECT_FALSE(Overlapping(overlay.Buttons()));
    EXPECT_EQ(overlay.Buttons()[1].top(), overlay.Buttons()[0].bottom() + 1 + 4);
}

// A screenshot of 200 lines shrunk into the view: every button in the view, each its own place
// while there is room, and the copy-all button beside them.
TEST(TextSelectOverlayTest, TwoHundredLinesStayInTheViewApart)
{
    QList<TOcrTextSection> lines;
    for (int i = 0; i < 200; ++i)
        lines.append(Line("a line of the long page", 20, 10 + 20 * i, 900, 26 + 20 * i));
    TTextSelectOverlay overlay;
    overlay.SetSections(lines);
    // At scale 0.15 the 4010-pixel page is about 601 pixels tall, so 200 lines sit about 3 pixels
    // apart in the view. All 201 buttons must still fit without overlapping.
    overlay.Layout({100, 0}, 0.15, {1000, 4010}, Viewport, 96);
    ASSERT_EQ(overlay.Buttons().size(), 201);
    for (const QRect &button : overlay.Buttons())
        ASSERT_TRUE(Viewport.contains(button)) << button.x() << "," << button.y();
    EXPECT_FALSE(Overlapping(overlay.Buttons()));
    // 200 lines joined give 199 separators.
    EXPECT_EQ(overlay.TextForButton(200).count(QStringLiteral("\r\n")), 199);

    // No room for them all: still inside the view, and nothing hangs.
    overlay.Layout({0, 0}, 0.05, {1000, 4010}, QRect(0, 0, 120, 90), 96);
    ASSERT_EQ(overlay.Buttons().size(), 201);
    for (const QRect &button : overlay.Buttons())
        ASSERT_TRUE(QRect(0, 0, 120, 90).contains(button));
}

TEST(TextSelectOverlayTest, DpiAndTinyViews)
{
    TTextSelectOverlay overlay;
    overlay.SetSections({Line("a line", 10, 10, 200, 30)});
    overlay.Layout({0, 0}, 1.0, {800, 600}, Viewport, 192);
    // 192 ppi doubles the lengths: the 28-pixel button becomes 56 and the 4-pixel gap becomes 8.
    EXPECT_EQ(overlay.Buttons()[0], QRect(200 + 8, 10, 56, 56));

    overlay.Layout({0, 0}, 1.0, {800, 600}, QRect(0, 0, 7, 300), 96);
    // A view under 8 pixels wide gets no buttons at all.
    EXPECT_TRUE(overlay.Buttons().isEmpty()) << "a view under 8 pixels wide has no room";
    // With the origin at x = 900, the picture lies right of the 800-pixel view, so no button is
    // shown.
    overlay.Layout({900, 0}, 1.0, {800, 600}, Viewport, 96);
    EXPECT_TRUE(overlay.Buttons().isEmpty()) << "the picture is out of view";
}

TEST(TextSelectOverlayTest, PaintsTheHoveredLinesFrameAndTheButtons)
{
    TTextSelectOverlay overlay;
    overlay.SetSections({Line("a line", 10, 10, 200, 30)});
    overlay.Layout({0, 0}, 1.0, {400, 100}, QRect(0, 0, 400, 100), 96);
    overlay.SetHover(0);
    QImage canvas(400, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const TColorPalette palette = PaletteFor(false);
    overlay.Paint(painter, palette);
    painter.end();
    EXPECT_EQ(canvas.pixelColor(50, 8), QColor(143, 170, 201)) << "the frame two pixels above the line";
    // The top row of the line's button is drawn in the palette's accent colour.
    EXPECT_EQ(canvas.pixelColor(overlay.Buttons()[0].center().x(), overlay.Buttons()[0].top()), palette.Accent);
}

} // namespace
