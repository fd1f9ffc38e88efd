// SPDX-License-Identifier: MIT
#include "recognition/RedactReadings.h"

#include "recognition/AsciiClasses.h"

namespace {

// The digit a character is mistaken for, or a null character.
QChar DigitLookAlike(QChar c)
{
    switch (c.unicode()) {
    case u'O': case u'o': case u'D': case u'Q': case u'@': return u'0';
    case u'l': case u'I': case u'i': case u'|': case u'!': return u'1';
    case u'Z': case u'z': return u'2';
    case u'S': case u's': case u'$': return u'5';
    case u'G': case u'b': return u'6';
    case u'B': return u'8';
    case u'g': case u'q': return u'9';
    default: return QChar();
    }
}

// The letter a digit is mistaken for, or a null character.
QChar LetterLookAlike(QChar c)
{
    switch (c.unicode()) {
    case u'0': return u'o';
    case u'1': return u'l';
    case u'3': return u'e';
    case u'4': return u'a';
    case u'5': return u's';
    case u'8': return u'b';
    default: return QChar();
    }
}

// Letters that follow a number as its unit: sizes, seconds, grams.
bool IsUnitLetter(QChar c)
{
    return c == u'G' || c == u'B' || c == u'b' || c == u's' || c == u'S' || c == u'g';
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Calls Read(first, last) for each run of non-blank characters (last exclusive).
template<typename TRead>
void ForEachToken(const QString &text, TRead read)
{
    for (qsizetype i = 0; i < text.size();) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        read(i, end);
        i = end;
    }
}

void ReadAsNumber(QString &reading, qsizetype first, qsizetype last)
{
    int digits = 0, lookAlikes = 0;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = reading[i];
        if (IsAsciiDigit(c))
            ++digits;
        else if (!DigitLookAlike(c).isNull())
            ++lookAlikes;
        else if (IsAsciiLetter(c))
            return;
    }
    if (digits == 0 || 2 * digits < lookAlikes)
        return;
    // A unit after a number ("64G", "10s", "5GB") is read as written.
    qsizetype unit = last;
    while (unit > first && IsUnitLetter(reading[unit - 1]))
        --unit;
    if (unit == first || !IsAsciiDigit(reading[unit - 1]))
        unit = last;
    for (qsizetype i = first; i < unit; ++i) {
        const QChar digit = DigitLookAlike(reading[i]);
        if (!digit.isNull())
            reading[i] = digit;
    }
    // "4111.1111.1111.1111": only a number as long as a card's has its groups parted so.
    if (digits + lookAlikes < 12)
        return;
    for (qsizetype i = first + 1; i + 1 < last; ++i) {
        if ((reading[i] == u'.' || reading[i] == u',') && IsAsciiDigit(reading[i - 1]) && IsAsciiDigit(reading[i + 1]))
            reading[i] = u' ';
    }
}

void ReadAsWord(QString &reading, qsizetype first, qsizetype last)
{
    int letters = 0, lookAlikes = 0;
    qsizetype at = -1;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = reading[i];
        if (IsAsciiLetter(c))
            ++letters;
        else if (!LetterLookAlike(c).isNull())
            ++lookAlikes;
        else if (IsAsciiDigit(c))
            return;
        else if ((c == QChar(0x00A9) || c == QChar(0x00AE)) && at < 0)
            at = i;
    }
    if (letters < 2)
        return;
    if (lookAlikes > 0 && letters >= 2 * lookAlikes) {
        for (qsizetype i = first; i < last; ++i) {
            const QChar letter = LetterLookAlike(reading[i]);
            if (!letter.isNull())
                reading[i] = letter;
        }
    }
    // "anna©example.com": a sign with a name before it and a domain after it.
    if (at > first && at + 1 < last) {
        const QStringView token = QStringView(reading).mid(first, last - first);
        if (!token.contains(u'@') && token.indexOf(u'.', at - first) > 0)
            reading[at] = u'@';
    }
}

} // namespace

QString NumericReading(const QString &text)
{
    QString reading = text;
    ForEachToken(text, [&](qsizetype first, qsizetype last) {
        if (last - first == 1 && text[first] == u'|')
            reading[first] = u'\n'; // a table's column rule: the cells are lines of their own
        else
            ReadAsNumber(reading, first, last);
    });
    return reading;
}

QString WordReading(const QString &text)
{
    QString reading = text;
    for (QChar &c : reading) {
        const char16_t code = c.unicode();
        if (code == 0x201C || code == 0x201D || code == 0x201E || code == 0x201F || code == 0x2033)
            c = u'"';
        else if (code == 0x2018 || code == 0x2019 || code == 0x201A || code == 0x201B || code == 0x2032)
            c = u'\'';
    }
    ForEachToken(reading, [&](qsizetype first, qsizetype last) { ReadAsWord(reading, first, last); });
    return reading;
}
