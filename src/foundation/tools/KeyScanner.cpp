// SPDX-License-Identifier: MIT
#include "foundation/tools/KeyScanner.h"

#include "foundation/KeyCode.h"
#include "foundation/LanguageFile.h"
#include "foundation/TextCataloguePairs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <optional>

namespace {

// Just enough of C++'s lexical rules to find calls: comments are skipped, string literals are
// decoded (escapes, prefixes, raw strings, user-defined suffixes), everything else becomes
// identifiers and punctuation.
struct TToken
{
    // Identifiers and string literals carry their text, and punctuation carries a single
    // character, except for "::" and the "'" that stands for a whole character literal. Numbers
    // and comments make no token.
    enum TKind
    {
        tkIdentifier,
        tkString,
        tkPunct
    };
    TKind Kind;
    QString Text;
    // For an identifier, this is the line it stands on. A string token takes FLine after the
    // literal was read, so a raw string or a continued literal reports the line where it ends.
    int Line;
};

// isLetter accepts non-ASCII letters too. A digit cannot start an identifier, so "1e5" is lexed as
// a number.
bool IsIdentifierStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Holds a reference to the source, which must outlive it. Tokens reads from the current position
// on, so it serves one call.
class TLexer
{
public:
    explicit TLexer(const QString &source)
        : FSource(source)
    {
    }

    QList<TToken> Tokens()
    {
        QList<TToken> tokens;
        // Each branch moves FPos forward by at least one character, so the loop always ends.
        while (FPos < FSource.size()) {
            const QChar c = FSource.at(FPos);
            // Newlines outside literals and comments are counted here; Advance, Escape and
            // LexRawString count the ones inside.
            if (c == u'\n') {
                ++FLine;
                ++FPos;
            } else if (c.isSpace()) {
                ++FPos;
            } else if (StartsWith(u"//")) {
                // Stops before the newline, which the next round counts.
                while (FPos < FSource.size() && FSource.at(FPos) != u'\n')
                    ++FPos;
            } else if (StartsWith(u"/*")) {
                SkipBlockComment();
            } else if (IsIdentifierStart(c)) {
                // This is checked before the quote case, because prefixed literals such as u8"..."
                // and R"(...)" begin with an identifier.
                LexIdentifierOrString(tokens);
            } else if (c.isDigit()) {
                // A number is skipped whole, so the quote of a digit separator in 1'000 is not
                // read as a character literal.
                SkipNumber();
            } else if (c == u'"') {
                tokens.append({TToken::tkString, LexString(), FLine});
            } else if (c == u'\'') {
                // A character literal leaves one "'" token, so it still fills an argument but
                // never counts as a string argument.
                SkipCharacterLiteral();
                tokens.append({TToken::tkPunct, QStringLiteral("'"), FLine});
            } else if (StartsWith(u"::")) {
                tokens.append({TToken::tkPunct, QStringLiteral("::"), FLine});
                FPos += 2;
            } else {
                tokens.append({TToken::tkPunct, QString(c), FLine});
                ++FPos;
            }
        }
        return tokens;
    }

private:
    bool StartsWith(QStringView text) const
    {
        return QStringView(FSource).mid(FPos).startsWith(text);
    }

    // Past the end this gives a null QChar, so lookahead at the end of the source compares false.
    QChar At(qsizetype pos) const { return pos < FSource.size() ? FSource.at(pos) : QChar(); }

    void Advance()
    {
        if (FSource.at(FPos) == u'\n')
            ++FLine;
        ++FPos;
    }

    // Advance counts the newlines inside the comment. An unterminated comment runs to the end, and
    // std::min keeps FPos from passing the size.
    void SkipBlockComment()
    {
        FPos += 2;
        while (FPos < FSource.size() && !StartsWith(u"*/"))
            Advance();
        FPos = std::min(FPos + 2, FSource.size());
    }

    void SkipNumber()
    {
        // Digit separators (1'000) and exponents (1e-5) stay inside the number.
        while (FPos < FSource.size()) {
            const QChar c = FSource.at(FPos);
            if (IsIdentifierPart(c) || c == u'.' || c == u'\'')
                ++FPos;
            else if ((c == u'+' || c == u'-') && FPos > 0
                && QStringLiteral("eEpP").contains(FSource.at(FPos - 1)))
                ++FPos;
            else
                break;
        }
    }

    // A backslash skips the character after it, so '\'' ends at its real closing quote. A literal
    // left open stops at the end of its line, leaving the newline to be counted.
    void SkipCharacterLiteral()
    {
        ++FPos;
        while (FPos < FSource.size() && FSource.at(FPos) != u'\'' && FSource.at(FPos) != u'\n') {
            if (FSource.at(FPos) == u'\\')
                ++FPos;
            ++FPos;
        }
        if (FPos < FSource.size())
            ++FPos;
    }

    // Reads a word, then decides by the next character. u8"x", u"x", U"x" and L"x" are ordinary
    // strings; R"(...)" and prefixed raw forms such as u8R"(...)" are raw strings; u'x' and the
    // like are character literals. Anything else, Translate included, is an identifier.
    void LexIdentifierOrString(QList<TToken> &tokens)
    {
        const qsizetype start = FPos;
        while (FPos < FSource.size() && IsIdentifierPart(FSource.at(FPos)))
            ++FPos;
        const QString word = FSource.mid(start, FPos - start);
        static const QStringList prefixes
            = {QStringLiteral("u8"), QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("L")};
        if (At(FPos) == u'"') {
            if (prefixes.contains(word)) {
                tokens.append({TToken::tkString, LexString(), FLine});
                return;
            }
            if (word == QStringLiteral("R")
                || (word.endsWith(u'R') && prefixes.contains(word.chopped(1)))) {
                tokens.append({TToken::tkString, LexRawString(), FLine});
                return;
            }
        }
        if (At(FPos) == u'\'' && prefixes.contains(word)) {
            SkipCharacterLiteral();
            tokens.append({TToken::tkPunct, QStringLiteral("'"), FLine});
            return;
        }
        tokens.append({TToken::tkIdentifier, word, FLine});
    }

    // Skips a user-defined suffix such as the _s of "text"_s, so it does not become an identifier
    // of its own.
    void SkipSuffix()
    {
        while (FPos < FSource.size() && IsIdentifierPart(FSource.at(FPos)))
            ++FPos;
    }

    // The delimiter between the quote and "(" builds the terminator: R"x(a)b)x" has terminator )x"
    // and text a)b, taken verbatim without escapes. Without a "(" the rest of the source is
    // consumed and the text is empty; without the terminator the text runs to the end.
    QString LexRawString()
    {
        ++FPos; // the quote
        const qsizetype open = FSource.indexOf(u'(', FPos);
        if (open < 0) {
            FPos = FSource.size();
            return {};
        }
        const QString terminator = u')' + FSource.mid(FPos, open - FPos) + u'"';
        const qsizetype close = FSource.indexOf(terminator, open + 1);
        const qsizetype end = close < 0 ? FSource.size() : close;
        const QString text = FSource.mid(open + 1, end - open - 1);
        // Newlines inside the raw text are counted here, since it is skipped without Advance.
        FLine += int(text.count(u'\n'));
        FPos = close < 0 ? FSource.size() : close + terminator.size();
        SkipSuffix();
        return text;
    }

    // Ends at the closing quote or, for a literal left open, before the newline so that the main
    // loop counts it. Escapes are decoded as they come.
    QString LexString()
    {
        ++FPos; // the quote
        QString text;
        while (FPos < FSource.size()) {
            const QChar c = FSource.at(FPos);
            if (c == u'"' || c == u'\n')
                break;
            if (c != u'\\') {
                text.append(c);
                ++FPos;
                continue;
            }
            ++FPos;
            text.append(Escape());
        }
        if (At(FPos) == u'"')
            ++FPos;
        SkipSuffix();
        return text;
    }

    // Called with FPos just after the backslash. A backslash before a newline adds no text but
    // still counts a line.
    QString Escape()
    {
        const QChar c = At(FPos);
        ++FPos;
        switch (c.unicode()) {
        case 'n':
            return QStringLiteral("\n");
        case 't':
            return QStringLiteral("\t");
        case 'r':
            return QStringLiteral("\r");
        case 'a':
            return QStringLiteral("\a");
        case 'b':
            return QStringLiteral("\b");
        case 'f':
            return QStringLiteral("\f");
        case 'v':
            return QStringLiteral("\v");
        case 'x':
            return CodePoint(16, 8);
        case 'u':
            return CodePoint(16, 4);
        case 'U':
            return CodePoint(16, 8);
        case '\n':
            ++FLine;
            return {}; // a line continuation
        default:
            // For an octal escape FPos steps back so that CodePoint reads the first digit too:
            // \101 reads three digits, value 65.
            if (c >= u'0' && c <= u'7') {
                --FPos;
                return CodePoint(8, 3);
            }
            return QString(c); // \\ \" \' \?
        }
    }

    QString CodePoint(int base, int maxDigits)
    {
        char32_t value = 0;
        for (int digits = 0; digits < maxDigits && FPos < FSource.size(); ++digits, ++FPos) {
            const int digit
                = QStringLiteral("0123456789abcdef").indexOf(FSource.at(FPos).toLower());
            if (digit < 0 || digit >= base)
                break;
            value = value * char32_t(base) + char32_t(digit);
        }
        return QString::fromUcs4(&value, 1);
    }

    // FLine starts at 1, as editors count lines.
    const QString &FSource;
    qsizetype FPos = 0;
    int FLine = 1;
};

// The wrappers a literal may stand in: QStringLiteral("..."), QLatin1String("..."),
// QString::fromUtf8("..."), and the like.
bool IsLiteralWrapper(const QString &identifier)
{
    // Only the last identifier of a qualified name is checked, so QString::fromUtf8 matches by
    // fromUtf8, and a plain QString("...") matches too.
    static const QStringList wrappers
        = {QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
            QStringLiteral("QLatin1StringView"), QStringLiteral("QStringView"),
            QStringLiteral("QString"), QStringLiteral("QByteArrayLiteral"),
            QStringLiteral("fromUtf8"), QStringLiteral("fromLatin1")};
    return wrappers.contains(identifier);
}

// Reads the arguments of a call from a token list it references and does not own; its methods move
// a caller's index forward.
class TCallParser
{
public:
    TCallParser(const QList<TToken> &tokens)
        : FTokens(tokens)
    {
    }

    // Out-of-range indices give false, so callers may look past the end.
    bool IsPunct(qsizetype index, QStringView text) const
    {
        return index < FTokens.size() && FTokens.at(index).Kind == TToken::tkPunct
            && FTokens.at(index).Text == text;
    }

    // A string-literal argument starting at Index, ending just before "," or ")". Index moves
    // past what was read.
    std::optional<QString> LiteralArgument(qsizetype &index) const
    {
        // Works on a copy of Index and writes it back only on success, so after a failure the
        // caller can run SkipArgument from the same start.
        qsizetype i = index;
        std::optional<QString> text;
        if (i < FTokens.size() && FTokens.at(i).Kind == TToken::tkString) {
            text = Strings(i);
        } else {
            // Qualified wrapper: QString::fromUtf8(...)
            while (i + 1 < FTokens.size() && FTokens.at(i).Kind == TToken::tkIdentifier
                && IsPunct(i + 1, u"::"))
                i += 2;
            if (i >= FTokens.size() || FTokens.at(i).Kind != TToken::tkIdentifier
                || !IsLiteralWrapper(FTokens.at(i).Text) || !IsPunct(i + 1, u"("))
                return std::nullopt;
            i += 2;
            if (i >= FTokens.size() || FTokens.at(i).Kind != TToken::tkString)
                return std::nullopt;
            text = Strings(i);
            // A wrapper call with anything more, such as a length argument, is not a literal
            // argument.
            if (!IsPunct(i, u")"))
                return std::nullopt;
            ++i;
        }
        // A literal followed by anything but "," or ")", as in "a" + b, is not a plain literal.
        if (!IsPunct(i, u",") && !IsPunct(i, u")"))
            return std::nullopt;
        index = i;
        return text;
    }

    // Moves Index past one argument of any form, to its "," or ")".
    void SkipArgument(qsizetype &index) const
    {
        // Depth counts all three bracket kinds, so a comma inside f(a, b) or {1, 2} does not end
        // the argument. An unmatched ")" belongs to the call and ends it.
        int depth = 0;
        for (; index < FTokens.size(); ++index) {
            const TToken &token = FTokens.at(index);
            if (token.Kind != TToken::tkPunct)
                continue;
            if (token.Text == u"(" || token.Text == u"{" || token.Text == u"[") {
                ++depth;
            } else if (token.Text == u")" || token.Text == u"}" || token.Text == u"]") {
                if (depth == 0)
                    return;
                --depth;
            } else if (token.Text == u"," && depth == 0) {
                return;
            }
        }
    }

private:
    // Adjacent literals join into one, as the compiler joins them.
    QString Strings(qsizetype &index) const
    {
        // Adjacent tokens "Save " and "file" give "Save file"; Index ends after the last of them.
        QString text;
        while (index < FTokens.size() && FTokens.at(index).Kind == TToken::tkString)
            text += FTokens.at(index++).Text;
        return text;
    }

    const QList<TToken> &FTokens;
};

// "Capturo.save" gives "save". A key without a dot is returned whole, since indexOf gives -1.
QString NameOfKey(const QString &key)
{
    return key.mid(key.indexOf(u'.') + 1);
}

} // namespace

QList<TTranslationKey> ScanTranslateCalls(
    const QString &source, const QString &fileName, QStringList *problems)
{
    QList<TTranslationKey> keys;
    // Problems are written as "file:line: message"; when no list is given they are dropped.
    auto report = [&](int line, const QString &message) {
        if (problems)
            problems->append(QStringLiteral("%1:%2: %3").arg(fileName).arg(line).arg(message));
    };
    const QList<TToken> tokens = TLexer(source).Tokens();
    const TCallParser parser(tokens);
    // Looks only for the identifier Translate directly followed by "(". Declarations and
    // definitions of Translate match too and are sorted out below.
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        const TToken &token = tokens.at(i);
        if (token.Kind != TToken::tkIdentifier || token.Text != QStringLiteral("Translate")
            || !parser.IsPunct(i + 1, u"("))
            continue;
        // Member calls of other classes (x.Translate, x->Translate) are not this function.
        if (i > 0 && (parser.IsPunct(i - 1, u".") || parser.IsPunct(i - 1, u">")))
            continue;
        qsizetype index = i + 2;
        const std::optional<QString> english = parser.LiteralArgument(index);
        if (!english)
            parser.SkipArgument(index);
        // A call with a single argument, or one whose argument runs to the end, gives no key. A
        // third argument is never looked at.
        if (!parser.IsPunct(index, u","))
            continue;
        ++index;
        const std::optional<QString> key = parser.LiteralArgument(index);
        if (!english && !key)
            continue; // Translate's own definition, or a call that passes both through
        if (!english) {
            report(token.Line,
                QStringLiteral("the English text of key \"%1\" is not a string literal").arg(*key));
            continue;
        }
        if (!key) {
            report(token.Line,
                QStringLiteral("the key of \"%1\" is not a string literal").arg(*english));
            continue;
        }
        // The prefix test is case-sensitive. Such a key is reported and left out of the result.
        if (!key->startsWith(QStringLiteral("Capturo."))) {
            report(token.Line,
                QStringLiteral("key \"%1\" does not begin with \"Capturo.\"").arg(*key));
            continue;
        }
        // Location is the call's "file:line", used in later reports.
        keys.append({*key, NameOfKey(*key), *english,
            QStringLiteral("%1:%2").arg(fileName).arg(token.Line)});
    }
    return keys;
}

// The first key of each name is kept. A later one with different English is reported with both
// locations; one with the same text is dropped silently. Problems is taken by value and returned
// within the scan.
TKeyScan MergeTranslationKeys(const QList<TTranslationKey> &keys, QStringList problems)
{
    // Names that differ only in case or surrounding spaces share one code.
    QMap<QString, TTranslationKey> byName;
    for (const TTranslationKey &key : keys) {
        const QString name = TrimControlCharacters(key.Name).toLower();
        const auto found = byName.constFind(name);
        if (found == byName.constEnd()) {
            byName.insert(name, key);
        } else if (found->English != key.English) {
            problems.append(
                QStringLiteral("%1: key \"%2\" has another text at %3: \"%4\" / \"%5\"")
                    .arg(key.Location, key.Key, found->Location, key.English, found->English));
        }
    }
    TKeyScan scan;
    // QMap keeps the lower-cased names sorted, so this list, and the file made from it, come out
    // in a stable order.
    scan.Keys = byName.values();
    scan.Problems = problems;
    // Translate turns <br> into a line break, and the language file holds one entry per line, so
    // an entry's text cannot contain a real one. Such texts are reported but kept.
    for (const TTranslationKey &key : scan.Keys)
        if (key.English.contains(u'\n') || key.English.contains(u'\r')
            || TrimControlCharacters(key.English) != key.English)
            scan.Problems.append(QStringLiteral("%1: the text of key \"%2\" begins or ends with "
                                                "white space or holds a line break; use <br>")
                                     .arg(key.Location, key.Key));
    return scan;
}

// Every .cpp and .h file below the folder is read as UTF-8 in sorted path order. Which duplicate
// counts as first therefore does not depend on the order the file system lists them in.
TKeyScan ScanTranslationKeys(const QString &sourceFolder)
{
    QList<TTranslationKey> keys;
    QStringList problems;
    const QDir root(sourceFolder);
    QStringList files;
    QDirIterator it(sourceFolder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    for (const QString &path : files) {
        QFile file(path);
        // An unreadable file is reported and skipped, and the scan goes on.
        if (!file.open(QIODevice::ReadOnly)) {
            problems.append(QStringLiteral("%1: cannot be read").arg(path));
            continue;
        }
        // Reports name files relative to the source folder.
        keys += ScanTranslateCalls(
            QString::fromUtf8(file.readAll()), root.relativeFilePath(path), &problems);
    }
    // Catalogue texts come after all source calls, so a call in the source wins over the catalogue
    // for the same name. A different English text is reported with the location "catalogue".
    for (const TTextCataloguePair &pair : TextCataloguePairs()) {
        const QString key = QStringLiteral("Capturo.") + QString::fromLatin1(pair.Key);
        keys.append(
            {key, NameOfKey(key), QString::fromUtf8(pair.English), QStringLiteral("catalogue")});
    }
    return MergeTranslationKeys(keys, problems);
}

QString BuiltSourceFolder()
{
    // The macro is joined with "/src" at compile time, so the path is that of the build's source
    // tree, not of the running program.
    return QString::fromUtf8(CAPTURO_SOURCE_DIR "/src");
}

// Writes the section header, then for each key a "# " line with the full key followed by
// "code=English". The code is made by KeyCode from the name, just as LookupTranslation looks it
// up, and keys come in the order given.
QByteArray EnglishLanguageFile(const QList<TTranslationKey> &keys)
{
    QByteArray text = QByteArray(LanguageSectionHeader) + '\n';
    for (const TTranslationKey &key : keys) {
        text += "# " + key.Key.toUtf8() + '\n';
        text += KeyCode(key.Name).toUtf8() + '=' + key.English.toUtf8() + '\n';
    }
    return text;
}
