// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An INI text file held in memory: "[Section]" lines and "key=value" lines.
//
// Section and key names are compared trimmed and without regard to case; a value is the trimmed
// text after the first "=". When a key appears twice in a section the first one is read, and is
// the one a write updates. Every line the class does not understand (comments, blank lines,
// garbage, keys before the first section) is kept byte for byte and written back, so rewriting a
// file never loses what another program or an older version stored in it.
//
// Files are read as UTF-8 with or without a byte-order mark and with LF, CRLF or CR line ends.
// They are written as UTF-8 with a byte-order mark and LF line ends: Linux tools expect LF, and
// the mark keeps the file readable as UTF-8 for editors that would otherwise guess a code page.
class TIniFile
{
public:
    enum TLoadResult
    {
        lrMissing, // no file at the path: the caller may create one
        lrLoaded,
        lrUnreadable // the file exists but could not be read: the caller must not replace it
    };

    // Replaces the contents with the file at Path. A damaged or binary file still loads: the
    // lines that look like sections and keys are used, the rest is kept as it is. On lrMissing
    // and lrUnreadable the contents are empty and ErrorText (when given) receives the reason.
    TLoadResult Load(const QString &path, QString *errorText = nullptr);

    // Replaces the contents with the given file bytes.
    void SetContents(const QByteArray &data);
    // The bytes Save writes.
    QByteArray Contents() const;

    void Clear();

    QString ReadString(
        const QString &section, const QString &key, const QString &defaultValue) const;
    bool HasKey(const QString &section, const QString &key) const;

    // Updates the key in place or appends it at the end of its section; a missing section is
    // appended at the end of the file. Each CR or LF in Value becomes a space: a stored value
    // must never turn into a line of its own (and so into another key).
    void WriteString(const QString &section, const QString &key, const QString &value);

    // Removes every line of the key in the section, so a later duplicate cannot come back into
    // view. Returns whether there was one.
    bool DeleteKey(const QString &section, const QString &key);

    // Distinct names, in the order of their first appearance.
    QStringList Sections() const;
    QStringList Keys(const QString &section) const;

    // Replaces the file at Path atomically: the data go to a temporary file in the same folder,
    // which is flushed to disk and then renamed over the old file, so a crash leaves either the
    // old or the new file, never a truncated one. The file is readable and writable by its
    // owner only (0600). Returns false and sets ErrorText on failure.
    bool Save(const QString &path, QString *errorText = nullptr) const;

private:
    enum TLineKind
    {
        lkOther,
        lkSection,
        lkKey
    };

    struct TLine
    {
        TLineKind Kind = lkOther;
        QByteArray Raw; // written back as it stands, without its line end
        QString Name; // section or key name, trimmed
        QString Value; // trimmed, keys only
    };

    static TLine ParseLine(const QByteArray &raw, bool insideSection);
    // Index of the first line of Key in Section, or -1.
    qsizetype FindKey(const QString &section, const QString &key) const;

    QList<TLine> FLines;
};
