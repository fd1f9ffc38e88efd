// SPDX-License-Identifier: MIT
// capturo-lang: the translators' and the build's tool for language data.
//
//   capturo-lang keys [<src folder>]            every key: name, code, English text
//   capturo-lang english [<src folder>]         a complete English language file
//   capturo-lang check <file> [<src folder>]    missing, stale and duplicate codes of a file
//   capturo-lang generate <out.cpp> <file>...   the built-in language data (build step)
//
// It links the same KeyCode as the program, so the codes it writes are the ones looked up.
#include "foundation/BuiltInLanguages.h"
#include "foundation/KeyCode.h"
#include "foundation/LanguageFile.h"
#include "foundation/tools/KeyScanner.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <array>
#include <optional>

namespace {

QTextStream &Out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &Err()
{
    static QTextStream stream(stderr);
    return stream;
}

int Usage()
{
    Err() << "usage: capturo-lang keys [<src folder>]\n"
             "       capturo-lang english [<src folder>]\n"
             "       capturo-lang check <language file> [<src folder>]\n"
             "       capturo-lang generate <output.cpp> <language file>...\n";
    return 2;
}

// Scans and reports the scanner's problems; they make the command fail, but its output is
// still written so that the rest can be used.
TKeyScan Scan(const QStringList &arguments, qsizetype folderIndex)
{
    // The folder is optional: keys and english take it from index 2, check from index 3 after the
    // file name; without it the folder the program was built from is scanned.
    const QString folder
        = arguments.size() > folderIndex ? arguments.at(folderIndex) : BuiltSourceFolder();
    TKeyScan scan = ScanTranslationKeys(folder);
    for (const QString &problem : scan.Problems)
        Err() << "warning: " << problem << '\n';
    // Flushed here so the warnings are out before the command produces its own output.
    Err().flush();
    return scan;
}

int Keys(const QStringList &arguments)
{
    const TKeyScan scan = Scan(arguments, 2);
    for (const TTranslationKey &key : scan.Keys)
        Out() << key.Key << '\t' << KeyCode(key.Name) << '\t' << key.English << '\n';
    return scan.Problems.isEmpty() ? 0 : 1;
}

int English(const QStringList &arguments)
{
    const TKeyScan scan = Scan(arguments, 2);
    // The raw bytes below go to standard output through a second device, so what the text stream
    // still holds is flushed first to keep the order.
    Out().flush();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    out.write(EnglishLanguageFile(scan.Keys));
    return scan.Problems.isEmpty() ? 0 : 1;
}

std::optional<QString> ReadLanguageText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Err() << path << ": " << file.errorString() << '\n';
        return std::nullopt;
    }
    // Reading one byte more than the limit tells an oversized file from one exactly at the limit
    // without reading all of it.
    const QByteArray data = file.read(MaxLanguageFileSize + 1);
    if (data.size() > MaxLanguageFileSize) {
        Err() << path << ": larger than " << MaxLanguageFileSize << " bytes\n";
        return std::nullopt;
    }
    QString text = QString::fromUtf8(data);
    // A leading byte-order mark would otherwise stick to the first line and hide the section
    // header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList EntryLines(const QString &text)
{
    // Only code=text entries remain: check counts them and generate stores them.
    QStringList lines = ParseLanguageText(text);
    if (!lines.isEmpty() && IsLanguageSectionHeader(lines.first()))
        lines.removeFirst();
    return lines;
}

int Check(const QStringList &arguments)
{
    if (arguments.size() < 3)
        return Usage();
    const std::optional<QString> text = ReadLanguageText(arguments.at(2));
    if (!text)
        return 1;
    const TKeyScan scan = Scan(arguments, 3);

    // Each key is found by its current code and by its legacy code, so a file still written with
    // old codes is matched rather than reported stale.
    QHash<QString, const TTranslationKey *> current;
    QHash<QString, const TTranslationKey *> legacy;
    for (const TTranslationKey &key : scan.Keys) {
        current.insert(KeyCode(key.Name), &key);
        legacy.insert(LegacyKeyCode(key.Name), &key);
    }

    const QStringList entries = EntryLines(*text);
    QSet<QString> seen;
    QSet<const TTranslationKey *> present;
    int faults = 0;
    for (const QString &entry : entries) {
        // The code is the text before the first '='; a line without one gives the whole line, as
        // left takes a negative count as the full length.
        const QString code = entry.left(entry.indexOf(u'='));
        // Only the first entry of a code is matched; each repeat counts as a fault and is skipped.
        if (seen.contains(code)) {
            Out() << "duplicate\t" << code << "\t(the first entry counts)\n";
            ++faults;
            continue;
        }
        seen.insert(code);
        if (const TTranslationKey *key = current.value(code)) {
            present.insert(key);
        } else if (const TTranslationKey *key = legacy.value(code)) {
            present.insert(key);
            Out() << "legacy\t" << code << '\t' << key->Key << "\t(now " << KeyCode(key->Name)
                  << ")\n";
        } else {
            Out() << "stale\t" << entry << '\n';
            ++faults;
        }
    }
    // A key is missing when neither its current nor its legacy code appeared in the file.
    for (const TTranslationKey &key : scan.Keys) {
        if (!present.contains(&key)) {
            Out() << "missing\t" << KeyCode(key.Name) << '\t' << key.Key << '\t' << key.English
                  << '\n';
            ++faults;
        }
    }
    // A file below the minimum is reported here, and the same test fails the exit status below.
    if (entries.size() < MinLanguageEntries)
        Out() << "ignored\tthe file has " << entries.size() << " entries; a language needs "
              << MinLanguageEntries << " or more\n";
    Out() << entries.size() << " entries, " << present.size() << " of " << scan.Keys.size()
          << " keys translated\n";
    // Exit 0 needs no duplicate, stale or missing entry, no scanner problem and at least the
    // minimum number of entries.
    return faults == 0 && scan.Problems.isEmpty() && entries.size() >= MinLanguageEntries ? 0 : 1;
}

// Splits Base64 into source lines of adjacent literals, so the generated file stays readable
// by compilers and people alike.
QByteArray CLiteral(const QByteArray &base64)
{
    if (base64.isEmpty())
        return "    \"\"";
    QByteArray literal;
    // Chunks of 76 characters, one quoted literal per line: 200 characters give lines of 76, 76
    // and 48, which the compiler joins into one string.
    for (qsizetype i = 0; i < base64.size(); i += 76) {
        if (!literal.isEmpty())
            literal += '\n';
        literal += "    \"" + base64.mid(i, 76) + '"';
    }
    return literal;
}

int Generate(const QStringList &arguments)
{
    if (arguments.size() < 3)
        return Usage();
    std::array<QByteArray, BuiltInLanguageCount> data;
    std::array<QString, BuiltInLanguageCount> sources;
    for (const QString &path : arguments.mid(3)) {
        QString name = QFileInfo(path).fileName();
        if (name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            name.chop(4);
        name = NormalizeLanguageName(name);
        int index = -1;
        // Names are normalized and compared ignoring case; the loop does not stop at a match, so
        // the last matching built-in entry wins.
        for (int i = 0; i < BuiltInLanguageCount; ++i)
            if (NormalizeLanguageName(QString::fromLatin1(BuiltInLanguages[i].Name))
                    .compare(name, Qt::CaseInsensitive)
                == 0)
                index = i;
        if (index < 0) {
            Err() << path << ": \"" << name << "\" is not one of the built-in languages\n";
            return 1;
        }
        // Two files naming one language stop the step instead of one replacing the other.
        if (!sources[index].isEmpty()) {
            Err() << path << ": " << sources[index] << " holds the same language\n";
            return 1;
        }
        const std::optional<QString> text = ReadLanguageText(path);
        if (!text)
            return 1;
        sources[index] = path;
        // Entries are joined by newlines, then encoded as Base64; a language given no file keeps
        // an empty element and becomes an empty literal.
        data[index] = EntryLines(*text).join(u'\n').toUtf8().toBase64();
    }

    QByteArray source = "// SPDX-License-Identifier: MIT\n"
                        "// Generated by capturo-lang from data/lang/*.txt; edit those files.\n"
                        "#include \"foundation/BuiltInLanguages.h\"\n\n"
                        "const char *const BuiltInLanguageBase64[BuiltInLanguageCount] = {\n";
    for (int i = 0; i < BuiltInLanguageCount; ++i)
        source
            += QByteArray("    // ") + BuiltInLanguages[i].Name + '\n' + CLiteral(data[i]) + ",\n";
    source += "};\n";

    // QSaveFile replaces the output only on commit, so a failed write leaves any earlier generated
    // file as it was.
    QSaveFile out(arguments.at(2));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        Err() << arguments.at(2) << ": " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.size() < 2)
        return Usage();
    const QString command = arguments.at(1);
    int result = 2;
    if (command == QStringLiteral("keys"))
        result = Keys(arguments);
    else if (command == QStringLiteral("english"))
        result = English(arguments);
    else if (command == QStringLiteral("check"))
        result = Check(arguments);
    else if (command == QStringLiteral("generate"))
        result = Generate(arguments);
    else
        return Usage();
    // Both streams are flushed before main returns so no buffered text is lost.
    Out().flush();
    Err().flush();
    return result;
}
