// SPDX-License-Identifier: MIT
#include "recognition/OcrText.h"

#include <gtest/gtest.h>

namespace {

// This builds a section for the merge tests; the line height defaults to 10.
TOcrTextSection Line(const QString &text, TOcrRect bounds, TOcrRect tile, QList<TOcrTextWord> words = {},
    double height = 10)
{
    TOcrTextSection section;
    section.Text = text;
    section.Bounds = bounds;
    section.SourceTile = tile;
    section.TextHeight = height;
    section.Words = std::move(words);
    return section;
}

// The two tiles share x from 100 to 200, so a line in that range can be read in both.
const TOcrRect TileA {0, 0, 200, 100};
const TOcrRect TileB {100, 0, 300, 100};

// The box is rounded outwards and then moved by the tile origin. Left 10.2 floors to 10, plus 100
// gives 110. Right 10.2 + 20.1 = 30.3 rounds up to 31, giving 131. Top 5.7 gives 55, and bottom
// 13.9 rounds up to 14, giving 64.
TEST(OcrTextTest, WordBoxesAreRoundedOutwardsTurnedAndMovedIntoPlace)
{
    EXPECT_EQ(WordBoundsInImage(10.2, 5.7, 20.1, 8.2, TOcrRect {100, 50, 300, 150}, 0),
        (TOcrRect {110, 55, 131, 64}));
    // A quarter turn about the tile's centre (100, 50): the box (90..110, 40..60) stays square.
    const TOcrRect turned = WordBoundsInImage(90, 45, 20, 10, TOcrRect {0, 0, 200, 100}, 90);
    EXPECT_EQ(turned, (TOcrRect {95, 40, 105, 60}));
}

// The end of A must match the start of B over at least two characters, and the match is
// case-sensitive. For example, "voice numb" joins "Invoice numb" and "voice number 42". A text
// that contains the other one gives the longer text.
TEST(OcrTextTest, OverlappingTextsAreJoinedOnce)
{
    const struct
    {
        const char *A, *B;
        bool Ok;
        const char *Merged;
    } cases[] = {
        {"Invoice numb", "voice number 42", true, "Invoice number 42"},
        {"number 42", "42", true, "number 42"},
        {"42", "number 42", true, "number 42"},
        {"abcx", "xdef", false, ""}, // one character is no overlap
        {"abxy", "xyef", true, "abxyef"},
        {"Case", "case study", false, ""},
    };
    for (const auto &c : cases) {
        QString merged;
        EXPECT_EQ(MergeOverlappingText(QString::fromLatin1(c.A), QString::fromLatin1(c.B), merged), c.Ok) << c.A;
        EXPECT_EQ(merged, QString::fromLatin1(c.Merged)) << c.A;
    }
}

// The two readings overlap in both text and place, so they become one section. Its bounds are the
// union of both boxes. Where words sit at the same place, the longer reading is kept: "Invoice"
// over "voice", and "number" over "numb".
TEST(OcrTextTest, OneLineReadInTwoTilesBecomesOneSection)
{
    QList<TOcrTextSection> sections;
    AddOcrTextSection(sections,
        Line(QStringLiteral("Invoice numb"), {50, 10, 190, 24}, TileA,
            {{QStringLiteral("Invoice"), {50, 10, 110, 24}}, {QStringLiteral("numb"), {120, 10, 190, 24}}}));
    AddOcrTextSection(sections,
        Line(QStringLiteral("voice number 42"), {70, 10, 240, 24}, TileB,
            {{QStringLiteral("voice"), {70, 10, 110, 24}}, {QStringLiteral("number"), {120, 10, 200, 24}},
                {QStringLiteral("42"), {210, 10, 240, 24}}}));
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].Text, QStringLiteral("Invoice number 42"));
    EXPECT_EQ(sections[0].Bounds, (TOcrRect {50, 10, 240, 24}));
    QStringList words;
    for (const TOcrTextWord &word : sections[0].Words)
        words.append(word.Text);
    EXPECT_EQ(words, QStringList({QStringLiteral("Invoice"), QStringLiteral("number"), QStringLiteral("42")}))
        << "the longer reading of a place wins";
}

TEST(OcrTextTest, SameTileLinesStayApartAndNoiseIsDropped)
{
    QList<TOcrTextSection> sections;
    const TOcrRect place {10, 10, 100, 24};
    AddOcrTextSection(sections, Line(QStringLiteral("Same line"), place, TileA));
    AddOcrTextSection(sections, Line(QStringLiteral("Same line"), place, TileA));
    // Identical lines from the same tile are kept apart, since one tile may truly show a line
    // twice.
    EXPECT_EQ(sections.size(), 2) << "two identical lines of one tile";
    // Read again in another tile: the new reading absorbs both earlier ones.
    AddOcrTextSection(sections, Line(QStringLiteral("Same line"), place, TileB));
    EXPECT_EQ(sections.size(), 1);

    AddOcrTextSection(sections, Line(QStringLiteral(" OK! "), {10, 40, 40, 54}, TileA));
    AddOcrTextSection(sections, Line(QStringLiteral("Empty box"), {10, 60, 10, 74}, TileA));
    // " OK! " trimmed has three characters and is dropped. {10, 60, 10, 74} has zero width and is
    // dropped too.
    EXPECT_EQ(sections.size(), 1) << "three characters and an empty box never become sections";
}

TEST(OcrTextTest, LinesOfDifferentRowsAreNotMerged)
{
    QList<TOcrTextSection> sections;
    AddOcrTextSection(sections, Line(QStringLiteral("First row text"), {10, 10, 150, 30}, TileA, {}, 20));
    // Overlapping boxes, but its centre lies 11 pixels lower: more than half a line height.
    AddOcrTextSection(sections, Line(QStringLiteral("First row text"), {10, 21, 150, 41}, TileB, {}, 20));
    // The centres are at y 20 and 31; the gap of 11 is more than 10, half the line height of 20.
    EXPECT_EQ(sections.size(), 2);
}

// The words of a run right to left: "first" at 200, then "second" at 100. "secondo" takes the
// place of "second" because it is longer, and "third" at 20 follows, so the right-to-left order is
// kept.
TEST(OcrTextTest, RightToLeftWordsKeepTheirDirection)
{
    const QList<TOcrTextWord> a = {{QStringLiteral("first"), {200, 0, 240, 10}}, {QStringLiteral("second"), {100, 0, 180, 10}}};
    const QList<TOcrTextWord> b = {{QStringLiteral("third"), {20, 0, 80, 10}}, {QStringLiteral("secondo"), {100, 0, 182, 10}}};
    const QList<TOcrTextWord> merged = MergeTextWords(a, b);
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[0].Text, QStringLiteral("first"));
    EXPECT_EQ(merged[1].Text, QStringLiteral("secondo"));
    EXPECT_EQ(merged[2].Text, QStringLiteral("third"));
}

TEST(OcrTextTest, ReadingOrderAndJoining)
{
    QList<TOcrTextSection> sections = {Line(QStringLiteral("right"), {100, 10, 150, 20}, TileA),
        Line(QStringLiteral("below"), {0, 30, 50, 40}, TileA), Line(QStringLiteral("left"), {0, 10, 50, 20}, TileA)};
    const QList<TOcrTextSection> ordered = OrderedOcrTextSections(sections);
    // The sections are ordered by row and then left to right, and the lines are joined with CRLF.
    // An empty list joins to an empty string.
    EXPECT_EQ(JoinOcrSectionText(ordered), QStringLiteral("left\r\nright\r\nbelow"));
    EXPECT_EQ(JoinOcrSectionText({}), QString());
}

} // namespace
