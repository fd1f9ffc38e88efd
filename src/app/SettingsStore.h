// SPDX-License-Identifier: MIT
#pragma once

#include "app/InstallFolders.h"
#include "foundation/SettingsRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

// The settings file "Capturo.dat" in the settings folder: the whole TWindowsSettings record and
// the single values other parts of the program keep in it, all in the section "Settings".
//
// Every write loads the file first and keeps what it does not know, and replaces the file
// atomically. A file that exists but cannot be read is never replaced: the user's settings in
// it are worth more than the value at hand.
class TSettingsStore
{
public:
    static constexpr const char *SettingsFileName = "Capturo.dat";
    static constexpr const char *SettingsSection = "Settings";

    // SettingsDir ends with "/"; empty means that the program keeps no settings file.
    // IPCMode: the suite runs the program, and the suite owns the language choice.
    TSettingsStore(QString settingsDir, TInstallKind installKind, bool ipcMode);

    const QString &SettingsDir() const { return FSettingsDir; }
    TInstallKind InstallKind() const { return FInstallKind; }
    bool IPCMode() const { return FIPCMode; }

    // Empty when there is no settings folder.
    QString SettingsFilePath() const;

    // One value, read from the file anew; DefaultValue when there is no folder, no such key, or
    // the file cannot be read.
    QString Setting_Load(const QString &settingName, const QString &defaultValue) const;
    // Stores one value, keeping the rest of the file. Does nothing without a folder; failures are
    // dropped, as the values stored this way can be lost without harm.
    void Setting_Save(const QString &settingName, const QString &value) const noexcept;
    // Whether a value may be stored without the user asking for it (share id, last links): a
    // portable copy writes no file until the user saves settings once.
    bool Settings_CanAutoSave() const;

    // The stored settings over the defaults, with every value checked; CurrentLanguage is the
    // language chosen at start, used when none is stored.
    TWindowsSettings LoadSettings(const QString &currentLanguage) const;

    // Writes every setting into the file, keeping the other keys in it. Raises ECapturoError
    // when the folder cannot be created, the existing file cannot be read, or the file cannot
    // be written.
    void SaveSettingsFile(const TWindowsSettings &settings) const;

    // Every folder a settings file may have been left in by this or an earlier run: the
    // settings folder, the program folder, FAppDir, then in the system temporary folder and in
    // FTempDir this user's private "Capturo-<uid>" subfolder, the shared "Capturo" subfolder
    // and the folder itself. Empty ones are left out.
    QStringList SettingsFileCandidateFolders(const QString &programFolder, const QString &appDir,
        const QString &systemTempFolder, const QString &tempDir) const;

    // Deletes "Capturo.dat" from each of the folders (each file once, compared without regard
    // to case), all or none: every file is checked before the first is removed, and
    // ECapturoError names the first that cannot be removed. Files of other users are left
    // alone (another user's file in a shared temporary folder is theirs, and this program does
    // not read it); the file in this store's settings folder is the exception, as it is the one
    // the next start would read.
    void DeleteSettingsFiles(const QStringList &candidateFolders) const;

private:
    QString FSettingsDir;
    TInstallKind FInstallKind;
    bool FIPCMode;
};

// The ways stored texts are read. They give nothing for text that does not qualify, so the
// caller keeps its default.

// A number (non-zero is true) or "true" / "false" in any case.
std::optional<bool> ParseSettingBoolean(const QString &text);
// A decimal integer that fits in 32 bits.
std::optional<int> ParseSettingInteger(const QString &text);
// A decimal number in 0..4294967295.
std::optional<quint32> ParseSettingCardinal(const QString &text);
