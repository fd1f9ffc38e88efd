// SPDX-License-Identifier: MIT
#include "editor/EditorOutput.h"

#include "editor/EditorHost.h"
#include "editor/EditorView.h"
#include "foundation/CapturoError.h"
#include "foundation/MessageDialog.h"
#include "foundation/Translate.h"
#include "foundation/WaitPainting.h"
#include "output/ClipboardImage.h"
#include "output/ImageEditorCommand.h"
#include "output/ImageEditorPreferences.h"
#include "output/ImageFiles.h"
#include "output/SaveDialogRules.h"
#include "output/SaveLocations.h"
#include "output/ShellOpen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QScopeGuard>

namespace {

// Returns the chosen file and the 1-based index of the filter the user ended on, or nothing when
// the dialog was cancelled or chose no file.
std::optional<TSaveDialogChoice> AskForFile(QWidget *parent, const QString &folder,
    const QString &proposedName, const QStringList &filters, int filterIndex)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is the program's own, so it can be switched off in the settings.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(folder);
    dialog.setNameFilters(filters);
    // filterIndex is 1-based, so it is shifted down by one. QStringList::value gives an empty
    // string for an index outside the list, so a bad index selects no filter and does not fail.
    dialog.selectNameFilter(filters.value(filterIndex - 1));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The filter goes back 1-based: picking the second filter gives 2. A filter not found in the
    // list (indexOf gives -1) comes back as 0.
    return TSaveDialogChoice {
        dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

} // namespace

// SaveDialog starts out as the real file dialog and can be replaced after construction.
TEditorOutput::TEditorOutput(IEditorHost &host)
    : SaveDialog(AskForFile)
    , FHost(host)
{
}

QString TEditorOutput::SaveFolder() const
{
    return ScreenshotSaveFolder(FHost.WindowsSettings().ScreenshotSaveDirectory);
}

bool TEditorOutput::Write(const QImage &image, const QString &fileName)
{
    // Without a WholeImage callback, the picture counts as the whole result.
    const bool whole = !WholeImage || WholeImage();
    // Taken before the wait: the file shows the picture as it is now, and only that counts as
    // saved.
    const std::function<void()> markClean = CleanMarkerAtStart ? CleanMarkerAtStart() : MarkClean;
    FWriting = true;
    // The guard clears FWriting if WaitPainting throws. The explicit reset below lowers the flag
    // before any error message is shown.
    const auto writingEnds = qScopeGuard([this] { FWriting = false; });
    const TSaveResult result = WaitPainting(SaveResultToFileInBackground(image, fileName, whole));
    FWriting = false;
    if (!result.Saved) {
        // One message for every failure, whatever the encoder or the disk said.
        MessageDialog(Translate(QStringLiteral("Failed to save the screenshot. Ensure the "
                                               "directory exists and the filename is valid."),
                          QStringLiteral("Capturo.failed-to-save")),
            mtError, ButtonBit(mbOK));
        return false;
    }
    // FLastSaved changes only on success, so after a failure Open Last Saved still points at the
    // previous file.
    FLastSaved = result.SavedAs;
    // Whether the document counts as saved comes from the result. The marker called is the one
    // chosen before the wait.
    if (result.MarkClean && markClean)
        markClean();
    return true;
}

bool TEditorOutput::CopyToClipboard(const QImage &image)
{
    // Unlike Write, this method checks FWriting itself, so a copy asked for during a running save
    // or copy is refused.
    if (FWriting)
        return false;
    FWriting = true;
    const auto writingEnds = qScopeGuard([this] { FWriting = false; });
    const TClipboardImage prepared = WaitPainting(PrepareClipboardImageInBackground(image));
    FWriting = false;
    // A null prepared image is raised as an out-of-memory error, and nothing is put on the
    // clipboard.
    if (prepared.Image.isNull())
        throw OutOfMemoryError();
    CopyImageToClipboard(prepared);
    return true;
}

bool TEditorOutput::Save()
{
    // FButtonLock keeps a second Save or Edit from starting while this one's dialogs run their own
    // event loops.
    if (FButtonLock || FWriting || !OutputImage)
        return false;
    FButtonLock = true;
    // The guard runs on every return once the lock is taken, including a cancel or a refused
    // overwrite. So the lock is always released and ModalDialogClosed is always called.
    const auto unlock = qScopeGuard([this] {
        FButtonLock = false;
        if (ModalDialogClosed)
            ModalDialogClosed();
    });
    // Built before the dialog: a running blur or a selection outside the picture is told first.
    const QImage image = OutputImage();
    // WebP support is probed on each Save. SaveDialogFilterIndex keeps the remembered index valid
    // for the filters actually offered.
    const bool webP = ProbeWebPCodecs().CanEncode;
    const QStringList filters = SaveDialogFilters(webP);
    FFilterIndex = SaveDialogFilterIndex(FFilterIndex, webP);
    // The proposed name gets the extension of the remembered filter.
    const QString proposed = ApplySaveFormatExtension(DefaultScreenshotFileName(), FFilterIndex);
    const std::optional<TSaveDialogChoice> choice
        = SaveDialog(DialogParent, SaveFolder(), proposed, filters, FFilterIndex);
    if (!choice || choice->FileName.isEmpty())
        return false;
    // The filter the user ended on is remembered for the next Save, and its extension is applied
    // to the name they typed.
    FFilterIndex = SaveDialogFilterIndex(choice->FilterIndex, webP);
    const QString fileName = ApplySaveFormatExtension(choice->FileName, FFilterIndex);
    // An existing file needs confirmation unless NoConfirmations is set. No is the default button,
    // and any answer but Yes cancels.
    if (QFileInfo::exists(fileName) && !FHost.WindowsSettings().NoConfirmations) {
        const QString text = Translate(
            QStringLiteral("File {1} already exists. Are you sure you want to replace it?"),
            QStringLiteral("Capturo.overwrite-confirm"), {QFileInfo(fileName).fileName()});
        if (MessageDialog(text, mtConfirmation, ButtonBit(mbYes) | ButtonBit(mbNo), 0, mbNo)
            != mrYes)
            return false;
    }
    return Write(image, fileName);
}

bool TEditorOutput::QuickSave()
{
    // Quick Save takes no lock of its own, but one file at a time is written.
    if (FWriting || !OutputImage)
        return false;
    const QString fileName = SaveFolder() + DefaultScreenshotFileName();
    if (!Write(OutputImage(), fileName))
        return false;
    // The flag belongs to this object, so the tip appears on the first successful Quick Save of
    // each TEditorOutput. ModalDialogClosed is called only when the tip was shown.
    if (!FFeatureUsed_QuickSave) {
        FFeatureUsed_QuickSave = true;
        MessageDialog(Translate(QStringLiteral("Tip: The screenshot has been saved to:<br><br>{1}"
                                               "<br><br>(This message will not be shown again.)"),
                          QStringLiteral("Capturo.quick-saved-tip"), {fileName}),
            mtInformation, ButtonBit(mbOK));
        if (ModalDialogClosed)
            ModalDialogClosed();
    }
    return true;
}

void TEditorOutput::AutoSave()
{
    if (!OutputImage)
        return;
    const QString fileName = UniqueScreenshotPath(SaveFolder() + DefaultScreenshotFileName());
    const bool whole = !WholeImage || WholeImage();
    // Both are decided now, before the background work starts, so a later change to the document
    // cannot mark this save as clean.
    std::function<void()> markClean = CleanMarkerAtStart ? CleanMarkerAtStart() : MarkClean;
    // The watcher belongs to the window: if the window goes first, the answer finds nobody and is
    // dropped, while the file is still written to the end.
    auto *watcher = new QFutureWatcher<TSaveResult>(DialogParent);
    // This is a counter, not a flag, because automatic saves can overlap; AutoSaveRunning stays
    // true until the last one answers. FWriting is not set, so other commands are not blocked.
    ++FAutoSavesRunning;
    // markClean is captured by value, so the marker taken when this save started is the one
    // called.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, watcher, markClean] {
        watcher->deleteLater();
        --FAutoSavesRunning;
        const TSaveResult result = watcher->result();
        if (!result.Saved) {
            // The message comes from the result itself, unlike Write's single fixed message.
            MessageDialog(result.FailureMessage, mtError, ButtonBit(mbOK));
            return;
        }
        FLastSaved = result.SavedAs;
        if (result.MarkClean && markClean)
            markClean();
    });
    watcher->setFuture(SaveResultToFileInBackground(OutputImage(), fileName, whole));
}

void TEditorOutput::EditInExternalEditor()
{
    if (FButtonLock || FWriting || !OutputImage)
        return;
    FButtonLock = true;
    const auto unlock = qScopeGuard([this] {
        FButtonLock = false;
        if (ModalDialogClosed)
            ModalDialogClosed();
    });
    QString name = DefaultScreenshotFileName();
    // The extension becomes .png: "Shot.jpg" gives "Shot.png". Without a dot, lastIndexOf gives -1
    // and left(-1) keeps the whole name, so "Shot" gives "Shot.png".
    name = name.left(name.lastIndexOf(u'.')) + QStringLiteral(".png");
    const QString fileName
        = UniqueScreenshotPath(QFileInfo(SaveFolder() + name).absoluteFilePath());
    if (!Write(OutputImage(), fileName))
        return;
    // A failure to launch the editor is reported, and the file written above stays on disk.
    try {
        StartImageEditor(GetImageEditorPreferences(FHost.WindowsSettings()).CommandLine, fileName);
    } catch (const ECapturoError &error) {
        MessageDialog(error.Message(), mtError, ButtonBit(mbOK));
    }
}

bool TEditorOutput::LastSavedFileExists() const
{
    // The empty name is checked first, and the path must still exist as a file, not a folder.
    return !FLastSaved.SaveLastFilename.isEmpty() && QFileInfo(FLastSaved.SaveLastFilename).isFile();
}

bool TEditorOutput::LastSavedFolderExists() const
{
    return !FLastSaved.SaveLastDir.isEmpty() && QFileInfo(FLastSaved.SaveLastDir).isDir();
}

void TEditorOutput::OpenLastSaved() const
{
    if (LastSavedFileExists())
        ShellOpen(FLastSaved.SaveLastFilename);
}

void TEditorOutput::OpenLastSavedFolder() const
{
    if (LastSavedFolderExists())
        ShellOpen(FLastSaved.SaveLastDir);
}
