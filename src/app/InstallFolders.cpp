// SPDX-License-Identifier: MIT
#include "app/InstallFolders.h"

#include "platform/UserFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace {

QString WithTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString ProgramFolder(const QString &programFilePath)
{
    return WithTrailingSlash(QFileInfo(programFilePath).absolutePath());
}

bool HoldsSuiteExecutable(const QString &folder)
{
    return QFileInfo(folder + QLatin1String(SuiteExecutableName)).isFile();
}

// A temporary folder from an environment value: usable when it names an existing folder and is
// not so short that it is more likely a stray value ("/" or "C:").
QString TempFolderFrom(const QString &value)
{
    const QString folder = WithTrailingSlash(value.trimmed());
    if (folder.size() < 5 || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

QString CanonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return WithTrailingSlash(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical);
}

} // namespace

TAppFolders DetectFolders(const QString &programFilePath, const QString &tmpdirValue,
    const QString &tmpValue, const QString &suiteFolder)
{
    TAppFolders result;
    result.FAppDir = ProgramFolder(programFilePath);

    result.FOVAppDir = result.FAppDir.contains(QLatin1String("kx27"), Qt::CaseInsensitive)
        ? result.FAppDir
        : WithTrailingSlash(suiteFolder);
    if (!HoldsSuiteExecutable(result.FOVAppDir))
        result.FOVAppDir.clear();

    result.FTempDir = TempFolderFrom(tmpdirValue);
    if (result.FTempDir.isEmpty())
        result.FTempDir = TempFolderFrom(tmpValue);
    if (result.FTempDir.isEmpty())
        result.FTempDir = QStringLiteral("/tmp/");
    return result;
}

TAppFolders DetectFolders()
{
    return DetectFolders(QCoreApplication::applicationFilePath(), qEnvironmentVariable("TMPDIR"),
        qEnvironmentVariable("TMP"));
}

TInstallKind GetInstallKind(const QString &programFilePath)
{
    const QString folder = ProgramFolder(programFilePath);
    if (HoldsSuiteExecutable(folder))
        return ikSuite;

    const QString lowerFolder = folder.toLower();
    if (lowerFolder.startsWith(QLatin1String("/opt/"))
        && lowerFolder.contains(QLatin1String("kx27")))
        return ikSuite;

    const QString lowerPath = QFileInfo(programFilePath).absoluteFilePath().toLower();
    if (lowerPath.contains(QLatin1String("portable"))
        || lowerFolder.endsWith(QLatin1String("/downloads/"))
        || lowerFolder.endsWith(QLatin1String("/desktop/")))
        return ikPortable;

    // Everything else counts as installed, a developer's build tree included: its settings
    // belong in the configuration folder, not among the build files.
    return ikInstalled;
}

TInstallKind GetInstallKind()
{
    return GetInstallKind(QCoreApplication::applicationFilePath());
}

QString GetSettingsFolder(TInstallKind kind, const QString &name, const QString &programFilePath,
    const QString &systemTempFolder, const QString &configHome)
{
    const QString folderName
        = name.isEmpty() ? QFileInfo(programFilePath).completeBaseName() : name;
    const QString tempRoot = CanonicalFolder(systemTempFolder);
    const QString tempSub = tempRoot + TempSettingsFolderName(folderName) + QLatin1Char('/');
    const QString programFolder = ProgramFolder(programFilePath);

    QString result;
    switch (kind) {
    case ikInstalled:
        // The program folder of an installed program is not the user's to write.
        if (!configHome.isEmpty())
            result = WithTrailingSlash(configHome) + folderName + QLatin1Char('/');
        break;
    case ikSuite:
        result = programFolder + QStringLiteral("Settings/");
        break;
    case ikPortable:
        result = programFolder;
        break;
    }

    // A copy started from a download or scratch folder should not litter it with a settings
    // file; the temporary folder is the expected place for such a run's state.
    const QString lowerFolder = programFolder.toLower();
    for (const char *ending : {"/temp/", "/tmp/", "/downloads/", "/desktop/"}) {
        if (lowerFolder.endsWith(QLatin1String(ending))) {
            result = tempSub;
            break;
        }
    }

    // The temporary folder is shared by every user of the machine: only a folder that nobody
    // else can write to may hold the settings (which name the external editor's command).
    auto usableTempSub = [&tempSub] {
        QString error;
        return EnsureUserOnlyFolder(tempSub, &error) && CanWriteToFolder(tempSub);
    };
    const bool isTempSub = result.compare(tempSub, Qt::CaseInsensitive) == 0;
    if (isTempSub ? !usableTempSub() : !CanWriteToFolder(result)) {
        // Without a private folder there is no safe place: keep no settings file, and let a
        // save report that.
        if (!isTempSub && usableTempSub())
            result = tempSub;
        else
            result.clear();
    }
    return result;
}

QString GetSettingsFolder(TInstallKind kind, const QString &name)
{
    return GetSettingsFolder(kind, name, QCoreApplication::applicationFilePath(),
        SystemTempFolder(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString TempSettingsFolderName(const QString &name)
{
    return name + QLatin1Char('-') + QString::number(CurrentUserId());
}

bool CanWriteToFolder(const QString &folder) noexcept
{
    try {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return false;
        QFile file(QDir(folder).filePath(QStringLiteral("SettingsWriteTest-")
            + QUuid::createUuid().toString(QUuid::WithBraces) + QStringLiteral(".tmp")));
        // Unbuffered, so that the byte reaches the system and a full disk shows here.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return false;
        const char zero = 0;
        const qint64 written = file.write(&zero, 1);
        file.close();
        file.remove();
        return written == 1;
    } catch (...) {
        return false;
    }
}

QString SystemTempFolder()
{
    return CanonicalFolder(QDir::tempPath());
}
