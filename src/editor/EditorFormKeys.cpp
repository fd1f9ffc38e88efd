// SPDX-License-Identifier: MIT
// The editor window's keys: those it takes before its controls see them.
#include "editor/EditorForm.h"

#include "editor/tools/BlurTool.h"
#include "foundation/TickCount.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Escape that closed a dialog must not also close what lies beneath it.
constexpr quint64 EscapeAfterDialogMs = 800;

} // namespace

void TEditorForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (FAreaSelection.Active() || FAreaSelection.Dragging() || FTool == Tool_Select) {
            CancelAreaSelectionClick();
            return;
        }
        if (ModalDialogClosedRecently())
            return;
        if (FTool != Tool_None) {
            FDocument.CancelEdit();
            SetTool(Tool_None);
        } else {
            close();
        }
        return;
    }
    if (event->modifiers() == Qt::ControlModifier
        && (event->key() == Qt::Key_S || event->key() == Qt::Key_D)) {
        event->accept();
        RunOutput(event->key() == Qt::Key_S ? SaveAction : QuickSaveAction);
        return;
    }
    // The last saved file and its folder, while they still exist.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_O) {
        event->accept();
        FOutput.OpenLastSaved();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_L) {
        event->accept();
        FOutput.OpenLastSavedFolder();
        return;
    }
    // Ctrl+C copies the picture unless an edit box has the keyboard (it copies its own text).
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier
        && !qobject_cast<QLineEdit *>(focusWidget())) {
        event->accept();
        RunOutput(CopyAction);
        return;
    }
    // An edit box keeps these for its own text; they reach the window only from elsewhere.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))
        && (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y)) {
        event->accept();
        if (event->key() == Qt::Key_Y || modifiers & Qt::ShiftModifier)
            DoRedoExecute();
        else
            DoUndoExecute();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TEditorForm::ModalDialogClosedRecently() const
{
    return FModalDialogClosed != 0 && TickCountMs() - FModalDialogClosed <= EscapeAfterDialogMs;
}
