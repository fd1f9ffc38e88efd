// SPDX-License-Identifier: MIT
#pragma once

#include <array>

// The languages the program knows by name. Each may carry built-in data; one without data only
// names a language that an external language file can supply.
struct TBuiltInLanguage
{
    const char *Name; // as stored; the registry uses NormalizeLanguageName of it
    const char *Code; // the language subtag that system-language detection matches
};

inline constexpr int BuiltInLanguageCount = 29;

inline constexpr std::array<TBuiltInLanguage, BuiltInLanguageCount> BuiltInLanguages = {{
    {"chinese_simplified", "zh"},
    {"chinese_traditional", "zh"},
    {"czech", "cs"},
    {"danish", "da"},
    {"dutch", "nl"},
    {"english", "en"},
    {"filipino", "tl"},
    {"finnish", "fi"},
    {"french", "fr"},
    {"german", "de"},
    {"greek", "el"},
    {"hindi", "hi"},
    {"hungarian", "hu"},
    {"indonesian", "id"},
    {"italian", "it"},
    {"japanese", "ja"},
    {"korean", "ko"},
    {"malay", "ms"},
    {"norwegian", "no"},
    {"polish", "pl"},
    {"portuguese", "pt"},
    {"romanian", "ro"},
    {"slovak", "sk"},
    {"spanish", "es"},
    {"swedish", "sv"},
    {"thai", "th"},
    {"turkish", "tr"},
    {"ukrainian", "uk"},
    {"vietnamese", "vi"},
}};

// Per language, in the order above: the Base64 of the UTF-8 text of its entry lines (without the
// section header), or "" when it has none. Generated at build time from data/lang/*.txt by
// capturo-lang.
extern const char *const BuiltInLanguageBase64[BuiltInLanguageCount];
