// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The process-wide language state: the registry of known languages (name -> language lines), the
// active translation table (key code -> text) and the current language name. Everything here
// is written on the UI thread (at start-up and on a language change); Translate reads the active
// table from any thread.

// What InitTranslations needs from its surroundings, so that it can run without them.
struct TTranslationInputs
{
    // The companion suite's program folder with its final "/", empty when the suite is absent;
    // its "Translations/" subfolder holds the external language files.
    QString OVAppDir;
    // The program runs from the suite's installation; only then does the suite's own language
    // choice count.
    bool SuiteInstallation = false;
    // The program's settings folder with its final "/"; in the suite's installation it holds the
    // suite's "Translation.dat".
    QString SettingsFolder;
    // The stored setting "Language"; empty when none is stored.
    QString StoredLanguage;
    bool DebuggerAttached = false;
    // The system's user-interface locale, as SystemLocaleName gives it ("de_DE.UTF-8").
    QString SystemLocaleName;
};

// The inputs of the running process: the debugger state and the system locale are read here,
// the folders and the stored language come from the caller.
TTranslationInputs SystemTranslationInputs(const QString &ovAppDir, bool suiteInstallation,
    const QString &settingsFolder, const QString &storedLanguage);

// Rebuilds the registry (external files of the suite, then built-in data of the names still
// missing), chooses the language and applies it. When the chosen language cannot be applied,
// English is.
void InitTranslations(const TTranslationInputs &inputs);

// Applies a registered language (exact name) and makes it current. Returns false, changing
// nothing, when the name is not registered or has no lines.
bool UI_Translate(const QString &langName);

// Replaces the active table with the entries of Lines (the first entry of a code wins) and
// clears the key-code cache. The current language name is left alone.
void ApplyLanguage(const QStringList &lines);

// The language to use when none is forced: the stored setting, the suite's language, the
// system's language, "English". Reads the registry, so it follows InitTranslations' first steps.
QString ChooseLanguage(const TTranslationInputs &inputs);

// The registered language matching a locale name ("de_DE.UTF-8", "zh-Hant-TW"), or empty.
// Chinese is "Chinese Traditional" for Taiwan, Hong Kong, Macau and the Hant script, else
// "Chinese Simplified".
QString DetectSystemLanguage(const QString &localeName);
QString DetectSystemLanguage();

// The locale that names the user-interface language: the first entry of LANGUAGE, else LC_ALL,
// LC_MESSAGES, LANG; "C" and "POSIX" name none. Empty when nothing is set.
QString SystemLocaleName(const QProcessEnvironment &environment);

// The registered name that a "/LANGUAGE:" value names ("German", "german.txt",
// "/opt/kx27-orvane/Translations/Chinese_Traditional.txt"; a leading "/LANGUAGE:" is allowed),
// matched without regard to case; empty when no registered language matches.
QString ResolveLanguageSwitch(const QString &text);

QString CurrentLanguageName();
QStringList RegisteredLanguageNames();

// The lines of a built-in language's data, the section header first; empty when it has none.
QStringList BuiltInLanguageLines(int index);

// The translation of a key name in the active table (by KeyCode, then LegacyKeyCode); empty when
// there is none. A blank entry counts as none, so no caption is ever left empty.
QString LookupTranslation(const QString &name);
