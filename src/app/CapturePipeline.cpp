// SPDX-License-Identifier: MIT
#include "CapturePipeline.h"

#include "editor/EditorWindow.h"
#include "foundation/CapturoError.h"
#include "foundation/MessageDialog.h"
#include "foundation/TickCount.h"
#include "foundation/Translate.h"
#include "output/ImageFiles.h"

#include <QApplication>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>

namespace {

// Counts the visible top-level widgets that are modal. IsModalDialogOpen takes either this count
// or QApplication::activeModalWidget as proof of a modal window, and IsEditorTheOnlyModalWindow
// needs the count to be exactly 1.
int VisibleModalWindowCount()
{
    int count = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isModal())
            ++count;
    return count;
}

// Exceptions must not leave a slot or timer; the pipeline's are shown like any failed command.
void ShowPipelineError(const std::exception &error)
{
    // An ECapturoError brings its own message; any other std::exception falls back to what(), read
    // in the local 8-bit encoding.
    const auto *capturoError = dynamic_cast<const ECapturoError *>(&error);
    const QString message
        = capturoError ? capturoError->Message() : QString::fromLocal8Bit(error.what());
    MessageDialog(message, mtError, ButtonBit(mbOK));
}

} // namespace

TCapturePipeline::TCapturePipeline(
    ICapturePipelineHost &host, IEditorWindowFactory &editorFactory, QObject *parent)
    : QObject(parent)
    , FHost(host)
    , FEditorFactory(editorFactory)
{
    // The timer is started whenever a file is queued and stopped when the queue is empty or while
    // a queued file is being handled.
    FPendingImageTimer.setInterval(PendingImageIntervalMs);
    connect(
        &FPendingImageTimer, &QTimer::timeout, this, &TCapturePipeline::ProcessPendingImageFiles);
}

TCapturePipeline::~TCapturePipeline() = default;

bool TCapturePipeline::IsModalDialogOpen()
{
    return QApplication::activeModalWidget() != nullptr || VisibleModalWindowCount() > 0;
}

bool TCapturePipeline::IsEditorTheOnlyModalWindow() const
{
    // Without an editor shown modally, there is no open picture for a queued file to replace.
    if (!FEditor || !FEditor->IsShownModally())
        return false;
    const QWidget *window = FEditor->Window();
    // The editor must be the active modal widget and the only visible modal window. A save dialog
    // or settings box above it makes the count 2, and the file keeps waiting.
    return window && window->isVisible() && window->isEnabled()
        && QApplication::activeModalWidget() == window && VisibleModalWindowCount() == 1;
}

bool TCapturePipeline::QueueImageFile(const QString &path, bool afterPrevious)
{
    // Files handed over by another start are accepted only while the message channel exists;
    // command-line files go straight to QueueStartFile.
    return FHost.HasMessageWindow() && QueueStartFile(path, afterPrevious);
}

bool TCapturePipeline::QueueStartFile(const QString &path, bool afterPrevious)
{
    if (FHost.IsShuttingDown())
        return false;
    if (path.contains(u'\r') || path.contains(u'\n'))
        return false;
    // Starting a running QTimer restarts its interval, so each newly queued file puts the next
    // tick another 100 ms off.
    FPendingImageTimer.start();
    FPendingImageFiles.append({path, afterPrevious});
    return true;
}

QStringList TCapturePipeline::PendingImageFiles() const
{
    QStringList paths;
    for (const TPendingImageFile &file : FPendingImageFiles)
        paths.append(file.Path);
    return paths;
}

void TCapturePipeline::ProcessPendingImageFiles()
{
    // While a picture is being replaced, every tick returns at once, and no work on the queue is
    // done until the flag is cleared. This holds even if a file queued meanwhile restarts the
    // timer.
    if (FHost.IsShuttingDown() || FReplacingImage)
        return;
    if (FPendingImageFiles.isEmpty()) {
        FPendingImageTimer.stop();
        return;
    }
    // No run is active and no modal window is open, so the first file opens an editor run of its
    // own.
    if (!FSnipStarted && !IsModalDialogOpen()) {
        RunQueuedFile();
        return;
    }
    // During a run, only a head file not marked AfterPrevious may replace the picture. An
    // AfterPrevious file at the head holds up the whole queue until the run ends.
    if (FSnipStarted && !FPendingImageFiles.first().AfterPrevious && IsEditorTheOnlyModalWindow()
        && !FEditor->IsSavingInBackground()) {
        ReplaceEditorImageWithQueuedFile();
        return;
    }
    // Another dialog is open (a save dialog over the editor, the settings), or the next file waits
    // for the editor to close: try again later.
}

void TCapturePipeline::RunQueuedFile()
{
    // The timer is stopped for the whole run and rearmed afterwards, but only if files remain.
    FPendingImageTimer.stop();
    // The file leaves the queue before it is loaded, so a file that fails to load is dropped
    // rather than retried.
    const QString fileName = FPendingImageFiles.takeFirst().Path;
    // The hidden start is ended first; otherwise RunCapture would refuse the run because
    // IsHiddenStartPending is still true.
    FHost.EndHiddenStart();
    // A file needs no hiding or settle wait, so hideFirst is false. It counts as already saved and
    // offers no share action.
    RunCapture([this, fileName](QImage &bitmap) { return LoadImageFromFile(fileName, bitmap); },
        false, true, csaNone);
    // Once shutdown has begun, the main window is not restored and the queue is not rearmed.
    if (FHost.IsShuttingDown())
        return;
    FHost.RestoreMainWindow();
    if (!FPendingImageFiles.isEmpty())
        FPendingImageTimer.start();
}

void TCapturePipeline::ReplaceEditorImageWithQueuedFile()
{
    FPendingImageTimer.stop();
    FReplacingImage = true;
    const QString fileName = FPendingImageFiles.takeFirst().Path;
    QImage bitmap;
    // The picture is replaced only if the load succeeded, shutdown has not begun meanwhile and the
    // editor still exists. A failed load has already shown its error box.
    if (LoadImageFromFile(fileName, bitmap) && !FHost.IsShuttingDown() && FEditor)
        FEditor->ReplaceImage(bitmap);
    FReplacingImage = false;
    if (!FPendingImageFiles.isEmpty() && !FHost.IsShuttingDown())
        FPendingImageTimer.start();
}

bool TCapturePipeline::LoadImageFromFile(const QString &fileName, QImage &bitmap)
{
    try {
        // Any std::exception from the loader ends in the same generic box; its own text is not
        // shown.
        bitmap = LoadImageFile(fileName);
        return true;
    } catch (const std::exception &) {
        MessageDialog(Translate(QStringLiteral("Unable to open the image. The file may be "
                                               "damaged, unsupported, or inaccessible."),
                          QStringLiteral("Capturo.open-image-failed")),
            mtError, ButtonBit(mbOK));
        return false;
    }
}

void TCapturePipeline::RunCapture(
    const TCaptureStep &step, bool hideFirst, bool alreadySaved, TCaptureShareAction shareAction)
{
    // These guards keep runs from ever nesting: a call made during a run, even from inside that
    // run, returns at once.
    if (FHost.IsShuttingDown() || FHost.IsHiddenStartPending() || FSnipStarted
        || IsModalDialogOpen())
        return;
    FHost.CloseCaptureOptions();
    FSnipStarted = true;
    FLastSnipStart = TickCountMs();
    FHost.SetKeyPreview(false);
    // However the run ends, returned, thrown or thrown from something that is no std::exception,
    // the pipeline is free again afterwards.
    auto cleanUp = qScopeGuard([this] { FinishRun(); });

    try {
        bool proceed = true;
        if (hideFirst) {
            const bool windowOnScreen = FHost.IsMainWindowOnScreen();
            FHost.HideMainWindow();
            // Lets the hide take effect before the grab. Shutdown can begin during these events,
            // which is why it is checked right after.
            QCoreApplication::processEvents();
            proceed = !FHost.IsShuttingDown();
            // A window that was on the screen must be gone from it before it is grabbed.
            if (proceed && windowOnScreen) {
                // Tests put in their own wait; otherwise the GUI thread sleeps HideSettleMs (50
                // ms).
                if (FSettleWait)
                    FSettleWait(HideSettleMs);
                else
                    QThread::msleep(HideSettleMs);
            }
        }
        QImage bitmap;
        // The step must succeed and give a picture of at least 1 × 1; a null QImage has width 0
        // and is rejected like a cancel.
        if (proceed && step(bitmap) && bitmap.width() >= 1 && bitmap.height() >= 1
            && !FHost.IsShuttingDown()) {
            // The editor is created on the first use and kept for later runs.
            PrepareEditorWindow();
            // Hidden again here because hideFirst may have been false, as it is for files.
            FHost.HideMainWindow();
            FEditor->ResetForm();
            FEditor->SetImage(bitmap, NoImageColor, alreadySaved, shareAction);
            bitmap = QImage(); // the editor keeps copies of its own
            FEditor->ShowModal();
        }
    } catch (const std::exception &error) {
        // Shown after the clean-up, so that the window is back behind the box.
        cleanUp.dismiss();
        FinishRun();
        ShowPipelineError(error);
    }
}

void TCapturePipeline::PrepareEditorWindow()
{
    if (!FEditor)
        FEditor = FEditorFactory.CreateEditorWindow();
}

void TCapturePipeline::FinishRun()
{
    // FLastSnipStart is stamped both when a run starts and when it finishes.
    FLastSnipStart = TickCountMs();
    FSnipStarted = false;
    FHost.SetKeyPreview(true);
    if (!FHost.IsShuttingDown())
        FHost.RestoreMainWindow();
}
