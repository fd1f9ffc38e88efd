// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/SettingsRecords.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class IEditorWindow;
class IEditorWindowFactory;

// What the pipeline needs from the main window that runs it.
class ICapturePipelineHost
{
public:
    virtual ~ICapturePipelineHost() = default;
    // Shutdown has begun or the application is ending.
    virtual bool IsShuttingDown() const = 0;
    virtual bool IsHiddenStartPending() const = 0;
    // Ends the hidden suite pre-start: the program may now be seen (tray icon shown).
    virtual void EndHiddenStart() = 0;
    // Whether the local message channel exists (files are accepted only then).
    virtual bool HasMessageWindow() const = 0;
    // Leaves the capture options view and cancels a waiting trigger, without restoring.
    virtual void CloseCaptureOptions() = 0;
    virtual void SetKeyPreview(bool enabled) = 0;
    virtual void HideMainWindow() = 0;
    virtual void RestoreMainWindow() = 0;
    // Whether a window of the program is on the screen now; only then must a capture wait for
    // it to be gone before the screen is grabbed.
    virtual bool IsMainWindowOnScreen() const = 0;
};

// Produces the picture of one pipeline run: a snipper or a file loader. Returns false when the
// user cancelled or nothing could be produced.
using TCaptureStep = std::function<bool(QImage &bitmap)>;

// Turns one capture or one image file into a visit to the editor, one at a time, and keeps the
// files that arrive meanwhile in a queue that is worked off by a 100 ms timer.
class TCapturePipeline : public QObject
{
    Q_OBJECT

public:
    static constexpr int PendingImageIntervalMs = 100;
    static constexpr unsigned long HideSettleMs = 50;

    TCapturePipeline(
        ICapturePipelineHost &host, IEditorWindowFactory &editorFactory, QObject *parent = nullptr);
    ~TCapturePipeline() override;

    // Runs Step and shows its picture in the editor. Does nothing while another run is active,
    // during a hidden pre-start, during shutdown or while a modal dialog is open.
    void RunCapture(const TCaptureStep &step, bool hideFirst, bool alreadySaved,
        TCaptureShareAction shareAction);

    // Accepts a file to open later; false during shutdown, without the message channel, or for a
    // path with a line break. A file replaces the picture of an open editor, unless it came
    // AfterPrevious: one of several files opened together (the desktop's "Open With" passes
    // them all to one start), which waits for the editor of the file before it to close, so
    // that each of them is seen.
    bool QueueImageFile(const QString &path, bool afterPrevious = false);
    // The same for the files of the program's own command line, which need no channel.
    bool QueueStartFile(const QString &path, bool afterPrevious = false);
    void ProcessPendingImageFiles();
    void StopPendingImageTimer() { FPendingImageTimer.stop(); }

    // Loads a file for the editor; on failure shows the error box and returns false.
    bool LoadImageFromFile(const QString &fileName, QImage &bitmap);

    bool IsSnipStarted() const { return FSnipStarted; }
    quint64 LastSnipStart() const { return FLastSnipStart; }
    QStringList PendingImageFiles() const;
    bool IsPendingImageTimerActive() const { return FPendingImageTimer.isActive(); }
    IEditorWindow *EditorWindow() const { return FEditor.get(); }
    // Creates the editor window ahead of the first capture, so that it opens at once.
    void PrepareEditorWindow();

    // How the pipeline waits for a hidden window to leave the screen (tests record it).
    void SetSettleWait(std::function<void(unsigned long ms)> wait)
    {
        FSettleWait = std::move(wait);
    }

    // Whether any modal window is open, and whether the editor is the only one.
    static bool IsModalDialogOpen();
    bool IsEditorTheOnlyModalWindow() const;

private:
    void RunQueuedFile();
    void ReplaceEditorImageWithQueuedFile();
    void FinishRun();

    ICapturePipelineHost &FHost;
    IEditorWindowFactory &FEditorFactory;
    std::unique_ptr<IEditorWindow> FEditor;
    struct TPendingImageFile
    {
        QString Path;
        bool AfterPrevious = false;
    };

    QTimer FPendingImageTimer;
    QList<TPendingImageFile> FPendingImageFiles;
    std::function<void(unsigned long ms)> FSettleWait;
    bool FReplacingImage = false;
    bool FSnipStarted = false;
    quint64 FLastSnipStart = 0;
};
