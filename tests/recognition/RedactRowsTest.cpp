// SPDX-License-Identifier: MIT
#include "recognition/RedactRows.h"

#include <gtest/gtest.h>

namespace {

TRedactWord Word(const char *text, int left, int top, int right, int bottom, int line)
{
    return {QString::fromUtf8(text), {left, top, right, bottom}, line};
}

QString Rows(const QList<TRedactWord> &ordered)
{
    QString text;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        if (i > 0)
            text += ordered[i].Line == ordered[i - 1].Line ? u' ' : u'|';
        text += ordered[i].Text;
    }
    return text;
}

TEST(RedactRowsTest, EngineLinesSideBySideBecomeOneRow)
{
    // The engine reports the label and its value as separate lines, the value first.
    const QList<TRedactWord> words = {
        Word("hunter2", 110, 10, 170, 24, 0),
        Word("Login:", 10, 10, 60, 24, 1),
        Word("Next", 10, 40, 50, 54, 2),
        Word("row", 60, 40, 90, 54, 2),
    };
    EXPECT_EQ(Rows(SpatiallyOrderedRedactWords(words)), QStringLiteral("Login: hunter2|Next row"));
}

TEST(RedactRowsTest, ThePasswordLabelReachesFurther)
{
    // Height 14: the ordinary reach is max(24, 56) = 56 pixels, after a password label 224.
    const auto rows = [](const char *label, int valueLeft) {
        return Rows(SpatiallyOrderedRedactWords({Word(label, 10, 10, 80, 24, 0),
            Word("value", valueLeft, 10, valueLeft + 50, 24, 1)}));
    };
    EXPECT_EQ(rows("Name:", 80 + 56), QStringLiteral("Name: value"));
    EXPECT_EQ(rows("Name:", 80 + 57), QStringLiteral("Name:|value"));
    EXPECT_EQ(rows("Password:", 80 + 224), QStringLiteral("Password: value"));
    EXPECT_EQ(rows("Password:", 80 + 225), QStringLiteral("Password:|value"));
}

TEST(RedactRowsTest, RowsThatBarelyOverlapStayApart)
{
    // Overlap 10 of 14 pixels: less than three quarters.
    const QList<TRedactWord> words = {Word("upper", 10, 10, 60, 24, 0), Word("lower", 70, 14, 120, 28, 1)};
    EXPECT_EQ(Rows(SpatiallyOrderedRedactWords(words)), QStringLiteral("upper|lower"));
    const QList<TRedactWord> close = {Word("upper", 10, 10, 60, 24, 0), Word("lower", 70, 13, 120, 27, 1)};
    EXPECT_EQ(Rows(SpatiallyOrderedRedactWords(close)), QStringLiteral("upper lower"));
}

TEST(RedactRowsTest, ChainsOfRowsJoinThroughTheirNeighbours)
{
    // a-b and b-c are side by side; a and c are too far apart, yet all three form one row.
    const QList<TRedactWord> words = {Word("c", 200, 10, 240, 24, 2), Word("a", 10, 10, 50, 24, 0),
        Word("b", 100, 10, 150, 24, 1), Word("d", 10, 60, 50, 74, 3)};
    EXPECT_EQ(Rows(SpatiallyOrderedRedactWords(words)), QStringLiteral("a b c|d"));
    EXPECT_TRUE(SpatiallyOrderedRedactWords({}).isEmpty());
}

} // namespace
