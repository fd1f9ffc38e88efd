// SPDX-License-Identifier: MIT
// The editor window's side of output: how its commands reach the output part, the footer's
// buttons and the automatic steps after a new screenshot is shown.
#include "editor/EditorForm.h"

#include "editor/EditorHost.h"
#include "editor/EditorPopupMenu.h"
#include "editor/panels/ToolsPanel.h"
#include "foundation/GlyphButton.h"
#include "controls/ImageFrame.h"
#include "foundation/TickCount.h"

#include <QHBoxLayout>

void TEditorForm::ConnectOutput()
{
    CopyAction = [this] { CopyToClipboard(); };
    FOutput.DialogParent = this;
    FOutput.OutputImage = [this] { return BuildOutputImage(); };
    FOutput.WholeImage = [this] { return !FAreaSelection.Active(); };
    FOutput.MarkClean = [this] {
        ReadPictureOptions(false);
        FDocument.MarkClean(CurrentCleanState());
        FDocument.SetDocumentSaved(true);
    };
    FOutput.CleanMarkerAtStart = [this] {
        ReadPictureOptions(false);
        const TEditorCleanState state = CurrentCleanState();
        const TEditorAnnotations edits = FDocument.Annotations();
        const int revision = FDocument.DocumentRevision();
        return std::function<void()>([this, state, edits, revision] {
            // The user may have edited while the file was written: then it is not what they see.
            ReadPictureOptions(false);
            if (FDocument.DocumentRevision() != revision || !(CurrentCleanState() == state)
                || !(FDocument.Annotations() == edits))
                return;
            FDocument.MarkClean(state);
            FDocument.SetDocumentSaved(true);
        });
    };
    FOutput.ModalDialogClosed = [this] { FModalDialogClosed = TickCountMs(); };
    SaveAction = [this] { FOutput.Save(); };
    QuickSaveAction = [this] { FOutput.QuickSave(); };
}

void TEditorForm::CreatePopupMenu()
{
    FPopupMenu = new TEditorPopupMenu(this);
    auto &handlers = FPopupMenu->Handlers;
    handlers[TEditorPopupMenu::mnuSave] = [this] { RunOutput(SaveAction); };
    handlers[TEditorPopupMenu::mnuQuickSave] = [this] { RunOutput(QuickSaveAction); };
    handlers[TEditorPopupMenu::mnuShare] = [this] { RunOutput(ShareAction); };
    handlers[TEditorPopupMenu::mnuUndo] = [this] { DoUndoExecute(); };
    handlers[TEditorPopupMenu::mnuRedo] = [this] { DoRedoExecute(); };
    handlers[TEditorPopupMenu::mnuReset] = [this] { DoResetExecute(); };
    handlers[TEditorPopupMenu::mnuCopyToClip] = [this] { RunOutput(CopyAction); };
    handlers[TEditorPopupMenu::mnuOpenLast] = [this] { FOutput.OpenLastSaved(); };
    handlers[TEditorPopupMenu::mnuOpenLastDir] = [this] { FOutput.OpenLastSavedFolder(); };
    // The editor goes away so that the next capture can be taken.
    handlers[TEditorPopupMenu::mnuNewShot] = [this] { close(); };
    handlers[TEditorPopupMenu::mnuExit] = [this] { close(); };
    PopupMenuAction = [this](QPoint globalPosition) {
        RefreshPopupMenu();
        FPopupMenu->popup(globalPosition);
    };
}

void TEditorForm::RefreshPopupMenu()
{
    TEditorPopupMenu::TState state;
    state.CanShare = bool(ShareAction);
    state.CanUndo = FEditActions.CanUndo();
    state.CanRedo = FEditActions.CanRedo();
    state.ResetVisible = !FTools->Tile(TToolTile::Reset)->isHidden();
    state.LastSavedFileExists = FOutput.LastSavedFileExists();
    state.LastSavedFolderExists = FOutput.LastSavedFolderExists();
    FPopupMenu->Refresh(state);
}

void TEditorForm::CreateFooterButtons(QWidget *footer)
{
    auto *row = static_cast<QHBoxLayout *>(footer->layout());
    FCopyButton = new TGlyphButton(QString(), footer);
    FCopyButton->setObjectName(QStringLiteral("btnCopy"));
    FEditButton = new TGlyphButton(QString(), footer);
    FEditButton->setObjectName(QStringLiteral("btnEditPaint"));
    FSaveButton = new TGlyphButton(QString(), footer);
    FSaveButton->setObjectName(QStringLiteral("btnSave"));
    for (TGlyphButton *button : {FCopyButton, FEditButton, FSaveButton}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        row->addWidget(button);
    }
    connect(FCopyButton, &QAbstractButton::clicked, this, [this] { RunOutput(CopyAction); });
    connect(FEditButton, &QAbstractButton::clicked, this,
        [this] { RunOutput([this] { FOutput.EditInExternalEditor(); }); });
    connect(FSaveButton, &QAbstractButton::clicked, this, [this] { RunOutput(SaveAction); });
}

void TEditorForm::RunAutomaticActions()
{
    const TWindowsSettings &settings = FHost.WindowsSettings();
    // Both are cleared when considered, so a later show of the same picture does not redact or
    // save it again.
    if (FDocument.AutoRedactPending()) {
        FDocument.SetAutoRedactPending(false);
        FAutoRedactCompleted = false;
        if (settings.AutoRedact && FDocument.SourceBitmapSet()) {
            // The picture is shown whole while it is scanned, not fading in.
            FFadeIn.Stop();
            setWindowOpacity(1.0);
            tmrRedrawTimer(); // the rectangles are placed by the current layout
            RunOutput([this] { RedactScreenshot(true); });
        }
    }
    if (!FDocument.AutoSavePending())
        return;
    FDocument.SetAutoSavePending(false);
    // With automatic redaction on, only a redacted picture is saved by itself: nothing after a
    // redaction that failed or was cancelled.
    if (settings.AutoRedact && !FAutoRedactCompleted)
        return;
    if (settings.AutoSave && FDocument.SourceBitmapSet())
        RunOutput([this] { FOutput.AutoSave(); });
}

void TEditorForm::RunOutput(const std::function<void()> &command)
{
    // An output command's failure (a running blur, a selection outside the picture) is told,
    // never let out of the event handler.
    if (!command)
        return;
    try {
        command();
    } catch (const std::exception &error) {
        ShowError(error);
    }
}
