// SPDX-License-Identifier: MIT
#include "recognition/RedactRules.h"

#include <gtest/gtest.h>

namespace {

// Lays text out as an engine would report it: one engine line per row (rows 30 px apart), each
// character 10 px wide, words one space apart.
QList<TRedactWord> Layout(const QStringList &rows)
{
    QList<TRedactWord> words;
    for (int row = 0; row < rows.size(); ++row) {
        int left = 10;
        for (const QString &text : rows[row].split(u' ', Qt::SkipEmptyParts)) {
            const int right = left + 10 * int(text.size());
            words.append({text, {left, 10 + 30 * row, right, 30 + 30 * row}, row});
            left = right + 10;
        }
    }
    return words;
}

// The words wholly inside one of the rectangles.
QStringList Covered(const QList<TRedactWord> &words, const QList<TOcrRect> &rects)
{
    QStringList covered;
    for (const TRedactWord &word : words) {
        for (const TOcrRect &rect : rects) {
            if (rect.Intersected(word.Bounds) == word.Bounds) {
                covered.append(word.Text);
                break;
            }
        }
    }
    return covered;
}

QStringList Values(const QString &text)
{
    QStringList values;
    for (const TWordSpan &span : FindLabeledValues(text))
        values.append(text.mid(span.First - 1, span.Last - span.First + 1));
    return values;
}

const TOcrRect Image {0, 0, 2000, 1000};

TEST(FindLabeledValuesTest, ValuesAfterLabels)
{
    const struct
    {
        const char *Text;
        QStringList Expected;
    } cases[] = {
        {"password: hunter2 user: alice", {"hunter2", "alice"}}, // the second label ends the first value
        {"password: user: bob", {"bob"}}, // a value that is itself a label is no value
        {"Password is swordfish", {"swordfish"}},
        {"api_key=sk_live_abc, mode=test", {"sk_live_abc"}},
        {"password:\n   s3cret word", {"s3cret word"}}, // one line break after the label
        {"password:\n\n s3cret", {}}, // the value's line is empty
        {"PIN: 12", {}}, // a PIN has 4 to 12 digits
        {"PIN: 4821", {"4821"}},
        {"pin code: 12 34", {"12 34"}},
        {"PIN: 1234567890123", {}},
        {"token: 12", {"12"}}, // only PINs are held to their length
        {R"(password = "a b\"c" next)", {R"(a b\"c)"}},
        {"password='it''s' x", {"it''s"}}, // a doubled quote is a literal quote
        {R"(secret: "never closed)", {"never closed"}},
        {R"(password: "")", {}},
        {"password:    ", {}},
        {"passwords: many", {}}, // not the label as a word of its own
        {"my-password: x", {}},
        {"DB_PASSWORD=pa55 # comment", {"pa55 # comment"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Values(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
}

TEST(FindSensitiveRegionsTest, ValueRulesCoverTheValueOnly)
{
    const struct
    {
        const char *Row;
        QStringList Expected;
    } cases[] = {
        {"Contact john.doe@example.com today", {"john.doe@example.com"}},
        {"Mail anna . berg @ mail . example . org now", {"anna", ".", "berg", "@", "mail", ".", "example", ".", "org"}},
        {"Card 4111 1111 1111 1111 ok", {"4111", "1111", "1111", "1111"}},
        {"Call +1 (555) 123-4567 ext. 89 now", {"+1", "(555)", "123-4567", "ext.", "89"}},
        {"Due 2023-11-05 paid", {}}, // a date, not a phone number
        {"Room 12 34 5", {}}, // five digits: too short for a phone
        {"Serial: ABCD1234; shipped", {"ABCD1234;"}},
        {"Serial: ABCD1234 EFGH", {"ABCD1234", "EFGH"}}, // later groups belong to the serial
        {"S/N 8F3K2L9Q ok", {"8F3K2L9Q"}},
        {"Key AB12-CD34-EF56-GH78 valid", {"AB12-CD34-EF56-GH78"}},
        {"Build ABCDE-12 ok", {}}, // one hyphen and two digits
        {"Unit SN12345678 ok", {"SN12345678"}},
        {"Windows10 and Release2024 ok", {}},
        {"hash a8f3k29dk3m2 done", {"a8f3k29dk3m2"}},
        {"password: hunter2 user: alice", {"hunter2", "alice"}},
        {"Welcome back to the dashboard", {}},
    };
    for (const auto &c : cases) {
        const QList<TRedactWord> words = Layout({QString::fromUtf8(c.Row)});
        const TSensitiveRegions found = FindSensitiveRegions(words, Image);
        EXPECT_EQ(Covered(words, found.Primary).join(u'|').toStdString(), c.Expected.join(u'|').toStdString()) << c.Row;
    }
}

TEST(FindSensitiveRegionsTest, CardDetailsAreHeldApartAndTheCardIsFlagged)
{
    const QList<TRedactWord> withCard = Layout({QStringLiteral("Card 4111-1111-1111-1111"),
        QStringLiteral("Expires 08/27"), QStringLiteral("123")});
    const TSensitiveRegions card = FindSensitiveRegions(withCard, Image);
    EXPECT_TRUE(card.CardNumber);
    EXPECT_EQ(Covered(withCard, card.Secondary), QStringList({"08/27", "123"}));
    EXPECT_FALSE(Covered(withCard, card.Primary).contains(QStringLiteral("08/27")));

    const QList<TRedactWord> noCard = Layout({QStringLiteral("Updated 08/27"), QStringLiteral("123")});
    const TSensitiveRegions plain = FindSensitiveRegions(noCard, Image);
    EXPECT_FALSE(plain.CardNumber);
    EXPECT_TRUE(plain.Primary.isEmpty());
    EXPECT_EQ(Covered(noCard, plain.Secondary), QStringList({"08/27", "123"}));

    const QList<TRedactWord> labelled = Layout({QStringLiteral("exp 0827 CVC 456 then 12/2029 789")});
    EXPECT_EQ(Covered(labelled, FindSensitiveRegions(labelled, Image).Secondary),
        QStringList({"0827", "456", "12/2029", "789"}));
}

TEST(FindSensitiveRegionsTest, AValueReachesBackToItsLabelAndStaysInTheImage)
{
    const QList<TRedactWord> words = Layout({QStringLiteral("password: hunter2")});
    const TOcrRect image {0, 0, 165, 40}; // the value ends at 170: clipped
    const TSensitiveRegions found = FindSensitiveRegions(words, image);
    ASSERT_EQ(found.Primary.size(), 1);
    // Label "password:" ends at 100; height 20 gives a margin of 4, so the box starts at 100.
    EXPECT_EQ(found.Primary[0], (TOcrRect {100, 6, 165, 34}));
}

TEST(FindSensitiveRegionsTest, HostileTextEndsAndFindsNothingWrong)
{
    // Texts made to make the patterns backtrack: long runs that almost match.
    const QStringList hostile = {
        QString(u'a').repeated(3000) + u'@',
        QStringLiteral("1 ").repeated(3000),
        QStringLiteral("a.").repeated(3000) + QStringLiteral("@b"),
        QStringLiteral("AB12-").repeated(2000),
        QStringLiteral("password: ").repeated(2000),
    };
    for (const QString &text : hostile) {
        const QList<TRedactWord> words = {{text, {0, 0, 1000, 20}, 0}};
        EXPECT_NO_THROW(FindSensitiveRegions(words, Image)) << text.left(20).toStdString();
    }
}

TEST(FindSensitiveRegionsTest, InvalidUtf16FromTheEngineIsTolerated)
{
    QString broken = QStringLiteral("x");
    broken.append(QChar(0xD800));
    const QList<TRedactWord> words = Layout({QStringLiteral("mail bob@example.com and ") + broken + QStringLiteral(" password: s3cret")});
    const TSensitiveRegions found = FindSensitiveRegions(words, Image);
    EXPECT_EQ(Covered(words, found.Primary), QStringList({"bob@example.com", "s3cret"}));
}

} // namespace
