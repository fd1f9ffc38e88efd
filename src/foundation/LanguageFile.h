// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The language-file format: UTF-8 text; after the section header line come "code=text" entries,
// one per line, up to the first empty line or the next line beginning with "[". Lines without
// "=" (comments such as "# Capturo.save") are dropped.

inline constexpr const char *LanguageSectionHeader = "[Custom_Strings_Capturo]";

// A language with this many entries or fewer is taken for a stray or damaged file.
inline constexpr int MinLanguageEntries = 11;

// Language files are a few hundred short texts; anything far larger is not one, and reading it
// would only hold up the start.
inline constexpr qint64 MaxLanguageFileSize = 4 * 1024 * 1024;

// Text without leading and trailing characters of code 32 and below (spaces, tabs, line ends,
// control characters), the way language files and language names are trimmed. Unicode spaces
// such as U+00A0 stay: a translation may end with one on purpose.
QString TrimControlCharacters(const QString &text);

// Where Text is left once characters of code 32 and below are cut from both ends: [Begin, End).
struct TTrimmedRange
{
    qsizetype Begin = 0;
    qsizetype End = 0;
};
TTrimmedRange ControlTrimmedRange(const QString &text);

// Splits at LF, CRLF and CR.
QStringList SplitLanguageLines(const QString &text);

// Whether a trimmed line is the section header (any letter case).
bool IsLanguageSectionHeader(const QString &line);

// Whether a trimmed line of the section is kept as an entry: it has "=" after at least one
// character, and it is longer than 14 characters or does not end with "=" (a 12-character code
// with nothing after its "=" has no text to offer).
bool IsLanguageEntry(const QString &line);

// The language-file rules applied to the text of a file: the trimmed entries of the first
// section, preceded by the header line when there are more than 10 of them (fewer mark a list
// that is not registered). No section gives no lines.
QStringList ParseLanguageText(const QString &text);

// Reads the file as UTF-8 (with or without a byte-order mark) and applies ParseLanguageText. A
// missing, unreadable or oversized file gives no lines.
QStringList LoadLanguageFile(const QString &path);

// A file name or built-in name as the registry names it: trimmed; a full path (Windows "X:\..."
// or an absolute Linux path) becomes its file name without the last four characters (".txt");
// "_" becomes a space; the first character and every one after a space upper case.
// "chinese_traditional" -> "Chinese Traditional", "/opt/x/Translations/German.txt" -> "German".
QString NormalizeLanguageName(const QString &text);
