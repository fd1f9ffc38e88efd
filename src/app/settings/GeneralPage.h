// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings/SettingsFormValues.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class ISettingsFormHost;

// The settings dialog's General page: the language, the switches, the tray and the global
// hotkey, the save folder and the colour mode.
class TGeneralPage : public QWidget
{
    Q_OBJECT

public:
    // The host is held by reference for the page's whole lifetime.
    explicit TGeneralPage(ISettingsFormHost &host, QWidget *parent = nullptr);

    // Sets every text and rebuilds the hotkey combos while keeping their selections; it can be
    // called again after a language change.
    void UI_SetStrings();
    // colorMode 2 and 3 pick the fixed dark-mode choices; any other value selects Follow the
    // system.
    void Fill(const TWindowsSettings &settings, int colorMode);
    void Read(TSettingsFormValues &values) const;
    void Focus(TSettingsField field);

    QListWidget *Languages() const { return lbTranslations; }
    QCheckBox *KeepRunningInTray() const { return chkKeepRunningInTray; }
    QCheckBox *GlobalHotkey() const { return chkGlobalHotkey; }
    QComboBox *Modifiers() const { return cbModifiers; }
    QComboBox *Keys() const { return cbKey; }
    QLineEdit *SaveDirectory() const { return edtSaveDirectory; }

private:
    void FillLanguages();
    void UpdateHotkeyState();
    void BrowseSaveDirectory();

    // Source of the languages, the development mode and whether the suite decides.
    ISettingsFormHost &FHost;
    QGroupBox *grpLanguage;
    QListWidget *lbTranslations;
    QCheckBox *chkAutoSave;
    QCheckBox *chkNoWatermark;
    QCheckBox *chkNoHints;
    QCheckBox *chkNoConfirmations;
    QCheckBox *chkStartWithWindows;
    QCheckBox *chkKeepRunningInTray;
    QLabel *lblTrayHint;
    QCheckBox *chkGlobalHotkey;
    QLabel *lblHotkeyHint;
    // Holds cbModifiers and cbKey; visible only while chkGlobalHotkey is checked.
    QWidget *pnlHotkey;
    // An item's index equals its modifier bits, 0 to 15.
    QComboBox *cbModifiers;
    // Each item's data is a key code from HotkeyKeyEntries.
    QComboBox *cbKey;
    QLabel *lblSaveDirectory;
    QLineEdit *edtSaveDirectory;
    QPushButton *btnBrowse;
    QGroupBox *grpDarkMode;
    QRadioButton *rdDarkModeAuto;
    QRadioButton *rdDarkModeEnabled;
    QRadioButton *rdDarkModeDisabled;
    QLabel *lblDebugHint;
    // The language the list was last built for; empty until the first build.
    QString FLoadedLanguage;
};
