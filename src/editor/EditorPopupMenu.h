// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>

#include <array>
#include <functional>

// The editor's right-click menu. Which items show depends on the moment (is there anything to
// reset, does the last saved file still exist), so the window refreshes them before the menu
// opens and before a key runs one of them; a key runs an item only while it is visible.
class TEditorPopupMenu : public QMenu
{
    Q_OBJECT

public:
    enum TItem
    {
        mnuSave,
        mnuQuickSave,
        mnuShare,
        mnuUndo,
        mnuRedo,
        mnuReset,
        mnuCopyToClip,
        mnuOpenLast,
        mnuOpenLastDir,
        mnuNewShot,
        mnuOpenLastURL,
        mnuOpenLastAdmin,
        mnuExit,
        ItemCount
    };

    // What decides which items show and which can be used.
    struct TState
    {
        bool CanShare = false;
        bool CanUndo = false;
        bool CanRedo = false;
        bool ResetVisible = false;
        bool LastSavedFileExists = false;
        bool LastSavedFolderExists = false;
        // Both the last share's id and its admin code are known.
        bool LastShareKnown = false;
    };

    explicit TEditorPopupMenu(QWidget *parent = nullptr);

    void UI_SetStrings();
    void Refresh(const TState &state);
    QAction *Item(TItem item) const { return FItems[item]; }
    // The item a Ctrl+letter key stands for: S, D, E, N, O, L and C; null for other keys.
    QAction *ItemOfKey(int key) const;
    // Runs the item when it is visible and enabled; true when it ran.
    bool RunIfAvailable(QAction *item);

    // What each item does; set by the window.
    std::array<std::function<void()>, ItemCount> Handlers;

private:
    std::array<QAction *, ItemCount> FItems {};
};

// "&Save.. " read as a menu text: without the accelerator marks and the trailing spaces and dots,
// then " ..." to say that a dialog follows.
QString MenuTextWithDialog(const QString &buttonText);
