// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/SettingsRecords.h"

#include <QString>
#include <QStringList>

// What the settings dialog needs from the program: the settings in force and the transaction
// that applies new ones, the colour mode, the languages and the modes that hide choices.
class ISettingsFormHost
{
public:
    virtual ~ISettingsFormHost() = default;
    virtual const TWindowsSettings &WindowsSettings() const = 0;
    // Saves and applies Settings as a whole; throws ECapturoError with nothing changed.
    virtual void ApplyWindowsSettings(const TWindowsSettings &settings) = 0;
    // Deletes the settings files and applies the defaults; throws ECapturoError.
    virtual void RestoreDefaultSettings() = 0;
    // The stored colour mode (1 automatic, 2 always dark, 3 never dark) and storing a new one.
    virtual int StoredColorMode() const = 0;
    virtual void ApplyColorMode(int mode) = 0;
    // The companion suite decides colours and language in its installation and its mode.
    virtual bool SuiteDecides() const = 0;
    virtual QString CurrentLanguage() const = 0;
    virtual QStringList KnownLanguages() const = 0;
    // A debugger is attached: the desktop registrations are off.
    virtual bool DevelopmentMode() const = 0;
};
