// SPDX-License-Identifier: MIT
#include "editor/AreaSelection.h"

#include "editor/CaptionLayout.h"

#include <gtest/gtest.h>

namespace {

// The result size that drags are clamped to. Its far edges are at x 100 and y 80.
const QSize Result(100, 80);

// The expectations are written as four edges. With them, Edges(0, 0, 100, 80) covers the whole
// Result.
QRect Edges(int left, int top, int right, int bottom)
{
    return TCaptionLayout::Edges(left, top, right, bottom);
}

// Selected runs a whole drag gesture. The size given to UpdateDrag is what the drag is clamped to.
TEditorAreaSelection Selected(const QPoint &from, const QPoint &to, const QSize &size = Result)
{
    TEditorAreaSelection selection;
    selection.BeginDrag(from);
    selection.UpdateDrag(to, size);
    selection.EndDrag();
    return selection;
}

} // namespace

TEST(AreaSelectionTest, DragIsHeldInsideTheResultEdgesIncluded)
{
    const struct
    {
        const char *name;
        QPoint to;
        QRect want;
    } cases[] = {
        {"inside, drawn down and right", QPoint(30, 25), Edges(10, 10, 30, 25)},
        {"inside, drawn up and left", QPoint(3, 4), Edges(3, 4, 10, 10)},
        {"beyond the left and top", QPoint(-5, -7), Edges(0, 0, 10, 10)},
        {"beyond the right", QPoint(150, 20), Edges(10, 10, 100, 20)},
        {"beyond the bottom", QPoint(20, 200), Edges(10, 10, 20, 80)},
        {"beyond the bottom right", QPoint(500, 500), Edges(10, 10, 100, 80)},
        {"beyond the bottom left", QPoint(-1, 81), Edges(0, 10, 10, 80)},
        {"exactly on the far edges", QPoint(100, 80), Edges(10, 10, 100, 80)},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE labels any failure inside the loop with the case's name.
        SCOPED_TRACE(c.name);
        TEditorAreaSelection selection;
        // Every case starts at (10, 10). The corners are put in order, so a drag up and to the
        // left gives the same rectangle. Coordinates are clamped to 0 to 100 and 0 to 80, so (-5,
        // -7) becomes (0, 0).
        selection.BeginDrag(QPoint(10, 10));
        EXPECT_TRUE(selection.Dragging());
        selection.UpdateDrag(c.to, Result);
        EXPECT_EQ(selection.PreviewBounds(), c.want);
        // A new selection becomes active only at EndDrag. Until then only the preview shows the
        // drag.
        EXPECT_FALSE(selection.Active());
        selection.EndDrag();
        EXPECT_FALSE(selection.Dragging());
        EXPECT_TRUE(selection.Active());
        EXPECT_EQ(selection.Bounds(), c.want);
        // The whole result is the most a selection can cover.
        EXPECT_EQ(OutputRect(Result, selection), c.want);
    }
}

TEST(AreaSelectionTest, AClickOrALineKeepsThePreviousSelection)
{
    // The selection made before each case runs from (10, 10) to (40, 30).
    const QRect previous = Edges(10, 10, 40, 30);
    const struct
    {
        const char *name;
        QPoint from, to;
    } cases[] = {
        {"a click", QPoint(60, 60), QPoint(60, 60)},
        {"a horizontal line", QPoint(60, 60), QPoint(90, 60)},
        {"a vertical line", QPoint(60, 60), QPoint(60, 5)},
        {"from the far corner outward", QPoint(100, 80), QPoint(150, 95)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorAreaSelection selection = Selected(previous.topLeft(), QPoint(40, 30));
        ASSERT_EQ(selection.Bounds(), previous);
        // Every gesture here covers no area. From the far corner outward, both coordinates clamp
        // back to 100 and 80. Such a drag leaves the previous selection as it was.
        selection.BeginDrag(c.from);
        selection.UpdateDrag(c.to, Result);
        // While nothing is drawn yet the old selection still shows.
        EXPECT_EQ(selection.PreviewBounds(), previous);
        selection.EndDrag();
        EXPECT_EQ(selection.Bounds(), previous);
    }

    // A click with no earlier selection leaves no active selection.
    TEditorAreaSelection none;
    none.BeginDrag(QPoint(5, 5));
    none.EndDrag();
    EXPECT_FALSE(none.Active());
}

TEST(AreaSelectionTest, MovingKeepsTheSelectionWhollyInside)
{
    const struct
    {
        const char *name;
        QPoint to;
        QRect want;
    } cases[] = {
        {"a small step", QPoint(25, 23), Edges(15, 13, 35, 43)},
        {"far right and down", QPoint(1020, 1020), Edges(80, 50, 100, 80)},
        {"far left and up", QPoint(-980, -980), Edges(0, 0, 20, 30)},
        {"right only", QPoint(90, 20), Edges(80, 10, 100, 40)},
        {"not at all", QPoint(20, 20), Edges(10, 10, 30, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The 20 x 30 selection at (10, 10) is grabbed at (20, 20). The pointer's offset moves it,
        // and then it is pushed back inside. A move to (1020, 1020) moves it by 1000 and clamps it
        // to 80, 50 to 100, 80. A small step to (25, 23) moves it by (5, 3).
        TEditorAreaSelection selection = Selected(QPoint(10, 10), QPoint(30, 40));
        selection.BeginMove(QPoint(20, 20));
        ASSERT_TRUE(selection.Moving());
        selection.UpdateMove(c.to, Result);
        EXPECT_EQ(selection.PreviewBounds(), c.want);
        // The selection itself changes only when the move ends.
        EXPECT_EQ(selection.Bounds(), Edges(10, 10, 30, 40));
        selection.EndMove();
        EXPECT_FALSE(selection.Moving());
        EXPECT_EQ(selection.Bounds(), c.want);
    }
}

TEST(AreaSelectionTest, ASelectionAsLargeAsTheResultCannotMove)
{
    // A drag from the far corner to beyond the top left is clamped to the whole result. A
    // selection that size has no room to move, so every move clamps back to it.
    TEditorAreaSelection selection = Selected(QPoint(100, 80), QPoint(-10, -10));
    ASSERT_EQ(selection.Bounds(), Edges(0, 0, 100, 80));
    for (const QPoint to : {QPoint(80, 90), QPoint(-30, -40), QPoint(50, 0)}) {
        selection.BeginMove(QPoint(50, 40));
        selection.UpdateMove(to, Result);
        EXPECT_EQ(selection.PreviewBounds(), Edges(0, 0, 100, 80));
        selection.EndMove();
        EXPECT_EQ(selection.Bounds(), Edges(0, 0, 100, 80));
    }
}

TEST(AreaSelectionTest, PreviewShowsWhatTheGestureWouldLeave)
{
    TEditorAreaSelection selection;
    // With no selection and no gesture, the preview is empty.
    EXPECT_TRUE(selection.PreviewBounds().isEmpty());

    // Without a selection there is nothing to move.
    selection.BeginMove(QPoint(5, 5));
    // BeginMove is ignored while no selection is active.
    EXPECT_FALSE(selection.Moving());
    selection.UpdateMove(QPoint(9, 9), Result);
    EXPECT_TRUE(selection.PreviewBounds().isEmpty());

    selection.BeginDrag(QPoint(10, 10));
    EXPECT_TRUE(selection.PreviewBounds().isEmpty());
    selection.UpdateDrag(QPoint(20, 30), Result);
    EXPECT_EQ(selection.PreviewBounds(), Edges(10, 10, 20, 30));
    selection.EndDrag();
    EXPECT_EQ(selection.PreviewBounds(), Edges(10, 10, 20, 30));

    // A drag outside its gesture changes nothing.
    selection.UpdateDrag(QPoint(90, 70), Result);
    // UpdateDrag after EndDrag is ignored.
    EXPECT_EQ(selection.PreviewBounds(), Edges(10, 10, 20, 30));

    selection.BeginDrag(QPoint(50, 50));
    selection.UpdateDrag(QPoint(60, 70), Result);
    EXPECT_EQ(selection.PreviewBounds(), Edges(50, 50, 60, 70));
    // CancelDrag drops the drag in progress, and preview and bounds return to the selection made
    // before.
    selection.CancelDrag();
    EXPECT_FALSE(selection.Dragging());
    EXPECT_EQ(selection.PreviewBounds(), Edges(10, 10, 20, 30));
    EXPECT_EQ(selection.Bounds(), Edges(10, 10, 20, 30));

    selection.BeginMove(QPoint(15, 15));
    EXPECT_TRUE(selection.Moving());
    EXPECT_EQ(selection.PreviewBounds(), Edges(10, 10, 20, 30));
    selection.UpdateMove(QPoint(20, 25), Result);
    EXPECT_EQ(selection.PreviewBounds(), Edges(15, 20, 25, 40));
    // CancelDrag also ends a move, and the bounds stay where they were.
    selection.CancelDrag();
    EXPECT_FALSE(selection.Moving());
    EXPECT_EQ(selection.Bounds(), Edges(10, 10, 20, 30));
    // A move outside its gesture changes nothing either.
    selection.UpdateMove(QPoint(60, 60), Result);
    // UpdateMove and EndMove after the cancel leave the bounds unchanged.
    selection.EndMove();
    EXPECT_EQ(selection.Bounds(), Edges(10, 10, 20, 30));

    // Starting a drag ends a move without keeping it.
    selection.BeginMove(QPoint(15, 15));
    // BeginDrag drops the move in progress. The drag ends as a click, so the earlier selection
    // stays.
    selection.UpdateMove(QPoint(30, 30), Result);
    selection.BeginDrag(QPoint(1, 1));
    EXPECT_FALSE(selection.Moving());
    selection.EndDrag();
    EXPECT_EQ(selection.Bounds(), Edges(10, 10, 20, 30));

    selection.BeginMove(QPoint(15, 15));
    // Clear removes the selection and any move in progress, and leaves the preview empty.
    selection.Clear();
    EXPECT_FALSE(selection.Active());
    EXPECT_FALSE(selection.Moving());
    EXPECT_TRUE(selection.PreviewBounds().isEmpty());
}

TEST(AreaSelectionTest, OutputTakesTheSelectedPartOfTheResult)
{
    // Selections are drawn on a large result; the result may have shrunk since.
    const QSize large(300, 300);
    // The selections are clamped to 300 x 300, then cut to the 100 x 80 result. A selection wholly
    // outside, or starting on the result's right or bottom edge, leaves nothing.
    const struct
    {
        const char *name;
        bool select;
        QPoint from, to;
        QRect want;
    } cases[] = {
        {"no selection: the whole result", false, {}, {}, Edges(0, 0, 100, 80)},
        {"inside", true, QPoint(10, 20), QPoint(30, 40), Edges(10, 20, 30, 40)},
        {"reaching past the right edge", true, QPoint(90, 10), QPoint(150, 30),
            Edges(90, 10, 100, 30)},
        {"covering all of it", true, QPoint(0, 0), QPoint(300, 300), Edges(0, 0, 100, 80)},
        {"wholly to the right", true, QPoint(120, 10), QPoint(150, 30), QRect()},
        {"wholly below", true, QPoint(10, 90), QPoint(30, 120), QRect()},
        {"starting at the right edge", true, QPoint(100, 0), QPoint(140, 40), QRect()},
        {"starting at the bottom edge", true, QPoint(0, 80), QPoint(40, 140), QRect()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TEditorAreaSelection selection
            = c.select ? Selected(c.from, c.to, large) : TEditorAreaSelection();
        const QRect output = OutputRect(Result, selection);
        EXPECT_EQ(output, c.want);
        EXPECT_EQ(output.isEmpty(), c.want.isEmpty());
    }
    // A result of size zero gives an empty output even with no selection.
    EXPECT_TRUE(OutputRect(QSize(0, 0), TEditorAreaSelection()).isEmpty());
}
