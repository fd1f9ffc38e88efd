// SPDX-License-Identifier: MIT
#include "recognition/RedactRules.h"

#include "recognition/AsciiClasses.h"
#include "recognition/RedactLabels.h"
#include "recognition/RedactPattern.h"
#include "recognition/RedactReadings.h"
#include "recognition/RedactScreenRules.h"
#include "recognition/RedactSpans.h"

namespace {

constexpr int CaseInsensitive = TRedactPattern::CaseInsensitive;

// Every pattern of the rules, compiled once for the whole process.
struct TRulePatterns
{
    // The lookahead requires an @ within 192 characters on the same line before any name is
    // scanned; blanks are allowed around the dots, joining signs and @, so an address split by
    // blanks still matches.
    TRedactPattern Email {QStringLiteral(R"((?<![\w.+%\-])(?=[^@\r\n]{1,192}@)[\p{L}\p{N}_%]+(?:[ \t]*[.+'\-][ \t]*[\p{L}\p{N}_%]+)*[ \t]*@[ \t]*[\p{L}\p{N}\-]+(?:[ \t]*\.[ \t]*[\p{L}\p{N}\-]+)+)"),
        CaseInsensitive};
    // Thirteen to nineteen digits, the first 12 to 18 each followed by optional blanks or dashes,
    // and no digit right after the last.
    TRedactPattern CardNumber {QStringLiteral(R"((?<![\w])(?:[0-9][ \t\-]*){12,18}[0-9](?![0-9]))"), CaseInsensitive};
    // Group 1 is the number without any extension; FindValues keeps the match only when that group
    // holds 7 to 15 digits.
    TRedactPattern Phone {QStringLiteral(R"((?<![\w])((?:\+[ \t]*)?(?:\([ \t]*[0-9]{1,4}[ \t]*\)[ \t.\-]*|[0-9][ \t.\-]*){3,14}[0-9])(?:[ \t]*(?:ext(?:ension)?[ \t]*\.?|x|#)[ \t]*[0-9]{1,6})?(?![\w]))"),
        CaseInsensitive};
    // Anchored to the whole text, it drops phone matches that are year-month-day dates separated
    // by a full stop, slash or dash.
    TRedactPattern Date {QStringLiteral(R"(^(?:19|20)[0-9]{2}[./\-](?:0?[1-9]|1[0-2])[./\-](?:[0-2]?[0-9]|3[01])$)"), 0};
    // Group 1 is the serial after a serial, S/N, product or licence key label: one part of 4 to 64
    // characters plus up to seven more joined by a dash or by blanks.
    TRedactPattern LabelledSerial {QStringLiteral(R"(\b(?>serial(?:[ \t]+(?:number|no\.?|#))?|s[ \t]*/[ \t]*n|sn|(?:product|license|licence)[ \t]+key)(?![\w])[ \t]*(?:[:=#\-][ \t]*)?(?:\r?\n[ \t]*)?([A-Z0-9][A-Z0-9._/\-]{3,63}(?:[ \t]*\-[ \t]*[A-Z0-9]{2,16}|[ \t]+[A-Z0-9]{4,16}){0,7}))"),
        CaseInsensitive};
    // Two to eight dash-joined groups, each of 2 to 16 letters or digits.
    TRedactPattern DashGrouped {QStringLiteral(R"((?<![\w])[A-Z0-9]{2,16}(?:[ \t]*\-[ \t]*[A-Z0-9]{2,16}){1,7}(?![\w]))"), CaseInsensitive};
    TRedactPattern LongCode {QStringLiteral(R"((?<![\w])[A-Z0-9]{8,64}(?![\w]))"), CaseInsensitive};

    TRedactPattern Label {BuildLabelPattern(), CaseInsensitive};
    TRedactPattern Stop {BuildStopPattern(), CaseInsensitive};
    TRedactPattern PinLabel {QStringLiteral(R"(^pin(?:[ \t_-]*code)?$)"), CaseInsensitive};
    // Four to twelve digits, with blanks allowed between and around them.
    TRedactPattern PinValue {QStringLiteral(R"(^[ \t]*[0-9](?:[ \t]*[0-9]){3,11}[ \t]*$)"), CaseInsensitive};

    // Beside a card number: its expiry date and security code.
    TRedactPattern CardDetails[6] = {
        {QStringLiteral(R"((?<![\w/.\-])((?:0?[1-9]|1[0-2])[ \t]*[/.\-][ \t]*(?:[0-9]{4}|[0-9]{2}))(?!\w|[ \t]*[/.\-][ \t]*[0-9]))"), CaseInsensitive},
        {QStringLiteral(R"(\b(?:exp(?:iry|ires|iration)?(?:[ \t]+date)?|valid(?:ity|[ \t]+(?:thru|through|until|from))?)(?![\w])[ \t]*(?:[:=#.\-][ \t]*)?(?:\r?\n[ \t]*)?((?:0?[1-9]|1[0-2])[ \t]+(?:[0-9]{4}|[0-9]{2})|(?:0[1-9]|1[0-2])(?:[0-9]{4}|[0-9]{2}))(?![\w/.\-]))"), CaseInsensitive},
        {QStringLiteral(R"(\b(?:cvv2?|cvc2?|cvn|cid|csc|(?:card[ \t]+)?security[ \t]+code|card[ \t]+verification[ \t]+(?:code|value))(?![A-Z_])[ \t]*(?:[:=#.\-][ \t]*)?(?:\r?\n[ \t]*)?([0-9](?:[ \t]*[0-9]){2,3})(?![\w]|[ \t]*[0-9]))"), CaseInsensitive},
        {QStringLiteral(R"((?m)^[ \t]*([0-9](?:[ \t]*[0-9]){2,3})[ \t]*$)"), CaseInsensitive},
        {QStringLiteral(R"((?<![\w/.\-])(?:0?[1-9]|1[0-2])[ \t]*[/.\-][ \t]*(?:[0-9]{4}|[0-9]{2})[ \t]+([0-9](?:[ \t]*[0-9]){2,3})(?![\w]|[ \t]*[0-9]))"), CaseInsensitive},
        {QStringLiteral(R"((?<![\w])(?:[0-9][ \t\-]*){12,18}[0-9](?![0-9])[ \t]+([0-9](?:[ \t]*[0-9]){2,3})(?![\w]|[ \t]*[0-9]))"), CaseInsensitive},
    };
};

const TRulePatterns &Patterns()
{
    static const TRulePatterns patterns;
    return patterns;
}

bool WholeMatch(const TRedactPattern &pattern, QStringView text)
{
    TPatternMatch match;
    // Only the first match that starts at 0 is tried, and it must reach the end; a longer
    // alternative is not searched for.
    return pattern.MatchAt(text, 0, match) && match.End() == text.size();
}

int CountDigits(QStringView text)
{
    int digits = 0;
    for (const QChar c : text)
        digits += IsAsciiDigit(c) ? 1 : 0;
    return digits;
}

bool HasLetterAndDigit(QStringView text)
{
    bool letter = false;
    for (const QChar c : text)
        letter = letter || IsAsciiLetter(c);
    return letter && CountDigits(text) > 0;
}

// The last character of the value's line (0-based), or From - 1 when the line is empty.
qsizetype LineEnd(QStringView text, qsizetype from)
{
    // Example: in "ab\ncd", From 3 gives 4 and From 2 gives 1.
    qsizetype i = from;
    while (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
        ++i;
    return i - 1;
}

// The character before the quote that closes a value opened by Quote at Open, or Last when it
// never closes. A backslash escapes the next character; a doubled quote stands for itself.
qsizetype QuotedValueEnd(QStringView text, qsizetype open, qsizetype last)
{
    // Example: for "a""b" opened at 0, the doubled quote at 2 and 3 is stepped over and the result
    // is 4, the b; a backslash steps over its next character the same way.
    const QChar quote = text[open];
    for (qsizetype i = open + 1; i <= last; ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == quote) {
            if (i + 1 <= last && text[i + 1] == quote)
                ++i;
            else
                return i - 1;
        }
    }
    return last;
}

// The unquoted value from Start to Last ends before the next "label:" on its line; -2 when it is
// itself a label or key rather than a value.
qsizetype UnquotedValueEnd(QStringView text, qsizetype start, qsizetype last)
{
    const TRedactPattern &stop = Patterns().Stop;
    const QStringView value = text.mid(start, last - start + 1);
    TPatternMatch match;
    // The value is tried anchored with a blank in front of it: if a label or key starts it, the
    // value is not taken at all.
    if (stop.MatchAt(QString(u' ' + value.toString()), 0, match))
        return -2;
    // Otherwise the value ends on the character just before the next label found inside it.
    if (stop.FirstMatch(value, 0, match))
        return start + match.Start() - 1;
    return last;
}

void AddMatches(const TRedactRegionWords &regionWords, const std::vector<TPatternMatch> &matches, int group,
    QList<TOcrRect> &target)
{
    // Match ranges are 0-based and half-open, while regions take 1-based inclusive spans, hence
    // Start + 1 with End unchanged.
    for (const TPatternMatch &match : matches) {
        if (match.Has(group))
            AddRedactRegion(regionWords, match.Start(group) + 1, match.End(group), target, false);
    }
}

// E-mail addresses, card numbers, phone numbers, serials and codes.
void FindValues(const QString &text, const TRedactRegionWords &regionWords, TSensitiveRegions &found)
{
    const TRulePatterns &patterns = Patterns();
    AddMatches(regionWords, patterns.Email.AllMatches(text), 0, found.Primary);
    for (const TPatternMatch &match : patterns.CardNumber.AllMatches(text)) {
        // CardNumber is set only when a region was actually added for the match.
        if (AddRedactRegion(regionWords, match.Start() + 1, match.End(), found.Primary, false))
            found.CardNumber = true;
    }
    for (const TPatternMatch &match : patterns.Phone.AllMatches(text)) {
        // Digits are counted in group 1 alone, so an extension does not count toward the 7 to 15.
        const int digits = CountDigits(QStringView(text).mid(match.Start(1), match.End(1) - match.Start(1)));
        const QStringView whole = QStringView(text).mid(match.Start(), match.End() - match.Start());
        if (digits >= 7 && digits <= 15 && !WholeMatch(patterns.Date, whole))
            AddRedactRegion(regionWords, match.Start() + 1, match.End(), found.Primary, false);
    }
    AddMatches(regionWords, patterns.LabelledSerial.AllMatches(text), 1, found.Primary);
    for (const TRedactPattern *codes : {&patterns.DashGrouped, &patterns.LongCode}) {
        for (const TPatternMatch &match : codes->AllMatches(text)) {
            const QString token = text.mid(match.Start(), match.End() - match.Start());
            // Codes need both a letter and a digit, so plain words and plain numbers are left to
            // the other rules; SerialLikeSpans gives spans within the token, and they are shifted
            // by the match start.
            if (!HasLetterAndDigit(token))
                continue;
            for (const TWordSpan &span : SerialLikeSpans(token))
                AddRedactRegion(regionWords, match.Start() + span.First, match.Start() + span.Last, found.Primary, false);
        }
    }
}

// Every rule over one reading of the tile text.
void FindInReading(const QString &text, const TRedactRegionWords &regionWords, TSensitiveRegions &found)
{
    // Values and labelled values go to Primary; card details go only to Secondary.
    FindValues(text, regionWords, found);
    for (const TWordSpan &value : FindLabeledValues(text))
        AddRedactRegion(regionWords, value.First, value.Last, found.Primary, true);
    for (const TRedactPattern &details : Patterns().CardDetails)
        AddMatches(regionWords, details.AllMatches(text), 1, found.Secondary);
}

} // namespace

QList<TWordSpan> FindLabeledValues(const QString &text)
{
    return FindValuesAfter(text, Patterns().Label);
}

QList<TWordSpan> FindValuesAfter(const QString &text, const TRedactPattern &labels)
{
    const TRulePatterns &patterns = Patterns();
    QList<TWordSpan> values;
    // A label that starts inside a value already taken, such as "token:" inside a quoted password,
    // is skipped.
    qsizetype acceptedEnd = 0; // 1-based end of the last value taken
    for (const TPatternMatch &label : labels.AllMatches(text)) {
        if (acceptedEnd >= label.Start() + 1)
            continue;
        qsizetype start = label.End();
        const qsizetype last = LineEnd(text, start);
        // Only a line break follows the label, so there is no value.
        if (last < start)
            continue;
        qsizetype end = last;
        // A quoted value runs from just after its opening quote to just before its closing one, or
        // to the line end when it never closes.
        if (text[start] == u'"' || text[start] == u'\'') {
            end = QuotedValueEnd(text, start, last);
            ++start;
        } else {
            end = UnquotedValueEnd(text, start, last);
            if (end == -2)
                continue;
        }
        // Trailing blanks are trimmed; a value of blanks only, or an empty pair of quotes, is
        // dropped.
        while (end >= start && (text[end] == u' ' || text[end] == u'\t'))
            --end;
        if (end < start)
            continue;
        const QStringView name = QStringView(text).mid(label.Start(1), label.End(1) - label.Start(1));
        // After a PIN label, only 4 to 12 digits count as a value.
        if (WholeMatch(patterns.PinLabel, name) && !WholeMatch(patterns.PinValue, QStringView(text).mid(start, end - start + 1)))
            continue;
        // Stored 1-based and inclusive; acceptedEnd keeps the same base so the next label's
        // 1-based start can be compared with it.
        values.append({start + 1, end + 1});
        acceptedEnd = end + 1;
    }
    return values;
}

TSensitiveRegions FindSensitiveRegions(const QList<TRedactWord> &words, const TOcrRect &image)
{
    TRedactRegionWords regionWords;
    // Ordering first joins a label and its value that the engine reported as separate lines, so
    // the tile text puts them on one line.
    regionWords.Words = SpatiallyOrderedRedactWords(words);
    const TRedactTileText tile = BuildRedactTileText(regionWords.Words);
    regionWords.Spans = tile.Spans;
    regionWords.Image = image;

    TSensitiveRegions found;
    FindInReading(tile.Text, regionWords, found);
    // The same rules over the text with the recognizer's usual confusions undone ("O176",
    // "Passw0rd"): they only add what the damaged text hid.
    for (const QString &reading : {NumericReading(tile.Text), WordReading(tile.Text)}) {
        // A reading equal to the text would only find the same regions again.
        if (reading != tile.Text)
            FindInReading(reading, regionWords, found);
    }
    // The screen rules see only the text as recognized, never the readings.
    FindScreenSecrets(tile.Text, regionWords, found);
    return found;
}
