// SPDX-License-Identifier: MIT
#include "recognition/RedactTileText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Builds a word whose box is 10 pixels wide per character and 14 tall, placed at left and top on
// the given line; "bob" at 80, for example, spans x 80 to 110.
TRedactWord Word(const QString &text, int left, int top, int line)
{
    return {text, {left, top, left + 10 * int(text.size()), top + 14}, line};
}

TEST(RedactTileTextTest, RowsAreJoinedWithSpacesAndLineBreaksAndSpansPointAtTheWords)
{
    const QList<TRedactWord> words = {
        Word(QStringLiteral("Login:"), 10, 10, 0), Word(QStringLiteral("bob"), 80, 10, 0),
        Word(QStringLiteral("next"), 10, 30, 1), // just below: one line feed
        Word(QStringLiteral("far"), 10, 200, 2), // well below: a blank line
        Word(QStringLiteral("aside"), 400, 200, 3), // beside, far to the right
    };
    const TRedactTileText tile = BuildRedactTileText(words);
    EXPECT_EQ(tile.Text, QStringLiteral("Login: bob\nnext\n\nfar\n\naside"));
    ASSERT_EQ(tile.Spans.size(), 5);
    // A span holds the word's first and last character as 1-based positions: "Login:" fills
    // indices 0 to 5, giving {1, 6}, and "far" follows "\n\n" at indices 17 to 19, giving {18,
    // 20}.
    EXPECT_EQ(tile.Spans[0], (TWordSpan {1, 6}));
    EXPECT_EQ(tile.Spans[1], (TWordSpan {8, 10}));
    EXPECT_EQ(tile.Spans[2], (TWordSpan {12, 15}));
    EXPECT_EQ(tile.Spans[3], (TWordSpan {18, 20}));
}

TEST(RedactTileTextTest, UnicodeSpacesAndDashesBecomeTheirAsciiKinCharacterForCharacter)
{
    const QString text = QStringLiteral("a\u00A0b\u2010c\u2011d\u2013e\u2014f");
    const TRedactTileText tile = BuildRedactTileText({Word(text, 0, 0, 0)});
    EXPECT_EQ(tile.Text, QStringLiteral("a b-c-d-e-f"));
    // Each replacement is one character for one, so the span still covers all 11 characters of the
    // source word.
    EXPECT_EQ(tile.Spans[0], (TWordSpan {1, 11}));
}

TEST(RedactTileTextTest, TooMuchTextInOneTileIsRefused)
{
    const QString word(1000, u'x');
    QList<TRedactWord> words;
    for (int i = 0; i < 261; ++i)
        words.append(Word(word, 0, i * 20, i));
    // With boxes 20 pixels apart, each pair of rows gets one line feed: 261 × 1000 + 260 = 261,260
    // characters are accepted, while 300 words (300,299 characters) must throw.
    EXPECT_NO_THROW(BuildRedactTileText(words)) << "261 words of 1,000 characters and their line feeds fit";
    for (int i = 261; i < 300; ++i)
        words.append(Word(word, 0, i * 20, i));
    try {
        BuildRedactTileText(words);
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Too much text to redact in one image tile.");
    }
}

} // namespace
