// SPDX-License-Identifier: MIT
#include "editor/EditorPopupMenu.h"

#include "editor/panels/ToolsPanel.h"
#include "foundation/Translate.h"

namespace {

// The fixed look of one menu item: its object name, its Ctrl key and whether a separator comes
// before it.
struct TItemLook
{
    const char *Name;
    int Key; // with Ctrl; 0 for none
    bool SeparatorBefore;
};

// Both the constructor and ItemOfKey index this by item number, so the entries must stay in TItem
// order.
constexpr std::array<TItemLook, TEditorPopupMenu::ItemCount> ItemLooks = {{
    {"mnuSave", Qt::Key_S, false},
    {"mnuQuickSave", Qt::Key_D, false},
    {"mnuShare", Qt::Key_E, false},
    {"mnuUndo", 0, false},
    {"mnuRedo", 0, false},
    {"mnuReset", 0, false},
    {"mnuCopyToClip", Qt::Key_C, false},
    {"mnuOpenLast", Qt::Key_O, false},
    {"mnuOpenLastDir", Qt::Key_L, false},
    {"mnuNewShot", Qt::Key_N, true},
    {"mnuOpenLastURL", 0, true},
    {"mnuOpenLastAdmin", 0, false},
    {"mnuExit", 0, true},
}};

} // namespace

// Example: "Share..." becomes "Share", then "Share ...". The loop strips repeatedly, so a text
// made only of dots and spaces becomes " ...".
QString MenuTextWithDialog(const QString &buttonText)
{
    QString text = buttonText;
    text.remove(u'&');
    while (text.endsWith(u' ') || text.endsWith(u'.'))
        text.chop(1);
    return text + QStringLiteral(" ...");
}

TEditorPopupMenu::TEditorPopupMenu(QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupMenu"));
    for (int i = 0; i < ItemCount; ++i) {
        const TItemLook &look = ItemLooks[size_t(i)];
        if (look.SeparatorBefore)
            addSeparator();
        // Created without text; UI_SetStrings fills in every item's text.
        QAction *item = addAction(QString());
        item->setObjectName(QString::fromLatin1(look.Name));
        if (look.Key != 0) {
            // Shown beside the text; the window's key handling runs the item, not Qt's
            // shortcut machinery, so the shortcut lives only while the menu is open.
            item->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key(look.Key)));
            item->setShortcutContext(Qt::WidgetShortcut);
        }
        // The handler is looked up when the item is triggered, so handlers set after construction
        // still take effect. An empty handler does nothing.
        connect(item, &QAction::triggered, this, [this, i] {
            if (Handlers[size_t(i)])
                Handlers[size_t(i)]();
        });
        FItems[size_t(i)] = item;
    }
    UI_SetStrings();
}

// Save and Share get the dialog suffix. Reset reuses the tool tile's hint, so both read alike.
void TEditorPopupMenu::UI_SetStrings()
{
    FItems[mnuSave]->setText(
        MenuTextWithDialog(Translate(QStringLiteral("Save"), QStringLiteral("Capturo.save"))));
    FItems[mnuQuickSave]->setText(
        Translate(QStringLiteral("Quick Save"), QStringLiteral("Capturo.quick-save")));
    FItems[mnuShare]->setText(
        MenuTextWithDialog(Translate(QStringLiteral("Share"), QStringLiteral("Capturo.share"))));
    FItems[mnuUndo]->setText(Translate(QStringLiteral("Undo"), QStringLiteral("Capturo.undo")));
    FItems[mnuRedo]->setText(Translate(QStringLiteral("Redo"), QStringLiteral("Capturo.redo")));
    FItems[mnuReset]->setText(ToolTileHint(TToolTile::Reset));
    FItems[mnuCopyToClip]->setText(
        Translate(QStringLiteral("Copy to clipboard"), QStringLiteral("Capturo.copy-to-clipboard")));
    FItems[mnuOpenLast]->setText(Translate(
        QStringLiteral("Open last saved screenshot"), QStringLiteral("Capturo.open-last-save")));
    FItems[mnuOpenLastDir]->setText(Translate(QStringLiteral("Open location of last saved screenshot"),
        QStringLiteral("Capturo.open-last-save-dir")));
    FItems[mnuNewShot]->setText(
        Translate(QStringLiteral("Take a new screenshot"), QStringLiteral("Capturo.take-new-shot")));
    FItems[mnuOpenLastURL]->setText(Translate(
        QStringLiteral("Open last shared screenshot ..."), QStringLiteral("Capturo.open-last-url")));
    FItems[mnuOpenLastAdmin]->setText(Translate(
        QStringLiteral("Open the admin page ..."), QStringLiteral("Capturo.open-last-admin")));
    FItems[mnuExit]->setText(Translate(QStringLiteral("Exit"), QStringLiteral("Capturo.exit")));
}

// Share, Undo and Redo stay in the menu but greyed out; the other items are hidden when they do
// not apply.
void TEditorPopupMenu::Refresh(const TState &state)
{
    FItems[mnuShare]->setEnabled(state.CanShare);
    FItems[mnuUndo]->setEnabled(state.CanUndo);
    FItems[mnuRedo]->setEnabled(state.CanRedo);
    FItems[mnuReset]->setVisible(state.ResetVisible);
    FItems[mnuOpenLast]->setVisible(state.LastSavedFileExists);
    FItems[mnuOpenLastDir]->setVisible(state.LastSavedFolderExists);
    FItems[mnuOpenLastURL]->setVisible(state.LastShareKnown);
    FItems[mnuOpenLastAdmin]->setVisible(state.LastShareKnown);
}

// A linear scan that returns the first item bound to the key. Items without a key are skipped, so
// a key of 0 gives null.
QAction *TEditorPopupMenu::ItemOfKey(int key) const
{
    for (size_t i = 0; i < ItemLooks.size(); ++i) {
        if (ItemLooks[i].Key != 0 && ItemLooks[i].Key == key)
            return FItems[i];
    }
    return nullptr;
}

bool TEditorPopupMenu::RunIfAvailable(QAction *item)
{
    // isVisible here is the action's own flag, which Refresh sets; null items, hidden items and
    // disabled items all fail this check.
    if (!item || !item->isVisible() || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}
