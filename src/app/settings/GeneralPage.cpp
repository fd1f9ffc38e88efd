// SPDX-License-Identifier: MIT
#include "app/settings/GeneralPage.h"

#include "app/settings/HotkeyLists.h"
#include "app/settings/SettingsFormHost.h"
#include "foundation/Translate.h"
#include "output/SaveLocations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The gaps of the page at 96 DPI.
constexpr int Margin = 16;
constexpr int Gap = 8;
// Fixed height in pixels, so a long list of translations scrolls inside the box instead of
// stretching the page.
constexpr int LanguageListHeight = 200;

// Builds a word-wrapped note shown under a setting; plain-text format keeps a translated string
// from being read as rich text, and the placeholder-text role draws it in the palette's dimmer
// colour.
QLabel *HintLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Creates a T under parent and gives it an object name, by which Qt's findChild and style sheet
// selectors can reach it; the parent owns and deletes the widget.
template <typename T> T *Named(const char *name, QWidget *parent)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// Builds the controls top to bottom in one vertical layout, wires the tray and hotkey switches,
// then sets the texts; the host is kept by reference, so it must outlive the page.
TGeneralPage::TGeneralPage(ISettingsFormHost &host, QWidget *parent)
    : QWidget(parent)
    , FHost(host)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(Margin, Margin, Margin, Margin);
    page->setSpacing(Gap);

    grpLanguage = Named<QGroupBox>("grpLanguage", this);
    auto *languageLayout = new QVBoxLayout(grpLanguage);
    lbTranslations = Named<QListWidget>("lbTranslations", grpLanguage);
    lbTranslations->setFixedHeight(LanguageListHeight);
    lbTranslations->setSortingEnabled(true);
    languageLayout->addWidget(lbTranslations);
    page->addWidget(grpLanguage);

    chkAutoSave = Named<QCheckBox>("chkAutoSave", this);
    chkNoWatermark = Named<QCheckBox>("chkNoWatermark", this);
    chkNoHints = Named<QCheckBox>("chkNoHints", this);
    chkNoConfirmations = Named<QCheckBox>("chkNoConfirmations", this);
    chkStartWithWindows = Named<QCheckBox>("chkStartWithWindows", this);
    chkKeepRunningInTray = Named<QCheckBox>("chkKeepRunningInTray", this);
    lblTrayHint = HintLabel(QStringLiteral("lblTrayHint"), this);
    chkGlobalHotkey = Named<QCheckBox>("chkGlobalHotkey", this);
    lblHotkeyHint = HintLabel(QStringLiteral("lblHotkeyHint"), this);
    for (QWidget *control : {static_cast<QWidget *>(chkAutoSave), static_cast<QWidget *>(chkNoWatermark),
             static_cast<QWidget *>(chkNoHints), static_cast<QWidget *>(chkNoConfirmations),
             static_cast<QWidget *>(chkStartWithWindows),
             static_cast<QWidget *>(chkKeepRunningInTray), static_cast<QWidget *>(lblTrayHint),
             static_cast<QWidget *>(chkGlobalHotkey), static_cast<QWidget *>(lblHotkeyHint)})
        page->addWidget(control);

    // The modifier and key combo boxes share one row with equal stretch; UpdateHotkeyState shows
    // or hides the panel as a whole.
    pnlHotkey = Named<QWidget>("pnlHotkey", this);
    auto *hotkeyLayout = new QHBoxLayout(pnlHotkey);
    hotkeyLayout->setContentsMargins(0, 0, 0, 0);
    cbModifiers = Named<QComboBox>("cbModifiers", pnlHotkey);
    cbKey = Named<QComboBox>("cbKey", pnlHotkey);
    hotkeyLayout->addWidget(cbModifiers, 1);
    hotkeyLayout->addWidget(cbKey, 1);
    page->addWidget(pnlHotkey);

    lblSaveDirectory = Named<QLabel>("lblSaveDirectory", this);
    page->addWidget(lblSaveDirectory);
    auto *folderRow = new QHBoxLayout;
    edtSaveDirectory = Named<QLineEdit>("edtSaveDirectory", this);
    btnBrowse = Named<QPushButton>("btnBrowseSaveDirectory", this);
    folderRow->addWidget(edtSaveDirectory, 1);
    folderRow->addWidget(btnBrowse);
    page->addLayout(folderRow);

    grpDarkMode = Named<QGroupBox>("grpDarkMode", this);
    auto *modeLayout = new QVBoxLayout(grpDarkMode);
    rdDarkModeAuto = Named<QRadioButton>("rdDarkModeAuto", grpDarkMode);
    rdDarkModeEnabled = Named<QRadioButton>("rdDarkModeEnabled", grpDarkMode);
    rdDarkModeDisabled = Named<QRadioButton>("rdDarkModeDisabled", grpDarkMode);
    for (QRadioButton *radio : {rdDarkModeAuto, rdDarkModeEnabled, rdDarkModeDisabled})
        modeLayout->addWidget(radio);
    page->addWidget(grpDarkMode);

    lblDebugHint = HintLabel(QStringLiteral("lblDebugHint"), this);
    // Shown only in the host's development mode; this is decided once here, and Fill does not
    // change it.
    lblDebugHint->setVisible(FHost.DevelopmentMode());
    page->addWidget(lblDebugHint);
    page->addStretch(1);

    // Both switches run UpdateHotkeyState, because each of them decides whether the hotkey switch
    // and panel apply.
    connect(chkKeepRunningInTray, &QCheckBox::toggled, this, &TGeneralPage::UpdateHotkeyState);
    connect(chkGlobalHotkey, &QCheckBox::toggled, this, &TGeneralPage::UpdateHotkeyState);
    connect(btnBrowse, &QPushButton::clicked, this, &TGeneralPage::BrowseSaveDirectory);
    // Setting the texts also fills the two combo boxes that Fill later selects in; until this call
    // they are empty.
    UI_SetStrings();
}

void TGeneralPage::UI_SetStrings()
{
    grpLanguage->setTitle(Translate(QStringLiteral("User interface language"), QStringLiteral("Capturo.settings-language")));
    chkAutoSave->setText(Translate(QStringLiteral("Automatically save"), QStringLiteral("Capturo.settings-auto-save")));
    chkNoWatermark->setText(Translate(QStringLiteral("Disable watermark"), QStringLiteral("Capturo.settings-no-watermark")));
    chkNoHints->setText(Translate(QStringLiteral("Disable hint texts"), QStringLiteral("Capturo.settings-no-hints")));
    chkNoConfirmations->setText(Translate(QStringLiteral("Do not display confirmations"),
        QStringLiteral("Capturo.settings-no-confirmations")));
    chkStartWithWindows->setText(Translate(QStringLiteral("Automatically start when you log in"),
        QStringLiteral("Capturo.settings-start-with-windows")));
    chkKeepRunningInTray->setText(Translate(QStringLiteral("Keep Capturo running as a tray icon"),
        QStringLiteral("Capturo.settings-keep-running-in-tray")));
    lblTrayHint->setText(Translate(QStringLiteral("Closing the window leaves Capturo in the tray, ready for the "
                                                  "next screenshot."),
        QStringLiteral("Capturo.settings-tray-hint")));
    chkGlobalHotkey->setText(Translate(QStringLiteral("Register a global hotkey"), QStringLiteral("Capturo.settings-global-hotkey")));
    lblHotkeyHint->setText(Translate(QStringLiteral("The hotkey brings Capturo back from the tray in any "
                                                    "application."),
        QStringLiteral("Capturo.settings-hotkey-hint")));
    lblSaveDirectory->setText(Translate(QStringLiteral("Screenshot save folder:"), QStringLiteral("Capturo.settings-save-directory")));
    btnBrowse->setText(Translate(QStringLiteral("Browse..."), QStringLiteral("Capturo.settings-browse")));
    grpDarkMode->setTitle(Translate(QStringLiteral("Dark mode"), QStringLiteral("Capturo.settings-dark-mode")));
    rdDarkModeAuto->setText(Translate(QStringLiteral("Follow the system"), QStringLiteral("Capturo.settings-dark-mode-auto")));
    rdDarkModeEnabled->setText(Translate(QStringLiteral("Always enabled"), QStringLiteral("Capturo.settings-dark-mode-enabled")));
    rdDarkModeDisabled->setText(Translate(QStringLiteral("Always disabled"), QStringLiteral("Capturo.settings-dark-mode-disabled")));
    lblDebugHint->setText(Translate(QStringLiteral("Debugger attached: login startup and global hotkey registration are "
                                                   "disabled."),
        QStringLiteral("Capturo.debug-integration-disabled")));

    // Rebuilding the lists in a new language would drop the selection, so the modifier index and
    // the key's code are kept and put back; on the first call both combos are empty, giving index
    // -1 and invalid data, so nothing is selected.
    const int modifier = cbModifiers->currentIndex();
    cbModifiers->clear();
    // The entry's index equals its modifier bits, 0 to 15, so Fill and Read use the index as the
    // bits directly.
    for (quint32 bits = 0; bits < 16; ++bits)
        cbModifiers->addItem(ModifierEntryText(bits));
    cbModifiers->setCurrentIndex(modifier);
    const QVariant key = cbKey->currentData();
    cbKey->clear();
    for (const THotkeyKeyEntry &entry : HotkeyKeyEntries())
        cbKey->addItem(entry.Text, entry.Code);
    // The key is found again by its code, not by its index; a code missing from the rebuilt list
    // gives -1, no selection.
    cbKey->setCurrentIndex(key.isValid() ? cbKey->findData(key) : -1);
}

void TGeneralPage::FillLanguages()
{
    const QString current = FHost.CurrentLanguage();
    const QStringList known = FHost.KnownLanguages();
    // The list is offered only when the host leaves the language to this program, a current
    // language is known and there is more than one; with a single known language the group is
    // hidden.
    const bool visible = !FHost.SuiteDecides() && !current.isEmpty() && known.size() > 1;
    grpLanguage->setVisible(visible);
    // The list is rebuilt only when the current language differs from the one it was last built
    // for, so a refill for the same language keeps the user's selection.
    if (!visible || current == FLoadedLanguage)
        return;
    lbTranslations->clear();
    for (const QString &name : known) {
        // Names shorter than four characters or with leading or trailing spaces are left out, for
        // example "de" or " English".
        if (name.size() >= 4 && name == name.trimmed())
            lbTranslations->addItem(name);
    }
    // If the current language was filtered out or is not known, nothing is selected and Read
    // reports an empty selection.
    const QList<QListWidgetItem *> found = lbTranslations->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty())
        lbTranslations->setCurrentItem(found.first());
    FLoadedLanguage = current;
}

void TGeneralPage::Fill(const TWindowsSettings &settings, int colorMode)
{
    FillLanguages();
    chkAutoSave->setChecked(settings.AutoSave);
    chkNoWatermark->setChecked(settings.NoWatermark);
    chkNoHints->setChecked(settings.NoHints);
    chkNoConfirmations->setChecked(settings.NoConfirmations);
    chkStartWithWindows->setChecked(settings.StartWithWindows);
    // Setting the tray switch may emit toggled and run UpdateHotkeyState while the hotkey switch
    // still holds its old value; the call at the end settles both.
    chkKeepRunningInTray->setChecked(settings.KeepRunningInTray);
    chkGlobalHotkey->setChecked(settings.HotkeyEnabled);
    // Stored bits 0 to 15 select the entry of the same index; any larger value leaves no modifier
    // selected.
    cbModifiers->setCurrentIndex(settings.HotkeyModifiers < 16 ? int(settings.HotkeyModifiers) : -1);
    // findData gives -1 for a key code not in the list, leaving no key selected.
    cbKey->setCurrentIndex(cbKey->findData(settings.HotkeyKey));
    edtSaveDirectory->setText(settings.ScreenshotSaveDirectory);
    (colorMode == 2 ? rdDarkModeEnabled : colorMode == 3 ? rdDarkModeDisabled : rdDarkModeAuto)
        ->setChecked(true);
    // The colour choice above maps 2 to Always enabled, 3 to Always disabled and any other value
    // to Follow the system; the group is hidden when the host decides the mode.
    grpDarkMode->setVisible(!FHost.SuiteDecides());
    // Called every time because toggled fires only on a change: if neither switch changed, this is
    // what unchecks the hotkey when the tray is off and sets the panel's visibility.
    UpdateHotkeyState();
}

void TGeneralPage::Read(TSettingsFormValues &values) const
{
    // isHidden reflects only an explicit hide, so the answer holds while the dialog or this page
    // is off screen, where isVisible would be false.
    values.LanguageListVisible = !grpLanguage->isHidden();
    values.SelectedLanguage
        = lbTranslations->currentItem() ? lbTranslations->currentItem()->text() : QString();
    values.AutoSave = chkAutoSave->isChecked();
    values.NoWatermark = chkNoWatermark->isChecked();
    values.NoHints = chkNoHints->isChecked();
    values.NoConfirmations = chkNoConfirmations->isChecked();
    values.StartWithWindows = chkStartWithWindows->isChecked();
    values.KeepRunningInTray = chkKeepRunningInTray->isChecked();
    values.HotkeyChecked = chkGlobalHotkey->isChecked();
    values.ModifierEntry = cbModifiers->currentIndex();
    // -1 means no key is selected; otherwise it is the item's stored key code.
    values.KeyCode = cbKey->currentIndex() < 0 ? -1 : cbKey->currentData().toInt();
    values.SaveDirectory = edtSaveDirectory->text();
    // The inverse of Fill's mapping, except that Follow the system always reads back as 1.
    values.ColorMode = rdDarkModeEnabled->isChecked() ? 2 : rdDarkModeDisabled->isChecked() ? 3 : 1;
}

void TGeneralPage::Focus(TSettingsField field)
{
    // Only the hotkey combos are handled here; other fields are left to the other pages, which get
    // the same call.
    if (field == TSettingsField::Modifiers)
        cbModifiers->setFocus();
    else if (field == TSettingsField::Keys)
        cbKey->setFocus();
}

void TGeneralPage::UpdateHotkeyState()
{
    // The hotkey lives in the tray: without the tray there is nothing to bring back.
    if (!chkKeepRunningInTray->isChecked())
        chkGlobalHotkey->setChecked(false);
    // Unchecking above emits toggled and re-enters this method once, with no further change; the
    // hotkey switch is greyed out while the tray is off, and the combo panel follows the hotkey
    // switch.
    chkGlobalHotkey->setEnabled(chkKeepRunningInTray->isChecked());
    pnlHotkey->setVisible(chkGlobalHotkey->isChecked());
}

void TGeneralPage::BrowseSaveDirectory()
{
    // Starts in the typed folder after trimming and home-folder expansion; the folder label's text
    // serves as the dialog title.
    const QString chosen = QFileDialog::getExistingDirectory(
        this, lblSaveDirectory->text(), ExpandHomeFolder(edtSaveDirectory->text().trimmed()));
    // Cancel returns an empty string and leaves the field alone; a chosen folder gets a trailing
    // slash, so /home/me/Shots becomes /home/me/Shots/.
    if (!chosen.isEmpty())
        edtSaveDirectory->setText(chosen.endsWith(u'/') ? chosen : chosen + u'/');
}
