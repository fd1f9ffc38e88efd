// SPDX-License-Identifier: MIT
#include "MainKeyboard.h"

#include "MainTilesView.h"
#include "controls/ImageFrame.h"

#include <QWidget>

TMainKeyboard::TMainKeyboard(IMainKeyboardHost &host, TMainTilesView &tiles)
    : FHost(host)
    , FTiles(tiles)
{
}

bool TMainKeyboard::HasModifier(Qt::KeyboardModifiers modifiers)
{
    // Meta is not counted, so Meta alone gives false while Ctrl + Shift gives true.
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool TMainKeyboard::IsIdle() const
{
    // Idle means none of the three host states holds; shutdown, a running capture or a modal
    // dialog each turns the tile keys off.
    return !FHost.IsShuttingDown() && !FHost.IsPipelineRunning() && !FHost.IsModalDialogOpen();
}

bool TMainKeyboard::FocusOnTileOrNothing() const
{
    const QWidget *focused = FHost.FocusedControl();
    // No focused control counts as being on a tile; only the four tiles themselves qualify, not
    // their captions or options buttons.
    if (!focused)
        return true;
    for (int index = 0; index < 4; ++index)
        if (focused == FTiles.Tile(TMainAction(index)))
            return true;
    return false;
}

void TMainKeyboard::ForgetSpace()
{
    FMainSpacePressed = false;
    FMainSpaceOptions = false;
}

bool TMainKeyboard::FormShortCut(int key, Qt::KeyboardModifiers modifiers)
{
    if (!FHost.IsWindowActive())
        return false;
    const bool optionsVisible = FHost.IsCaptureOptionsVisible();
    // Tab only turns on keyboard navigation, and only while the tiles are shown, then lets Qt move
    // the focus.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (!optionsVisible)
            FTiles.SetKeyboardNavigation(true);
        return false; // the focus still moves
    }

    // When busy or in the options view, arrows, Enter and Space fall through to the Escape test
    // below and are passed on.
    if (IsIdle() && !optionsVisible) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (HasModifier(modifiers))
                return false;
            FTiles.SetKeyboardNavigation(true);
            FTiles.SelectMainAction(MoveMainSelection(FTiles.Selected(), key), true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            const TMainAction selected = FTiles.Selected();
            // Skipped when focus is on another control, such as an options button, so that control
            // handles the key itself.
            if (selected == maNone || !FTiles.Tile(selected)->isEnabled()
                || !FocusOnTileOrNothing())
                return false;
            FTiles.SelectMainAction(selected, true);
            if (key == Qt::Key_Space) {
                // Acting on release lets a held Space not repeat the action.
                FMainSpacePressed = true;
                // The modifiers at press are kept; FormKeyUp also adds those held at release.
                FMainSpaceOptions = HasModifier(modifiers);
                return true;
            }
            FHost.ActivateMainAction(HasModifier(modifiers));
            return true;
        }
        default:
            break;
        }
    }

    if (key != Qt::Key_Escape || modifiers != Qt::NoModifier)
        return false;
    if (optionsVisible) {
        FHost.LeaveCaptureOptions();
        return true;
    }
    // Example: an Escape 300 ms after a capture ended is swallowed, one at 1000 ms closes the
    // window; with no capture yet, the large value means it closes at once.
    if (FHost.MsSinceLastPipelineChange() <= EscapeGuardMs)
        return true; // swallowed: it ended the capture
    FHost.CloseWindow();
    return true;
}

bool TMainKeyboard::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Space && FMainSpacePressed) {
        const bool options = FMainSpaceOptions || HasModifier(modifiers);
        // Cleared before the checks, so a release that is skipped leaves no pending Space behind.
        ForgetSpace();
        const TMainAction selected = FTiles.Selected();
        // The release acts only if the selected tile itself still has the focus; the key is
        // consumed either way.
        if (selected == maNone || !FHost.IsWindowActive() || !IsIdle()
            || FHost.IsCaptureOptionsVisible() || FHost.FocusedControl() != FTiles.Tile(selected))
            return true;
        FHost.ActivateMainAction(options);
        return true;
    }
    // Ctrl + O acts on release; Shift or Alt held with it cancels it, Meta is not checked.
    if (key == Qt::Key_O && (modifiers & Qt::ControlModifier)
        && !(modifiers & (Qt::ShiftModifier | Qt::AltModifier))) {
        if (!FHost.IsWindowActive() || !IsIdle())
            return false;
        FHost.OpenImage();
        return true;
    }
    return false;
}
