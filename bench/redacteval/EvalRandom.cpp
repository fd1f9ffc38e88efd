// SPDX-License-Identifier: MIT
#include "redacteval/EvalRandom.h"

#include <QtGlobal>

// The seed sequence mixes the seed, the stream number and a fixed constant, so each (seed, stream)
// pair starts the engine in its own state; std::seed_seq and std::mt19937 are fully specified by
// the standard, so the state is the same on every library.
TEvalRandom::TEvalRandom(std::uint32_t seed, std::uint32_t stream)
{
    std::seed_seq sequence {seed, stream, 0x52454441u};
    FEngine.seed(sequence);
}

int TEvalRandom::Between(int low, int high)
{
    Q_ASSERT(low <= high);
    // The span is computed in 64 bits so that even the full int range fits: Between(INT_MIN,
    // INT_MAX) gives span 2^32 without overflow, and Between(3, 5) gives 3.
    const std::uint64_t span = std::uint64_t(std::int64_t(high) - low) + 1;
    // Rejection keeps every value equally likely; the loop almost never runs twice.
    const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
    // limit is the largest multiple of span not above 2^32, the engine's range. For span 3, 2^32
    // mod 3 is 1, so limit is 2^32 - 1 and only the single top draw is rejected. For span 2^32,
    // limit is 2^32 and every draw is kept.
    std::uint64_t draw;
    do
        draw = FEngine();
    while (draw >= limit);
    return int(std::int64_t(low) + std::int64_t(draw % span));
}

bool TEvalRandom::Percent(int chance)
{
    // Between(0, 99) gives 100 equally likely values, so a chance of 30 is true for 0 to 29. A
    // chance of 0 or less is never true, and 100 or more is always true.
    return Between(0, 99) < chance;
}

QString TEvalRandom::Pick(std::initializer_list<const char *> items)
{
    // An empty list would ask for Between(0, -1), which trips the assertion.
    const int index = Between(0, int(items.size()) - 1);
    return QString::fromUtf8(items.begin()[index]);
}

QString TEvalRandom::Digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QChar(u'0' + Between(0, 9)));
    return text;
}

QString TEvalRandom::Letters(int count, bool lowerCase)
{
    QString text;
    const char16_t first = lowerCase ? u'a' : u'A';
    for (int i = 0; i < count; ++i)
        text.append(QChar(char16_t(first + Between(0, 25))));
    return text;
}

QString TEvalRandom::Code(int count, bool lowerCase)
{
    const char16_t first = lowerCase ? u'a' : u'A';
    QString text;
    for (int i = 0; i < count; ++i) {
        const int draw = Between(0, 35);
        // Draws 0 to 9 become digits and 10 to 35 become letters; draw 12, for example, gives 'c'
        // or 'C'.
        text.append(draw < 10 ? QChar(char16_t(u'0' + draw)) : QChar(char16_t(first + draw - 10)));
    }
    // With one character both classes cannot be present. At most one of the two branches below
    // runs, because an unmixed text holds only one class, and overwriting one place leaves at
    // least one character of the old class.
    if (count >= 2) {
        // A code is letters and digits together: force the missing class into a random place.
        bool hasDigit = false, hasLetter = false;
        for (const QChar c : std::as_const(text))
            (c.isDigit() ? hasDigit : hasLetter) = true;
        if (!hasDigit)
            text[Between(0, count - 1)] = QChar(char16_t(u'0' + Between(0, 9)));
        if (!hasLetter)
            text[Between(0, count - 1)] = QChar(char16_t(first + Between(0, 25)));
    }
    return text;
}
