// SPDX-License-Identifier: MIT
#pragma once

#include "MainWindowLayout.h"

#include <QtGlobal>

class QWidget;
class TMainTilesView;

// What the keyboard model asks of the main window and what it makes it do.
class IMainKeyboardHost
{
public:
    virtual ~IMainKeyboardHost() = default;
    virtual bool IsShuttingDown() const = 0;
    virtual bool IsPipelineRunning() const = 0;
    virtual bool IsModalDialogOpen() const = 0;
    virtual bool IsCaptureOptionsVisible() const = 0;
    // The window is shown, active and not minimised.
    virtual bool IsWindowActive() const = 0;
    // The control that has the keyboard focus in the window, or null.
    virtual QWidget *FocusedControl() const = 0;
    // Milliseconds since the last capture or file visit started or ended; a large value when
    // none ran yet.
    virtual quint64 MsSinceLastPipelineChange() const = 0;
    // Runs the selected tile, or opens its options view when Options is set.
    virtual void ActivateMainAction(bool options) = 0;
    virtual void LeaveCaptureOptions() = 0;
    virtual void CloseWindow() = 0;
    virtual void OpenImage() = 0;
};

// The main window's keyboard: arrow keys move through the 2 x 2 grid of tiles, Enter runs the
// selected tile at once, Space runs it on release, Escape leaves the options view or closes the
// window, Ctrl + O opens an image. It sees the keys before the focused control does.
class TMainKeyboard
{
public:
    // An Escape this soon after a capture ended is the one that ended it, not a wish to close.
    static constexpr quint64 EscapeGuardMs = 800;

    TMainKeyboard(IMainKeyboardHost &host, TMainTilesView &tiles);

    // A key went down; true when it was used (the focused control must not see it).
    bool FormShortCut(int key, Qt::KeyboardModifiers modifiers);
    // A key went up; true when it was used.
    bool FormKeyUp(int key, Qt::KeyboardModifiers modifiers);

    bool IsSpacePressed() const { return FMainSpacePressed; }
    // The window was hidden or the selection moved to another tile.
    void ForgetSpace();

private:
    bool IsIdle() const;
    bool FocusOnTileOrNothing() const;
    static bool HasModifier(Qt::KeyboardModifiers modifiers);

    IMainKeyboardHost &FHost;
    TMainTilesView &FTiles;
    bool FMainSpacePressed = false;
    bool FMainSpaceOptions = false;
};
