// SPDX-License-Identifier: MIT
#include "app/settings/SettingsFormValues.h"

#include "app/HotkeyRules.h"
#include "foundation/CapturoError.h"
#include "foundation/Translate.h"
#include "output/ImageEditorCommand.h"
#include "output/SaveLocations.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Text that is not a whole number counts as 0.
int DelayOf(const QString &text)
{
    // Surrounding blanks are dropped before parsing, so " 5 " gives 5, while "5s", "" or "2.5"
    // fail to parse and come back as 0.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool ValidDelay(int delay)
{
    // Both ends are inclusive.
    return delay >= TCaptureDefaults::MinDelay && delay <= TCaptureDefaults::MaxDelay;
}

TSettingsRefusal Refusal(TSettingsPage page, QString message, TSettingsField field)
{
    return {page, std::move(message), field};
}

} // namespace

QString NormalizedSaveDirectory(const QString &typed)
{
    // "~/Screenshots" means the home folder's, as in a shell; taken as it stands it would be a
    // folder named "~" below wherever the program was started.
    QString folder = ExpandHomeFolder(typed.trimmed());
    // Blank input, even after the home folder is expanded, falls back to the default screenshot
    // folder.
    if (folder.isEmpty())
        folder = DefaultScreenshotSaveDirectory();
    // A relative folder is resolved against the process's current directory, and cleanPath folds
    // "." and ".." away, so "shots/../pics" started from /home/u becomes /home/u/pics. cleanPath
    // also drops any trailing separator, which the next step puts back.
    folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

TSettingsFromForm SettingsFromForm(const TSettingsFormValues &values, const TWindowsSettings &current)
{
    // Starting from Current keeps every field the form does not set, such as the language while
    // its list is hidden, the stored hotkey while the hotkey is off, and an unchanged editor.
    TWindowsSettings settings = current;

    settings.CaptureDefaults.FreeAction = values.FreeAction;
    settings.CaptureDefaults.WindowAction = values.WindowAction;
    // Both delays are stored whatever the action, but only a delay whose action is caDelay is
    // checked here.
    settings.CaptureDefaults.FreeDelay = DelayOf(values.FreeDelayText);
    settings.CaptureDefaults.WindowDelay = DelayOf(values.WindowDelayText);
    const QString delayMessage = Translate(
        QStringLiteral("Enter a delay from 1 to 99 seconds."), QStringLiteral("Capturo.capture-delay-invalid"));
    // The checks run in a fixed order: free delay, window delay, hotkey, editor command. The first
    // failure returns at once, so at most one refusal is reported.
    if (values.FreeAction == caDelay && !ValidDelay(settings.CaptureDefaults.FreeDelay))
        return {std::nullopt,
            Refusal(TSettingsPage::CaptureDefaults, delayMessage, TSettingsField::FreeDelay)};
    if (values.WindowAction == caDelay && !ValidDelay(settings.CaptureDefaults.WindowDelay))
        return {std::nullopt,
            Refusal(TSettingsPage::CaptureDefaults, delayMessage, TSettingsField::WindowDelay)};
    // A delay that is not in use is brought into range silently.
    settings.CaptureDefaults.Normalize();

    // The whole record is taken from the form and then brought into its own ranges.
    settings.ScreenshotDefaults = values.ScreenshotDefaults;
    settings.ScreenshotDefaults.Normalize();

    settings.AutoSave = values.AutoSave;
    settings.NoWatermark = values.NoWatermark;
    settings.NoHints = values.NoHints;
    settings.NoConfirmations = values.NoConfirmations;
    settings.AutoRedact = values.AutoRedact;
    // With the list hidden, or no entry chosen, the language in force stays.
    if (values.LanguageListVisible && !values.SelectedLanguage.isEmpty())
        settings.LanguageName = values.SelectedLanguage;

    settings.StartWithWindows = values.StartWithWindows;
    settings.KeepRunningInTray = values.KeepRunningInTray;
    // A hotkey needs the tray. Checked without the tray, it is stored as off, its checks are
    // skipped, and the stored modifiers and key stay as they were.
    settings.HotkeyEnabled = values.HotkeyChecked && values.KeepRunningInTray;
    if (settings.HotkeyEnabled) {
        // When neither list has an entry, the focus goes to Modifiers first.
        if (values.ModifierEntry < 0 || values.KeyCode < 0)
            return {std::nullopt,
                Refusal(TSettingsPage::General,
                    Translate(QStringLiteral("Select a hotkey first."), QStringLiteral("Capturo.select-hotkey")),
                    values.ModifierEntry < 0 ? TSettingsField::Modifiers : TSettingsField::Keys)};
        // This line is reached only with both values non-negative, so the conversions keep their
        // numbers.
        const auto modifiers = quint32(values.ModifierEntry);
        const auto key = quint32(values.KeyCode);
        if (!IsValidHotkey(modifiers, key))
            return {std::nullopt,
                Refusal(TSettingsPage::General,
                    Translate(QStringLiteral("Letters, numbers and navigation keys require at least one "
                                             "modifier."),
                        QStringLiteral("Capturo.hotkey-needs-modifier")),
                    TSettingsField::Modifiers)};
        settings.HotkeyModifiers = modifiers;
        settings.HotkeyKey = key;
    }

    // The editor: as typed when the user changed either field, the default when both are empty,
    // else what was stored (so a detected editor is never stored as a choice).
    const QString caption = values.EditorCaption.trimmed();
    const QString command = values.EditorCommand.trimmed();
    // Both fields empty means the built-in default: the caption is cleared and the choice is
    // marked as not customised.
    if (caption.isEmpty() && command.isEmpty()) {
        settings.ImageEditorCaption.clear();
        settings.ImageEditorCommand = QString::fromUtf8(DefaultImageEditorCommand);
        settings.ImageEditorCustomized = false;
    } else if (caption != values.DisplayedEditorCaption.trimmed()
        || command != values.DisplayedEditorCommand.trimmed()) {
        // The fields are stored trimmed and marked as the user's own. When neither field differs
        // from what was shown, the editor in Current stays untouched.
        settings.ImageEditorCaption = caption;
        settings.ImageEditorCommand = command;
        settings.ImageEditorCustomized = true;
    }
    // This is a trial build with a sample file name. The result is thrown away; only the exception
    // matters. It checks whichever command will be stored, including one kept unchanged from
    // Current.
    try {
        BuildImageEditorCommand(settings.ImageEditorCommand, QStringLiteral("Screenshot.png"));
    } catch (const ECapturoError &) {
        return {std::nullopt,
            Refusal(TSettingsPage::EditorDefaults,
                Translate(QStringLiteral("Enter a valid image editor command line. Put double quotes "
                                         "around an application path that contains spaces."),
                    QStringLiteral("Capturo.image-editor-command-invalid")),
                TSettingsField::EditorCommand)};
    }

    // The folder is normalised only after every check has passed.
    settings.ScreenshotSaveDirectory = NormalizedSaveDirectory(values.SaveDirectory);
    return {settings, std::nullopt};
}
