// SPDX-License-Identifier: MIT
#include "SettingsController.h"

#include "DesktopIntegration.h"
#include "SettingsStore.h"
#include "foundation/CapturoError.h"

#include <exception>
#include <functional>
#include <optional>

namespace {

// The text of an exception, for the message that reports it together with failed repairs;
// nothing for an exception that carries no text.
std::optional<QString> ErrorMessage(const std::exception_ptr &error)
{
    // Rethrowing is how the type is found; ECapturoError is tried first so its own message is
    // used, other standard exceptions give what() decoded from the local 8-bit encoding, and
    // anything else gives no text.
    try {
        std::rethrow_exception(error);
    } catch (const ECapturoError &capturoError) {
        return capturoError.Message();
    } catch (const std::exception &otherError) {
        return QString::fromLocal8Bit(otherError.what());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

TSettingsController::TSettingsController(TSettingsStore &store, ISettingsEffects &effects,
    bool developmentMode, bool suiteOwnsLanguage, QStringList settingsFileCandidates)
    : FStore(store)
    , FEffects(effects)
    , FDevelopmentMode(developmentMode)
    , FSuiteOwnsLanguage(suiteOwnsLanguage)
    , FSettingsFileCandidates(std::move(settingsFileCandidates))
{
}

void TSettingsController::LoadSettings(const QString &currentLanguage)
{
    // The reset comes first so that, if the store throws, the controller holds the defaults rather
    // than whatever it held before.
    FWindowsSettings = TWindowsSettings::Defaults();
    FWindowsSettings = FStore.LoadSettings(currentLanguage);
    // The hotkey is registered only when an integration was set before this call; the settings are
    // already stored, so a refusal raised here leaves them in place.
    if (FIntegration)
        FIntegration->ConfigureHotkey(FWindowsSettings.HotkeyEnabled,
            FWindowsSettings.HotkeyModifiers, FWindowsSettings.HotkeyKey);
}

TWindowsSettings TSettingsController::Normalized(const TWindowsSettings &source)
{
    // Empty directory and editor command fall back to defaults; the customized flag, once true,
    // stays true, and otherwise turns true when a caption is set or the command differs from the
    // default ignoring letter case.
    const QString defaultCommand = QString::fromUtf8(DefaultImageEditorCommand);
    TWindowsSettings settings = source;
    settings.CaptureDefaults.Normalize();
    settings.ScreenshotSaveDirectory = settings.ScreenshotSaveDirectory.trimmed();
    if (settings.ScreenshotSaveDirectory.isEmpty())
        settings.ScreenshotSaveDirectory = DefaultScreenshotSaveDirectory();
    settings.ImageEditorCaption = settings.ImageEditorCaption.trimmed();
    settings.ImageEditorCommand = settings.ImageEditorCommand.trimmed();
    if (settings.ImageEditorCommand.isEmpty())
        settings.ImageEditorCommand = defaultCommand;
    settings.ImageEditorCustomized = settings.ImageEditorCustomized
        || !settings.ImageEditorCaption.isEmpty()
        || settings.ImageEditorCommand.compare(defaultCommand, Qt::CaseInsensitive) != 0;
    settings.ScreenshotDefaults.Normalize();
    // The hotkey needs the tray: HotkeyEnabled true with KeepRunningInTray false comes out false.
    settings.HotkeyEnabled = settings.HotkeyEnabled && settings.KeepRunningInTray;
    return settings;
}

void TSettingsController::ApplySettings(const TWindowsSettings &source, bool restoreDefaults)
{
    Q_ASSERT(FIntegration);
    TWindowsSettings settings = Normalized(source);
    // A reference, yet it still shows the old values in the catch block, because FWindowsSettings
    // is replaced only after the try succeeds.
    const TWindowsSettings &current = FWindowsSettings;

    // Registering the new hotkey first keeps the old one when the desktop refuses the new one.
    FIntegration->ConfigureHotkey(
        settings.HotkeyEnabled, settings.HotkeyModifiers, settings.HotkeyKey);

    bool startEntryWritten = false;
    try {
        // The start entry is written on a restore, whenever the new value is on (even if
        // unchanged), or when it changes; development mode never writes it, and startEntryWritten
        // lets the repair undo only what was touched.
        if (restoreDefaults || settings.StartWithWindows
            || settings.StartWithWindows != current.StartWithWindows) {
            if (!FDevelopmentMode) {
                FIntegration->SetStartWithWindows(settings.StartWithWindows);
                startEntryWritten = true;
            }
        }
        // A restore deletes the files instead of saving, and takes the suite's current language or
        // the first-start language.
        if (restoreDefaults) {
            FStore.DeleteSettingsFiles(FSettingsFileCandidates);
            settings.LanguageName
                = FSuiteOwnsLanguage ? FEffects.CurrentLanguage() : FEffects.FirstStartLanguage();
        } else {
            FStore.SaveSettingsFile(settings);
        }
    } catch (...) {
        // Whatever went wrong (a refusal, a full disk, a bug further down), the desktop goes
        // back to the old settings before the error leaves: they are the ones still in memory.
        QString repairErrors;
        // Each repair step runs on its own, so a failing one neither stops the next nor hides the
        // original error; only failures that carry text are collected.
        auto repair = [&repairErrors](const std::function<void()> &step) {
            try {
                step();
            } catch (...) {
                if (const auto message = ErrorMessage(std::current_exception()))
                    repairErrors += u'\n' + *message;
            }
        };
        // The hotkey is always put back, because the new one was registered before the try.
        if (startEntryWritten)
            repair([&] { FIntegration->SetStartWithWindows(current.StartWithWindows); });
        repair([&] {
            FIntegration->ConfigureHotkey(
                current.HotkeyEnabled, current.HotkeyModifiers, current.HotkeyKey);
        });
        const std::optional<QString> message = ErrorMessage(std::current_exception());
        // When every repair succeeded, or the original error has no text, the original exception
        // is rethrown as it was; otherwise one ECapturoError carries its message followed by each
        // repair message on its own line.
        if (repairErrors.isEmpty() || !message)
            throw;
        throw ECapturoError(*message + repairErrors);
    }

    // Adopted only after registration and the file step have both succeeded.
    FWindowsSettings = settings;
    bool languageChanged = false;
    // The language is switched only when the suite does not own it and the name is non-empty and
    // differs from the current one.
    if (!FSuiteOwnsLanguage && !settings.LanguageName.isEmpty()
        && settings.LanguageName != FEffects.CurrentLanguage()) {
        FEffects.SwitchLanguage(settings.LanguageName);
        languageChanged = true;
    }
    // Called on every successful apply; the flag tells the windows whether to retranslate.
    FEffects.SettingsApplied(languageChanged);
}
