// SPDX-License-Identifier: MIT
#include "foundation/TranslationEngine.h"

#include "foundation/BuiltInLanguages.h"
#include "foundation/IniFile.h"
#include "foundation/KeyCode.h"
#include "foundation/LanguageFile.h"
#include "platform/ProcessInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QWriteLocker>

#include <algorithm>
#include <cstring>

namespace {

// Built-in data shorter than this is a placeholder, not a language.
constexpr size_t MinBuiltInDataLength = 100;

// These names must match registry keys exactly: English is the fallback of InitTranslations and
// ChooseLanguage, and the two Chinese names are the only results DetectSystemLanguage gives for a
// "zh" locale.
const QString English = QStringLiteral("English");
const QString ChineseTraditional = QStringLiteral("Chinese Traditional");
const QString ChineseSimplified = QStringLiteral("Chinese Simplified");

// Lock guards all three fields. Writers build new data outside it and only assign or swap while
// holding the write lock, so readers on other threads wait only for that step.
struct TTranslationState
{
    QReadWriteLock Lock;
    // Maps a language name to its file lines; being a QMap, it makes RegisteredLanguageNames list
    // the names in sorted order.
    QMap<QString, QStringList> Registry;
    // Maps a key code to its translated text, as BuildTable makes it. It is empty before any
    // language is applied, and LookupTranslation then finds nothing.
    QHash<QString, QString> ActiveTable;
    // Set only by UI_Translate; ApplyLanguage leaves it alone and InitTranslations clears it
    // before choosing again.
    QString CurrentLanguage;
};

// A function-local static, so the state is built on first use, and C++ runs that construction once
// even when threads reach it together.
TTranslationState &State()
{
    static TTranslationState state;
    return state;
}

// Reads the entries after the first language section header, up to the first empty line or the
// next "[" section. With no header at all, Index ends at the list's size and the table stays
// empty. Code is everything before the first "=", so "a=b=c" gives code "a" and text "b=c".
QHash<QString, QString> BuildTable(const QStringList &lines)
{
    QHash<QString, QString> table;
    qsizetype index = 0;
    while (index < lines.size() && !IsLanguageSectionHeader(lines.at(index)))
        ++index;
    for (++index; index < lines.size(); ++index) {
        const QString line = TrimControlCharacters(lines.at(index));
        if (line.isEmpty() || line.startsWith(u'['))
            break;
        const qsizetype equals = line.indexOf(u'=');
        // No "=" (-1) or an empty code (0) makes no entry.
        if (equals < 1)
            continue;
        const QString code = line.left(equals);
        // The first line of a code wins; later duplicates are dropped.
        if (!table.contains(code))
            table.insert(code, line.mid(equals + 1));
    }
    return table;
}

// Files are read in name order. Each ".txt" file (in any case) with more than ten lines becomes a
// language under its normalised file name.
void RegisterExternalLanguages(const QString &ovAppDir, QMap<QString, QStringList> &registry)
{
    const QDir folder(ovAppDir + QStringLiteral("Translations/"));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (!file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            continue;
        const QString path = folder.absoluteFilePath(file);
        const QStringList lines = LoadLanguageFile(path);
        if (lines.size() <= 10)
            continue;
        // Names differing only in case ("German.txt", "german.txt") meet here on Linux alone;
        // the first in name order stays.
        const QString name = NormalizeLanguageName(path);
        if (!registry.contains(name))
            registry.insert(name, lines);
    }
}

// Runs after RegisterExternalLanguages, so a built-in language fills in only a name that no
// external file supplied.
void RegisterBuiltInLanguages(QMap<QString, QStringList> &registry)
{
    for (int i = 0; i < BuiltInLanguageCount; ++i) {
        // Data shorter than MinBuiltInDataLength registers nothing, so such an entry can never be
        // chosen or detected.
        if (std::strlen(BuiltInLanguageBase64[i]) < MinBuiltInDataLength)
            continue;
        const QString name = NormalizeLanguageName(QString::fromLatin1(BuiltInLanguages[i].Name));
        if (!registry.contains(name))
            registry.insert(name, BuiltInLanguageLines(i));
    }
}

// The language the suite shows, from its "Translation.dat" ("File=German.txt"), when the program
// runs in the suite's installation.
QString SuiteLanguage(const TTranslationInputs &inputs)
{
    // Any missing input, or no English.txt in the suite's Translations folder, means no suite
    // language.
    if (!inputs.SuiteInstallation || inputs.OVAppDir.isEmpty() || inputs.SettingsFolder.isEmpty())
        return {};
    if (!QFileInfo(inputs.OVAppDir + QStringLiteral("Translations/English.txt")).isFile())
        return {};
    const QString datPath = inputs.SettingsFolder + QStringLiteral("Translation.dat");
    if (!QFileInfo(datPath).isFile())
        return {};
    TIniFile ini;
    // A file that does not load gives no suite language, whereas a loaded file without a File
    // entry gives English through the default.
    if (ini.Load(datPath) != TIniFile::lrLoaded)
        return {};
    QString file = ini.ReadString(
        QStringLiteral("Settings"), QStringLiteral("File"), QStringLiteral("English.txt"));
    // Keeps what follows the last "/" or "\", so both "Lang\German.txt" and "Lang/German.txt"
    // become "German.txt"; with no separator, max(-1, -1) + 1 is 0 and the whole name stays.
    // chop(4) then drops the last four characters, here ".txt".
    file = file.mid(std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\')) + 1);
    file.chop(4);
    // The file name is the registry's name only after normalising ("Chinese_Traditional").
    return NormalizeLanguageName(file);
}

// Reads the registry without locking, so every caller must already hold State().Lock, as
// DetectSystemLanguage does.
bool IsRegisteredLocked(const QString &name)
{
    return State().Registry.contains(name);
}

// Takes the part before any "." and "@": "C.UTF-8", "POSIX" and an empty value name no locale,
// while "de_DE.UTF-8" does.
bool IsNoLocale(const QString &value)
{
    const QString base = value.section(u'.', 0, 0).section(u'@', 0, 0);
    return base.isEmpty() || base == QStringLiteral("C") || base == QStringLiteral("POSIX");
}

} // namespace

TTranslationInputs SystemTranslationInputs(const QString &ovAppDir, bool suiteInstallation,
    const QString &settingsFolder, const QString &storedLanguage)
{
    TTranslationInputs inputs;
    inputs.OVAppDir = ovAppDir;
    inputs.SuiteInstallation = suiteInstallation;
    inputs.SettingsFolder = settingsFolder;
    inputs.StoredLanguage = storedLanguage;
    // Only these two values are read from the running process; the others pass through from the
    // caller.
    inputs.DebuggerAttached = IsDebuggerAttached();
    inputs.SystemLocaleName = SystemLocaleName(QProcessEnvironment::systemEnvironment());
    return inputs;
}

void InitTranslations(const TTranslationInputs &inputs)
{
    // The new registry is built without the lock and installed in one step. The active table and
    // current language are cleared with it, so no table of the previous registry stays in use.
    QMap<QString, QStringList> registry;
    if (!inputs.OVAppDir.isEmpty())
        RegisterExternalLanguages(inputs.OVAppDir, registry);
    RegisterBuiltInLanguages(registry);
    {
        TTranslationState &state = State();
        QWriteLocker locker(&state.Lock);
        state.Registry = std::move(registry);
        state.ActiveTable.clear();
        state.CurrentLanguage.clear();
    }
    // The key-code cache is cleared after every change of the active table, here as in
    // UI_Translate and ApplyLanguage.
    ClearKeyCodeCache();

    // ChooseLanguage may return a stored name that is not registered. UI_Translate then returns
    // false and English is applied instead.
    QString language = ChooseLanguage(inputs);
    // With a debugger attached, English is applied whatever was stored or detected.
    if (language.isEmpty() || inputs.DebuggerAttached)
        language = English;
    // A stored or suite language whose file has gone would otherwise leave the program without
    // a current language, and the settings dialog with nothing to show.
    if (!UI_Translate(language))
        UI_Translate(English);
}

bool UI_Translate(const QString &langName)
{
    TTranslationState &state = State();
    QStringList lines;
    {
        // Lines are copied under the read lock and parsed outside any lock, so lookups from other
        // threads go on during BuildTable.
        QReadLocker locker(&state.Lock);
        lines = state.Registry.value(langName);
    }
    if (lines.isEmpty())
        return false;
    QHash<QString, QString> table = BuildTable(lines);
    {
        QWriteLocker locker(&state.Lock);
        // The swap leaves the old table in Table, which is destroyed at the end of the function,
        // after the write lock is released.
        state.ActiveTable.swap(table);
        state.CurrentLanguage = langName;
    }
    ClearKeyCodeCache();
    return true;
}

// Unlike UI_Translate, this takes lines from the caller instead of the registry. Lines without a
// section header give an empty table, so every lookup falls back to English.
void ApplyLanguage(const QStringList &lines)
{
    QHash<QString, QString> table = BuildTable(lines);
    {
        TTranslationState &state = State();
        QWriteLocker locker(&state.Lock);
        state.ActiveTable.swap(table);
    }
    ClearKeyCodeCache();
}

// The stored setting wins without any registry check; only the suite and system steps consult
// installed files and the registry. Example: with nothing stored and no suite, locale
// "fr_FR.UTF-8" gives the registered language whose built-in code is "fr", or else English.
QString ChooseLanguage(const TTranslationInputs &inputs)
{
    const QString stored = TrimControlCharacters(inputs.StoredLanguage);
    if (!stored.isEmpty())
        return stored;
    const QString suite = SuiteLanguage(inputs);
    if (!suite.isEmpty())
        return suite;
    const QString system = DetectSystemLanguage(inputs.SystemLocaleName);
    if (!system.isEmpty())
        return system;
    return English;
}

QString DetectSystemLanguage(const QString &localeName)
{
    // Example: " sr_RS@latin" is trimmed to "sr_RS"; the encoding after "." and the modifier after
    // "@" never matter.
    const QString locale
        = TrimControlCharacters(localeName).section(u'.', 0, 0).section(u'@', 0, 0);
    if (IsNoLocale(locale))
        return {};
    static const QRegularExpression separators(QStringLiteral("[_-]"));
    // Splits on both "_" and "-", so "zh_TW" and "zh-Hant-TW" give parts in the same form.
    const QStringList parts = locale.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    QString language = parts.first().toLower();

    TTranslationState &state = State();
    // The read lock is held from here to the return and covers every IsRegisteredLocked call
    // below.
    QReadLocker locker(&state.Lock);
    if (language == QStringLiteral("zh")) {
        // A script subtag decides; without one, the region does.
        bool traditional = false;
        bool hasScript = false;
        for (const QString &part : parts.mid(1)) {
            if (part.compare(QStringLiteral("Hant"), Qt::CaseInsensitive) == 0) {
                hasScript = true;
                traditional = true;
            } else if (part.compare(QStringLiteral("Hans"), Qt::CaseInsensitive) == 0) {
                hasScript = true;
            }
        }
        // The region is used only when there is no script, and it is taken as the second part:
        // "zh_HK" is Traditional, "zh-Hans-HK" is Simplified, and "zh" alone is Simplified.
        if (!hasScript && parts.size() > 1) {
            const QString region = parts.at(1).toUpper();
            traditional = region == QStringLiteral("TW") || region == QStringLiteral("HK")
                || region == QStringLiteral("MO");
        }
        const QString name = traditional ? ChineseTraditional : ChineseSimplified;
        // If the chosen variant is not registered, the result is empty rather than the other
        // Chinese variant.
        return IsRegisteredLocked(name) ? name : QString();
    }

    // Linux names Filipino and Norwegian by subtags that the language table does not use.
    if (language == QStringLiteral("fil"))
        language = QStringLiteral("tl");
    else if (language == QStringLiteral("nb") || language == QStringLiteral("nn"))
        language = QStringLiteral("no");
    // The first table entry whose code matches and whose name is registered wins, tried first as
    // written in the table and then normalised. After the mapping above, "nb_NO" looks for code
    // "no".
    for (const TBuiltInLanguage &entry : BuiltInLanguages) {
        if (language.compare(QLatin1String(entry.Code), Qt::CaseInsensitive) != 0)
            continue;
        const QString raw = QString::fromLatin1(entry.Name);
        if (IsRegisteredLocked(raw))
            return raw;
        const QString normalized = NormalizeLanguageName(raw);
        if (IsRegisteredLocked(normalized))
            return normalized;
    }
    return {};
}

QString DetectSystemLanguage()
{
    return DetectSystemLanguage(SystemLocaleName(QProcessEnvironment::systemEnvironment()));
}

// Only the first entry of the colon list LANGUAGE is looked at ("fr:de" gives "fr"), and only if
// it names a locale. Otherwise the result is the first of LC_ALL, LC_MESSAGES and LANG that does.
// The value is returned whole, encoding included.
QString SystemLocaleName(const QProcessEnvironment &environment)
{
    const QStringList languages
        = environment.value(QStringLiteral("LANGUAGE")).split(u':', Qt::SkipEmptyParts);
    if (!languages.isEmpty() && !IsNoLocale(languages.first()))
        return languages.first();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(QString::fromLatin1(variable));
        if (!IsNoLocale(value))
            return value;
    }
    return {};
}

// Example: "/LANGUAGE: Translations/german.TXT" loses the prefix (in any case) and the spaces,
// then the path up to the last separator and ".TXT". It is then normalised and compared without
// regard to case against every registered name, and the registry's own spelling is returned.
QString ResolveLanguageSwitch(const QString &text)
{
    QString name = TrimControlCharacters(text);
    const QString prefix = QStringLiteral("/LANGUAGE:");
    if (name.startsWith(prefix, Qt::CaseInsensitive))
        name = TrimControlCharacters(name.mid(prefix.size()));
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    if (name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        name.chop(4);
    name = NormalizeLanguageName(name);
    if (name.isEmpty())
        return {};

    TTranslationState &state = State();
    QReadLocker locker(&state.Lock);
    // This is a linear scan because the QMap orders names case-sensitively; the first match in
    // that order is returned.
    for (auto it = state.Registry.constBegin(); it != state.Registry.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return {};
}

QString CurrentLanguageName()
{
    TTranslationState &state = State();
    QReadLocker locker(&state.Lock);
    return state.CurrentLanguage;
}

QStringList RegisteredLanguageNames()
{
    TTranslationState &state = State();
    QReadLocker locker(&state.Lock);
    return state.Registry.keys();
}

QStringList BuiltInLanguageLines(int index)
{
    // Out-of-range indices and empty data give an empty list.
    if (index < 0 || index >= BuiltInLanguageCount || !*BuiltInLanguageBase64[index])
        return {};
    // The data is Base64 of UTF-8 text. The section header is added in front so that BuildTable
    // finds where the entries start.
    const QByteArray data = QByteArray::fromBase64(QByteArray(BuiltInLanguageBase64[index]));
    QStringList lines = SplitLanguageLines(QString::fromUtf8(data));
    lines.prepend(QString::fromLatin1(LanguageSectionHeader));
    return lines;
}

QString LookupTranslation(const QString &name)
{
    TTranslationState &state = State();
    QReadLocker locker(&state.Lock);
    // With no language applied the table is empty, and Translate keeps the English text.
    if (state.ActiveTable.isEmpty())
        return {};
    // KeyCode is tried first; LegacyKeyCode is tried only when that entry is missing or blank
    // after trimming.
    QString text = state.ActiveTable.value(KeyCode(name));
    if (TrimControlCharacters(text).isEmpty())
        text = state.ActiveTable.value(LegacyKeyCode(name));
    // The text itself is returned untrimmed; only the emptiness test trims it.
    return TrimControlCharacters(text).isEmpty() ? QString() : text;
}
