// SPDX-License-Identifier: MIT
#include "app/MainKeyboard.h"
#include "app/MainTilesView.h"
#include "controls/ImageFrame.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Answers each query from a public field the test sets. It records each action: a count per
// action, and in Activations the options flag of each call, in order.
class TFakeKeyboardHost : public IMainKeyboardHost
{
public:
    bool IsShuttingDown() const override { return false; }
    bool IsPipelineRunning() const override { return PipelineRunning; }
    bool IsModalDialogOpen() const override { return false; }
    bool IsCaptureOptionsVisible() const override { return OptionsVisible; }
    bool IsWindowActive() const override { return true; }
    QWidget *FocusedControl() const override { return Focused; }
    quint64 MsSinceLastPipelineChange() const override { return SinceCapture; }
    void ActivateMainAction(bool options) override { Activations.push_back(options); }
    void LeaveCaptureOptions() override { ++Left; }
    void CloseWindow() override { ++Closed; }
    void OpenImage() override { ++Opened; }

    bool PipelineRunning = false;
    bool OptionsVisible = false;
    QWidget *Focused = nullptr;
    // The large default puts every Escape far past the guard time, so tests not about the guard
    // see Escape close the window.
    quint64 SinceCapture = 100000;
    std::vector<bool> Activations;
    int Left = 0;
    int Closed = 0;
    int Opened = 0;
};

class MainKeyboardTest : public ::testing::Test
{
protected:
    // The result tells whether the keyboard took the key. False leaves the key to Qt's normal
    // handling.
    bool Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return Keyboard.FormShortCut(key, modifiers);
    }

    QWidget Panel;
    TMainTilesView Tiles {&Panel};
    TFakeKeyboardHost Host;
    // Declared after Host and Tiles because members are built in declaration order, and the
    // keyboard takes both of them by reference.
    TMainKeyboard Keyboard {Host, Tiles};
};

TEST_F(MainKeyboardTest, ArrowsWalkTheGridAndTurnKeyboardNavigationOn)
{
    // With nothing selected, Right lands on maWindow. Down then gives maSettings, and Up, Left and
    // Down end on maOpenImage.
    EXPECT_TRUE(Press(Qt::Key_Right));
    EXPECT_EQ(Tiles.Selected(), maWindow);
    EXPECT_TRUE(Tiles.KeyboardNavigation());
    EXPECT_TRUE(Tiles.Tile(maWindow)->Active());
    EXPECT_TRUE(Press(Qt::Key_Down));
    EXPECT_EQ(Tiles.Selected(), maSettings);
    EXPECT_FALSE(Tiles.Tile(maWindow)->Active()) << "one tile is marked at a time";
    Press(Qt::Key_Up);
    Press(Qt::Key_Left);
    Press(Qt::Key_Down);
    EXPECT_EQ(Tiles.Selected(), maOpenImage);
    EXPECT_FALSE(Press(Qt::Key_Right, Qt::ShiftModifier)) << "modified arrows are left alone";
    EXPECT_EQ(Tiles.Selected(), maOpenImage);
}

TEST_F(MainKeyboardTest, EnterRunsTheSelectedTileAndModifiersAskForItsOptions)
{
    EXPECT_FALSE(Press(Qt::Key_Return)) << "nothing selected";
    Press(Qt::Key_Right);
    EXPECT_TRUE(Press(Qt::Key_Return));
    // Keypad Enter with Control counts as Enter and asks for options. That makes the recorded
    // flags false, then true.
    EXPECT_TRUE(Press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_EQ(Host.Activations, (std::vector<bool> {false, true}));
}

TEST_F(MainKeyboardTest, SpaceActsOnReleaseOnlyWhileTheTileKeepsTheFocus)
{
    Press(Qt::Key_Down);
    Host.Focused = Tiles.Tile(maOpenImage);
    // The press is taken but activates nothing. The Shift held at the press, not the plain
    // release, makes the later activation ask for options.
    EXPECT_TRUE(Press(Qt::Key_Space, Qt::ShiftModifier));
    EXPECT_TRUE(Keyboard.IsSpacePressed());
    EXPECT_TRUE(Host.Activations.empty());
    EXPECT_TRUE(Keyboard.FormKeyUp(Qt::Key_Space, Qt::NoModifier));
    EXPECT_EQ(Host.Activations, (std::vector<bool> {true})) << "the modifier at press counts";

    Press(Qt::Key_Space);
    // Because the focus left the selected tile before the release, the release activates nothing,
    // and the count stays at 1.
    Host.Focused = Tiles.Tile(maFree); // the focus moved away meanwhile
    Keyboard.FormKeyUp(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(Host.Activations.size(), 1u);
}

TEST_F(MainKeyboardTest, EnterOnAnotherControlIsLeftToIt)
{
    QLineEdit edit(&Panel);
    Press(Qt::Key_Right);
    Host.Focused = &edit;
    // With a line edit focused, Return is not taken, so the edit gets it.
    EXPECT_FALSE(Press(Qt::Key_Return));
    EXPECT_TRUE(Host.Activations.empty());
}

TEST_F(MainKeyboardTest, MovingToAnotherTileForgetsAPressedSpace)
{
    // The test itself wires selection changes to ForgetSpace. Left therefore drops the Space
    // pressed on the old tile.
    QObject::connect(&Tiles, &TMainTilesView::SelectionChanged, [this] { Keyboard.ForgetSpace(); });
    Press(Qt::Key_Right);
    Press(Qt::Key_Space);
    Press(Qt::Key_Left);
    EXPECT_FALSE(Keyboard.IsSpacePressed());
    Keyboard.FormKeyUp(Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(Host.Activations.empty());
}

TEST_F(MainKeyboardTest, NothingMovesWhileACaptureRuns)
{
    Host.PipelineRunning = true;
    // While a capture runs, arrows are not taken and the selection stays maNone.
    EXPECT_FALSE(Press(Qt::Key_Right));
    EXPECT_EQ(Tiles.Selected(), maNone);
}

TEST_F(MainKeyboardTest, EscapeLeavesTheOptionsViewOrClosesTheWindow)
{
    Host.OptionsVisible = true;
    EXPECT_TRUE(Press(Qt::Key_Escape));
    EXPECT_EQ(Host.Left, 1);
    EXPECT_EQ(Host.Closed, 0);
    // In the options view, an arrow is not taken even though the window would otherwise move the
    // selection.
    EXPECT_FALSE(Press(Qt::Key_Right)) << "arrows belong to the cards in the options view";

    Host.OptionsVisible = false;
    EXPECT_FALSE(Press(Qt::Key_Escape, Qt::ShiftModifier));
    EXPECT_TRUE(Press(Qt::Key_Escape));
    EXPECT_EQ(Host.Closed, 1);
}

TEST_F(MainKeyboardTest, EscapeThatEndedACaptureDoesNotCloseTheWindow)
{
    // Escape is still taken but closes nothing at 300 ms and at exactly EscapeGuardMs. Only
    // EscapeGuardMs + 1 closes the window, so the limit itself counts as inside the guard.
    Host.SinceCapture = 300;
    EXPECT_TRUE(Press(Qt::Key_Escape));
    Host.SinceCapture = TMainKeyboard::EscapeGuardMs;
    Press(Qt::Key_Escape);
    EXPECT_EQ(Host.Closed, 0);
    Host.SinceCapture = TMainKeyboard::EscapeGuardMs + 1;
    Press(Qt::Key_Escape);
    EXPECT_EQ(Host.Closed, 1);
}

TEST_F(MainKeyboardTest, TabTurnsKeyboardNavigationOnAndCtrlOOpensAnImage)
{
    // Tab is not taken, so focus still moves, yet it turns keyboard navigation on.
    EXPECT_FALSE(Press(Qt::Key_Tab)) << "the focus still moves";
    EXPECT_TRUE(Tiles.KeyboardNavigation());
    // Ctrl+O acts on key up. Adding Shift makes it no match, so only one image open is recorded.
    EXPECT_TRUE(Keyboard.FormKeyUp(Qt::Key_O, Qt::ControlModifier));
    EXPECT_FALSE(Keyboard.FormKeyUp(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(Host.Opened, 1);
}

} // namespace
