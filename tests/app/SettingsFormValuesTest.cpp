// SPDX-License-Identifier: MIT
#include "app/settings/SettingsFormValues.h"

#include "support/PrivateUserFolders.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The form as a dialog filled from Current would hold it.
TSettingsFormValues Filled(const TWindowsSettings &current)
{
    // Copies each setting into the field a filled dialog would hold. Delays become their decimal
    // text, so a case needs to change only the fields it tests.
    TSettingsFormValues values;
    values.FreeAction = current.CaptureDefaults.FreeAction;
    values.WindowAction = current.CaptureDefaults.WindowAction;
    values.FreeDelayText = QString::number(current.CaptureDefaults.FreeDelay);
    values.WindowDelayText = QString::number(current.CaptureDefaults.WindowDelay);
    values.ScreenshotDefaults = current.ScreenshotDefaults;
    values.AutoSave = current.AutoSave;
    values.KeepRunningInTray = current.KeepRunningInTray;
    values.HotkeyChecked = current.HotkeyEnabled;
    values.ModifierEntry = int(current.HotkeyModifiers);
    values.KeyCode = int(current.HotkeyKey);
    // Shown and held captions are equal, so the editor counts as left alone unless a test changes
    // one.
    values.EditorCaption = values.DisplayedEditorCaption = QStringLiteral("Edit in default app");
    values.EditorCommand = values.DisplayedEditorCommand = current.ImageEditorCommand;
    values.SaveDirectory = current.ScreenshotSaveDirectory;
    return values;
}

// A fixed save folder and the default editor command, so expected values do not depend on the
// machine.
TWindowsSettings Current()
{
    TWindowsSettings settings = TWindowsSettings::Defaults();
    settings.ScreenshotSaveDirectory = QStringLiteral("/tmp/shots/");
    settings.ImageEditorCommand = QString::fromUtf8(DefaultImageEditorCommand);
    return settings;
}

TEST(SettingsFromFormTest, DelaysAreCheckedOnlyWhereTheyAreUsed)
{
    const struct
    {
        TCaptureAction Free, Window;
        const char *FreeText, *WindowText;
        bool Refused;
        TSettingsField Field;
        int StoredFree, StoredWindow;
    } cases[] = {
        {caDelay, caCapture, "0", "5", true, TSettingsField::FreeDelay, 0, 0},
        {caDelay, caCapture, "abc", "5", true, TSettingsField::FreeDelay, 0, 0},
        {caCapture, caDelay, "5", "100", true, TSettingsField::WindowDelay, 0, 0},
        {caDelay, caDelay, "0", "0", true, TSettingsField::FreeDelay, 0, 0},
        {caCapture, caCapture, "7", "0", false, TSettingsField::None, 7, 1},
        {caDelay, caDelay, "99", " 1 ", false, TSettingsField::None, 99, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.FreeText) + " / " + c.WindowText);
        TSettingsFormValues values = Filled(Current());
        values.FreeAction = c.Free;
        values.WindowAction = c.Window;
        values.FreeDelayText = QString::fromLatin1(c.FreeText);
        values.WindowDelayText = QString::fromLatin1(c.WindowText);
        const TSettingsFromForm result = SettingsFromForm(values, Current());
        // Exactly one of Refusal and Settings is expected, so Settings is only read when nothing
        // was refused.
        ASSERT_EQ(result.Refusal.has_value(), c.Refused);
        if (c.Refused) {
            EXPECT_EQ(result.Refusal->Page, TSettingsPage::CaptureDefaults);
            EXPECT_EQ(result.Refusal->Field, c.Field);
            EXPECT_EQ(result.Refusal->Message, QStringLiteral("Enter a delay from 1 to 99 seconds."));
        } else {
            EXPECT_EQ(result.Settings->CaptureDefaults.FreeDelay, c.StoredFree);
            EXPECT_EQ(result.Settings->CaptureDefaults.WindowDelay, c.StoredWindow);
        }
    }
}

TEST(SettingsFromFormTest, HotkeyNeedsAChoiceAndAModifierForLetters)
{
    const struct
    {
        bool Tray;
        int Modifiers, Key;
        const char *Message; // null: accepted
        bool Enabled;
    } cases[] = {
        {true, 0, 'A', "Letters, numbers and navigation keys require at least one modifier.", false},
        {true, 0, 120, nullptr, true}, // F9 alone
        {true, -1, 'A', "Select a hotkey first.", false},
        {true, 2, -1, "Select a hotkey first.", false},
        {false, 0, 'A', nullptr, false}, // no tray: the hotkey is stored as off
    };
    for (const auto &c : cases) {
        // Folds both numbers into one trace value: modifiers 2 with key -1 shows as 1999.
        SCOPED_TRACE(c.Modifiers * 1000 + c.Key);
        TSettingsFormValues values = Filled(Current());
        values.KeepRunningInTray = c.Tray;
        values.HotkeyChecked = true;
        values.ModifierEntry = c.Modifiers;
        values.KeyCode = c.Key;
        const TSettingsFromForm result = SettingsFromForm(values, Current());
        if (c.Message) {
            ASSERT_TRUE(result.Refusal);
            EXPECT_EQ(result.Refusal->Message, QString::fromUtf8(c.Message));
            EXPECT_EQ(result.Refusal->Page, TSettingsPage::General);
        } else {
            ASSERT_TRUE(result.Settings);
            EXPECT_EQ(result.Settings->HotkeyEnabled, c.Enabled);
        }
    }
}

TEST(SettingsFromFormTest, EditorIsStoredOnlyWhenTheUserChangedIt)
{
    TWindowsSettings current = Current();
    current.ImageEditorCaption.clear();
    current.ImageEditorCustomized = false;

    // Shown as detected (Pinta) and left alone: the stored choice stays automatic.
    TSettingsFormValues values = Filled(current);
    values.EditorCaption = values.DisplayedEditorCaption = QStringLiteral("Edit in Pinta");
    values.EditorCommand = values.DisplayedEditorCommand = QStringLiteral("/usr/bin/pinta \"{file}\"");
    // The held and shown values are equal, so the stored command stays the current one and is not
    // customized.
    TSettingsFromForm result = SettingsFromForm(values, current);
    ASSERT_TRUE(result.Settings);
    EXPECT_FALSE(result.Settings->ImageEditorCustomized);
    EXPECT_EQ(result.Settings->ImageEditorCommand, current.ImageEditorCommand);

    // Only the command differs from what was shown, and that is enough to store it as customized.
    values.EditorCommand = QStringLiteral("gimp \"{file}\"");
    result = SettingsFromForm(values, current);
    ASSERT_TRUE(result.Settings);
    EXPECT_TRUE(result.Settings->ImageEditorCustomized);
    EXPECT_EQ(result.Settings->ImageEditorCommand, QStringLiteral("gimp \"{file}\""));

    values.EditorCaption.clear();
    // A blank command with no caption returns to the default command and is not customized.
    values.EditorCommand = QStringLiteral("  ");
    result = SettingsFromForm(values, current);
    ASSERT_TRUE(result.Settings);
    EXPECT_FALSE(result.Settings->ImageEditorCustomized);
    EXPECT_EQ(result.Settings->ImageEditorCommand, QString::fromUtf8(DefaultImageEditorCommand));

    // A command with an unclosed quote is refused on the editor page, pointing at the command
    // field.
    values.EditorCommand = QStringLiteral("\"/opt/my editor");
    result = SettingsFromForm(values, current);
    ASSERT_TRUE(result.Refusal);
    EXPECT_EQ(result.Refusal->Page, TSettingsPage::EditorDefaults);
    EXPECT_EQ(result.Refusal->Field, TSettingsField::EditorCommand);
}

TEST(SettingsFromFormTest, ValuesAreCopiedAndNormalised)
{
    TSettingsFormValues values = Filled(Current());
    values.NoWatermark = values.NoHints = values.NoConfirmations = values.AutoRedact = true;
    values.AutoSave = false;
    values.LanguageListVisible = true;
    values.SelectedLanguage = QStringLiteral("Deutsch");
    values.ScreenshotDefaults.BackgroundWidth = 20;
    // A shadow wider than the 20-pixel band is cut to 20 on save.
    values.ScreenshotDefaults.ShadowSize = 40; // more than the band
    // Trimmed, the double slash collapsed and a trailing slash added: "/tmp/other/shots/".
    values.SaveDirectory = QStringLiteral("  /tmp/other//shots  ");
    const TSettingsFromForm result = SettingsFromForm(values, Current());
    ASSERT_TRUE(result.Settings);
    const TWindowsSettings &s = *result.Settings;
    EXPECT_TRUE(s.NoWatermark && s.NoHints && s.NoConfirmations && s.AutoRedact);
    EXPECT_FALSE(s.AutoSave);
    EXPECT_EQ(s.LanguageName, QStringLiteral("Deutsch"));
    EXPECT_EQ(s.ScreenshotDefaults.ShadowSize, 20);
    EXPECT_EQ(s.ScreenshotSaveDirectory, QStringLiteral("/tmp/other/shots/"));
    // An empty folder falls back to the default save folder.
    EXPECT_EQ(NormalizedSaveDirectory(QString()), DefaultScreenshotSaveDirectory());
}

TEST(SettingsFromFormTest, ALeadingTildeIsTheHomeFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    const TPrivateUserFolders folders(home);
    // Paths that do not start with the user's own tilde are taken relative to the working folder.
    const QString here = QDir::currentPath();
    struct TCase
    {
        const char *Typed;
        QString Stored;
    };
    const TCase cases[] = {
        {"~", home + u'/'},
        {" ~/ ", home + u'/'},
        {"~/Screenshots", home + QStringLiteral("/Screenshots/")},
        {"~/a/../b/", home + QStringLiteral("/b/")},
        // Only the user's own home: another user's, and a tilde inside a name, stay as typed.
        {"~other/shots", here + QStringLiteral("/~other/shots/")},
        {"shots~/x", here + QStringLiteral("/shots~/x/")},
        {"/tmp/~/x", QStringLiteral("/tmp/~/x/")},
    };
    for (const TCase &c : cases) {
        TSettingsFormValues values = Filled(Current());
        values.SaveDirectory = QString::fromUtf8(c.Typed);
        const TSettingsFromForm result = SettingsFromForm(values, Current());
        ASSERT_TRUE(result.Settings) << c.Typed;
        EXPECT_EQ(result.Settings->ScreenshotSaveDirectory, c.Stored) << c.Typed;
    }
}

} // namespace
