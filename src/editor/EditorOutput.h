// SPDX-License-Identifier: MIT
#pragma once

#include "output/ResultFileSave.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class IEditorHost;
class QWidget;

// The file the user chose in the save dialog and the format of the filter they ended on (1 PNG,
// 2 JPEG, 3 BMP, 4 TIFF, 5 WebP).
struct TSaveDialogChoice
{
    QString FileName;
    int FilterIndex = 1;
};

// The editor's output to files and other programs: Save with its dialog, Quick Save, the
// automatic save after a capture, Edit in the external editor, and the last saved file and its
// folder. Every command writes the picture the window hands over; a failure is told to the user
// and leaves existing files untouched. The encoding always runs on a worker thread: the
// automatic save goes on by itself, the others wait for it with the window still painting, so
// they report a file as saved only once it is.
class TEditorOutput
{
public:
    // The dialog: the initial folder, the proposed name, the filters and the filter index to
    // start with. Nothing when the user cancelled. Replaceable, so tests answer for the user.
    using TSaveDialogFunc = std::function<std::optional<TSaveDialogChoice>(
        QWidget *parent, const QString &folder, const QString &proposedName,
        const QStringList &filters, int filterIndex)>;

    explicit TEditorOutput(IEditorHost &host);

    // The picture to write and whether it is the whole result (not a selection of it).
    std::function<QImage()> OutputImage;
    std::function<bool()> WholeImage;
    // A save of the whole picture: the document now counts as saved.
    std::function<void()> MarkClean;
    // For a save that ends later: taken when it starts, called when it succeeded; it counts the
    // document as saved only when nothing changed meanwhile.
    std::function<std::function<void()>()> CleanMarkerAtStart;
    // A dialog or a note closed: Escape is ignored for a moment.
    std::function<void()> ModalDialogClosed;
    QWidget *DialogParent = nullptr;
    TSaveDialogFunc SaveDialog;

    // Save with the dialog. Returns whether a file was written.
    bool Save();
    // Saves under a new name in the save folder without asking; the first time in a run says
    // where.
    bool QuickSave();
    // The automatic save right after a capture: the next free name in the save folder, encoded
    // on a thread of its own so the user never waits for it. A failure is told when it happens.
    void AutoSave();
    // Saves a PNG in the save folder and opens it in the configured image editor.
    void EditInExternalEditor();
    // Puts Image on the clipboard. Throws ECapturoError when there was no memory to prepare it.
    // False while another command is writing.
    bool CopyToClipboard(const QImage &image);
    void OpenLastSaved() const;
    void OpenLastSavedFolder() const;
    bool LastSavedFileExists() const;
    bool LastSavedFolderExists() const;
    const TLastSavedFile &LastSaved() const { return FLastSaved; }
    bool ButtonLock() const { return FButtonLock; }
    bool AutoSaveRunning() const { return FAutoSavesRunning > 0; }
    // A save or copy the user asked for is being encoded on the worker; the window waits for it
    // without freezing, and every output command does nothing meanwhile.
    bool Writing() const { return FWriting; }

private:
    bool Write(const QImage &image, const QString &fileName);
    QString SaveFolder() const;

    IEditorHost &FHost;
    TLastSavedFile FLastSaved;
    int FFilterIndex = 1;
    bool FButtonLock = false;
    int FAutoSavesRunning = 0;
    bool FWriting = false;
    bool FFeatureUsed_QuickSave = false;
};
