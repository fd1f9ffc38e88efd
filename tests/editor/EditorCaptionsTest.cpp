// SPDX-License-Identifier: MIT
#include "editor/EditorCaptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Found by gtest through the argument's namespace, which is the global one.
inline void PrintTo(const TCaptionLayout &l, std::ostream *os)
{
    // Writes each rect as left, top, right, bottom, with the right and bottom edges exclusive, so
    // a failure reads in the same order as the Edges arguments in the expected values.
    auto rect = [os](const char *name, const QRect &r) {
        *os << ' ' << name << '(' << r.left() << ',' << r.top() << ',' << r.left() + r.width()
            << ',' << r.top() + r.height() << ')';
    };
    *os << "size " << l.Size.width() << 'x' << l.Size.height() << " origin " << l.ImageOrigin.x()
        << ',' << l.ImageOrigin.y();
    rect("frame", l.Frame);
    rect("top", l.TopText);
    rect("bottom", l.BottomText);
    rect("watermark", l.Watermark);
}

namespace {

QRect Edges(int left, int top, int right, int bottom)
{
    return TCaptionLayout::Edges(left, top, right, bottom);
}

// Every character 10 pixels wide, lines as high as the font's em, wrapped anywhere: wrapping by
// this rule the layout's numbers can be worked out by hand.
double FixedTextHeight(const QString &text, const TCaptionFont &font, int width)
{
    // At least one character fits per line, even in boxes narrower than 10. Worked example: width
    // 184 fits 18 characters, so 30 characters need 2 lines.
    const int perLine = std::max(1, width / 10);
    // Rounds up, so an empty text has 0 lines and a height of 0.
    const int lines = (static_cast<int>(text.length()) + perLine - 1) / perLine;
    return lines * font.PixelHeight();
}

TEST(EditorCaptionsTest, StartsWithTheDefaultFontsAndNoText)
{
    const TEditorCaptions captions;
    // The desktop's general font; the tests pin every family to DejaVu.
    EXPECT_EQ(captions.TopFont().Name, QStringLiteral("DejaVu Sans"));
    // The default top height of -32 reports 24 points, and the bottom's -19 reports 14.
    EXPECT_EQ(captions.TopFont().Height, -32);
    EXPECT_EQ(captions.TopFont().SizeInPoints(), 24);
    EXPECT_EQ(captions.TopFont().Style, TCaptionFont::StyleBold);
    EXPECT_EQ(captions.TopFont().Color, QColor(0x21, 0x21, 0x21));
    EXPECT_EQ(captions.BottomFont().Height, -19);
    EXPECT_EQ(captions.BottomFont().SizeInPoints(), 14);
    EXPECT_TRUE(captions.TopText().isEmpty());
    EXPECT_TRUE(captions.BottomText().isEmpty());
    EXPECT_TRUE(captions.AutoAdjust());
    EXPECT_FALSE(captions.TopRainbow());
    EXPECT_FALSE(captions.BottomRainbow());
}

TEST(EditorCaptionsTest, ClearEmptiesTextsAndKeepsFontsAndRainbow)
{
    TEditorCaptions captions;
    TCaptionFont font;
    font.Name = QStringLiteral("DejaVu Serif");
    captions.SetTopFont(font);
    captions.SetTopText(QStringLiteral("top"));
    captions.SetBottomText(QStringLiteral("bottom"));
    captions.SetAutoAdjust(false);
    captions.SetBottomRainbow(true);

    TEditorCaptions copy;
    // Assign copies every property that StateKey writes, so the two keys match before Clear runs.
    copy.Assign(captions);
    EXPECT_EQ(copy.StateKey(), captions.StateKey());

    // Clear empties both texts and turns auto adjust back on, but keeps the fonts and the rainbow
    // flags.
    captions.Clear();
    EXPECT_FALSE(captions.HasText());
    EXPECT_TRUE(captions.AutoAdjust());
    EXPECT_EQ(captions.TopFont(), font);
    EXPECT_TRUE(captions.BottomRainbow());
}

struct TTextCase
{
    const char *Top;
    const char *Bottom;
    bool HasText;
};

class EditorCaptionsHasTextTest : public ::testing::TestWithParam<TTextCase>
{
};

TEST_P(EditorCaptionsHasTextTest, CountsOnlyTextThatIsNotWhiteSpace)
{
    TEditorCaptions captions;
    captions.SetTopText(QString::fromUtf8(GetParam().Top));
    captions.SetBottomText(QString::fromUtf8(GetParam().Bottom));
    // Tabs, newlines and spaces all count as blank, and any other character on either side makes
    // HasText true.
    EXPECT_EQ(captions.HasText(), GetParam().HasText);
}

INSTANTIATE_TEST_SUITE_P(Texts, EditorCaptionsHasTextTest,
    ::testing::Values(TTextCase {"", "", false}, TTextCase {"   ", "", false},
        TTextCase {"\t", " \n ", false}, TTextCase {"a", "", true}, TTextCase {"", " b ", true},
        TTextCase {"a", "b", true}));

struct TKeyCase
{
    const char *Name;
    // A captureless lambda that sets up a default captions object before its key is read.
    void (*Change)(TEditorCaptions &);
    const char *Key;
};

void PrintTo(const TKeyCase &c, std::ostream *os)
{
    *os << c.Name;
}

class EditorCaptionsStateKeyTest : public ::testing::TestWithParam<TKeyCase>
{
};

// The expected keys show the format. A non-blank text writes its untrimmed length, the text, the
// font name, height, style bits, colour with red in the low byte, and its rainbow flag. A blank
// text writes only 0, and the auto-adjust flag comes last. Flags write true as -1 and false as 0.
// When both texts are blank, the key is empty.
TEST_P(EditorCaptionsStateKeyTest, WritesEveryVisiblePropertyOfBothTexts)
{
    TEditorCaptions captions;
    GetParam().Change(captions);
    EXPECT_EQ(captions.StateKey().toStdString(), GetParam().Key);
}

// Changes only the top font's height, style and colour, keeping its name.
void SetFont(TEditorCaptions &c, int height, int style, QColor color)
{
    TCaptionFont font = c.TopFont();
    font.Height = height;
    font.Style = style;
    font.Color = color;
    c.SetTopFont(font);
}

// #212121 is 2171169; #FF7848 with red in the low byte is 0x4878FF = 4749567.
INSTANTIATE_TEST_SUITE_P(Keys, EditorCaptionsStateKeyTest,
    ::testing::Values(TKeyCase {"empty", [](TEditorCaptions &) {}, ""},
        TKeyCase {"trimmed empty",
            [](TEditorCaptions &c) {
                c.SetTopText(QStringLiteral("   "));
                c.SetBottomText(QStringLiteral("\t"));
            },
            ""},
        TKeyCase {"top only", [](TEditorCaptions &c) { c.SetTopText(QStringLiteral("Hi")); },
            "2:Hi:DejaVu Sans:-32:1:2171169:0:0:-1"},
        TKeyCase {"untrimmed length and blank bottom",
            [](TEditorCaptions &c) {
                c.SetTopText(QStringLiteral(" Hi "));
                c.SetBottomText(QStringLiteral("  "));
            },
            "4: Hi :DejaVu Sans:-32:1:2171169:0:0:-1"},
        TKeyCase {"bottom only", [](TEditorCaptions &c) { c.SetBottomText(QStringLiteral("x")); },
            "0:1:x:DejaVu Sans:-19:1:2171169:0:-1"},
        TKeyCase {"size in pixels",
            [](TEditorCaptions &c) {
                c.SetTopText(QStringLiteral("a"));
                SetFont(c, 32, 1, QColor(0x21, 0x21, 0x21));
            },
            "1:a:DejaVu Sans:32:1:2171169:0:0:-1"},
        TKeyCase {"italic and underline, colour",
            [](TEditorCaptions &c) {
                c.SetTopText(QStringLiteral("a"));
                SetFont(c, -32, TCaptionFont::StyleItalic | TCaptionFont::StyleUnderline,
                    QColor(0xFF, 0x78, 0x48));
            },
            "1:a:DejaVu Sans:-32:6:4749567:0:0:-1"},
        TKeyCase {"bold and strikeout",
            [](TEditorCaptions &c) {
                c.SetTopText(QStringLiteral("a"));
                SetFont(c, -32, TCaptionFont::StyleBold | TCaptionFont::StyleStrikeout,
                    QColor(0x21, 0x21, 0x21));
            },
            "1:a:DejaVu Sans:-32:9:2171169:0:0:-1"},
        TKeyCase {"rainbow and no auto adjust",
            [](TEditorCaptions &c) {
                c.SetTopText(QStringLiteral("a"));
                c.SetBottomText(QStringLiteral("b"));
                c.SetBottomRainbow(true);
                c.SetAutoAdjust(false);
            },
            "1:a:DejaVu Sans:-32:1:2171169:0:1:b:DejaVu Sans:-19:1:2171169:-1:0"}),
    [](const auto &info) {
        // gtest parameter names allow only letters, digits and underscores, so every other
        // character becomes '_'.
        std::string name = info.param.Name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(EditorCaptionsTest, PadIsAQuarterOfLargeFontsAndEightOtherwise)
{
    // Pad is a quarter of the absolute height, rounded down, once that height exceeds 32, and 8
    // otherwise. So 32 gives 8, -40 gives 10 and -101 gives 25.
    const std::pair<int, int> cases[]
        = {{8, 8}, {31, 8}, {-31, 8}, {32, 8}, {-40, 10}, {100, 25}, {-101, 25}};
    for (const auto &[height, pad] : cases) {
        TCaptionFont font;
        font.Height = height;
        EXPECT_EQ(TEditorCaptions::Pad(font), pad) << height;
    }
}

// The six parts of Expected are, in order: result size, image origin, frame, top text box, bottom
// text box and watermark box. An empty QRect means a part is not placed.
struct TLayoutCase
{
    const char *Name;
    const char *Top;
    const char *Bottom;
    bool AutoAdjust;
    int BottomHeight; // bottom font height value, 0 for the default
    QSize Base;
    int Margin;
    double Ratio;
    QSize Watermark;
    QPoint Overhang; // of the top text
    TCaptionLayout Expected;
};

void PrintTo(const TLayoutCase &c, std::ostream *os)
{
    *os << c.Name;
}

class EditorCaptionsLayoutTest : public ::testing::TestWithParam<TLayoutCase>
{
};

// A 100 x 80 screenshot with padding 10 and shadow 5, text measured by FixedTextHeight. The
// default fonts give pads of 8 (32 and 19 pixels); a bottom font of 40 pixels gives 10.
TEST_P(EditorCaptionsLayoutTest, PlacesFrameTextsAndWatermark)
{
    const TLayoutCase &c = GetParam();
    TEditorCaptions captions;
    captions.SetTopText(QString::fromUtf8(c.Top));
    captions.SetBottomText(QString::fromUtf8(c.Bottom));
    captions.SetAutoAdjust(c.AutoAdjust);
    if (c.BottomHeight != 0) {
        TCaptionFont font = captions.BottomFont();
        font.Height = c.BottomHeight;
        captions.SetBottomFont(font);
    }
    const QString top = captions.TopText();
    // Reports the case's overhang only for a non-empty top text, so the bottom text and blank
    // captions measure without any.
    const auto overhang = [&](const QString &text, const TCaptionFont &) {
        return text == top && !top.isEmpty() ? c.Overhang : QPoint();
    };
    // Arguments, in order: screenshot size, base size, padding, margin, shadow, ratio and
    // watermark size, then the text measurer and the overhang callback.
    const TCaptionLayout layout = captions.Layout(
        QSize(100, 80), c.Base, 10, c.Margin, 5, c.Ratio, c.Watermark, FixedTextHeight, overhang);
    EXPECT_EQ(layout, c.Expected);
}

// Worked through "top_letter": one 32-pixel line plus pads of 8 makes the top box 8 to 56. The
// frame starts one pad lower, at 64, and the image sits 10 inside it at (50, 74), with x centred
// as (200 - 100) / 2. The frame ends at 64 + 80 + 20 = 164, and the margin of 40 brings the height
// to 204. In "ink_overhang_of_top", an overhang of (6, 4) narrows that box by 6 on each side and
// makes it 8 taller, so everything below moves down by 8. In "wide_watermark_widens", the
// 300-pixel watermark with 16 on each side makes the width 332, and the frame is centred at (332 -
// 120) / 2 = 106.
INSTANTIATE_TEST_SUITE_P(Layouts, EditorCaptionsLayoutTest,
    ::testing::Values(TLayoutCase {"no_text", "", "", true, 0, {140, 120}, 10, 0, {}, {},
                          {{140, 120}, {20, 20}, Edges(10, 10, 130, 110), {}, {}, {}}},
        TLayoutCase {"spaces_only_is_no_caption", "   ", " ", true, 0, {140, 120}, 10, 0, {60, 10},
            {}, {{140, 120}, {20, 20}, Edges(10, 10, 130, 110), {}, {}, {}}},
        TLayoutCase {"no_text_ratio_2_base", "", "", true, 0, {200, 100}, 10, 2, {}, {},
            {{200, 100}, {50, 10}, Edges(10, 10, 190, 90), {}, {}, {}}},
        TLayoutCase {"one_letter_widens_narrow_result", "A", "", true, 0, {140, 120}, 10, 0, {}, {},
            {{144, 185}, {22, 74}, Edges(12, 64, 132, 164), Edges(8, 8, 136, 56),
                Edges(8, 177, 136, 169), {}}},
        TLayoutCase {"top_letter", "A", "", true, 0, {200, 180}, 40, 0, {}, {},
            {{200, 204}, {50, 74}, Edges(40, 64, 160, 164), Edges(8, 8, 192, 56),
                Edges(8, 177, 192, 188), {}}},
        TLayoutCase {"long_bottom_wraps_and_grows", "", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true, 0,
            {200, 180}, 40, 0, {}, {},
            {{200, 223}, {50, 50}, Edges(40, 40, 160, 140), Edges(8, 8, 192, 32),
                Edges(8, 153, 192, 207), {}}},
        TLayoutCase {"long_bottom_without_auto_adjust", "", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false,
            0, {200, 180}, 40, 0, {120, 20}, {},
            {{200, 180}, {50, 50}, Edges(40, 40, 160, 140), Edges(8, 8, 192, 32),
                Edges(8, 153, 192, 172), {}}},
        TLayoutCase {"watermark_band", "", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true, 0, {200, 180},
            40, 0, {120, 20}, {},
            {{200, 259}, {50, 50}, Edges(40, 40, 160, 140), Edges(8, 8, 192, 32),
                Edges(8, 153, 192, 207), Edges(16, 223, 184, 243)}},
        TLayoutCase {"wide_watermark_widens", "", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true, 0,
            {200, 180}, 40, 0, {300, 20}, {},
            {{332, 240}, {116, 50}, Edges(106, 40, 226, 140), Edges(8, 8, 324, 32),
                Edges(8, 153, 324, 188), Edges(16, 204, 316, 224)}},
        TLayoutCase {"ink_overhang_of_top", "A", "", true, 0, {200, 180}, 40, 0, {}, {6, 4},
            {{200, 212}, {50, 82}, Edges(40, 72, 160, 172), Edges(14, 8, 186, 64),
                Edges(8, 185, 192, 196), {}}},
        TLayoutCase {"ratio_1_keeps_square", "", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true, 0,
            {200, 200}, 40, 1, {}, {},
            {{233, 233}, {66, 60}, Edges(56, 50, 176, 150), Edges(8, 8, 225, 42),
                Edges(8, 163, 225, 217), {}}},
        TLayoutCase {"ratio_splits_slack_evenly", "",
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true, 40, {200, 200},
            40, 1, {}, {},
            {{320, 320}, {110, 77}, Edges(100, 67, 220, 167), Edges(8, 8, 312, 59),
                Edges(10, 182, 310, 300), {}}}),
    [](const auto &info) { return std::string(info.param.Name); });

// Pads larger than half the result would make boxes with negative widths.
TEST(EditorCaptionsTest, TinyResultWithoutAutoAdjustClampsPads)
{
    TEditorCaptions captions;
    captions.SetTopText(QStringLiteral("A"));
    captions.SetAutoAdjust(false);
    // Without auto adjust the result stays 5 x 5, and each pad of 8 is clamped to 2, half of 5
    // rounded down. With padding 0, the 1 x 1 screenshot is the frame itself, centred at (2, 2).
    const TCaptionLayout layout = captions.Layout(QSize(1, 1), QSize(5, 5), 0, 2, 5, 0, QSize(),
        FixedTextHeight, [](const QString &, const TCaptionFont &) { return QPoint(); });
    EXPECT_EQ(layout,
        (TCaptionLayout {
            {5, 5}, {2, 2}, Edges(2, 2, 3, 3), Edges(2, 2, 3, 0), Edges(2, 10, 3, 3), {}}));
}

TEST(EditorCaptionsTest, MeasuresWrappedTextInWholeLines)
{
    TCaptionFont font;
    // A 1000-pixel box keeps "Word" to one line, while six words in 150 pixels must wrap.
    const double line = TEditorCaptions::MeasureTextHeight(QStringLiteral("Word"), font, 1000);
    const double wrapped = TEditorCaptions::MeasureTextHeight(
        QStringLiteral("word word word word word word"), font, 150);
    // One line measures more than the em but less than two ems.
    EXPECT_GT(line, font.PixelHeight());
    EXPECT_LT(line, 2 * font.PixelHeight());
    EXPECT_GE(wrapped, 3 * line);
    // The wrapped height is a whole number of lines, at least three, with no part-line left over.
    EXPECT_NEAR(std::fmod(wrapped, line), 0, 0.01);
    // A box narrower than a word still shows the word.
    EXPECT_GE(TEditorCaptions::MeasureTextHeight(QStringLiteral("Word"), font, 1), line);
}

} // namespace
