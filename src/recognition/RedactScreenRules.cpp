// SPDX-License-Identifier: MIT
#include "recognition/RedactScreenRules.h"

#include "recognition/AsciiClasses.h"

#include "recognition/RedactLabels.h"
#include "recognition/RedactPattern.h"
#include "recognition/RedactReadings.h"

#include <algorithm>
#include <array>

namespace {

constexpr int CaseInsensitive = TRedactPattern::CaseInsensitive;

// Characters the recognizer puts in place of a letter or digit of a code.
bool IsMisreadCharacter(QChar c)
{
    return c == u'@' || c == u'&' || c == u'$' || c == QChar(0x00A9) || c == QChar(0x00AE) || c == QChar(0x00E9)
        || c == QChar(0x00E8);
}

bool IsCodeCharacter(QChar c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_' || IsMisreadCharacter(c);
}

struct TPatterns
{
    // A setting whose name ends in (or is) a secret's name, then ":" or "=".
    TRedactPattern SecretSetting {QStringLiteral(R"((?<![\p{L}\p{N}])((?:[A-Za-z0-9]+[_.\-])*(?:pass(?:word|wd|phrase)?|pwd|secret|token|api[_\-]?key|access[_\-]?key|private[_\-]?key|secret[_\-]?key|credentials?)(?:[_.\-][A-Za-z0-9]+)*)(?![\p{L}\p{N}])["']?[ \t]*[:=][ \t]*)"),
        CaseInsensitive};
    // Security codes after a label read with w for v.
    TRedactPattern MisreadSecurityCode {QStringLiteral(R"(\b(?:cw|cvw|cwv|ccv|cw2|cy)(?![A-Z_])[ \t]*(?:[:=#.\-][ \t]*)?([0-9](?:[ \t]*[0-9]){2,3})(?![\w]|[ \t]*[0-9]))"),
        CaseInsensitive};
    // The credentials of an HTTP request: "Authorization: Basic x", "Bearer x".
    TRedactPattern Authorization {QStringLiteral(R"((?<![\p{L}\p{N}])((?:authorization[ \t]*[:=][ \t]*)?(?:bearer(?=[ \t])|basic(?=[ \t]+[A-Za-z0-9+/]{12}))|authorization[ \t]*[:=])[ \t]*)"),
        CaseInsensitive};
    // Labels of codes that are secrets wherever they are shown, and the serial number's "S/N"
    // as the recognizer misreads it ("SIN", "S1N").
    TRedactPattern CodeLabel {QStringLiteral(R"((?<![\p{L}\p{N}])((?:activation|recovery|backup|verification|confirmation|registration|licen[cs]e|product|one[ \t-]?time|otp|2fa|mfa|setup)[ \t_-]*(?:codes?|keys?|pins?)|otp|(?:seed|recovery)[ \t]+phrase|s[ \t]*[|1Il][ \t]*n|s/in)(?![\p{L}\p{N}])[ \t]*[:=#]?[ \t]*)"),
        CaseInsensitive};
    // A row that ends in a label and a colon.
    TRedactPattern LabelEndingRow {QStringLiteral("(?:^|[ \\t])(?:") + BuildLabelAlternation()
            + QStringLiteral(R"()[ \t]*\*?[ \t]*[:=][ \t]*$)"),
        CaseInsensitive};
};

const TPatterns &Patterns()
{
    static const TPatterns patterns;
    return patterns;
}

void FindRandomCodes(const QString &text, const TRedactRegionWords &words, QList<TOcrRect> &target)
{
    for (qsizetype i = 0; i < text.size();) {
        if (!IsCodeCharacter(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && IsCodeCharacter(text[end]))
            ++end;
        if (LooksLikeRandomCode(QStringView(text).mid(i, end - i)))
            AddRedactRegion(words, i + 1, end, target, false);
        i = end;
    }
}

// Edit distance of two short texts, stopping early above one.
bool WithinOneEdit(const QString &a, const QString &b)
{
    if (std::abs(a.size() - b.size()) > 1)
        return false;
    qsizetype i = 0, j = 0;
    int edits = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++i;
            ++j;
            continue;
        }
        if (++edits > 1)
            return false;
        if (a.size() > b.size())
            ++i;
        else if (b.size() > a.size())
            ++j;
        else {
            ++i;
            ++j;
        }
    }
    return edits + (a.size() - i) + (b.size() - j) <= 1;
}

// The text's letters in lower case; Loosely with "rn" written "m", as the recognizer reads it.
QString LettersOf(const QString &text, bool loosely = true)
{
    QString letters;
    for (const QChar c : text) {
        if (IsAsciiLetter(c))
            letters += c.toLower();
    }
    return loosely ? letters.replace(QStringLiteral("rn"), QStringLiteral("m")) : letters;
}

bool IsExactLabel(const QString &word)
{
    const QString letters = LettersOf(word, false);
    for (const QString &label : RedactLabels()) {
        if (letters == LettersOf(label, false))
            return true;
    }
    return false;
}

struct TRow
{
    qsizetype First = 0, Last = 0; // word indexes
    TOcrRect Bounds;
    QString Text;
};

QList<TRow> RowsOf(const QList<TRedactWord> &words)
{
    QList<TRow> rows;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (rows.isEmpty() || words[i].Line != words[rows.last().First].Line) {
            rows.append({i, i, words[i].Bounds, words[i].Text});
        } else {
            rows.last().Last = i;
            rows.last().Bounds = rows.last().Bounds.United(words[i].Bounds);
            rows.last().Text += u' ' + words[i].Text;
        }
    }
    return rows;
}

bool IsLabelRow(const QString &text)
{
    const QString reading = WordReading(text);
    TPatternMatch match;
    if (Patterns().LabelEndingRow.FirstMatch(reading, 0, match))
        return true;
    QString bare = reading.trimmed();
    while (bare.endsWith(u':') || bare.endsWith(u'*'))
        bare.chop(1);
    return bare.split(u' ', Qt::SkipEmptyParts).size() <= 3 && IsLooseLabel(bare);
}

// A label ending its row, with the value in the nearest row to its right on the same line.
void FindValuesBesideLabels(const TRedactRegionWords &words, QList<TOcrRect> &target)
{
    const QList<TRow> rows = RowsOf(words.Words);
    for (const TRow &label : rows) {
        if (!IsLabelRow(label.Text))
            continue;
        const TRow *value = nullptr;
        int nearest = 0;
        for (const TRow &candidate : rows) {
            const int h = std::min(label.Bounds.Height(), candidate.Bounds.Height());
            const int overlap = std::min(label.Bounds.Bottom, candidate.Bounds.Bottom)
                - std::max(label.Bounds.Top, candidate.Bounds.Top);
            const int gap = candidate.Bounds.Left - label.Bounds.Right;
            if (h <= 0 || 4 * overlap < 3 * h || gap < 0 || gap > std::max(24, 40 * h))
                continue;
            if (!value || gap < nearest) {
                value = &candidate;
                nearest = gap;
            }
        }
        if (!value)
            continue;
        // The value's cell: its words up to a gap wider than three letters' height.
        qsizetype last = value->First;
        while (last < value->Last
            && words.Words[last + 1].Bounds.Left - words.Words[last].Bounds.Right <= 3 * value->Bounds.Height())
            ++last;
        AddRedactRegion(words, words.Spans[value->First].First, words.Spans[last].Last, target, false);
    }
}

} // namespace

// How many of a token's pairs of adjacent letters are rare in English words and names: about
// four in five for random letters, one in five for words.
std::pair<int, int> RareLetterPairs(QStringView token)
{
    // The common pairs as a table of 26 × 26 letters, built once.
    static const std::array<bool, 26 * 26> common = [] {
        std::array<bool, 26 * 26> table {};
        const QStringList pairs = QStringLiteral(
            "th he in er an re on at en nd ti es or te of ed is it al ar st to nt ng se ha as ou io le ve co "
            "me de hi ri ro ic ne ea ra ce li ch ll be ma si om ur ca el ta la ns di fo ho pe ec pr no ct us "
            "ac ot il tr ly nc et ut ss so rs un lo wa ge ie wh ee wi em ad ol rt po we na ul ni ts mo ow pa "
            "im mi ai sh ir su id os iv ia am fi ci vi pl ig tu ev ld ry mp fe bl ab gh ty op wo sa ay ex ke "
            "fr oo av ag if ap gr od bo sp rd do uc bu ei ov by rm ep tt oc fa ef cu rn sc gi da yo cr cl du "
            "ga qu ue ff ba ey ls va um pp ua up lu go ht ru ug ds lt pi rc rr eg au ck ew mu br bi pt ak pu "
            "ui rg ib tl ny ki rk ys ob mm fu ph og ms ye ud mb ip ub oi rl gu dr hr cc tw ft wn nu af hu nn "
            "eo vo rv nf xp gn sm fl iz ok nl my gl aw ju oa eq sy sl ps jo rf ks")
                                        .split(u' ');
        for (const QString &pair : pairs)
            table[size_t((pair[0].unicode() - u'a') * 26 + (pair[1].unicode() - u'a'))] = true;
        return table;
    }();
    const auto index = [](QChar c) { return int(c.toLower().unicode() - u'a'); };
    int pairs = 0, rare = 0;
    for (qsizetype i = 1; i < token.size(); ++i) {
        if (!IsAsciiLetter(token[i - 1]) || !IsAsciiLetter(token[i]))
            continue;
        ++pairs;
        rare += common[size_t(index(token[i - 1]) * 26 + index(token[i]))] ? 0 : 1;
    }
    return {pairs, rare};
}

bool LooksLikeRandomCode(QStringView token)
{
    int letters = 0, digits = 0, vowels = 0, misread = 0;
    int runs = 0; // of letters and of digits, taking turns
    int previous = 0;
    int consonants = 0, longestConsonants = 0;
    for (const QChar c : token) {
        const int kind = IsAsciiDigit(c) ? 1 : IsAsciiLetter(c) ? 2 : 0;
        runs += (kind != 0 && kind != previous) ? 1 : 0;
        previous = kind != 0 ? kind : previous;
        const bool vowel = QStringView(u"aeiouAEIOU").contains(c);
        consonants = IsAsciiLetter(c) && !vowel ? consonants + 1 : 0;
        longestConsonants = std::max(longestConsonants, consonants);
        if (IsAsciiDigit(c)) {
            ++digits;
        } else if (IsAsciiLetter(c)) {
            ++letters;
            vowels += vowel ? 1 : 0;
        } else if (c != u'_') {
            ++misread;
        }
    }
    const qsizetype length = token.size();
    if (length < 8 || misread > 2 || letters < 2 || digits < 1 || IsMisreadCharacter(token.front())
        || IsMisreadCharacter(token.back()))
        return false;
    // Words and identifiers carry about two vowels in five letters, random letters one in five;
    // and a number only at the end ("Windows10") is a name's, not a code's.
    return (runs >= 3 && digits >= 2 && 10 * vowels <= 3 * letters)
        || (runs >= 3 && length >= 10 && 20 * vowels <= 3 * letters)
        || longestConsonants >= 6 // "yfmsry": no word piles up so many consonants
        || (length >= 20 && digits >= 2 && 10 * vowels <= 4 * letters)
        || [&] {
               const auto [pairs, rare] = RareLetterPairs(token);
               return pairs >= 4 && 5 * rare >= 3 * pairs;
           }();
}

QString LooseLabel(const QString &words)
{
    const QString letters = LettersOf(words);
    if (letters.isEmpty())
        return {};
    for (const QString &label : RedactLabels()) {
        const QString known = LettersOf(label);
        if (letters == known || (known.size() >= 6 && WithinOneEdit(letters, known)))
            return label;
    }
    return {};
}

bool IsLooseLabel(const QString &words)
{
    return !LooseLabel(words).isEmpty();
}

QString LabelRepairedReading(const QString &text)
{
    QString reading = text;
    for (qsizetype i = 0; i < text.size();) {
        if (!IsAsciiLetter(text[i]) || (i > 0 && !text[i - 1].isSpace())) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end]) || text[end] == u'_'))
            ++end;
        const bool assigned = end < text.size() && (text[end] == u':' || text[end] == u'=' || text[end] == u';');
        const QString word = text.mid(i, end - i);
        if (assigned && text[end] == u';' && IsExactLabel(word))
            reading[end] = u':'; // "password; x": the colon read as a semicolon
        const QString label = assigned && !IsExactLabel(word) ? LooseLabel(word) : QString();
        // The label written in its shortest form, padded to the misread word's length.
        const QString shortest = IsPasswordLabel(label) ? QStringLiteral("pwd")
            : label.startsWith(QStringLiteral("user")) ? QStringLiteral("usr")
                                                       : QString(label).remove(u' ');
        if (!label.isEmpty() && shortest.size() <= word.size()) {
            reading.replace(i, word.size(), shortest.leftJustified(word.size(), u' '));
            if (text[end] == u';')
                reading[end] = u':';
        }
        i = end;
    }
    return reading;
}

void FindScreenSecrets(const QString &text, const TRedactRegionWords &words, TSensitiveRegions &found)
{
    FindRandomCodes(text, words, found.Primary);
    for (const TWordSpan &value : FindValuesAfter(WordReading(text), Patterns().SecretSetting))
        AddRedactRegion(words, value.First, value.Last, found.Primary, true);
    FindValuesBesideLabels(words, found.Primary);
    for (const TWordSpan &value : FindValuesAfter(text, Patterns().CodeLabel)) {
        const QStringView code = QStringView(text).mid(value.First - 1, value.Last - value.First + 1);
        if (std::any_of(code.begin(), code.end(), IsAsciiDigit))
            AddRedactRegion(words, value.First, value.Last, found.Primary, true);
    }
    for (const TWordSpan &value : FindValuesAfter(text, Patterns().Authorization))
        AddRedactRegion(words, value.First, value.Last, found.Primary, true);
    for (const TWordSpan &value : FindLabeledValues(LabelRepairedReading(text)))
        AddRedactRegion(words, value.First, value.Last, found.Primary, true);
    for (const TPatternMatch &match : Patterns().MisreadSecurityCode.AllMatches(text))
        AddRedactRegion(words, match.Start(1) + 1, match.End(1), found.Secondary, false);
}
