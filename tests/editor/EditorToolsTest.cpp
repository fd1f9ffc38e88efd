// SPDX-License-Identifier: MIT
// The drawing tools, history, blur, selection and move of the editor window, driven through the
// paint box with pointer events as a user would, offscreen.
#include "editor/BoxBlur.h"
#include "EditorWindowFixture.h"
#include "editor/EditorForm.h"
#include "editor/EditorPaintBox.h"
#include "editor/EditorToolPanel.h"
#include "editor/SelectionActionPanel.h"
#include "controls/AnimatedArrow.h"
#include "editor/ToolPanelSection.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/ToolsPanel.h"
#include "foundation/GlyphButton.h"

#include "support/QtWait.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using EditorToolsTest = TEditorWindowTest;

// A three-point doodle drag gives exactly one annotation and one history step. The pixel at (60,
// 50) lies on the drag's path. The pixel at (60, 80) is 30 pixels below it and must keep the value
// it had before the drag.
TEST_F(EditorToolsTest, FreehandStrokeIsOneEditThatUndoAndRedoTakeAndGiveBack)
{
    const QRgb before = OutputPixel({60, 50});
    const QRgb away = OutputPixel({60, 80});
    Form->SetTool(Tool_Doodle);
    Drag({{20, 50}, {60, 50}, {100, 50}});
    ASSERT_EQ(Form->Document().Annotations().size(), 1);
    // The exact colour the doodle pen paints with, as this fixture sets it up.
    EXPECT_EQ(OutputPixel({60, 50}), qRgb(0x21, 0x21, 0x21)) << "the stroke covers its path";
    EXPECT_EQ(OutputPixel({60, 80}), away) << "nothing far from it";
    EXPECT_EQ(Form->History().UndoCount(), 1);

    Form->DoUndoExecute();
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());
    // The redraw timer is fired by hand so that the output read next reflects the undone state.
    Form->tmrRedrawTimer();
    EXPECT_EQ(OutputPixel({60, 50}), before);
    Form->DoRedoExecute();
    EXPECT_EQ(Form->Document().Annotations().size(), 1);
    EXPECT_EQ(OutputPixel({60, 50}), qRgb(0x21, 0x21, 0x21));
}

// A double click with a pen is one dab, one edit: the second press does not draw it again.
TEST_F(EditorToolsTest, ADoubleClickWithAPenIsOneEdit)
{
    // Both pens run in one test. DoResetExecute clears the previous round's dab and history, so
    // each round's counts start from zero.
    for (const TInstrument pen : {Tool_Doodle, Tool_Highlight}) {
        SCOPED_TRACE(int(pen));
        Form->DoResetExecute();
        Form->SetTool(pen);
        const QPoint at = ScreenOfImage({40, 40});
        // This is the event order Qt delivers for a double click: press, release, then a
        // MouseButtonDblClick in place of the second press, then release. The dab must come from
        // the first press only.
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(Form->Document().Annotations().size(), 1);
        EXPECT_EQ(Form->History().UndoCount(), 1);
    }
}

TEST_F(EditorToolsTest, UndoDuringADragTakesBackOnlyTheDrag)
{
    Form->SetTool(Tool_Doodle);
    // A finished stroke first, so the test can tell a cancelled drag apart from an undone edit.
    Drag({{20, 20}, {40, 20}});
    // A second stroke is pressed and moved but never released, so it stays in progress when Undo
    // arrives.
    Send(QEvent::MouseButtonPress, ScreenOfImage({20, 60}), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, ScreenOfImage({50, 60}), Qt::NoButton, Qt::LeftButton);
    // Undo here only cancels the open drag. The earlier stroke and its single history step
    // survive.
    Form->DoUndoExecute();
    EXPECT_FALSE(Form->Document().EditInProgress());
    EXPECT_EQ(Form->Document().Annotations().size(), 1) << "the earlier stroke stays";
    EXPECT_EQ(Form->History().UndoCount(), 1);
    // The cancelled drag was never recorded, so there is nothing for Redo to bring back.
    Form->DoRedoExecute();
    EXPECT_EQ(Form->Document().Annotations().size(), 1) << "nothing to redo";
}

TEST_F(EditorToolsTest, ShortShapesAreDiscarded)
{
    struct TCase
    {
        TInstrument Tool;
        QPoint From, To;
        int Kept;
    };
    // The arrow's cutoff lies between a Manhattan length of 5 and 6. For example, (30,30) to
    // (33,32) gives 3 + 2 = 5 and is dropped. A rectangle is dropped when it is one pixel wide,
    // however tall.
    const TCase cases[] = {
        {Tool_Arrow, {30, 30}, {33, 32}, 0}, // |dx| + |dy| = 5
        {Tool_Arrow, {30, 30}, {33, 33}, 1}, // 6
        {Tool_Rectangle, {30, 30}, {31, 60}, 0}, // one pixel wide
        {Tool_Rectangle, {30, 30}, {60, 60}, 1},
    };
    for (const TCase &c : cases) {
        // The tool and the end x are folded into one number so that a failure shows which case it
        // came from.
        SCOPED_TRACE(int(c.Tool) * 100 + c.To.x());
        Form->DoResetExecute();
        Form->SetTool(c.Tool);
        // The difference from a count taken after the reset measures only what this drag added.
        const int before = Form->Document().Annotations().size();
        Drag({c.From, c.To});
        EXPECT_EQ(Form->Document().Annotations().size() - before, c.Kept);
    }
}

TEST_F(EditorToolsTest, HighlightCrossingItselfKeepsOneOpacity)
{
    Form->SetTool(Tool_Highlight);
    // The path runs right along y = 50, then up to (80, 20), then down through (80, 50) to (80,
    // 90). The stroke therefore crosses its own earlier segment at (80, 50).
    Drag({{20, 50}, {140, 50}, {80, 20}, {80, 90}});
    ASSERT_EQ(Form->Document().Annotations().size(), 1);
    const TEditorAnnotation &stroke = Form->Document().Annotations().first();
    // The stroke's bitmap has its own coordinates, so image points are shifted by the annotation's
    // Origin before they are read.
    const QPoint crossing = QPoint(80, 50) - stroke.Origin;
    const QPoint single = QPoint(40, 50) - stroke.Origin;
    // Where the stroke crosses itself, the alpha must equal the alpha where it passes once.
    // Overlapping parts of one stroke do not build up opacity.
    EXPECT_EQ(qAlpha(stroke.Bitmap->Pixel(crossing)), qAlpha(stroke.Bitmap->Pixel(single)));
    // About 30% of 255, that is 76.5, allowing one unit of rounding either way.
    EXPECT_NEAR(qAlpha(stroke.Bitmap->Pixel(single)), 255 * 0.3, 1);
}

TEST_F(EditorToolsTest, BlurPatchEqualsSixBoxPassesAndIsOneUndoStep)
{
    const QPoint origin = Form->View().CaptionLayout().ImageOrigin;
    // The picture as shown before the blur is the input the expected patch is computed from.
    const QImage shown = Form->View().RenderToBitmap(Form->Document(), false, true, true);
    Form->SetTool(Tool_Blur);
    Drag({{30, 20}, {70, 60}});
    // The blur's passes run after the button is released. This call forces them to finish before
    // the output is read.
    Form->FinishPendingEdits();
    ASSERT_EQ(Form->Document().Annotations().size(), 1);
    EXPECT_EQ(Form->History().UndoCount(), 1);

    const QRect rect(origin + QPoint(30, 20), QSize(40, 40));
    // The drag from (30,20) to (70,60) is a 40 by 40 patch. It is placed in the result by adding
    // the caption layout's image origin.
    const std::optional<TBlurRegion> region = BlurRegionFor(rect, shown.size());
    ASSERT_TRUE(region);
    // The expected patch is built from the extended region of the unblurred picture, converted to
    // ARGB32. It then gets six BoxBlur passes over the inner area with the region's radius.
    QImage expected = shown.copy(region->Extended).convertToFormat(QImage::Format_ARGB32);
    for (int pass = 0; pass < 6; ++pass)
        BoxBlur(expected, region->AreaInImage, region->Radius);
    const QImage output = Output();
    // Every pixel of the 40 by 40 patch is compared with the same offset inside the blurred area
    // of the expected copy.
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            ASSERT_EQ(output.pixel(rect.topLeft() + QPoint(x, y)),
                expected.pixel(region->AreaInImage.topLeft() + QPoint(x, y)))
                << x << "," << y;
    Form->DoUndoExecute();
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());
}

TEST_F(EditorToolsTest, SelectionDraggedPastTheEdgesIsClampedAndCutsTheOutput)
{
    Form->SetTool(Tool_Select);
    const QSize result = Form->View().ResultImage().size();
    // The press is on the picture, but the move and release land 80 pixels past the result's
    // bottom-right corner.
    Send(QEvent::MouseButtonPress, ScreenOfImage({50, 40}), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, ScreenOf({result.width() + 80, result.height() + 80}), Qt::NoButton,
        Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, ScreenOf({result.width() + 80, result.height() + 80}),
        Qt::LeftButton, Qt::NoButton);
    // Selection bounds are in result coordinates, so the image point is shifted by the image
    // origin.
    const QPoint start = QPoint(50, 40) + Form->View().CaptionLayout().ImageOrigin;
    // The far corner is clamped to the result's last pixel, width − 1 and height − 1, not to the
    // pointer.
    EXPECT_EQ(Form->AreaSelection().Bounds(), QRect(start, QPoint(result.width() - 1, result.height() - 1)));
    EXPECT_EQ(Form->BuildOutputImage().size(), Form->AreaSelection().Bounds().size())
        << "output is cut to the selection";
}

TEST_F(EditorToolsTest, MovedEditIsOneUndoStepAndDroppedAtItsStartNone)
{
    Form->SetTool(Tool_Rectangle);
    // A rectangle from (20,20) to (60,60). The point (20,40) used below lies on its left edge, so
    // Move can grab it there.
    Drag({{20, 20}, {60, 60}});
    ASSERT_EQ(Form->Document().Annotations().size(), 1);
    const QPoint placed = Form->Document().Annotations().first().Origin;
    Form->SetTool(Tool_Move);
    // This drag ends where it began. A move with zero net offset adds no history step and leaves
    // Origin unchanged.
    Drag({{20, 40}, {30, 45}, {20, 40}});
    EXPECT_EQ(Form->History().UndoCount(), 1) << "dropped where it started";
    EXPECT_EQ(Form->Document().Annotations().first().Origin, placed);
    // A net move of (20, 10), which shifts Origin by exactly that and adds a second step.
    Drag({{20, 40}, {40, 50}});
    EXPECT_EQ(Form->History().UndoCount(), 2);
    EXPECT_EQ(Form->Document().Annotations().first().Origin, placed + QPoint(20, 10));
    // Undo takes back only the move, so the rectangle returns to where it was placed.
    Form->DoUndoExecute();
    EXPECT_EQ(Form->Document().Annotations().first().Origin, placed);
}

// Undo and redo refresh the tool: with the last edit undone, Move has nothing to move, so it is
// put away with its tip and its frame; Redo brings the edit back but not the tool.
TEST_F(EditorToolsTest, UndoingTheLastEditPutsAwayAMoveWithNothingToMove)
{
    Form->SetTool(Tool_Rectangle);
    Drag({{20, 20}, {60, 60}});
    Form->SetTool(Tool_Move);
    // The hover has to land on the edit so that MoveHover and the tool tip are set before the
    // undo.
    Send(QEvent::MouseMove, ScreenOfImage({20, 40}), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(Form->Document().MoveHover(), 0) << "the pointer is over the edit";
    ASSERT_FALSE(Form->ToolPanel()->Tools()->Tip().isEmpty());

    // The undo leaves no annotations, so Move is dropped to Tool_None, its hover resets to −1 and
    // its tip is cleared.
    Form->DoUndoExecute();
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());
    EXPECT_EQ(Form->Tool(), Tool_None);
    EXPECT_EQ(Form->Document().MoveHover(), -1);
    EXPECT_TRUE(Form->ToolPanel()->Tools()->Tip().isEmpty());

    // With Doodle chosen before the redo, the test checks that Redo leaves an unrelated tool in
    // place.
    Form->SetTool(Tool_Doodle);
    Form->DoRedoExecute();
    EXPECT_EQ(Form->Document().Annotations().size(), 1);
    EXPECT_EQ(Form->Tool(), Tool_Doodle) << "a tool that still has work keeps it";
}

TEST_F(EditorToolsTest, ResetClearsEverythingAndRedoOfItBringsItBack)
{
    Form->SetTool(Tool_Doodle);
    // There are 33 separate vertical strokes, 4 pixels apart, one more than the history holds.
    for (int i = 0; i < 33; ++i)
        Drag({{10 + i * 4, 10}, {10 + i * 4, 30}});
    // History keeps 32 steps, so the 33rd stroke pushes the first step out.
    EXPECT_EQ(Form->History().UndoCount(), 32) << "the oldest step is gone";
    // After the reset, nothing can be undone, yet the next call shows Redo still brings back all
    // 33 annotations.
    Form->DoResetExecute();
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());
    EXPECT_FALSE(Form->History().CanUndo());
    Form->DoRedoExecute();
    EXPECT_EQ(Form->Document().Annotations().size(), 33);
}

TEST_F(EditorToolsTest, UsedToolDropsItsTip)
{
    Form->SetTool(Tool_Arrow);
    EXPECT_FALSE(Form->ToolPanel()->Tools()->Tip().isEmpty());
    Drag({{20, 20}, {60, 60}});
    // The arrow's tip goes away after its first use, while Select shows its tip every time it is
    // chosen.
    EXPECT_TRUE(Form->ToolPanel()->Tools()->Tip().isEmpty()) << "shown only until first used";
    Form->SetTool(Tool_Select);
    EXPECT_FALSE(Form->ToolPanel()->Tools()->Tip().isEmpty()) << "this one always";
}

TEST_F(EditorToolsTest, SelectionOffersItsCommandsUntilCancelled)
{
    TSelectionActionPanel *actions = Form->ToolPanel()->SelectionActions();
    int saved = 0;
    // The form's SaveAction is replaced with a counter, so the panel's Save button is seen to call
    // through it.
    Form->SaveAction = [&] { ++saved; };
    Form->SetTool(Tool_Select);
    EXPECT_TRUE(actions->isHidden());
    Drag({{10, 10}, {50, 40}});
    ASSERT_TRUE(Form->AreaSelection().Active());
    EXPECT_FALSE(actions->isHidden());
    EXPECT_TRUE(actions->SaveButton()->isEnabled());
    // The test host offers no sharing target, so Share stays disabled.
    EXPECT_FALSE(actions->ShareButton()->isEnabled()) << "no sharing to offer";
    actions->SaveButton()->click();
    EXPECT_EQ(saved, 1);
    // Cancel ends the selection, hides the action panel and also puts the Select tool away.
    actions->CancelButton()->click();
    EXPECT_FALSE(Form->AreaSelection().Active());
    EXPECT_TRUE(actions->isHidden());
    EXPECT_EQ(Form->Tool(), Tool_None);
}

TEST_F(EditorToolsTest, SecondRightClickBesideThePictureQuickSavesInsteadOfTheMenu)
{
    int quickSaves = 0;
    int menus = 0;
    // Both actions are replaced with counters, so the test sees which one a right click chose
    // without any menu or file appearing.
    Form->QuickSaveAction = [&] { ++quickSaves; };
    Form->PopupMenuAction = [&](QPoint) { ++menus; };
    // The assertion that follows confirms that (3,3) is outside the picture before the test relies
    // on it.
    const QPoint beside(3, 3); // the view's own background, left of and above the picture
    ASSERT_EQ(Form->View().Geometry().CursorLocationAt(3, 3, Form->PictureOptions()),
        TCursorLocation::locOutside);
    Send(QEvent::MouseButtonRelease, beside, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(menus, 1);
    // A second right-button release outside the picture quick-saves and does not open a second
    // menu.
    Send(QEvent::MouseButtonRelease, beside, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(quickSaves, 1);
    EXPECT_EQ(menus, 1);
    // On the picture both clicks open the menu.
    Send(QEvent::MouseButtonRelease, ScreenOfImage({50, 50}), Qt::RightButton, Qt::NoButton);
    // Two releases on the picture raise the menu count from 1 to 3 and leave the quick-save count
    // at 1.
    Send(QEvent::MouseButtonRelease, ScreenOfImage({50, 50}), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(menus, 3);
    EXPECT_EQ(quickSaves, 1);
}

} // namespace

namespace {

TEST_F(EditorToolsTest, SectionsStartWithToolsOpenAndClosingToolsPutsTheToolAway)
{
    TEditorToolPanel *panel = Form->ToolPanel();
    EXPECT_TRUE(panel->Section(TEditorToolPanel::SectionTools)->IsOpen());
    EXPECT_FALSE(panel->Section(TEditorToolPanel::SectionBackground)->IsOpen());
    EXPECT_FALSE(panel->Section(TEditorToolPanel::SectionBackgroundSettings)->IsOpen());

    // A click with the colour picker makes its panel visible, so the test can check that closing
    // the section hides it.
    Form->SetTool(Tool_PickColor);
    Send(QEvent::MouseButtonPress, ScreenOfImage({30, 30}), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, ScreenOfImage({30, 30}), Qt::LeftButton, Qt::NoButton);
    TColorPickerPanel *picker = panel->Tools()->ColorPicker();
    ASSERT_TRUE(picker->isVisibleTo(Form.get()));

    // Closing the Tools section puts the active tool away, hides the picker and clears its hex
    // text.
    panel->ToggleSection(TEditorToolPanel::SectionTools);
    EXPECT_FALSE(panel->Section(TEditorToolPanel::SectionTools)->IsOpen());
    EXPECT_EQ(Form->Tool(), Tool_None);
    EXPECT_FALSE(picker->isVisibleTo(Form.get()));
    EXPECT_TRUE(picker->HexText().isEmpty());
    // The arrow turns toward pointing right.
    EXPECT_TRUE(panel->Section(TEditorToolPanel::SectionTools)->Arrow()->Rotating());
}

} // namespace

namespace {

// The blur's passes run after the button is up; until the last one the patch is work the user
// would lose by closing, even on a picture that was saved.
TEST_F(EditorToolsTest, BlurPassesStillToComeAreWorkClosingWouldLose)
{
    // Passing true as the third argument gives a picture that needs no close prompt before any
    // edit, as the assertion below checks.
    Form->SetImage(Capture(), NoImageColor, true, csaNone);
    Form->tmrRedrawTimer();
    ASSERT_FALSE(Form->NeedsClosePrompt());
    Form->SetTool(Tool_Blur);
    // The drag is released, but its blur is still pending. Until then it counts as an edit in
    // progress, not as an annotation.
    Drag({{30, 20}, {70, 60}});
    ASSERT_TRUE(Form->Document().EditInProgress()) << "the passes have not run yet";
    ASSERT_TRUE(Form->Document().Annotations().isEmpty());
    // The pending blur alone is enough to count as unsaved and to make closing ask first.
    EXPECT_TRUE(Form->HasUnsavedChanges());
    EXPECT_TRUE(Form->NeedsClosePrompt());
    // Only after the passes finish does the blur become one annotation.
    Form->FinishPendingEdits();
    EXPECT_EQ(Form->Document().Annotations().size(), 1);
}

// A caption moves the screenshot down in the result: a selection made before it would cut out
// caption and background instead of what was selected, so the caption takes it away and every
// output writes the picture as it shows now.
TEST_F(EditorToolsTest, ACaptionTypedAfterASelectionTakesTheSelectionAway)
{
    Form->SetTool(Tool_Select);
    Drag({{10, 10}, {50, 40}});
    ASSERT_TRUE(Form->AreaSelection().Active());
    const QPoint originBefore = Form->View().CaptionLayout().ImageOrigin;

    // Choosing the Caption tool keeps the selection. It is typing the caption that takes it away.
    Form->SetTool(Tool_Caption);
    auto *edit = Form->findChild<QLineEdit *>(QStringLiteral("edtCaptionTop"));
    ASSERT_TRUE(edit);
    QTest::keyClicks(edit, QStringLiteral("Release notes"));
    Form->tmrRedrawTimer();
    const QPoint origin = Form->View().CaptionLayout().ImageOrigin;
    // The origin's y grows when a caption is typed, and selection bounds were in the old layout.
    ASSERT_GT(origin.y(), originBefore.y()) << "the caption made room above the picture";
    EXPECT_FALSE(Form->AreaSelection().Active());
    EXPECT_TRUE(Form->ToolPanel()->SelectionActions()->isHidden());

    // What Save, Quick Save and Copy write: the whole result, the screenshot at its new place.
    const QSize result = Form->View().ResultImage().size();
    const QImage capture = Capture();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("chosen.png"));
    // The dialog is answered at once with a fixed file name and filter 1, so Save writes without
    // any user.
    Form->Output().SaveDialog = [&](QWidget *, const QString &, const QString &,
                                    const QStringList &, int) -> std::optional<TSaveDialogChoice> {
        return TSaveDialogChoice {chosen, 1};
    };
    QStringList written;
    const QDir saveFolder(Host.SaveFolder.path());
    // This waits out the automatic save, so its file is in savedBefore. Otherwise a file that
    // arrives late could be taken for the quick save's file.
    ASSERT_TRUE(WaitUntil([&] { return !Form->IsSavingInBackground(); }));
    const QStringList savedBefore = saveFolder.entryList(QDir::Files); // the automatic save's
    {
        TModalDialogCloser closer; // the one-time tips
        Form->SaveAction();
        written.append(chosen);
        Form->QuickSaveAction();
        Form->CopyAction();
    }
    // Removing the names that existed before leaves exactly the one file the quick save wrote.
    QStringList quick = saveFolder.entryList(QDir::Files);
    for (const QString &name : savedBefore)
        quick.removeOne(name);
    ASSERT_EQ(quick.size(), 1);
    written.append(saveFolder.filePath(quick.first()));
    QList<QImage> outputs;
    for (const QString &file : std::as_const(written))
        outputs.append(QImage(file));
    // Copy's result is read back from the clipboard, so all three outputs are checked the same
    // way.
    outputs.append(QGuiApplication::clipboard()->image());
    for (const QImage &output : std::as_const(outputs)) {
        ASSERT_EQ(output.size(), result);
        // Each sampled capture point must appear at the new image origin in every output. That
        // shows the whole result was written, with the screenshot in its moved place.
        for (const QPoint p : {QPoint(0, 0), QPoint(10, 10), QPoint(50, 40), QPoint(159, 99)})
            EXPECT_EQ(output.pixel(origin + p), capture.pixel(p)) << p.x() << "," << p.y();
    }
}

} // namespace
