// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings/SettingsFormValues.h"

#include <QDialog>

#include <array>

class ISettingsFormHost;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TAboutPage;
class TCaptureDefaultsPage;
class TEditorDefaultsPage;
class TGeneralPage;
class TGlyphButton;
class TOV9AuxiliaryWindow;

// The settings dialog: a copy of the settings on four pages, checked and handed back as one
// record when the user saves; nothing changes on Cancel. "Restore defaults" applies the
// defaults at once.
class TSettingsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSettingsForm(ISettingsFormHost &host, QWidget *parent = nullptr);
    ~TSettingsForm() override;

    void UI_SetStrings();
    void UI_ApplyColorScheme();
    // The controls from the settings in force.
    void FillControls();
    void ShowPage(TSettingsPage page);
    TSettingsPage CurrentPage() const;

    // Save: checks, applies and closes; a refusal or a failure of any kind is told and the
    // dialog stays open. Returns whether it closed.
    bool btnSaveClick();
    void btnRestoreDefaultsClick();

    // Messages go through here so that tests can answer them.
    std::function<void(const QString &message, bool error)> ShowMessage;

    TGeneralPage *General() const { return FGeneral; }
    TCaptureDefaultsPage *CaptureDefaults() const { return FCaptureDefaults; }
    TEditorDefaultsPage *EditorDefaults() const { return FEditorDefaults; }
    TAboutPage *About() const { return FAbout; }
    QPushButton *TabButton(TSettingsPage page) const { return FTabs[size_t(page)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreatePages();
    // The steps of Save; throws whatever applying the settings throws.
    bool Save();
    // Makes the save folder when it changed; false (after telling why) when it cannot be made.
    bool PrepareSaveFolder(const QString &folder);

    ISettingsFormHost &FHost;
    TOV9AuxiliaryWindow *FFrame = nullptr;
    std::array<QPushButton *, 4> FTabs {};
    QStackedWidget *FPages = nullptr;
    std::array<QScrollArea *, 4> FScrollBoxes {};
    TGeneralPage *FGeneral = nullptr;
    TCaptureDefaultsPage *FCaptureDefaults = nullptr;
    TEditorDefaultsPage *FEditorDefaults = nullptr;
    TAboutPage *FAbout = nullptr;
    TGlyphButton *btnRestoreDefaults = nullptr;
    TGlyphButton *btnSave = nullptr;
    TGlyphButton *btnCancel = nullptr;
    int FSavedColorMode = 1;
    QString FDisplayedImageEditorCaption;
    QString FDisplayedImageEditorCommand;
    bool FRestoreDefaultsBusy = false;
};
