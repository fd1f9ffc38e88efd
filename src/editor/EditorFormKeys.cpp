// SPDX-License-Identifier: MIT
// The editor window's keys. The window sees every key before its controls do: a key press it
// takes (IsShortCut) never reaches the control with the focus, and what the menu's shortcuts,
// Escape and the action buttons do happens when the key is released.
#include "editor/EditorForm.h"

#include "editor/EditorPopupMenu.h"
#include "editor/EditorTitlePanel.h"
#include "editor/EditorToolPanel.h"
#include "editor/SelectionActionPanel.h"
#include "editor/TextAnnotationEditor.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/ToolsPanel.h"
#include "foundation/TickCount.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Escape that closed a dialog must not also close what lies beneath it.
constexpr quint64 EscapeAfterDialogMs = 800;

bool IsEditBox(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

Qt::KeyboardModifiers ModifiersOf(const QKeyEvent &key)
{
    // The keypad is not a modifier a user holds.
    return key.modifiers() & ~Qt::KeypadModifier;
}

bool Plain(Qt::KeyboardModifiers modifiers)
{
    return modifiers == Qt::NoModifier;
}

bool CtrlOnly(Qt::KeyboardModifiers modifiers)
{
    return modifiers == Qt::ControlModifier;
}

bool Plain(const QKeyEvent &key)
{
    return Plain(ModifiersOf(key));
}

bool CtrlOnly(const QKeyEvent &key)
{
    return CtrlOnly(ModifiersOf(key));
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool TEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    // A key travels from the focused control up through its parents; only its first stop counts,
    // and only in this window (its menu and dialogs are windows of their own). Without a focused
    // control the active window itself gets the key.
    QWidget *focus = QApplication::focusWidget();
    const QObject *firstStop = focus ? static_cast<QObject *>(focus)
                                     : (isActiveWindow() ? this : nullptr);
    if (watched != firstStop || (focus && focus->window() != this))
        return QDialog::eventFilter(watched, event);
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (type == QEvent::KeyPress) {
        // A key acts with the modifiers held when it went down: Ctrl is often let go a moment
        // before the letter.
        if (!key.isAutoRepeat())
            FKeyDownModifiers[key.key()] = ModifiersOf(key);
        return IsShortCut(key);
    }
    if (key.isAutoRepeat())
        return false;
    // A release whose press went elsewhere (a dialog's Escape, a menu's key, the wait for a scan,
    // which takes the keys) belongs to that press and does nothing here.
    const auto down = FKeyDownModifiers.find(key.key());
    if (down == FKeyDownModifiers.end())
        return false;
    const Qt::KeyboardModifiers modifiers = down->second;
    FKeyDownModifiers.erase(down);
    // A release that did something goes no further: the focus may have moved meanwhile, and the
    // key's next stop would take it for a fresh one.
    return KeyReleased(key.key(), modifiers);
}

bool TEditorForm::SelectionKeysActive() const
{
    return FAreaSelection.Active() || FAreaSelection.Dragging() || FTool == Tool_Select;
}

bool TEditorForm::EditBoxHasFocus() const
{
    return IsEditBox(QApplication::focusWidget());
}

QAbstractButton *TEditorForm::FocusedActionButton() const
{
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (!button)
        return nullptr;
    const QWidget *actions = FToolPanel->SelectionActions();
    return actions->isAncestorOf(button) || FTitlePanel->isAncestorOf(button) ? button : nullptr;
}

bool TEditorForm::IsShortCut(const QKeyEvent &key)
{
    const int k = key.key();
    const bool editFocus = EditBoxHasFocus();
    if (CtrlOnly(key) && (k == Qt::Key_C || k == Qt::Key_S) && FAreaSelection.Active()
        && !(k == Qt::Key_C && editFocus))
        return true;
    if (Plain(key) && (IsEnter(k) || k == Qt::Key_Space) && FocusedActionButton())
        return true;
    if (Plain(key) && k == Qt::Key_Escape && SelectionKeysActive())
        return true;
    if (TextEditing()) {
        if (CtrlOnly(key) && IsEnter(k)) {
            FinishText();
            return true;
        }
        if (Plain(key) && k == Qt::Key_Escape)
            return true;
    }
    const Qt::KeyboardModifiers modifiers = ModifiersOf(key);
    if ((k == Qt::Key_Z || k == Qt::Key_Y) && (modifiers & Qt::ControlModifier)
        && !(modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        // An edit box undoes its own typing.
        if (editFocus)
            return false;
        if (k == Qt::Key_Y || (modifiers & Qt::ShiftModifier))
            DoRedoExecute();
        else
            DoUndoExecute();
        return true;
    }
    // Escape acts when released; its press must not reach the dialog, which would close at once.
    if (Plain(key) && k == Qt::Key_Escape)
        return true;
    // So do the menu's shortcuts, but Ctrl+C stays with an edit box to copy its own text.
    if (CtrlOnly(key) && FPopupMenu->ItemOfKey(k))
        return !(k == Qt::Key_C && editFocus);
    return false;
}

bool TEditorForm::KeyReleased(int k, Qt::KeyboardModifiers modifiers)
{
    if (Plain(modifiers) && (IsEnter(k) || k == Qt::Key_Space)) {
        if (QAbstractButton *button = FocusedActionButton(); button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    if (Plain(modifiers) && k == Qt::Key_Escape && SelectionKeysActive()) {
        CancelAreaSelectionClick();
        return true;
    }
    if (CtrlOnly(modifiers) && FAreaSelection.Active() && !FOutput.ButtonLock()
        && (k == Qt::Key_S || (k == Qt::Key_C && !EditBoxHasFocus()))) {
        RunOutput(k == Qt::Key_S ? SaveAction : CopyAction);
        return true;
    }
    if (TextEditing()) {
        // The Escape that ends a text ends nothing else.
        if (Plain(modifiers) && k == Qt::Key_Escape) {
            if (!ModalDialogClosedRecently())
                TextCancel();
            return true;
        }
        if (TextBoxHasFocus())
            return false;
    }
    if (Plain(modifiers) && k == Qt::Key_Escape) {
        if (ModalDialogClosedRecently())
            return true;
        if (FTool != Tool_None) {
            FDocument.CancelEdit();
            SetTool(Tool_None);
        } else {
            close();
        }
        return true;
    }
    if (CtrlOnly(modifiers)) {
        if (k == Qt::Key_C
            && (EditBoxHasFocus() || FTools->ColorPicker()->HasSelectedText()))
            return false;
        RefreshPopupMenu();
        return FPopupMenu->RunIfAvailable(FPopupMenu->ItemOfKey(k));
    }
    return false;
}

bool TEditorForm::ModalDialogClosedRecently() const
{
    return FModalDialogClosed != 0 && TickCountMs() - FModalDialogClosed <= EscapeAfterDialogMs;
}

bool TEditorForm::TextEditing() const
{
    return FText->TextEditing();
}

bool TEditorForm::TextBoxHasFocus() const
{
    return QApplication::focusWidget() == FText->Memo();
}

void TEditorForm::FinishText()
{
    FText->FinishText();
}

void TEditorForm::TextCancel()
{
    FText->TextCancel();
}
