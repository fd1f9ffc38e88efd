// SPDX-License-Identifier: MIT
#include "app/SettingsStore.h"

#include "app/HotkeyRules.h"
#include "foundation/CapturoError.h"
#include "foundation/IniFile.h"
#include "foundation/Translate.h"
#include "platform/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <type_traits>
#include <variant>

namespace {

// "a/b" becomes "a/b/"; "a/b/" stays as it is.
QString WithTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString SectionName()
{
    return QString::fromLatin1(TSettingsStore::SettingsSection);
}

// Chooses how ReadValue treats booleans and whether LoadSettings reads a key in its main loop;
// integers, cardinals, actions and strings ignore it.
enum TReadRule
{
    rrGeneral,
    // Booleans that only the exact text "1" turns on; a hand-edited "true" reads as off.
    rrStrict,
    // The default depends on other settings: read after all the others.
    rrDerivedDefault
};

using TSettingField = std::variant<TCaptureAction TCaptureDefaults::*, int TCaptureDefaults::*,
    bool TScreenshotDefaults::*, int TScreenshotDefaults::*, bool TWindowsSettings::*,
    QString TWindowsSettings::*, quint32 TWindowsSettings::*>;

// One row of the settings table: the key name in the file, a member pointer whose owning record
// PartOf uses to find the part of TWindowsSettings, and the read rule.
struct TSettingKey
{
    const char *Name;
    TSettingField Field;
    TReadRule Rule = rrGeneral;
};

// A named constant so SaveSettingsFile can find and skip this key by name.
const char *const LanguageKey = "Language";
// Removed from the file on every full save.
const char *const ObsoleteAutoPaddingColorKey = "ScreenshotDefaultAutoPaddingColor";

// Every key of the full save, in the order it writes them (a fresh file lists them so).
const TSettingKey SettingKeys[] = {
    {"FreeCaptureAction", &TCaptureDefaults::FreeAction},
    {"WindowCaptureAction", &TCaptureDefaults::WindowAction},
    {"FreeCaptureDelay", &TCaptureDefaults::FreeDelay},
    {"WindowCaptureDelay", &TCaptureDefaults::WindowDelay},
    {"AutoSave", &TWindowsSettings::AutoSave},
    {"ScreenshotSaveDirectory", &TWindowsSettings::ScreenshotSaveDirectory},
    {"ImageEditorCaption", &TWindowsSettings::ImageEditorCaption},
    {"ImageEditorCommand", &TWindowsSettings::ImageEditorCommand},
    {"ImageEditorCustomized", &TWindowsSettings::ImageEditorCustomized, rrDerivedDefault},
    {"AutoRedact", &TWindowsSettings::AutoRedact, rrStrict},
    {"NoWatermark", &TWindowsSettings::NoWatermark, rrStrict},
    {"NoHints", &TWindowsSettings::NoHints, rrStrict},
    {"NoConfirmations", &TWindowsSettings::NoConfirmations, rrStrict},
    {LanguageKey, &TWindowsSettings::LanguageName},
    {"ScreenshotDefaultApplyBackground", &TScreenshotDefaults::ApplyBackground},
    {"ScreenshotDefaultBackground", &TScreenshotDefaults::BackgroundIndex},
    {"ScreenshotDefaultBackgroundWidth", &TScreenshotDefaults::BackgroundWidth},
    {"ScreenshotDefaultPadding", &TScreenshotDefaults::Padding},
    {"ScreenshotDefaultPaddingColor", &TScreenshotDefaults::PaddingColor},
    {"ScreenshotDefaultPaddingRainbow", &TScreenshotDefaults::PaddingRainbow},
    {"ScreenshotDefaultCornerRadius", &TScreenshotDefaults::CornerRadius},
    {"ScreenshotDefaultShadowSize", &TScreenshotDefaults::ShadowSize},
    {"ScreenshotDefaultAutoCrop", &TScreenshotDefaults::AutoCrop},
    {"StartWithWindows", &TWindowsSettings::StartWithWindows, rrStrict},
    {"KeepRunningInTray", &TWindowsSettings::KeepRunningInTray, rrDerivedDefault},
    {"GlobalHotkeyEnabled", &TWindowsSettings::HotkeyEnabled, rrStrict},
    {"GlobalHotkeyModifiers", &TWindowsSettings::HotkeyModifiers},
    {"GlobalHotkeyKey", &TWindowsSettings::HotkeyKey},
};

// The record a member pointer belongs to, inside the whole settings; keeps the constness of
// Settings.
template <typename TOwner, typename TSettings> auto &PartOf(TSettings &settings)
{
    // Chosen at compile time; the variant holds members of only three records, so the last branch
    // serves TCaptureDefaults.
    if constexpr (std::is_same_v<TOwner, TWindowsSettings>)
        return settings;
    else if constexpr (std::is_same_v<TOwner, TScreenshotDefaults>)
        return settings.ScreenshotDefaults;
    else
        return settings.CaptureDefaults;
}

template <typename TSettings, typename TOwner, typename TValue>
auto &FieldOf(TSettings &settings, TValue TOwner::*member)
{
    // The owner type is deduced from the member pointer: &TScreenshotDefaults::Padding reaches
    // settings.ScreenshotDefaults.Padding.
    return PartOf<TOwner>(settings).*member;
}

QString FormatValue(bool value)
{
    // "1" and "0" read back the same under both the strict and the general rule.
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString FormatValue(int value)
{
    return QString::number(value);
}

QString FormatValue(quint32 value)
{
    return QString::number(value);
}

QString FormatValue(TCaptureAction value)
{
    // An action is stored as its integer value and read back through the range check in ReadValue.
    return QString::number(static_cast<int>(value));
}

QString FormatValue(const QString &value)
{
    return value;
}

// Each overload leaves Field as it is (its default) when Text does not qualify.
void ReadValue(bool &field, const QString &text, TReadRule rule)
{
    // Strict keys compare the raw text, so even " 1" reads as off; general keys go through
    // ParseSettingBoolean and keep the current value when the text is unparsable.
    field
        = rule == rrStrict ? text == QLatin1String("1") : ParseSettingBoolean(text).value_or(field);
}

void ReadValue(int &field, const QString &text, TReadRule)
{
    // Unparsable text, including a value beyond the int range, keeps the current value.
    field = ParseSettingInteger(text).value_or(field);
}

void ReadValue(quint32 &field, const QString &text, TReadRule)
{
    field = ParseSettingCardinal(text).value_or(field);
}

void ReadValue(TCaptureAction &field, const QString &text, TReadRule)
{
    // Only values from caCapture to caShareOpen are accepted; a number out of that range or
    // non-numeric text keeps the current action.
    const std::optional<int> value = ParseSettingInteger(text);
    if (value && *value >= caCapture && *value <= caShareOpen)
        field = static_cast<TCaptureAction>(*value);
}

void ReadValue(QString &field, const QString &text, TReadRule)
{
    // Strings are trimmed; empty text gives an empty string, which LoadSettings then replaces with
    // the default for the directory and the editor command.
    field = text.trimmed();
}

} // namespace

TSettingsStore::TSettingsStore(QString settingsDir, TInstallKind installKind, bool ipcMode)
    : FSettingsDir(std::move(settingsDir))
    , FInstallKind(installKind)
    , FIPCMode(ipcMode)
{
}

QString TSettingsStore::SettingsFilePath() const
{
    // Without a settings directory there is no file path, and the callers below treat that as no
    // settings file.
    if (FSettingsDir.isEmpty())
        return QString();
    return WithTrailingSlash(FSettingsDir) + QLatin1String(SettingsFileName);
}

// Reads one key with a fresh load; an unset directory or any load result other than lrLoaded gives
// the default.
QString TSettingsStore::Setting_Load(const QString &settingName, const QString &defaultValue) const
{
    if (FSettingsDir.isEmpty())
        return defaultValue;
    TIniFile ini;
    if (ini.Load(SettingsFilePath()) != TIniFile::lrLoaded)
        return defaultValue;
    return ini.ReadString(SectionName(), settingName, defaultValue);
}

// Best effort: every exception is swallowed; a file that exists but cannot be read is left
// untouched, and on any other load result the directory is created and the one key written.
void TSettingsStore::Setting_Save(const QString &settingName, const QString &value) const noexcept
{
    try {
        if (FSettingsDir.isEmpty())
            return;
        const QString path = SettingsFilePath();
        TIniFile ini;
        if (ini.Load(path) == TIniFile::lrUnreadable)
            return;
        QDir().mkpath(FSettingsDir);
        ini.WriteString(SectionName(), settingName, value);
        ini.Save(path);
    } catch (...) {
    }
}

// Auto-saving needs a directory, and then either the installed kind or a settings file that
// already exists.
bool TSettingsStore::Settings_CanAutoSave() const
{
    if (FSettingsDir.isEmpty())
        return false;
    return FInstallKind == ikInstalled || QFileInfo::exists(SettingsFilePath());
}

TWindowsSettings TSettingsStore::LoadSettings(const QString &currentLanguage) const
{
    // One read for all keys; a missing or unreadable file leaves every key at its default.
    TIniFile ini;
    // The load result is not checked: the file's state only decides which keys HasKey finds below.
    if (!FSettingsDir.isEmpty())
        ini.Load(SettingsFilePath());
    const QString section = SectionName();
    auto stored
        = [&](const char *key) { return ini.ReadString(section, QLatin1String(key), QString()); };

    const TWindowsSettings defaults = TWindowsSettings::Defaults();
    TWindowsSettings result = defaults;
    // LanguageName starts at the caller's language, so a file without the Language key keeps it.
    result.LanguageName = currentLanguage;

    for (const TSettingKey &key : SettingKeys) {
        // Derived keys wait until the keys they depend on are read; absent keys are skipped so
        // their fields keep the defaults.
        if (key.Rule == rrDerivedDefault || !ini.HasKey(section, QLatin1String(key.Name)))
            continue;
        const QString text = stored(key.Name);
        // std::visit picks the member's type, FieldOf finds the field in result, and overload
        // resolution picks the matching ReadValue.
        std::visit(
            [&](auto member) { ReadValue(FieldOf(result, member), text, key.Rule); }, key.Field);
    }

    result.CaptureDefaults.Normalize();
    result.ScreenshotDefaults.Normalize();

    if (result.ScreenshotSaveDirectory.isEmpty())
        result.ScreenshotSaveDirectory = defaults.ScreenshotSaveDirectory;
    if (result.ImageEditorCommand.isEmpty())
        result.ImageEditorCommand = defaults.ImageEditorCommand;
    // For example, a non-empty caption makes the default true when the ImageEditorCustomized key
    // is absent or unparsable.
    const bool customizedByDefault = !result.ImageEditorCaption.isEmpty()
        || result.ImageEditorCommand.compare(
               QLatin1String(DefaultImageEditorCommand), Qt::CaseInsensitive)
            != 0;
    result.ImageEditorCustomized
        = ParseSettingBoolean(stored("ImageEditorCustomized")).value_or(customizedByDefault);

    // Someone who turned on the start at login or the hotkey expects the program to stay
    // around after its window closes.
    result.KeepRunningInTray = ParseSettingBoolean(stored("KeepRunningInTray"))
                                   .value_or(result.StartWithWindows || result.HotkeyEnabled);
    // Applied after the tray default, so a stored KeepRunningInTray of 0 turns a stored hotkey
    // off.
    result.HotkeyEnabled = result.HotkeyEnabled && result.KeepRunningInTray;

    // Modifiers and key are replaced as a pair, so an invalid combination never keeps half of
    // itself.
    if (!IsValidHotkey(result.HotkeyModifiers, result.HotkeyKey)) {
        result.HotkeyModifiers = defaults.HotkeyModifiers;
        result.HotkeyKey = defaults.HotkeyKey;
    }
    return result;
}

void TSettingsStore::SaveSettingsFile(const TWindowsSettings &settings) const
{
    const QString path = SettingsFilePath();
    // No directory, or one that cannot be created, stops the save before any file is touched.
    if (path.isEmpty() || !QDir().mkpath(FSettingsDir))
        throw ECapturoError(
            Translate(QStringLiteral("Could not create the Capturo settings directory."),
                QStringLiteral("Capturo.settings-directory-failed")));

    TIniFile ini;
    QString error;
    // Loading first keeps the entries outside SettingKeys, since only the listed keys are written
    // and one obsolete key removed; a file that exists but cannot be read raises an error instead
    // of being overwritten.
    if (ini.Load(path, &error) == TIniFile::lrUnreadable)
        throw ECapturoError(Translate(QStringLiteral("Could not read the settings file {1}: {2}"),
            QStringLiteral("Capturo.settings-file-read-failed"),
            {QDir::toNativeSeparators(path), error}));

    const QString section = SectionName();
    // In the suite the suite chooses the language; a stored one would fight with it.
    const bool writeLanguage = FInstallKind != ikSuite && !FIPCMode;
    for (const TSettingKey &key : SettingKeys) {
        if (!writeLanguage && qstrcmp(key.Name, LanguageKey) == 0)
            continue;
        const QString text = std::visit(
            [&](auto member) { return FormatValue(FieldOf(settings, member)); }, key.Field);
        ini.WriteString(section, QLatin1String(key.Name), text);
    }
    ini.DeleteKey(section, QLatin1String(ObsoleteAutoPaddingColorKey));

    if (!ini.Save(path, &error))
        throw ECapturoError(Translate(QStringLiteral("Could not save the settings file {1}: {2}"),
            QStringLiteral("Capturo.settings-file-write-failed"),
            {QDir::toNativeSeparators(path), error}));
}

QStringList TSettingsStore::SettingsFileCandidateFolders(const QString &programFolder,
    const QString &appDir, const QString &systemTempFolder, const QString &tempDir) const
{
    // The candidates, in order: the store's own directory, the program folder, the app directory,
    // then under each temp folder the private subfolder, the shared subfolder and the folder
    // itself; empty entries are dropped and duplicates are left for DeleteSettingsFiles.
    const QString sharedName = QLatin1String(SettingsFolderName);
    const QString privateName = TempSettingsFolderName(sharedName);
    auto subfolder = [](const QString &folder, const QString &name) {
        return folder.isEmpty() ? QString() : WithTrailingSlash(folder) + name;
    };
    QStringList result;
    for (const QString &folder :
        {FSettingsDir, programFolder, appDir, subfolder(systemTempFolder, privateName),
            subfolder(systemTempFolder, sharedName), systemTempFolder,
            subfolder(tempDir, privateName), subfolder(tempDir, sharedName), tempDir}) {
        if (!folder.isEmpty())
            result.append(folder);
    }
    return result;
}

void TSettingsStore::DeleteSettingsFiles(const QStringList &candidateFolders) const
{
    // The cleaned absolute path of the settings file inside Folder, so the same file written two
    // ways compares equal.
    auto absoluteFile = [](const QString &folder) {
        return QDir::cleanPath(
            QFileInfo(QDir(folder).filePath(QLatin1String(SettingsFileName))).absoluteFilePath());
    };
    const QString ownFile = FSettingsDir.isEmpty() ? QString() : absoluteFile(FSettingsDir);

    QStringList files;
    for (const QString &folder : candidateFolders) {
        // Blank folders are skipped, and a path already collected is skipped again with letter
        // case ignored.
        if (folder.trimmed().isEmpty())
            continue;
        const QString file = absoluteFile(folder);
        if (files.contains(file, Qt::CaseInsensitive))
            continue;
        const QFileInfo info(file);
        // A dangling link reports not existing, yet it is still collected for deletion.
        if (!info.exists() && !info.isSymLink())
            continue;
        // Files of other users are left alone, except the store's own settings file.
        if (!IsOwnedByCurrentUser(file) && file.compare(ownFile, Qt::CaseInsensitive) != 0)
            continue;
        files.append(file);
    }

    auto deleteFailed = [](const QString &path, const QString &reason) {
        return ECapturoError(
            Translate(QStringLiteral("Could not delete the settings file {1}: {2}"),
                QStringLiteral("Capturo.settings-file-delete-failed"),
                {QDir::toNativeSeparators(path), reason}));
    };
    // A failure half-way would leave some files gone and the old settings still in force.
    for (const QString &path : std::as_const(files)) {
        QString reason;
        if (!CanRemoveFile(path, &reason))
            throw deleteFailed(path, reason);
    }
    for (const QString &path : std::as_const(files)) {
        QFile file(path);
        // A failed remove counts only when the path is still there afterwards.
        if (!file.remove() && (QFileInfo(path).exists() || QFileInfo(path).isSymLink()))
            throw deleteFailed(path, file.errorString());
    }
}

std::optional<bool> ParseSettingBoolean(const QString &text)
{
    // "TRUE" gives true, "0.0" false and "2" true; "yes" or a non-finite number gives no value.
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number != 0;
}

std::optional<int> ParseSettingInteger(const QString &text)
{
    bool ok = false;
    // Decimal only, after trimming: "0x10" and a value beyond the int range give no value.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<quint32> ParseSettingCardinal(const QString &text)
{
    bool ok = false;
    // Decimal only, after trimming; a value too large for 32 bits gives no value.
    const uint value = text.trimmed().toUInt(&ok, 10);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}
