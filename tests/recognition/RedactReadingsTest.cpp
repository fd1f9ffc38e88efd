// SPDX-License-Identifier: MIT
#include "recognition/RedactReadings.h"
#include "recognition/RedactRules.h"

#include <gtest/gtest.h>

namespace {

TEST(RedactReadingsTest, LookAlikesAreReadAsDigitsOrLettersWhereTheTokenSaysSo)
{
    const struct
    {
        const char *Text;
        const char *Numeric;
        const char *Words;
    } cases[] = {
        {"Phone +49 (@)3@ 9018", "Phone +49 (0)30 9018", "Phone +49 (@)3@ 9018"},
        {"O176 23456789", "0176 23456789", "O176 23456789"},
        {"4111 l111 1111 IIII", "4111 1111 1111 IIII", "4111 l111 1111 IIII"}, // no digit in IIII
        {"PIN: 48Z1", "PIN: 4821", "PIN: 48Z1"},
        {"4111.1111.1111.1111 149.90", "4111 1111 1111 1111 149.90", "4111.1111.1111.1111 149.90"},
        {"Passw0rd: x t0ken pa55word", "Passw0rd: x t0ken pa55word", "Password: x token password"},
        {"Windows 10 and B52", "Windows 10 and 852", "Windows 10 and B52"},
        {"855G 64G 10s 15GB", "855G 64G 10s 15GB", "855G 64G 10s 15GB"}, // units after numbers stay
        {"anna\u00a9example.com and \u00a9 2024", "anna\u00a9example.com and \u00a9 2024", "anna@example.com and \u00a9 2024"},
        {"Boss Is lol", "Boss Is lol", "Boss Is lol"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(NumericReading(text).toStdString(), c.Numeric) << c.Text;
        EXPECT_EQ(WordReading(text).toStdString(), c.Words) << c.Text;
    }
}

// One row of words, 10 px per character, as in the rules' tests.
QList<TRedactWord> Row(const QString &row)
{
    QList<TRedactWord> words;
    int left = 10;
    for (const QString &text : row.split(u' ', Qt::SkipEmptyParts)) {
        const int right = left + 10 * int(text.size());
        words.append({text, {left, 10, right, 30}, 0});
        left = right + 10;
    }
    return words;
}

TEST(RedactReadingsTest, DamagedValuesAreStillCovered)
{
    const struct
    {
        const char *Row;
        int Regions;
        bool Card;
    } cases[] = {
        {"Call +49 (@)3@ 901820-55 now", 1, false},
        {"Card 5500 O000 0000 0004 ok", 1, true},
        {"Card 4111.1111.1111.1111 ok", 1, true},
        {"Passw0rd: hunter2", 1, false},
        {"PIN: 48Z1", 1, false},
        {"Mail anna\u00a9example.com today", 1, false},
        {"Total 149.90 EUR for 3 items", 0, false},
        {"Boss Is lol with B52s", 0, false},
    };
    for (const auto &c : cases) {
        const TSensitiveRegions found = FindSensitiveRegions(Row(QString::fromUtf8(c.Row)), {0, 0, 2000, 100});
        EXPECT_EQ(found.Primary.size(), c.Regions) << c.Row;
        EXPECT_EQ(found.CardNumber, c.Card) << c.Row;
    }
}

} // namespace
