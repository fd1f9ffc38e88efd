// SPDX-License-Identifier: MIT
// The editor window's keys and right-click menu, sent as a user types them, offscreen.
#include "EditorWindowFixture.h"
#include "editor/EditorPopupMenu.h"
#include "editor/EditorToolPanel.h"
#include "editor/SelectionActionPanel.h"
#include "foundation/GlyphButton.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/ToolsPanel.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Each save, quick save and copy the window runs bumps a counter here, so a test can check that a
// key ran its command exactly once. Folder holds what a real save writes, and QTemporaryDir
// removes it with the fixture.
class EditorKeysTest : public TEditorWindowTest
{
protected:
    // The base SetUp runs first, so Form exists before its actions are replaced. Making Form the
    // active window lets QApplication::focusWidget report its controls, and Key relies on that.
    void SetUp() override
    {
        TEditorWindowTest::SetUp();
        // SaveForReal writes into this folder, so the test stops here if no temporary folder could
        // be made.
        ASSERT_TRUE(Folder.isValid());
        QApplication::setActiveWindow(Form.get());
        // The three commands are replaced by counters, so a test counts runs instead of running
        // the real save, quick save or copy. The lambdas capture this, and the fixture outlives
        // Form's use of them.
        Form->SaveAction = [this] { ++Saves; };
        Form->QuickSaveAction = [this] { ++QuickSaves; };
        Form->CopyAction = [this] { ++Copies; };
    }

    // The key goes where a user's key goes: to the control with the focus, else the window.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // With no focused control the key goes to Form itself. The cast gives both sides of the
        // conditional one pointer type.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget *>(Form.get()), key, modifiers);
    }

    // Each call adds one doodle annotation, so two calls leave two separate undo steps.
    void Stroke()
    {
        Form->SetTool(Tool_Doodle);
        Drag({{20, 50}, {60, 50}});
    }

    // A screenshot already saved: closing asks nothing.
    void LoadSaved()
    {
        // The redraw timer's handler is called at once, so the new image is in place before the
        // test goes on.
        Form->SetImage(Capture(), NoImageColor, true, csaNone);
        Form->tmrRedrawTimer();
    }

    // Saves through the real save path into the test's folder, as the dialog would.
    QString SaveForReal()
    {
        // The path lies inside the temporary folder, so the written file goes away with the
        // fixture.
        const QString path = Folder.filePath(QStringLiteral("shot.png"));
        Form->Output().SaveDialog = [path](QWidget *, const QString &, const QString &,
                                        const QStringList &, int) -> std::optional<TSaveDialogChoice> {
            return TSaveDialogChoice {path, 1};
        };
        // Save then writes the file itself, which is why a test can check QFile::exists on the
        // returned path.
        Form->Output().Save();
        return path;
    }

    QTemporaryDir Folder;
    int Saves = 0;
    int QuickSaves = 0;
    int Copies = 0;
};

// Escape steps back one level at a time: first the tool becomes Tool_None, then the window closes.
// LoadSaved comes first so that closing asks nothing.
TEST_F(EditorKeysTest, EscapePutsTheToolAwayThenClosesTheWindow)
{
    LoadSaved();
    Form->SetTool(Tool_Arrow);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Form->Tool(), Tool_None);
    EXPECT_TRUE(Form->isVisible()) << "the first Escape only put the tool away";
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(EditorKeysTest, EscapeRightAfterADialogIsIgnored)
{
    Form->SetTool(Tool_Arrow);
    // Right after a dialog closes, the next Escape is ignored: the tool stays Tool_Arrow and the
    // window stays open.
    Form->Output().ModalDialogClosed();
    Key(Qt::Key_Escape);
    EXPECT_EQ(Form->Tool(), Tool_Arrow);
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(EditorKeysTest, UndoKeysUndoEditsButAnEditBoxKeepsThemForItsText)
{
    Stroke();
    Stroke();
    ASSERT_EQ(Form->Document().Annotations().size(), 2);
    const TEditorAnnotations both = Form->Document().Annotations();
    // first is the document after one undo, the earlier stroke alone.
    const TEditorAnnotations first = {both.first()};
    // After each key: the edits shown and the steps left to undo and to redo. Two strokes, so
    // that a key that undid where it should redo (or the reverse) shows.
    struct TStep
    {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        // A pointer, so that nullptr can stand for no edits at all; the loop compares it with an
        // empty TEditorAnnotations.
        const TEditorAnnotations *Edits;
        int UndoCount, RedoCount;
    };
    const TStep steps[] = {
        {"Ctrl+Z undoes the second stroke", Qt::Key_Z, Qt::ControlModifier, &first, 1, 1},
        {"Ctrl+Shift+Z redoes it", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, &both, 2, 0},
        {"Ctrl+Z again", Qt::Key_Z, Qt::ControlModifier, &first, 1, 1},
        {"Ctrl+Y redoes it", Qt::Key_Y, Qt::ControlModifier, &both, 2, 0},
        {"Ctrl+Y with nothing to redo", Qt::Key_Y, Qt::ControlModifier, &both, 2, 0},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, &first, 1, 1},
        {"Ctrl+Z undoes the first stroke too", Qt::Key_Z, Qt::ControlModifier, nullptr, 0, 2},
        {"Ctrl+Y brings back the first, not the second", Qt::Key_Y, Qt::ControlModifier, &first, 1,
            1},
    };
    // Traced: Ctrl+Z gives 1 and 1, a redo gives 2 and 0. After two undos the counts are 0 and 2,
    // and the last Ctrl+Y brings back the most recent undo, the first stroke, giving 1 and 1.
    for (const TStep &step : steps) {
        SCOPED_TRACE(step.Name);
        Key(step.Key, step.Modifiers);
        EXPECT_EQ(Form->Document().Annotations(), step.Edits ? *step.Edits : TEditorAnnotations());
        EXPECT_EQ(Form->History().UndoCount(), step.UndoCount);
        EXPECT_EQ(Form->History().RedoCount(), step.RedoCount);
    }
    // One more Ctrl+Y redoes the second stroke, so the caption part starts from both strokes.
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(Form->Document().Annotations(), both);

    // In the caption box Ctrl+Z takes back the typing, not the stroke.
    Form->SetTool(Tool_Caption);
    QLineEdit *caption = Form->findChild<QLineEdit *>(QStringLiteral("edtCaptionTop"));
    ASSERT_TRUE(caption);
    caption->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), caption);
    QTest::keyClicks(caption, QStringLiteral("abc"));
    // The caption box has the focus, so Key sends Ctrl+Z to the line edit. Its own undo changes
    // the text, while the annotations stay as both.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(caption->text(), QStringLiteral("abc"));
    EXPECT_EQ(Form->Document().Annotations(), both);
}

TEST_F(EditorKeysTest, MenuShortcutsRunTheirCommandOnce)
{
    const struct
    {
        Qt::Key Key;
        // Count points at a fixture counter, so one loop checks all three commands.
        const int *Count;
    } cases[] = {{Qt::Key_S, &Saves}, {Qt::Key_D, &QuickSaves}, {Qt::Key_C, &Copies}};
    for (const auto &c : cases) {
        const int before = *c.Count;
        Key(c.Key, Qt::ControlModifier);
        EXPECT_EQ(*c.Count, before + 1) << "Ctrl+" << char(c.Key);
    }
    // Ctrl let go a moment before the letter still counts.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
    // Pressing with Ctrl and releasing without it stands for Ctrl let go before the letter. Saves
    // must reach 2: one from the loop and one from here.
    QTest::keyPress(target, Qt::Key_S, Qt::ControlModifier);
    QTest::keyRelease(target, Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(Saves, 2);
    // Saves is put back to 1, so the selection's Ctrl+S must bring it to exactly 2.
    Saves = 1;

    // Share arrives with sharing: its item is there but cannot be used yet.
    EXPECT_FALSE(Form->PopupMenu()->Item(TEditorPopupMenu::mnuShare)->isEnabled());
    Key(Qt::Key_E, Qt::ControlModifier);

    // A selection takes Ctrl+S and Ctrl+C for itself: still once each.
    Form->SetTool(Tool_Select);
    // This drag makes an area selection, which takes Ctrl+S and Ctrl+C for itself.
    Drag({{10, 10}, {80, 60}});
    ASSERT_TRUE(Form->AreaSelection().Active());
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Saves, 2);
    EXPECT_EQ(Copies, 2);
    // Escape ends the selection first, just as in the first test it puts the tool away first.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Form->AreaSelection().Active());
    EXPECT_TRUE(Form->isVisible()) << "Escape ended the selection, not the window";
}

TEST_F(EditorKeysTest, CtrlCWithAPickedCodeSelectedCopiesOnlyThatCode)
{
    Form->SetTool(Tool_PickColor);
    Send(QEvent::MouseButtonPress, ScreenOfImage({30, 30}), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, ScreenOfImage({30, 30}), Qt::LeftButton, Qt::NoButton);
    QLineEdit *hex = Form->ToolPanel()->Tools()->ColorPicker()->HexEdit();
    hex->setFocus();
    // With the whole code selected, the line edit's own Ctrl+C copies just that text, and the
    // window's copy counter stays 0.
    hex->selectAll();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), hex->text());
    EXPECT_EQ(Copies, 0) << "not the picture";
}

TEST_F(EditorKeysTest, OpenLastRunsOnlyWhileTheSavedFileExists)
{
    int opened = 0, folders = 0;
    // Handlers stand in for the items' actions, so runs are counted and no file or folder is
    // opened.
    auto &handlers = Form->PopupMenu()->Handlers;
    handlers[TEditorPopupMenu::mnuOpenLast] = [&] { ++opened; };
    handlers[TEditorPopupMenu::mnuOpenLastDir] = [&] { ++folders; };
    Key(Qt::Key_O, Qt::ControlModifier);
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(opened, 0) << "nothing saved yet";
    EXPECT_EQ(folders, 0);

    const QString saved = SaveForReal();
    ASSERT_TRUE(QFile::exists(saved));
    Key(Qt::Key_O, Qt::ControlModifier);
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(folders, 1);

    // Once the file is deleted, only the folder item still runs: Ctrl+O stays at 1 and Ctrl+L
    // reaches 2.
    ASSERT_TRUE(QFile::remove(saved));
    Key(Qt::Key_O, Qt::ControlModifier);
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(opened, 1) << "the file is gone: its item is hidden";
    EXPECT_EQ(folders, 2) << "its folder is still there";
}

TEST_F(EditorKeysTest, MenuShowsWhatMakesSenseNow)
{
    TEditorPopupMenu *menu = Form->PopupMenu();
    // The right-click menu opens at (10, 10), and the checks below follow the document's current
    // state.
    Form->PopupMenuAction(QPoint(10, 10));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->Item(TEditorPopupMenu::mnuReset)->isVisible()) << "nothing to reset";
    EXPECT_FALSE(menu->Item(TEditorPopupMenu::mnuUndo)->isEnabled());
    EXPECT_FALSE(menu->Item(TEditorPopupMenu::mnuOpenLast)->isVisible());
    EXPECT_FALSE(menu->Item(TEditorPopupMenu::mnuOpenLastURL)->isVisible());
    EXPECT_EQ(menu->Item(TEditorPopupMenu::mnuSave)->text(), QStringLiteral("Save ..."));
    menu->hide();

    Stroke();
    Form->PopupMenuAction(QPoint(10, 10));
    EXPECT_TRUE(menu->Item(TEditorPopupMenu::mnuReset)->isVisible());
    EXPECT_TRUE(menu->Item(TEditorPopupMenu::mnuUndo)->isEnabled());
    // Reset empties the document's annotations.
    menu->Item(TEditorPopupMenu::mnuReset)->trigger();
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());
    menu->hide();

    LoadSaved();
    // LoadSaved comes first, so Exit closes the window without asking.
    menu->Item(TEditorPopupMenu::mnuExit)->trigger();
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(EditorKeysTest, EnterOrSpaceOnAnActionButtonClicksIt)
{
    // Each pass makes a new selection, because the previous pass's key ended it.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        Form->SetTool(Tool_Select);
        Drag({{10, 10}, {80, 60}});
        ASSERT_TRUE(Form->AreaSelection().Active());
        QWidget *cancel = Form->ToolPanel()->SelectionActions()->CancelButton();
        cancel->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), cancel);
        Key(key);
        EXPECT_FALSE(Form->AreaSelection().Active()) << "key " << key;
    }
}

TEST_F(EditorKeysTest, KeysWhileABlurRunsLeaveAConsistentDocument)
{
    Form->SetTool(Tool_Blur);
    Drag({{30, 20}, {70, 60}});
    // The blur works in passes on the event loop; these keys arrive in the middle of them.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Escape);
    // Any blur passes still queued are finished here. Whatever the keys did, at most one
    // annotation is left, and the undo count must match the annotations shown.
    Form->FinishPendingEdits();
    EXPECT_FALSE(Form->Document().EditInProgress());
    EXPECT_LE(Form->Document().Annotations().size(), 1);
    EXPECT_EQ(Form->History().UndoCount(), Form->Document().Annotations().size());
}

TEST(EditorPopupMenuTest, MenuTextOfAButtonThatOpensADialog)
{
    const struct
    {
        const char *Button;
        const char *Menu;
    } cases[] = {{"Save", "Save ..."}, {"&Save.. ", "Save ..."}, {"Sh&are", "Share ..."},
        {"...", " ..."}};
    for (const auto &c : cases)
        EXPECT_EQ(MenuTextWithDialog(QString::fromUtf8(c.Button)), QString::fromUtf8(c.Menu))
            << c.Button;
}

} // namespace
