// SPDX-License-Identifier: MIT
#include "editor/EditorHistory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TBitmap = std::shared_ptr<const TInkedPixels>;

// An edit's pixels, all visible: 4 bytes a pixel.
TBitmap Bitmap(int width, int height)
{
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    return std::make_shared<const TInkedPixels>(pixels);
}

TEditorAnnotation Edit(const TBitmap &bitmap, QPoint origin = QPoint(0, 0))
{
    return TEditorAnnotation {bitmap, origin};
}

// A drawing layer at (X, Y); without a size, the place of a state that has none.
TEditorLayerPlace Layer(int x, int y, QSize size = QSize(10, 10))
{
    return {QPoint(x, y), size};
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
    TEditorLayerPlace Layer;
    TEditorAnnotations Annotations;
    TEditorCaptions Captions;

    bool Undo(TEditorHistory &history, bool withCaptions = true)
    {
        return history.Undo(Layer, Annotations, withCaptions ? &Captions : nullptr);
    }
    bool Redo(TEditorHistory &history, bool withCaptions = true)
    {
        return history.Redo(Layer, Annotations, withCaptions ? &Captions : nullptr);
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
        history.RecordEdit(Layer(i, 0), {}, {});
    EXPECT_EQ(history.UndoCount(), 32);

    TState state {Layer(33, 0), {}, {}};
    int undone = 0;
    while (state.Undo(history))
        ++undone;
    EXPECT_EQ(undone, 32);
    // The state before the first edit can no longer be reached.
    EXPECT_EQ(state.Layer, Layer(1, 0));
    // Nothing is lost on the way back: undo and redo together still hold all 32 steps.
    EXPECT_EQ(history.RedoCount(), 32);
}

TEST(EditorHistoryTest, AnEditLargerThanTheWholeBudgetStaysUndoable)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, 16);
    history.RecordEdit(Layer(1, 1), {Edit(Bitmap(50, 50))}, {});
    EXPECT_TRUE(history.CanUndo());
    EXPECT_GT(history.EstimatedBytes(), history.MaxBytes());

    // A second one pushes the first out, but the newest step always remains.
    history.RecordEdit(Layer(2, 2), {Edit(Bitmap(50, 50))}, {});
    EXPECT_EQ(history.UndoCount(), 1);

    TState state {Layer(3, 3), {}, {}};
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Layer, Layer(2, 2));
    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Layer, Layer(3, 3));
}

TEST(EditorHistoryTest, UndoAndRedoSwapTheCurrentStateWithTheStep)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    const TEditorLayerPlace before = Layer(-3, -4, QSize(4, 4));
    const TEditorLayerPlace after = Layer(-5, -6, QSize(6, 6));
    const TEditorAnnotation kept = Edit(Bitmap(1, 1), QPoint(5, 5));
    const TEditorAnnotation added = Edit(Bitmap(2, 1), QPoint(7, 7));
    history.RecordEdit(before, {kept}, {kept, added});

    TState state {after, {kept, added}, {}};
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Layer, before);
    EXPECT_EQ(state.Annotations, TEditorAnnotations {kept});
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());

    // Nothing further back: the state stays as it is.
    EXPECT_FALSE(state.Undo(history));
    EXPECT_EQ(state.Layer, before);
    EXPECT_EQ(state.Annotations, TEditorAnnotations {kept});

    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Layer, after);
    EXPECT_EQ(state.Annotations, (TEditorAnnotations {kept, added}));
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(state.Redo(history));
    EXPECT_EQ(state.Layer, after);
}

TEST(EditorHistoryTest, ANewEditForgetsWhatCouldBeRedone)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(Layer(0, 0, QSize()), {}, {});
    history.RecordEdit(Layer(0, 0, QSize(3, 3)), {}, {});
    TState state {Layer(0, 0, QSize(3, 3)), {}, {}};
    ASSERT_TRUE(state.Undo(history));
    ASSERT_TRUE(state.Undo(history));
    ASSERT_EQ(history.RedoCount(), 2);

    history.RecordEdit(state.Layer, state.Annotations, {});
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(state.Redo(history));
    EXPECT_EQ(history.UndoCount(), 1);
}

TEST(EditorHistoryTest, ResetCanBeRedoneWithLayerEditsAndCaptions)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(Layer(-105, -105, QSize()), {}, {});
    const TEditorLayerPlace layer = Layer(-20, -30, QSize(8, 8));
    const TEditorAnnotations edits {Edit(Bitmap(2, 2), QPoint(3, 3))};
    TState state {layer, edits, Captions("Top", "Bottom")};
    state.Captions.SetTopRainbow(true);
    const QString captionKey = state.Captions.StateKey();

    history.ClearEdits(state.Layer, state.Annotations, &state.Captions);
    EXPECT_FALSE(state.Layer.HasLayer());
    EXPECT_EQ(state.Layer.Origin, QPoint(-20, -30)) << "the origin stays";
    EXPECT_TRUE(state.Annotations.isEmpty());
    EXPECT_FALSE(state.Captions.HasText());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoCount(), 1);

    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Layer, layer);
    EXPECT_EQ(state.Annotations, edits);
    EXPECT_EQ(state.Captions.TopText(), QStringLiteral("Top"));
    EXPECT_EQ(state.Captions.BottomText(), QStringLiteral("Bottom"));
    EXPECT_EQ(state.Captions.StateKey(), captionKey);

    // And the reset itself can be taken back again: the empty state, captions cleared.
    ASSERT_TRUE(state.Undo(history));
    EXPECT_FALSE(state.Layer.HasLayer());
    EXPECT_FALSE(state.Captions.HasText());
}

TEST(EditorHistoryTest, CaptionsComeBackOnlyFromStepsThatCarryThem)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    TState state {Layer(0, 0, QSize(4, 4)), {}, Captions("before reset")};
    history.ClearEdits(state.Layer, state.Annotations, &state.Captions);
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
    history.RecordEdit(state.Layer, state.Annotations, {});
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
        TState state {Layer(0, 0, QSize(5, 5)), {}, Captions("reset")};
        history.ClearEdits(state.Layer, state.Annotations, &state.Captions);
        state.Layer = Layer(0, 0, c.stepHasLayer ? QSize(6, 6) : QSize());
        state.Captions = Captions("in the step");
        ASSERT_TRUE(state.Redo(history));
        // A newer step without captions, which is left alone whatever the layers are.
        history.RecordEdit(Layer(9, 9, QSize()), {}, {});
        ASSERT_EQ(history.UndoCount(), 2);

        state.Captions = Captions("typed");
        state.Layer = Layer(0, 0, c.currentHasLayer ? QSize(7, 7) : QSize());
        history.CaptionsChanged(state.Layer.HasLayer());
        EXPECT_EQ(history.UndoCount(), c.stepKept ? 2 : 1);

        while (state.Undo(history))
            EXPECT_EQ(state.Captions.TopText(), QStringLiteral("typed"));
    }
}

TEST(EditorHistoryTest, CaptionsChangedEmptiesRedo)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(Layer(0, 0, QSize()), {}, {});
    TState state {Layer(0, 0, QSize(2, 2)), {}, {}};
    ASSERT_TRUE(state.Undo(history));
    ASSERT_TRUE(history.CanRedo());
    history.CaptionsChanged(state.Layer.HasLayer());
    EXPECT_FALSE(history.CanRedo());
}

// The history pays for the bitmaps it alone keeps alive: each distinct one once, on either side,
// and none that the document still shows. Layers are drawn again from the edits, so they cost
// nothing.
TEST(EditorHistoryTest, EstimateCountsOnlyTheBitmapsTheHistoryAloneKeeps)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    EXPECT_EQ(history.EstimatedBytes(), 0);
    const TBitmap a = Bitmap(3, 5);
    const TBitmap b = Bitmap(7, 2);
    const TBitmap c = Bitmap(1, 4);
    history.RecordEdit(Layer(0, 0, QSize(3840, 2160)), {Edit(b), Edit(a)}, {});
    history.RecordEdit(Layer(0, 0, QSize(3840, 2160)), {Edit(b), Edit(nullptr)}, {});
    EXPECT_EQ(history.EstimatedBytes(), 4 * (15 + 14));
    EXPECT_EQ(history.EstimatedBytes({Edit(b, QPoint(9, 9))}), 4 * 15) << "b is the document's too";

    // Undo hands the document's edits to the history and takes the step's: c now costs the
    // history, the step's b and a do not while the document shows them.
    TState state {Layer(0, 0), {Edit(c)}, {}};
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(history.EstimatedBytes(state.Annotations), 4 * (15 + 4));
}

TEST(EditorHistoryTest, TrimCountsASharedBitmapOnceAndTheDocumentsNot)
{
    const TBitmap x = Bitmap(10, 10);
    const TBitmap y = Bitmap(10, 10);
    const struct
    {
        const char *name;
        TEditorAnnotations firstEdits, secondEdits, live;
        int kept;
    } cases[] = {
        {"large layers alone", {}, {}, {}, 2},
        {"one edit in two steps", {Edit(x)}, {Edit(x, QPoint(4, 4))}, {}, 2},
        {"two distinct edits", {Edit(x)}, {Edit(y)}, {}, 1},
        {"two distinct edits the document shows", {Edit(x)}, {Edit(x), Edit(y)}, {Edit(x), Edit(y)}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHistory history(TEditorHistory::EditorMaxEntries, OneAndAHalfBitmaps);
        history.RecordEdit(Layer(1, 0, QSize(3840, 2160)), c.firstEdits, c.live);
        history.RecordEdit(Layer(2, 0, QSize(3840, 2160)), c.secondEdits, c.live);
        EXPECT_EQ(history.UndoCount(), c.kept);
        EXPECT_LE(history.EstimatedBytes(c.live), OneAndAHalfBitmaps);
        // What goes is always the oldest step.
        TState state {Layer(3, 0), c.live, {}};
        ASSERT_TRUE(state.Undo(history));
        EXPECT_EQ(state.Layer.Origin, QPoint(2, 0));
    }
}

TEST(EditorHistoryTest, TrimGivesUpTheFarthestRedoRatherThanTheLastUndo)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, OneAndAHalfBitmaps);
    for (int i = 0; i < 3; ++i)
        history.RecordEdit(Layer(i, 0), {}, {});

    // Each undo hands a large edit the document showed to the redo side; the second one
    // overflows the budget while a single undo step is left.
    const TEditorAnnotation far = Edit(Bitmap(10, 10));
    const TEditorAnnotation near = Edit(Bitmap(10, 10));
    TState state {Layer(3, 0), {far}, {}};
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(history.RedoCount(), 1);
    state.Annotations = {near};
    ASSERT_TRUE(state.Undo(history));

    EXPECT_EQ(history.UndoCount(), 1);
    EXPECT_EQ(history.RedoCount(), 1);
    ASSERT_TRUE(state.Redo(history));
    EXPECT_EQ(state.Annotations, TEditorAnnotations {near});
    EXPECT_FALSE(state.Redo(history));

    // The undo step that stayed still leads back to the start.
    ASSERT_TRUE(state.Undo(history));
    ASSERT_TRUE(state.Undo(history));
    EXPECT_EQ(state.Layer, Layer(0, 0));
}

TEST(EditorHistoryTest, ClearEmptiesBothSides)
{
    TEditorHistory history(TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes);
    history.RecordEdit(Layer(0, 0), {}, {});
    history.RecordEdit(Layer(0, 0), {Edit(Bitmap(2, 2))}, {});
    TState state {Layer(0, 0), {}, {}};
    ASSERT_TRUE(state.Undo(history));
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.EstimatedBytes(), 0);
}
