// SPDX-License-Identifier: MIT
#include "foundation/LanguageFile.h"

#include <QFile>

#include <algorithm>

namespace {

// Only code units of 32 and below count, so U+00A0 and other Unicode spaces are never trimmed.
bool IsControlOrSpace(QChar c)
{
    return c.unicode() <= 32;
}

bool IsFullPath(const QString &text)
{
    // Only a leading "/" or a drive letter followed by ":\" counts; "C:/x" or a relative
    // "dir\name" is not a full path, so such text keeps its folders and its extension.
    return text.startsWith(u'/') || (text.size() >= 3 && text.at(1) == u':' && text.at(2) == u'\\');
}

} // namespace

TTrimmedRange ControlTrimmedRange(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The back loop stops at Begin, so text of nothing but control characters gives an empty range
    // at its end: "  ab\t" gives {2, 4}, "\t\t" gives {2, 2}.
    while (begin < end && IsControlOrSpace(text.at(begin)))
        ++begin;
    while (end > begin && IsControlOrSpace(text.at(end - 1)))
        --end;
    return {begin, end};
}

QString TrimControlCharacters(const QString &text)
{
    const TTrimmedRange range = ControlTrimmedRange(text);
    return text.mid(range.Begin, range.End - range.Begin);
}

QStringList SplitLanguageLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // CRLF is taken as one break, so it yields no extra empty line; a lone CR or LF each ends
        // a line, so "a\n\nb" gives "a", "", "b", and that empty line ends a section.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is kept; text ending in a break adds no empty last line.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool IsLanguageSectionHeader(const QString &line)
{
    // A prefix test, so the header line may carry more text after it, and the comparison ignores
    // letter case.
    return TrimControlCharacters(line).toLower().startsWith(
        QString::fromLatin1(LanguageSectionHeader).toLower());
}

bool IsLanguageEntry(const QString &line)
{
    // "=x" is dropped because "=" must come after at least one character; "k=" is dropped (short
    // and ends with "="), "k=v" is kept, and a 15-character line ending in "=" is kept.
    return line.indexOf(u'=') >= 1 && (line.size() > 14 || !line.endsWith(u'='));
}

QStringList ParseLanguageText(const QString &text)
{
    const QStringList lines = SplitLanguageLines(text);
    qsizetype index = 0;
    // Lines before the first header are skipped; a later header is never looked for.
    while (index < lines.size() && !IsLanguageSectionHeader(lines.at(index)))
        ++index;
    if (index == lines.size())
        return {};

    QStringList entries;
    for (++index; index < lines.size(); ++index) {
        const QString line = TrimControlCharacters(lines.at(index));
        // A line that is empty only after trimming also ends the section.
        if (line.isEmpty() || line.startsWith(u'['))
            break;
        if (IsLanguageEntry(line))
            entries.append(line);
    }
    // With 11 or more entries the header is put back in the constant's own spelling, not the
    // file's; with fewer, the entries come back without it.
    if (entries.size() >= MinLanguageEntries)
        entries.prepend(QString::fromLatin1(LanguageSectionHeader));
    return entries;
}

QStringList LoadLanguageFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read one byte beyond the limit rather than trusting the size: a device or a growing file
    // reports none.
    const QByteArray data = file.read(MaxLanguageFileSize + 1);
    // A file of exactly MaxLanguageFileSize bytes is still accepted.
    if (data.size() > MaxLanguageFileSize)
        return {};
    QString text = QString::fromUtf8(data);
    // U+FEFF is above code 32, so trimming would keep it and the header test on the first line
    // would fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseLanguageText(text);
}

QString NormalizeLanguageName(const QString &text)
{
    QString name = TrimControlCharacters(text);
    if (IsFullPath(name)) {
        // The later of the two separators wins, so mixed "/" and "\" paths still give the last
        // file name.
        const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
        name = name.mid(separator + 1);
        // Four characters are cut whatever they are, so a name without ".txt" loses its last four
        // letters.
        name.chop(4);
        name = TrimControlCharacters(name);
    }
    name.replace(u'_', u' ');
    // Only the first letter of each word is raised; the others stay as they are, so "GERMAN" stays
    // "GERMAN".
    for (qsizetype i = 0; i < name.size(); ++i)
        if (i == 0 || name.at(i - 1) == u' ')
            name[i] = name.at(i).toUpper();
    return name;
}
