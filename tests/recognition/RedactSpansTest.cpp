// SPDX-License-Identifier: MIT
#include "recognition/RedactSpans.h"

#include <gtest/gtest.h>

namespace {

QStringList Parts(const QString &token)
{
    QStringList parts;
    for (const TWordSpan &span : SerialLikeSpans(token))
        parts.append(token.mid(span.First - 1, span.Last - span.First + 1));
    return parts;
}

TEST(SerialLikeSpansTest, CodesAreFoundAndWordsAreNot)
{
    const struct
    {
        const char *Token;
        QStringList Expected;
    } cases[] = {
        {"AB12-CD34-EF56-GH78", {QStringLiteral("AB12-CD34-EF56-GH78")}},
        {"XXXX-AB12-CD34-EF56-QQ", {QStringLiteral("XXXX-AB12-CD34-EF56")}}, // the short tail ends it
        {"ABCD-EF12-GHIJ-KL", {QStringLiteral("ABCD-EF12-GHIJ")}},
        {"ABCDE-12", {}}, // one hyphen, two digits: nothing code-like
        {"SN12345678", {QStringLiteral("SN12345678")}},
        {"A1234567", {QStringLiteral("A1234567")}}, // a letter and seven digits
        {"AB1234CD", {QStringLiteral("AB1234CD")}}, // two letter runs and four digits
        {"a1b2c3", {QStringLiteral("a1b2c3")}}, // three runs of each
        {"Windows10", {}},
        {"password", {}},
        {"2023-11-05", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Parts(QString::fromLatin1(c.Token)), c.Expected) << c.Token;
}

TEST(SerialLikeSpansTest, GroupsOfDifferentLengthsAreSeparate)
{
    // Three parts of five, then three parts of four: two groups.
    const QString token = QStringLiteral("AAAA1-BBBB2-CCCC3-DDD4-EEE5-FFF6");
    EXPECT_EQ(Parts(token), QStringList({QStringLiteral("AAAA1-BBBB2-CCCC3"), QStringLiteral("DDD4-EEE5-FFF6")}));
}

TEST(MergeAddRectTest, OverlapsUniteTouchingStaysApart)
{
    QList<TOcrRect> rects;
    MergeAddRect(rects, {0, 0, 10, 10});
    MergeAddRect(rects, {10, 0, 20, 10}); // touching only
    EXPECT_EQ(rects.size(), 2);
    MergeAddRect(rects, {5, 5, 15, 8}); // overlaps both: one rectangle
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects[0], (TOcrRect {0, 0, 20, 10}));
    MergeAddRect(rects, {30, 30, 30, 40});
    EXPECT_EQ(rects.size(), 1) << "an empty rectangle adds nothing";
}

} // namespace

namespace {

TRedactRegionWords LoginRow()
{
    // "Login: bob" on one row of the 200 x 100 image, 10 pixels high.
    TRedactRegionWords words;
    words.Words = {{QStringLiteral("Login:"), {10, 20, 60, 30}, 0}, {QStringLiteral("bob"), {80, 20, 110, 30}, 0}};
    words.Spans = {{1, 6}, {8, 10}};
    words.Image = {0, 0, 200, 100};
    return words;
}

TEST(AddRedactRegionTest, TheTouchedWordsArePaddedAndClipped)
{
    QList<TOcrRect> rects;
    EXPECT_TRUE(AddRedactRegion(LoginRow(), 8, 9, rects, false));
    ASSERT_EQ(rects.size(), 1);
    // Height 10: a margin of ceil(2) raised to 3.
    EXPECT_EQ(rects[0], (TOcrRect {77, 17, 113, 33}));
    EXPECT_FALSE(AddRedactRegion(LoginRow(), 7, 7, rects, false)) << "the space between words";

    TRedactRegionWords edge = LoginRow();
    edge.Image = {0, 0, 200, 100};
    edge.Words[0].Bounds = {0, 0, 20, 10};
    QList<TOcrRect> clipped;
    EXPECT_TRUE(AddRedactRegion(edge, 1, 3, clipped, false));
    EXPECT_EQ(clipped[0], (TOcrRect {0, 0, 23, 13}));
}

TEST(AddRedactRegionTest, ALabelledValueReachesBackToItsLabel)
{
    QList<TOcrRect> rects;
    EXPECT_TRUE(AddRedactRegion(LoginRow(), 8, 10, rects, true));
    ASSERT_EQ(rects.size(), 1);
    // Left becomes the label's Right + margin, then grows by the margin: the label's end.
    EXPECT_EQ(rects[0], (TOcrRect {60, 17, 113, 33}));
}

} // namespace
