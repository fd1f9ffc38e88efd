// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/SettingsRecords.h"

#include <QImage>

#include <memory>

class QWidget;

// "No colour given" for SetImage.
inline constexpr quint32 NoImageColor = 0xFFFFFFFF;

// The entry points through which the capture pipeline hands a picture to the editor window and
// shows it. The window is created once and reused for every capture.
class IEditorWindow
{
public:
    virtual ~IEditorWindow() = default;

    // The editor's top-level window (the same object for the window's whole life).
    virtual QWidget *Window() const = 0;

    // Forgets the previous capture, its edits and its history.
    virtual void ResetForm() = 0;
    // Takes a copy of Bitmap as the new capture. AlreadySaved: the picture came from a file and
    // needs no automatic save; ShareAction: what to do with the public link after opening.
    virtual void SetImage(
        const QImage &bitmap, quint32 color, bool alreadySaved, TCaptureShareAction shareAction)
        = 0;
    // Replaces the picture of the open editor with a copy of Bitmap (a file handed over while the
    // editor is open), after asking about unsaved changes, and runs the steps a new picture takes
    // (automatic redaction). False when the user kept the current picture (or the program is
    // ending): nothing changed then; false too when the picture could not be loaded: that was
    // told, and the editor stays open without a picture. Throws nothing.
    virtual bool ReplaceImage(const QImage &bitmap) = 0;
    // Shows the window modally and returns when it closes.
    virtual int ShowModal() = 0;
    // True while ShowModal runs and the window has not been asked to close yet.
    virtual bool IsShownModally() const = 0;
    // A file is still being written (in the background, or by a save the editor waits for); a
    // new picture waits until it is done, so that closing the old one finds it saved.
    virtual bool IsSavingInBackground() const { return false; }
    // The settings changed: the window takes the switches it follows from them.
    virtual void ApplyGeneralSettings() { }
    // The language changed.
    virtual void UI_SetStrings() { }
};

// Creates the editor window on first use.
class IEditorWindowFactory
{
public:
    virtual ~IEditorWindowFactory() = default;
    virtual std::unique_ptr<IEditorWindow> CreateEditorWindow() = 0;
};
