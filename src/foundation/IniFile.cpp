// SPDX-License-Identifier: MIT
#include "foundation/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

[[maybe_unused]] bool IsValidSectionName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && !trimmed.contains(QLatin1Char(']'))
        && !trimmed.contains(QLatin1Char('\r')) && !trimmed.contains(QLatin1Char('\n'));
}

[[maybe_unused]] bool IsValidKeyName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';'))
        && !trimmed.startsWith(QLatin1Char('#')) && !trimmed.contains(QLatin1Char('='))
        && !trimmed.contains(QLatin1Char('[')) && !trimmed.contains(QLatin1Char('\r'))
        && !trimmed.contains(QLatin1Char('\n'));
}

bool IsBlank(const QByteArray &raw)
{
    return raw.trimmed().isEmpty();
}

} // namespace

TIniFile::TLoadResult TIniFile::Load(const QString &path, QString *errorText)
{
    Clear();
    auto fail = [errorText](TLoadResult result, const QString &reason) {
        if (errorText)
            *errorText = reason;
        return result;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(lrMissing, QStringLiteral("No such file or directory"));
    if (info.isDir())
        return fail(lrUnreadable, QStringLiteral("Is a directory"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Deleted between the two checks: as good as never there.
        if (!QFileInfo::exists(path))
            return fail(lrMissing, file.errorString());
        return fail(lrUnreadable, file.errorString());
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(lrUnreadable, file.errorString());
    SetContents(data);
    return lrLoaded;
}

void TIniFile::SetContents(const QByteArray &data)
{
    Clear();
    const qsizetype start = data.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    // Split on LF, CRLF and a lone CR alike, so that no value read from a file can hold a line
    // break, whoever wrote the file.
    bool insideSection = false;
    qsizetype lineStart = start;
    const qsizetype size = data.size();
    for (qsizetype i = start; i <= size; ++i) {
        const bool atEnd = i == size;
        if (!atEnd && data.at(i) != '\n' && data.at(i) != '\r')
            continue;
        if (atEnd && lineStart == size)
            break; // the last line had its line end: no empty line follows
        TLine line = ParseLine(data.mid(lineStart, i - lineStart), insideSection);
        if (line.Kind == lkSection)
            insideSection = true;
        FLines.append(std::move(line));
        if (!atEnd && data.at(i) == '\r' && i + 1 < size && data.at(i + 1) == '\n')
            ++i;
        lineStart = i + 1;
    }
}

QByteArray TIniFile::Contents() const
{
    QByteArray result = Utf8Bom;
    for (const TLine &line : FLines) {
        result += line.Raw;
        result += '\n';
    }
    return result;
}

void TIniFile::Clear()
{
    FLines.clear();
}

TIniFile::TLine TIniFile::ParseLine(const QByteArray &raw, bool insideSection)
{
    TLine line;
    line.Raw = raw;
    const QString text = QString::fromUtf8(raw).trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.Kind = lkSection;
            line.Name = text.mid(1, close - 1).trimmed();
        }
        return line;
    }
    // Keys above the first section belong to no section and cannot be addressed; keep them as
    // text like comments.
    if (!insideSection || text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#')))
        return line;
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return line;
    const QString name = text.left(equals).trimmed();
    if (name.isEmpty())
        return line;
    line.Kind = lkKey;
    line.Name = name;
    line.Value = text.mid(equals + 1).trimmed();
    return line;
}

qsizetype TIniFile::FindKey(const QString &section, const QString &key) const
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    bool inside = false;
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        const TLine &line = FLines.at(i);
        if (line.Kind == lkSection)
            inside = SameName(line.Name, sectionName);
        else if (inside && line.Kind == lkKey && SameName(line.Name, keyName))
            return i;
    }
    return -1;
}

QString TIniFile::ReadString(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype index = FindKey(section, key);
    return index < 0 ? defaultValue : FLines.at(index).Value;
}

bool TIniFile::HasKey(const QString &section, const QString &key) const
{
    return FindKey(section, key) >= 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Q_ASSERT(IsValidSectionName(section));
    Q_ASSERT(IsValidKeyName(key));

    QString safeValue = value;
    safeValue.replace(QLatin1Char('\r'), QLatin1Char(' '));
    safeValue.replace(QLatin1Char('\n'), QLatin1Char(' '));

    TLine line;
    line.Kind = lkKey;
    line.Name = key.trimmed();
    line.Value = safeValue.trimmed();
    line.Raw = (line.Name + QLatin1Char('=') + safeValue).toUtf8();

    const qsizetype existing = FindKey(section, key);
    if (existing >= 0) {
        FLines[existing] = std::move(line);
        return;
    }

    // The section as a reader sees it ends with the last of its blocks (a name may appear more
    // than once); append after that block's last non-blank line so that the blank lines
    // separating it from the next section stay where they are.
    const QString sectionName = section.trimmed();
    qsizetype insertAt = -1;
    bool inside = false;
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        const TLine &current = FLines.at(i);
        if (current.Kind == lkSection) {
            inside = SameName(current.Name, sectionName);
            if (inside)
                insertAt = i + 1;
        } else if (inside && !IsBlank(current.Raw)) {
            insertAt = i + 1;
        }
    }
    if (insertAt >= 0) {
        FLines.insert(insertAt, std::move(line));
        return;
    }

    if (!FLines.isEmpty() && !IsBlank(FLines.constLast().Raw))
        FLines.append(TLine());
    TLine header;
    header.Kind = lkSection;
    header.Name = sectionName;
    header.Raw = (QLatin1Char('[') + sectionName + QLatin1Char(']')).toUtf8();
    FLines.append(std::move(header));
    FLines.append(std::move(line));
}

bool TIniFile::DeleteKey(const QString &section, const QString &key)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    bool inside = false;
    bool deleted = false;
    for (qsizetype i = 0; i < FLines.size();) {
        const TLine &line = FLines.at(i);
        if (line.Kind == lkSection)
            inside = SameName(line.Name, sectionName);
        if (inside && line.Kind == lkKey && SameName(line.Name, keyName)) {
            FLines.removeAt(i);
            deleted = true;
            continue;
        }
        ++i;
    }
    return deleted;
}

QStringList TIniFile::Sections() const
{
    QStringList result;
    for (const TLine &line : FLines) {
        if (line.Kind == lkSection && !result.contains(line.Name, Qt::CaseInsensitive))
            result.append(line.Name);
    }
    return result;
}

QStringList TIniFile::Keys(const QString &section) const
{
    const QString sectionName = section.trimmed();
    QStringList result;
    bool inside = false;
    for (const TLine &line : FLines) {
        if (line.Kind == lkSection)
            inside = SameName(line.Name, sectionName);
        else if (inside && line.Kind == lkKey && !result.contains(line.Name, Qt::CaseInsensitive))
            result.append(line.Name);
    }
    return result;
}

bool TIniFile::Save(const QString &path, QString *errorText) const
{
    QSaveFile file(path);
    const QByteArray data = Contents();
    // commit() flushes the temporary file to disk before it renames it over the old one; on any
    // failure the destructor removes the temporary file and the old file stays untouched. The
    // new file is the user's alone whatever the old one allowed: it may hold ids and codes.
    const bool ok = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(data) == data.size() && file.commit();
    if (!ok && errorText)
        *errorText = file.errorString();
    return ok;
}
