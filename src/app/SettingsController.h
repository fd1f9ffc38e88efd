// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/SettingsRecords.h"

#include <QStringList>

class IDesktopIntegration;
class TSettingsStore;

// What a change of settings affects outside the settings themselves.
class ISettingsEffects
{
public:
    virtual ~ISettingsEffects() = default;
    virtual QString CurrentLanguage() const = 0;
    // The language a first start would choose (no stored choice).
    virtual QString FirstStartLanguage() const = 0;
    virtual void SwitchLanguage(const QString &languageName) = 0;
    // Open windows re-read the settings; with LanguageChanged they retranslate too.
    virtual void SettingsApplied(bool languageChanged) = 0;
};

// Holds the current settings and changes them as one transaction: the desktop registrations
// (hotkey, start at log-in) and the settings file either all take the new values, or the old
// ones stay in place and the first error is raised.
class TSettingsController
{
public:
    // SuiteOwnsLanguage: the companion suite chooses the language (suite installation or mode).
    TSettingsController(TSettingsStore &store, ISettingsEffects &effects, bool developmentMode,
        bool suiteOwnsLanguage, QStringList settingsFileCandidates);

    void SetIntegration(IDesktopIntegration *integration) { FIntegration = integration; }
    const TWindowsSettings &WindowsSettings() const { return FWindowsSettings; }

    // Reads the settings file and registers the hotkey it asks for. A refused hotkey does not
    // stop the start: the settings are kept and the refusal is raised for the caller to show.
    void LoadSettings(const QString &currentLanguage);

    // Validates, registers, saves and adopts Source; with RestoreDefaults the settings files are
    // deleted instead of written. Raises ECapturoError with everything left as it was.
    void ApplySettings(const TWindowsSettings &source, bool restoreDefaults);

    // The normalisation every applied record goes through.
    static TWindowsSettings Normalized(const TWindowsSettings &source);

private:
    TSettingsStore &FStore;
    ISettingsEffects &FEffects;
    IDesktopIntegration *FIntegration = nullptr;
    bool FDevelopmentMode;
    bool FSuiteOwnsLanguage;
    QStringList FSettingsFileCandidates;
    TWindowsSettings FWindowsSettings = TWindowsSettings::Defaults();
};
