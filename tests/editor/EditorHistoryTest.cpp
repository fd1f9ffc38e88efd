// SPDX-License-Identifier: MIT
#include "editor/EditorHistory.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using TBitmap = TEditorHistory::TBitmap;

TBitmap Bitmap(int width, int height)
{
    return std::make_shared<const QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
}

TEditorAnnotation Edit(const TBitmap &bitmap, QPoint origin = QPoint(0, 0))
{
    return TEditorAnnotation {bitmap, origin};
}

TEditorCaptions Captions(const QString &top, const QString &bottom = {})
{
    TEditorCaptions captions;
    captions.SetTopText(top);
    captions.SetBottomText(bottom);
    return captions;
}

// The document state the editor hands to the history.
struct TState
{
    TBitmap Layer;
    QPoint Origin;
    TEditorAnnotations Annotations;
    TEditorCaptions Captions;

    bool Undo(TEditorHistory &history, bool withCaptions = true)
    {
        return history.Undo(Layer, Origin, Annotations, withCaptions ? &Captions : nullptr);
    }
    bool Redo(TEditorHistory &history, bool withCaptions = true)
    {
        return history.Redo(Layer, Origin, Annotations, withCaptions ? &Captions : nullptr);
    }
};

// 10 x 10 pixels are 400 bytes: one such bitmap fits the budget, two distinct ones do not.
constexpr qint64 OneAndAHalfBitmaps = 600;

} // namespace

TEST(EditorHistoryTest, LimitsBelowOneBecomeOne)
{
    const struct
    {
        int entries;
        qint64 bytes;
        int wantEntries;
        qint64 wantBytes;
    } cases[] = {
        {0, 0, 1, 1},
        {-3, -100, 1, 1},
        {1, 1, 1, 1},
        {TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes, 32, 134217728},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.bytes << " bytes");
        const TEditorHistory history(c.entries, c.bytes);
        EXPECT_EQ(history.MaxEntries(), c.wantEntries);
        EXPECT_EQ(history.MaxBytes(), c.wantBytes);
        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.CanRedo());
    }
}

TEST(EditorHistoryTest, ThirtyThreeEditsLeaveThirtyTwoAndTheFirstIsGone)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    // Edit i starts from the state whose layer sat at (i, 0).
    for (int i = 0; i < 33; ++i)
        history.RecordEdit(Bitmap(2, 2), QPoint(i, 0), {});
    EXPECT_EQ(history.UndoCount(), 32);

    TBitmap layer = Bitmap(2, 2);
    QPoint origin(33, 0);
    int undone = 0;
    while (history.Undo(layer, origin))
        ++undone;
    EXPECT_EQ(undone, 32);
    // The state before the first edit can no longer be reached.
    EXPECT_EQ(origin, QPoint(1, 0));
    // Nothing is lost on the way back: undo and redo together still hold all 32 steps.
    EXPECT_EQ(history.RedoCount(), 32);
}

TEST(EditorHistoryTest, AnEditLargerThanTheWholeBudgetStaysUndoable)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, 16);
    const TBitmap first = Bitmap(100, 100);
    history.RecordEdit(first, QPoint(1, 1), {Edit(Bitmap(50, 50))});
    EXPECT_TRUE(history.CanUndo());
    EXPECT_GT(history.EstimatedBytes(), history.MaxBytes());

    // A second one pushes the first out, but the newest step always remains.
    const TBitmap second = Bitmap(100, 100);
    history.RecordEdit(second, QPoint(2, 2), {});
    EXPECT_EQ(history.UndoCount(), 1);

    TBitmap layer = Bitmap(100, 100);
    const TBitmap latest = layer;
    QPoint origin;
    ASSERT_TRUE(history.Undo(layer, origin));
    EXPECT_EQ(layer, second);
    EXPECT_EQ(origin, QPoint(2, 2));
    ASSERT_TRUE(history.Redo(layer, origin));
    EXPECT_EQ(layer, latest);
}

TEST(EditorHistoryTest, UndoAndRedoSwapTheCurrentStateWithTheStep)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    const TBitmap before = Bitmap(4, 4);
    const TBitmap after = Bitmap(6, 6);
    const TEditorAnnotation kept = Edit(Bitmap(1, 1), QPoint(5, 5));
    const TEditorAnnotation added = Edit(Bitmap(2, 1), QPoint(7, 7));
    history.RecordEdit(before, QPoint(-3, -4), {kept});

    TState state {after, QPoint(-5, -6), {kept, added}, {}};
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Layer, before);
    EXPECT_EQ(state.Origin, QPoint(-3, -4));
    EXPECT_EQ(state.Annotations, TEditorAnnotations {kept});
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());

    // Nothing further back: the state stays as it is.
    EXPECT_FALSE(state.Undo(history));
    EXPECT_EQ(state.Layer, before);
    EXPECT_EQ(state.Annotations, TEditorAnnotations {kept});

    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Layer, after);
    EXPECT_EQ(state.Origin, QPoint(-5, -6));
    EXPECT_EQ(state.Annotations, (TEditorAnnotations {kept, added}));
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(state.Redo(history));
    EXPECT_EQ(state.Layer, after);
}

TEST(EditorHistoryTest, ANewEditForgetsWhatCouldBeRedone)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(nullptr, QPoint(0, 0), {});
    history.RecordEdit(Bitmap(3, 3), QPoint(0, 0), {});
    TState state {Bitmap(3, 3), QPoint(0, 0), {}, {}};
    ASSERT_TRUE(state.Undo(history));
    ASSERT_TRUE(state.Undo(history));
    ASSERT_EQ(history.RedoCount(), 2);

    history.RecordEdit(state.Layer, state.Origin, state.Annotations);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(state.Redo(history));
    EXPECT_EQ(history.UndoCount(), 1);
}

TEST(EditorHistoryTest, ResetCanBeRedoneWithLayerEditsAndCaptions)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(nullptr, QPoint(-105, -105), {});
    const TBitmap layer = Bitmap(8, 8);
    const TEditorAnnotations edits {Edit(Bitmap(2, 2), QPoint(3, 3))};
    TState state {layer, QPoint(-20, -30), edits, Captions("Top", "Bottom")};
    state.Captions.SetTopRainbow(true);
    const QString captionKey = state.Captions.StateKey();

    history.ClearEdits(state.Layer, state.Origin, state.Annotations, &state.Captions);
    EXPECT_EQ(state.Layer, nullptr);
    EXPECT_TRUE(state.Annotations.isEmpty());
    EXPECT_FALSE(state.Captions.HasText());
    EXPECT_EQ(state.Origin, QPoint(-20, -30));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoCount(), 1);

    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Layer, layer);
    EXPECT_EQ(state.Origin, QPoint(-20, -30));
    EXPECT_EQ(state.Annotations, edits);
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("Top"));
    EXPECT_EQ(state.Captions.BottomText(), QStringLiteral("Bottom"));
    EXPECT_EQ(state.Captions.StateKey(), captionKey);

    // And the reset itself can be taken back again: the empty state, captions cleared.
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Layer, nullptr);
    EXPECT_FALSE(state.Captions.HasText());
}

TEST(EditorHistoryTest, CaptionsComeBackOnlyFromStepsThatCarryThem)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    TState state {Bitmap(4, 4), QPoint(0, 0), {}, Captions("before reset")};
    history.ClearEdits(state.Layer, state.Origin, state.Annotations, &state.Captions);
    state.Captions = Captions("typed after reset");

    // The reset step carries captions: redo puts them back and keeps the ones it replaced.
    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("before reset"));
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("typed after reset"));

    // Without captions given, the step's copy is not applied, and the step pushed back carries
    // none: neither direction touches the captions afterwards.
    ASSERT_TRUE(state.Redo(history, false));
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("typed after reset"));
    state.Captions = Captions("later");
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("later"));

    // An ordinary edit never carries captions, so undoing it keeps what the user typed, and
    // neither does the step it leaves for redo.
    history.RecordEdit(state.Layer, state.Origin, state.Annotations);
    state.Captions = Captions("typed after the edit");
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("typed after the edit"));
    state.Captions = Captions("typed after the undo");
    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("typed after the undo"));
}

TEST(EditorHistoryTest, TypingACaptionPrunesCaptionCopiesAndCaptionOnlySteps)
{
    const struct
    {
        const char *name;
        bool currentHasLayer;
        bool stepHasLayer;
        bool stepKept;
    } cases[] = {
        {"neither has a layer", false, false, false},
        {"the step has a layer", false, true, true},
        {"the document has a layer", true, false, true},
        {"both have layers", true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
        // A reset whose redo brings a caption-carrying step onto the undo stack.
        TState state {Bitmap(5, 5), QPoint(0, 0), {}, Captions("reset")};
        history.ClearEdits(state.Layer, state.Origin, state.Annotations, &state.Captions);
        state.Layer = c.stepHasLayer ? Bitmap(6, 6) : nullptr;
        state.Captions = Captions("in the step");
        ASSERT_TRUE(state.Redo(history));
        // A newer step without captions, which is left alone whatever the layers are.
        history.RecordEdit(nullptr, QPoint(9, 9), {});
        ASSERT_EQ(history.UndoCount(), 2);

        state.Captions = Captions("typed");
        state.Layer = c.currentHasLayer ? Bitmap(7, 7) : nullptr;
        history.CaptionsChanged(state.Layer);
        EXPECT_EQ(history.UndoCount(), c.stepKept ? 2 : 1);

        while (state.Undo(history))
            EXPECT_EQ(state.Captions.TopText(), QStringLiteral("typed"));
    }
}

TEST(EditorHistoryTest, CaptionsChangedEmptiesRedo)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(nullptr, QPoint(0, 0), {});
    TState state {Bitmap(2, 2), QPoint(0, 0), {}, {}};
    ASSERT_TRUE(state.Undo(history));
    ASSERT_TRUE(history.CanRedo());
    history.CaptionsChanged(state.Layer);
    EXPECT_FALSE(history.CanRedo());
}

TEST(EditorHistoryTest, EstimateCountsEveryDistinctBitmapOnceOnBothSides)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    EXPECT_EQ(history.EstimatedBytes(), 0);
    const TBitmap a = Bitmap(3, 5);
    const TBitmap b = Bitmap(7, 2);
    const TBitmap c = Bitmap(1, 4);
    history.RecordEdit(a, QPoint(0, 0), {Edit(b), Edit(a)});
    history.RecordEdit(nullptr, QPoint(0, 0), {Edit(b), Edit(nullptr)});
    EXPECT_EQ(history.EstimatedBytes(), 4 * (15 + 14));

    // Undo moves the live layer into the history; the layer it hands back no longer counts.
    TBitmap layer = c;
    QPoint origin;
    ASSERT_TRUE(history.Undo(layer, origin));
    EXPECT_EQ(history.EstimatedBytes(), 4 * (15 + 14 + 4));
}

TEST(EditorHistoryTest, TrimCountsASharedBitmapOnce)
{
    const TBitmap x = Bitmap(10, 10);
    const TBitmap y = Bitmap(10, 10);
    const struct
    {
        const char *name;
        TBitmap firstLayer, secondLayer;
        TEditorAnnotations firstEdits, secondEdits;
        int kept;
    } cases[] = {
        {"one layer in two steps", x, x, {}, {}, 2},
        {"two distinct layers", x, y, {}, {}, 1},
        {"a layer that is also an edit", x, nullptr, {}, {Edit(x)}, 2},
        {"one edit in two steps", nullptr, nullptr, {Edit(x)}, {Edit(x, QPoint(4, 4))}, 2},
        {"two distinct edits", nullptr, nullptr, {Edit(x)}, {Edit(y)}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHistory history(TEditorHistory::EditorMaxEntries, OneAndAHalfBitmaps);
        history.RecordEdit(c.firstLayer, QPoint(1, 0), c.firstEdits);
        history.RecordEdit(c.secondLayer, QPoint(2, 0), c.secondEdits);
        EXPECT_EQ(history.UndoCount(), c.kept);
        EXPECT_LE(history.EstimatedBytes(), OneAndAHalfBitmaps);
        // What goes is always the oldest step.
        TBitmap layer;
        QPoint origin;
        ASSERT_TRUE(history.Undo(layer, origin));
        EXPECT_EQ(origin, QPoint(2, 0));
    }
}

TEST(EditorHistoryTest, TrimGivesUpTheFarthestRedoRatherThanTheLastUndo)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, OneAndAHalfBitmaps);
    for (int i = 0; i < 3; ++i)
        history.RecordEdit(nullptr, QPoint(i, 0), {});

    // Each undo hands a large live layer to the redo side; the second one overflows the budget
    // while a single undo step is left.
    const TBitmap far = Bitmap(10, 10);
    const TBitmap near = Bitmap(10, 10);
    TBitmap layer = far;
    QPoint origin(3, 0);
    ASSERT_TRUE(history.Undo(layer, origin));
    EXPECT_EQ(history.RedoCount(), 1);
    layer = near;
    ASSERT_TRUE(history.Undo(layer, origin));

    EXPECT_EQ(history.UndoCount(), 1);
    EXPECT_EQ(history.RedoCount(), 1);
    ASSERT_TRUE(history.Redo(layer, origin));
    EXPECT_EQ(layer, near);
    EXPECT_FALSE(history.Redo(layer, origin));

    // The undo step that stayed still leads back to the start.
    ASSERT_TRUE(history.Undo(layer, origin));
    ASSERT_TRUE(history.Undo(layer, origin));
    EXPECT_EQ(origin, QPoint(0, 0));
}

TEST(EditorHistoryTest, ClearEmptiesBothSides)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(nullptr, QPoint(0, 0), {});
    history.RecordEdit(nullptr, QPoint(0, 0), {});
    TBitmap layer;
    QPoint origin;
    ASSERT_TRUE(history.Undo(layer, origin));
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.EstimatedBytes(), 0);
}
