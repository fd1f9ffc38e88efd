// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How the program was put on the machine; decides where the settings file lives.
enum TInstallKind
{
    ikPortable = 0, // a copy that runs where it lies (Downloads, Desktop, a "portable" folder)
    ikInstalled = 1,
    ikSuite = 2 // part of the kx27 Orvane suite, inside the suite's folder
};

// Every folder text ends with "/" when it is not empty.
struct TAppFolders
{
    QString FAppDir; // folder of the program file
    QString FOVAppDir; // the suite's program folder; empty when the suite is not there
    QString FTempDir; // the user's temporary folder
};

// Where the suite lies when the program does not lie inside it.
inline constexpr const char *DefaultSuiteFolder = "/opt/kx27-orvane/";
// The suite's executable, the mark of a suite folder.
inline constexpr const char *SuiteExecutableName = "kx27ov";

// The name of the settings subfolder in the temporary and configuration folders.
inline constexpr const char *SettingsFolderName = "Capturo";

// The functions taking the program file, environment values and folders as parameters do the
// work; the overloads without them pass the running process's values.

TAppFolders DetectFolders(const QString &programFilePath, const QString &tmpdirValue,
    const QString &tmpValue, const QString &suiteFolder = QString::fromUtf8(DefaultSuiteFolder));
TAppFolders DetectFolders();

TInstallKind GetInstallKind(const QString &programFilePath);
TInstallKind GetInstallKind();

// The folder for the settings file, ending with "/"; Name is the subfolder used in the
// configuration folder, empty standing for the program file's name. Falls back to this user's
// private subfolder of the temporary folder (TempSettingsFolderName) when the chosen folder
// cannot be written, and to no folder at all (empty: no settings file) when that cannot be made
// private and writable either: a file in a folder other users can write to could be read, or
// planted, by them.
QString GetSettingsFolder(TInstallKind kind, const QString &name, const QString &programFilePath,
    const QString &systemTempFolder, const QString &configHome);
QString GetSettingsFolder(TInstallKind kind, const QString &name);

// The name of this user's settings subfolder in a temporary folder: Name + "-" + the user id
// ("Capturo-1000"), so that users sharing the temporary folder never share their settings.
QString TempSettingsFolderName(const QString &name);

// Whether a new file can be written in Folder, which is created with its missing parents
// first. Never throws.
bool CanWriteToFolder(const QString &folder) noexcept;

// QDir::tempPath() with symbolic links resolved and a final "/".
QString SystemTempFolder();
