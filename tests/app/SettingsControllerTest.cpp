// SPDX-License-Identifier: MIT
#include "app/SettingsController.h"
#include "app/DesktopIntegration.h"
#include "app/SettingsStore.h"
#include "foundation/CapturoError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records what the desktop was asked to do; can be told to refuse.
class TRecordingIntegration : public IDesktopIntegration
{
public:
    // A refused key throws before anything is recorded. FailNextRepair throws once, and only when
    // a call is already recorded, which is the controller putting the earlier hotkey back.
    // Recorded form: "hotkey 1 6+68" for enabled, modifiers 6, key 68.
    void ConfigureHotkey(bool enabled, quint32 modifiers, quint32 key) override
    {
        if (enabled && key == RefusedKey)
            throw ECapturoError(QStringLiteral("hotkey taken"));
        if (FailNextRepair && !Calls.isEmpty()) {
            FailNextRepair = false;
            throw ECapturoError(QStringLiteral("hotkey repair failed"));
        }
        Calls.append(QStringLiteral("hotkey %1 %2+%3").arg(enabled).arg(modifiers).arg(key));
    }
    // BreakStart is checked before RefuseStart, so a foreign exception wins when both are set.
    // Switching the entry off never throws, so a rollback's "start 0" always gets through.
    void SetStartWithWindows(bool enabled) override
    {
        if (enabled && BreakStart)
            throw std::runtime_error("start entry broken");
        if (enabled && RefuseStart)
            throw ECapturoError(QStringLiteral("autostart refused"));
        Calls.append(QStringLiteral("start %1").arg(enabled));
    }
    bool HotkeyRegistered() const override { return false; }

    // Key whose enabling is refused with the program's own error.
    quint32 RefusedKey = 0;
    bool RefuseStart = false;
    bool BreakStart = false; // fails with an exception that is not the program's own
    // Makes the next hotkey call fail, provided a call has already been recorded.
    bool FailNextRepair = false;
    QStringList Calls;
};

// Records language switches and each successful apply. The language starts as English, while the
// first-start language is German, so a reset to defaults is easy to see.
class TRecordingEffects : public ISettingsEffects
{
public:
    QString CurrentLanguage() const override { return Current; }
    QString FirstStartLanguage() const override { return QStringLiteral("German"); }
    void SwitchLanguage(const QString &languageName) override { Current = languageName; }
    // One entry per apply, holding whether the language changed.
    void SettingsApplied(bool languageChanged) override { Applied.append(languageChanged); }

    QString Current = QStringLiteral("English");
    QList<bool> Applied;
};

class SettingsControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Controller.SetIntegration(&Integration);
    }

    // The trailing slash lets file names be appended directly.
    QString SettingsDir() const { return Folder.path() + QStringLiteral("/settings/"); }
    QString SettingsFile() const { return SettingsDir() + QStringLiteral("Capturo.dat"); }
    // A second folder in the controller's list; restoring defaults deletes Capturo.dat there too.
    QString OtherDir() const { return Folder.path() + QStringLiteral("/other/"); }

    // Turns on the tray option as well, since the controller switches the hotkey off without it.
    static TWindowsSettings WithHotkey(quint32 key)
    {
        TWindowsSettings settings = TWindowsSettings::Defaults();
        settings.KeepRunningInTray = true;
        settings.HotkeyEnabled = true;
        settings.HotkeyKey = key;
        return settings;
    }

    QTemporaryDir Folder;
    TSettingsStore Store {SettingsDir(), ikInstalled, false};
    TRecordingIntegration Integration;
    TRecordingEffects Effects;
    // Declared after Store and Effects, because members are built in declaration order and the
    // controller is given both at construction.
    TSettingsController Controller {Store, Effects, false, false, {SettingsDir(), OtherDir()}};
};

TEST_F(SettingsControllerTest, AppliedSettingsAreRegisteredSavedAndAdopted)
{
    // The modifiers 6 in the recorded call come from the defaults, since WithHotkey sets only the
    // key.
    TWindowsSettings settings = WithHotkey(68);
    settings.StartWithWindows = true;
    settings.LanguageName = QStringLiteral("German");
    Controller.ApplySettings(settings, false);

    // The hotkey is registered before the start entry is written.
    EXPECT_EQ(Integration.Calls,
        (QStringList {QStringLiteral("hotkey 1 6+68"), QStringLiteral("start 1")}));
    EXPECT_TRUE(Controller.WindowsSettings().HotkeyEnabled);
    EXPECT_EQ(Controller.WindowsSettings().HotkeyKey, 68u);
    // The key is saved as the text "68" under GlobalHotkeyKey.
    EXPECT_EQ(Store.Setting_Load(QStringLiteral("GlobalHotkeyKey"), {}), QStringLiteral("68"));
    EXPECT_EQ(Effects.Current, QStringLiteral("German"));
    // A changed language is switched and reported as true.
    EXPECT_EQ(Effects.Applied, QList<bool> {true});
}

TEST_F(SettingsControllerTest, StartEntryIsWrittenOnlyWhenOnOrChanged)
{
    Controller.ApplySettings(TWindowsSettings::Defaults(), false);
    // Applying the defaults writes no start entry.
    EXPECT_FALSE(Integration.Calls.join(u' ').contains(QStringLiteral("start")));
}

TEST_F(SettingsControllerTest, NormalisesWhatItApplies)
{
    TWindowsSettings settings = TWindowsSettings::Defaults();
    // A blank folder and a blank editor command fall back to their defaults, and the caption is
    // trimmed. The editor still counts as customized, the hotkey goes off without the tray option,
    // FreeDelay 500 becomes 99, and CornerRadius 50 is held to the padding of 10.
    settings.ScreenshotSaveDirectory = QStringLiteral("   ");
    settings.ImageEditorCaption = QStringLiteral("  Pinta  ");
    settings.ImageEditorCommand = QStringLiteral("  ");
    settings.HotkeyEnabled = true; // without the tray option the hotkey cannot stay on
    settings.CaptureDefaults.FreeDelay = 500;
    settings.ScreenshotDefaults.Padding = 10;
    settings.ScreenshotDefaults.CornerRadius = 50;
    Controller.ApplySettings(settings, false);

    const TWindowsSettings &applied = Controller.WindowsSettings();
    EXPECT_EQ(applied.ScreenshotSaveDirectory, DefaultScreenshotSaveDirectory());
    EXPECT_EQ(applied.ImageEditorCaption, QStringLiteral("Pinta"));
    EXPECT_EQ(applied.ImageEditorCommand, QString::fromUtf8(DefaultImageEditorCommand));
    EXPECT_TRUE(applied.ImageEditorCustomized);
    EXPECT_FALSE(applied.HotkeyEnabled);
    EXPECT_EQ(applied.CaptureDefaults.FreeDelay, 99);
    EXPECT_EQ(applied.ScreenshotDefaults.CornerRadius, 10);
}

TEST_F(SettingsControllerTest, RefusedHotkeyChangesNothing)
{
    Controller.ApplySettings(WithHotkey(83), false);
    // Reads the settings file as saved after the first apply, or an empty array if there is none.
    const QByteArray before = [&] {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    Integration.RefusedKey = 68;
    Integration.Calls.clear();

    // The refused hotkey throws before anything is saved or recorded, so key 83, the file and the
    // desktop all stay as they were.
    EXPECT_THROW(Controller.ApplySettings(WithHotkey(68), false), ECapturoError);
    EXPECT_EQ(Controller.WindowsSettings().HotkeyKey, 83u);
    EXPECT_TRUE(Integration.Calls.isEmpty());
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SettingsControllerTest, FailedSaveRollsTheDesktopBack)
{
    Controller.ApplySettings(WithHotkey(83), false);
    Integration.Calls.clear();
    // The settings folder becomes a plain file: the save cannot create it.
    QDir(SettingsDir()).removeRecursively();
    // chopped(1) drops the trailing slash, so a plain file takes the folder's name and blocks the
    // save.
    QFile blocker(SettingsDir().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TWindowsSettings settings = WithHotkey(68);
    settings.StartWithWindows = true;
    try {
        Controller.ApplySettings(settings, false);
        FAIL() << "the save must fail";
    } catch (const ECapturoError &error) {
        EXPECT_EQ(
            error.Message(), QStringLiteral("Could not create the Capturo settings directory."));
    }
    // Both desktop changes were made before the save failed. They are undone in reverse order: the
    // start entry is switched off, then key 83 is registered again.
    EXPECT_EQ(Integration.Calls,
        (QStringList {QStringLiteral("hotkey 1 6+68"), QStringLiteral("start 1"),
            QStringLiteral("start 0"), QStringLiteral("hotkey 1 6+83")}));
    EXPECT_EQ(Controller.WindowsSettings().HotkeyKey, 83u);
    EXPECT_FALSE(Controller.WindowsSettings().StartWithWindows);
}

TEST_F(SettingsControllerTest, FailedRepairIsAddedToTheMessage)
{
    Controller.ApplySettings(TWindowsSettings::Defaults(), false);
    Integration.Calls.clear();
    Integration.RefuseStart = true;
    // The start entry is refused, and the hotkey repair that follows fails as well.
    Integration.FailNextRepair = true;
    TWindowsSettings settings = WithHotkey(68);
    settings.StartWithWindows = true;
    try {
        Controller.ApplySettings(settings, false);
        FAIL() << "the start entry must fail";
    } catch (const ECapturoError &error) {
        // The two messages are joined with a newline, the cause first and the failed repair
        // second.
        EXPECT_EQ(error.Message(), QStringLiteral("autostart refused\nhotkey repair failed"));
    }
    // The previous settings, the defaults, had the hotkey off, and they stay in force.
    EXPECT_FALSE(Controller.WindowsSettings().HotkeyEnabled);
}

// Not only the program's own errors: any exception puts the desktop back and leaves the old
// settings in force.
TEST_F(SettingsControllerTest, AnyExceptionRollsTheDesktopBack)
{
    Controller.ApplySettings(WithHotkey(83), false);
    Integration.Calls.clear();
    Integration.BreakStart = true;
    TWindowsSettings settings = WithHotkey(68);
    settings.StartWithWindows = true;

    // When the repair works, the foreign exception reaches the caller unchanged. No "start 0" is
    // recorded, because the start entry threw before it was written.
    EXPECT_THROW(Controller.ApplySettings(settings, false), std::runtime_error);
    EXPECT_EQ(Integration.Calls,
        (QStringList {QStringLiteral("hotkey 1 6+68"), QStringLiteral("hotkey 1 6+83")}));
    EXPECT_EQ(Controller.WindowsSettings().HotkeyKey, 83u);
    EXPECT_FALSE(Controller.WindowsSettings().StartWithWindows);

    // With a failed repair too, both texts reach the user.
    Integration.Calls.clear();
    Integration.FailNextRepair = true;
    try {
        Controller.ApplySettings(settings, false);
        FAIL() << "the start entry must fail";
    } catch (const ECapturoError &error) {
        // When the repair fails too, the result is the program's own error, whose message joins
        // the foreign text and the repair text.
        EXPECT_EQ(error.Message(), QStringLiteral("start entry broken\nhotkey repair failed"));
    }
    EXPECT_EQ(Controller.WindowsSettings().HotkeyKey, 83u);
}

TEST_F(SettingsControllerTest, FailedRestoreKeepsTheSettingsFileAndTheSettings)
{
    TWindowsSettings settings = WithHotkey(68);
    // NoHints is set so that the test can see whether the earlier settings were kept after the
    // failed restore.
    settings.NoHints = true;
    Controller.ApplySettings(settings, false);
    const QByteArray before = [&] {
        QFile file(SettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    // The second candidate cannot be removed: a folder stands where its file would be.
    ASSERT_TRUE(QDir().mkpath(OtherDir() + QStringLiteral("Capturo.dat/inside")));
    Integration.Calls.clear();

    // The restore with defaults fails because a folder stands at OtherDir's Capturo.dat.
    EXPECT_THROW(Controller.ApplySettings(TWindowsSettings::Defaults(), true), ECapturoError);
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the user's file is gone";
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(Controller.WindowsSettings().NoHints);
    EXPECT_EQ(Controller.WindowsSettings().HotkeyKey, 68u);
    // The last desktop call registers key 68 again.
    EXPECT_EQ(Integration.Calls.constLast(), QStringLiteral("hotkey 1 6+68"));
}

TEST_F(SettingsControllerTest, RestoringDefaultsDeletesEverySettingsFile)
{
    Controller.ApplySettings(WithHotkey(68), false);
    ASSERT_TRUE(QFile::exists(SettingsFile()));
    ASSERT_TRUE(QDir().mkpath(OtherDir()));
    QFile stray(OtherDir() + QStringLiteral("Capturo.dat"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    // Passing true restores the defaults: every candidate settings file is deleted, the language
    // becomes the first-start one, and the start entry is switched off.
    Controller.ApplySettings(TWindowsSettings::Defaults(), true);
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_FALSE(QFile::exists(OtherDir() + QStringLiteral("Capturo.dat")));
    EXPECT_EQ(Controller.WindowsSettings().LanguageName, QStringLiteral("German"));
    EXPECT_TRUE(Integration.Calls.contains(QStringLiteral("start 0")));
}

TEST(SettingsControllerSuiteTest, SuiteKeepsTheLanguage)
{
    QTemporaryDir folder;
    TSettingsStore store(folder.path() + u'/', ikSuite, false);
    TRecordingIntegration integration;
    TRecordingEffects effects;
    // A suite store with the fourth argument true and an empty folder list.
    TSettingsController controller(store, effects, false, true, {});
    controller.SetIntegration(&integration);
    TWindowsSettings settings = TWindowsSettings::Defaults();
    settings.LanguageName = QStringLiteral("German");
    controller.ApplySettings(settings, false);
    // Here the language stays English, and the apply is reported as unchanged.
    EXPECT_EQ(effects.Current, QStringLiteral("English"));
    EXPECT_EQ(effects.Applied, QList<bool> {false});

    controller.ApplySettings(settings, true);
    // Restoring the defaults also keeps the current language.
    EXPECT_EQ(controller.WindowsSettings().LanguageName, QStringLiteral("English"));
}

TEST(SettingsControllerLoadTest, RefusedHotkeyAtStartKeepsTheLoadedSettings)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + u'/';
    QFile file(dir + QStringLiteral("Capturo.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal settings file that turns on the hotkey with key 68 and the tray option it needs.
    file.write("[Settings]\nGlobalHotkeyEnabled=1\nKeepRunningInTray=1\nGlobalHotkeyKey=68\n");
    file.close();
    TSettingsStore store(dir, ikInstalled, false);
    TRecordingIntegration integration;
    integration.RefusedKey = 68;
    TRecordingEffects effects;
    TSettingsController controller(store, effects, false, false, {});
    controller.SetIntegration(&integration);
    // Loading fails on the refused hotkey, but the loaded values stay in force, so the settings
    // still match the file.
    EXPECT_THROW(controller.LoadSettings(QStringLiteral("English")), ECapturoError);
    EXPECT_TRUE(controller.WindowsSettings().HotkeyEnabled);
    EXPECT_EQ(controller.WindowsSettings().HotkeyKey, 68u);
}

} // namespace
