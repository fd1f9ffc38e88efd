// SPDX-License-Identifier: MIT
// The settings dialog with its real pages on a host the test plays, offscreen.
#include "app/settings/CaptureDefaultsPage.h"
#include "app/settings/EditorDefaultsPage.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/SettingsForm.h"
#include "app/settings/SettingsFormHost.h"
#include "controls/ImageFrame.h"
#include "foundation/CapturoError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TTestSettingsHost : public ISettingsFormHost
{
public:
    TTestSettingsHost()
    {
        Settings = TWindowsSettings::Defaults();
        Settings.ScreenshotSaveDirectory = Folder.path() + QStringLiteral("/shots/");
        Settings.LanguageName = QStringLiteral("English");
    }

    const TWindowsSettings &WindowsSettings() const override { return Settings; }
    void ApplyWindowsSettings(const TWindowsSettings &settings) override
    {
        ++Applied;
        if (!Refusal.isEmpty())
            throw ECapturoError(Refusal);
        Settings = settings;
    }
    void RestoreDefaultSettings() override
    {
        ++Restored;
        Settings = TWindowsSettings::Defaults();
        Settings.ScreenshotSaveDirectory = Folder.path() + QStringLiteral("/defaults/");
    }
    int StoredColorMode() const override { return ColorMode; }
    void ApplyColorMode(int mode) override { ColorMode = mode; }
    bool SuiteDecides() const override { return false; }
    QString CurrentLanguage() const override { return QStringLiteral("English"); }
    QStringList KnownLanguages() const override
    {
        return {QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("X")};
    }
    bool DevelopmentMode() const override { return false; }

    QTemporaryDir Folder;
    TWindowsSettings Settings;
    QString Refusal;
    int Applied = 0;
    int Restored = 0;
    int ColorMode = 1;
};

class SettingsFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form = std::make_unique<TSettingsForm>(Host);
        Form->ShowMessage = [this](const QString &message, bool) { Messages.append(message); };
    }

    TTestSettingsHost Host;
    std::unique_ptr<TSettingsForm> Form;
    QStringList Messages;
};

TEST_F(SettingsFormTest, SavingUnchangedControlsGivesTheSameSettings)
{
    const TWindowsSettings before = Host.Settings;
    ASSERT_TRUE(Form->btnSaveClick());
    EXPECT_EQ(Host.Applied, 1);
    EXPECT_EQ(Host.Settings, before);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

TEST_F(SettingsFormTest, EveryPageHandsItsControlsOver)
{
    TGeneralPage *general = Form->General();
    general->findChild<QCheckBox *>(QStringLiteral("chkNoWatermark"))->setChecked(true);
    general->findChild<QCheckBox *>(QStringLiteral("chkAutoSave"))->setChecked(false);
    general->KeepRunningInTray()->setChecked(true);
    general->GlobalHotkey()->setChecked(true);
    general->Modifiers()->setCurrentIndex(2 | 4);
    general->Keys()->setCurrentIndex(general->Keys()->findData(int('K')));
    general->findChild<QRadioButton *>(QStringLiteral("rdDarkModeEnabled"))->setChecked(true);
    const auto items = general->Languages()->findItems(QStringLiteral("Deutsch"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    general->Languages()->setCurrentItem(items.first());
    EXPECT_TRUE(general->Languages()->findItems(QStringLiteral("X"), Qt::MatchExactly).isEmpty())
        << "names under 4 characters are not offered";

    Form->CaptureDefaults()->Choice(true, caDelay)->setChecked(true);
    Form->CaptureDefaults()->DelayField(true)->setText(QStringLiteral("12"));

    TEditorDefaultsPage *editor = Form->EditorDefaults();
    Q_EMIT editor->BackgroundTile(9)->OnClick();
    editor->WidthTrack()->setValue(10);
    editor->ShadowTrack()->setValue(40); // pulls the band along
    Q_EMIT editor->Swatch(4)->OnClick(); // rainbow
    editor->EditorCommand()->setText(QStringLiteral("gimp \"{file}\""));

    ASSERT_TRUE(Form->btnSaveClick()) << Messages.join(u'\n').toStdString();
    const TWindowsSettings &s = Host.Settings;
    EXPECT_TRUE(s.NoWatermark);
    EXPECT_FALSE(s.AutoSave);
    EXPECT_TRUE(s.HotkeyEnabled);
    EXPECT_EQ(s.HotkeyModifiers, 6u);
    EXPECT_EQ(s.HotkeyKey, quint32('K'));
    EXPECT_EQ(s.LanguageName, QStringLiteral("Deutsch"));
    EXPECT_EQ(s.CaptureDefaults.WindowAction, caDelay);
    EXPECT_EQ(s.CaptureDefaults.WindowDelay, 12);
    EXPECT_EQ(s.ScreenshotDefaults.BackgroundIndex, 9);
    EXPECT_EQ(s.ScreenshotDefaults.ShadowSize, 40);
    EXPECT_EQ(s.ScreenshotDefaults.BackgroundWidth, 40);
    EXPECT_TRUE(s.ScreenshotDefaults.PaddingRainbow);
    EXPECT_TRUE(s.ImageEditorCustomized);
    EXPECT_EQ(Host.ColorMode, 2);
}

TEST_F(SettingsFormTest, ARefusalShowsItsPageAndKeepsTheDialogOpen)
{
    Form->CaptureDefaults()->Choice(false, caDelay)->setChecked(true);
    Form->CaptureDefaults()->DelayField(false)->setText(QStringLiteral("0"));
    EXPECT_FALSE(Form->btnSaveClick());
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::CaptureDefaults);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.first(), QStringLiteral("Enter a delay from 1 to 99 seconds."));
    EXPECT_EQ(Host.Applied, 0);

    // The desktop refuses: the error, the dialog open, the host's settings untouched.
    Form->CaptureDefaults()->DelayField(false)->setText(QStringLiteral("3"));
    Host.Refusal = QStringLiteral("refused");
    const TWindowsSettings before = Host.Settings;
    EXPECT_FALSE(Form->btnSaveClick());
    EXPECT_EQ(Messages.last(), QStringLiteral("refused"));
    EXPECT_EQ(Host.Settings, before);
    EXPECT_NE(Form->result(), QDialog::Accepted);
}

TEST_F(SettingsFormTest, ASaveFolderThatCannotBeMadeIsRefusedFirst)
{
    QFile blocker(Host.Folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Form->General()->SaveDirectory()->setText(blocker.fileName() + QStringLiteral("/below"));
    EXPECT_FALSE(Form->btnSaveClick());
    EXPECT_EQ(Host.Applied, 0);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.last().startsWith(QStringLiteral("Could not create the screenshot save directory")));
}

TEST_F(SettingsFormTest, EditingRulesFollowTheChoices)
{
    TGeneralPage *general = Form->General();
    general->KeepRunningInTray()->setChecked(true);
    general->GlobalHotkey()->setChecked(true);
    general->KeepRunningInTray()->setChecked(false);
    EXPECT_FALSE(general->GlobalHotkey()->isChecked()) << "no hotkey without the tray";
    EXPECT_FALSE(general->GlobalHotkey()->isEnabled());

    Form->CaptureDefaults()->Choice(false, caDelay)->setChecked(true);
    EXPECT_FALSE(Form->CaptureDefaults()->DelayField(false)->parentWidget()->isHidden());
    Form->CaptureDefaults()->Choice(false, caOptions)->setChecked(true);
    EXPECT_TRUE(Form->CaptureDefaults()->DelayField(false)->parentWidget()->isHidden());

    TEditorDefaultsPage *editor = Form->EditorDefaults();
    editor->NoBackground()->setChecked(true);
    EXPECT_TRUE(editor->BackgroundTile(0)->parentWidget()->isHidden());
    EXPECT_TRUE(editor->SelectedBackgroundLabel()->isHidden());
    Q_EMIT editor->BackgroundTile(16)->OnClick();
    EXPECT_EQ(editor->SelectedBackgroundLabel()->text(), QStringLiteral("Selected background: Rainbow aurora"));

    // The custom swatch asks for a colour; Cancel keeps the earlier choice.
    editor->SetColorDialog([](QWidget *, const QColor &) { return std::optional<QColor>(); });
    Q_EMIT editor->Swatch(5)->OnClick();
    editor->SetColorDialog([](QWidget *, const QColor &) { return std::optional<QColor>(QColor(1, 2, 3)); });
    Q_EMIT editor->Swatch(5)->OnClick();
    ASSERT_TRUE(Form->btnSaveClick());
    EXPECT_FALSE(Host.Settings.ScreenshotDefaults.ApplyBackground);
    EXPECT_EQ(Host.Settings.ScreenshotDefaults.PaddingColor, 0x030201);
}

TEST_F(SettingsFormTest, RestoreDefaultsAppliesAtOnceAndRefillsTheControls)
{
    Form->General()->SaveDirectory()->setText(QStringLiteral("/typed/elsewhere"));
    Form->btnRestoreDefaultsClick();
    EXPECT_EQ(Host.Restored, 1);
    EXPECT_EQ(Form->General()->SaveDirectory()->text(), Host.Settings.ScreenshotSaveDirectory);
    Form->reject();
    EXPECT_EQ(Host.Settings.ScreenshotSaveDirectory, Host.Folder.path() + QStringLiteral("/defaults/"))
        << "Cancel keeps the defaults";
}

TEST_F(SettingsFormTest, CtrlTabWalksThePagesRoundAndRound)
{
    Form->ShowPage(TSettingsPage::About);
    QTest::keyClick(Form.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::General);
    QTest::keyClick(Form.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::About);
}

TEST_F(SettingsFormTest, TheKeyboardReachesTabsSwatchesAndTiles)
{
    // Enter on a tab button opens its page.
    QTest::keyClick(Form->TabButton(TSettingsPage::CaptureDefaults), Qt::Key_Return);
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::CaptureDefaults);

    TEditorDefaultsPage *editor = Form->EditorDefaults();
    // From the first border colour to the second, then the rainbow, chosen with the arrows.
    QTest::keyClick(editor->Swatch(0), Qt::Key_Right);
    QTest::keyClick(editor->Swatch(1), Qt::Key_End);
    QTest::keyClick(editor->Swatch(5), Qt::Key_Left);
    // Tiles: Down moves a row (four) within the grid, Space selects.
    QTest::keyClick(editor->BackgroundTile(0), Qt::Key_Down);
    QTest::keyClick(editor->BackgroundTile(4), Qt::Key_Space);
    EXPECT_EQ(editor->SelectedBackground(), 4);
    ASSERT_TRUE(Form->btnSaveClick());
    EXPECT_TRUE(Host.Settings.ScreenshotDefaults.PaddingRainbow);
    EXPECT_EQ(Host.Settings.ScreenshotDefaults.BackgroundIndex, 4);
}

} // namespace
