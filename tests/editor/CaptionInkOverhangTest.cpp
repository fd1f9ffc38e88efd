// SPDX-License-Identifier: MIT
#include "editor/CaptionInkOverhang.h"
#include "editor/EditorCaptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// "a" with marks stacked alternately above (U+0300...) and below (U+0316...) it.
QString StackedLetter(int marks)
{
    QString text = QStringLiteral("a");
    // Even steps add U+0300 + (i/2)%16 and odd steps U+0316 + (i/2)%16, so the marks come in
    // pairs: 4 marks give U+0300, U+0316, U+0301, U+0317, and past 32 marks the codes repeat.
    for (int i = 0; i < marks; ++i)
        text += QChar(i % 2 == 0 ? 0x0300 + i / 2 % 16 : 0x0316 + i / 2 % 16);
    return text;
}

// Only Height is set; every other field keeps its default, so measurements here depend on the
// height alone.
TCaptionFont FontOfHeight(int pixels)
{
    TCaptionFont font;
    font.Height = pixels;
    return font;
}

// Each case pairs a text with the clusters it must be cut into and the mark count of each cluster.
// A mark with no letter before it stands as its own cluster with no marks, and a spacing sign
// still counts as one mark. Empty text gives no clusters at all.
TEST(CaptionInkOverhangTest, CutsTextIntoLettersWithTheirMarks)
{
    // These four UTF-8 bytes are one code point that QString holds as two UTF-16 units, which must
    // stay together with the enclosing mark after them.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // a surrogate pair
    const struct
    {
        QString Text;
        QStringList Clusters;
        QList<int> Marks;
    } cases[] = {
        {QStringLiteral("ab"), {QStringLiteral("a"), QStringLiteral("b")}, {0, 0}},
        {QString::fromUtf8("a\u0301\u0302b"),
            {QString::fromUtf8("a\u0301\u0302"), QStringLiteral("b")}, {2, 0}},
        {emoji + QChar(0x20DD), {emoji + QChar(0x20DD)}, {1}}, // enclosing circle
        {QString::fromUtf8("\u0301a"), {QString::fromUtf8("\u0301"), QStringLiteral("a")}, {0, 0}},
        {QString::fromUtf8("\u0915\u093F"), {QString::fromUtf8("\u0915\u093F")}, {1}}, // spacing
        {QString(), {}, {}},
    };
    // Failures print the case's text, so a broken case can be told from the others.
    for (const auto &c : cases) {
        const QStringList clusters = TCaptionInkOverhang::Clusters(c.Text);
        EXPECT_EQ(clusters, c.Clusters) << c.Text.toStdString();
        QList<int> marks;
        for (const QString &cluster : clusters)
            marks.append(TCaptionInkOverhang::MarkCount(cluster));
        EXPECT_EQ(marks, c.Marks) << c.Text.toStdString();
    }
}

// Measure returns a null QPoint when no cluster carries stacked marks; a letter with a single
// combining acute still counts as unstacked here.
TEST(CaptionInkOverhangTest, IgnoresTextWithoutStackedMarks)
{
    TCaptionInkOverhang overhang;
    const TCaptionFont font = FontOfHeight(32);
    EXPECT_EQ(overhang.Measure(QStringLiteral("Wide text, no marks"), font), QPoint());
    EXPECT_EQ(overhang.Measure(QString::fromUtf8("caf\u00e9 a\u0301"), font), QPoint());
    EXPECT_EQ(overhang.Measure(QString(), font), QPoint());
}

// With the sixth of the 32-pixel em noted below, a mark is about 5.3 pixels: two marks a side give
// about 11 and eight about 43, which the bounds below bracket.
TEST(CaptionInkOverhangTest, StackedMarksReachFarAboveAndBelow)
{
    TCaptionInkOverhang overhang;
    const TCaptionFont font = FontOfHeight(32);
    const QPoint few = overhang.Measure(StackedLetter(4), font);
    // The leading "x " adds clusters without marks, which must not lower the result taken from the
    // stacked cluster.
    const QPoint many = overhang.Measure(QStringLiteral("x ") + StackedLetter(16), font);
    EXPECT_GT(few.y(), 2) << "2 is the allowance for anti-aliasing alone";
    // A mark adds about a sixth of the em: two or eight marks on each side of a 32-pixel letter.
    EXPECT_LT(few.y(), 24);
    EXPECT_LT(many.y(), 80);
    // Eight marks a side against two is four times the height, so more than three times still
    // holds with the same anti-aliasing allowance in both.
    EXPECT_GT(many.y(), few.y() * 3) << "each pair of marks stacks one mark higher and lower";
    EXPECT_GE(many.x(), 0);
    EXPECT_LT(many.x(), 32) << "marks stack up and down, not sideways";
    // The whole text takes its largest cluster.
    EXPECT_EQ(overhang.Measure(StackedLetter(4) + StackedLetter(16), font), many);
}

// MeasureCluster is called directly here; 320 is ten times 32, so the large result is the small
// one times ten.
TEST(CaptionInkOverhangTest, LargeFontsAreMeasuredSmallAndScaledBack)
{
    const QString text = StackedLetter(8);
    const QPoint small = TCaptionInkOverhang::MeasureCluster(text, FontOfHeight(32));
    const QPoint large = TCaptionInkOverhang::MeasureCluster(text, FontOfHeight(320));
    // This stops the test if the small result is zero, because the tolerance below would then also
    // be zero. With small.y() of 12, for example, large.y() must fall within 120 ± 24.
    ASSERT_GT(small.y(), 0);
    // Both are rendered at an em of 32 pixels, the large one scaled back by 10.
    EXPECT_NEAR(large.y(), small.y() * 10, small.y() * 10 * 0.2);
}

// Ink that crosses from one strip into the next is found whole, whatever the strips' width.
TEST(CaptionInkOverhangTest, StripsSeeTheSameInkAsOneCanvas)
{
    // The third argument of MeasureCluster is a strip width. Strips of 1, 3, 7 and 64 pixels must
    // give exactly the single-canvas result for tall stacks, a letter with two enclosing marks,
    // and a consonant with a spacing sign and a further mark.
    const TCaptionFont font = FontOfHeight(32);
    for (const QString &cluster : {StackedLetter(6), StackedLetter(20),
             QString::fromUtf8("W\u20DD\u20DD"), QString::fromUtf8("\u0915\u093F\u0901")}) {
        const QPoint whole = TCaptionInkOverhang::MeasureCluster(cluster, font);
        for (int strip : {1, 3, 7, 64})
            EXPECT_EQ(TCaptionInkOverhang::MeasureCluster(cluster, font, strip), whole)
                << cluster.toStdString() << " in strips of " << strip;
    }
}

// The same text is laid out plain and with eight marks above and eight below. The stacked one must
// push the frame down by more than 64 pixels, keep its text box no further left and no shorter,
// and make the result taller.
TEST(CaptionInkOverhangTest, StackedCaptionGetsSpaceOnEverySide)
{
    TEditorCaptions plain;
    plain.SetTopText(QStringLiteral("a"));
    TEditorCaptions stacked;
    stacked.SetTopText(StackedLetter(16));
    const auto layout = [](const TEditorCaptions &captions) {
        // The arguments follow the stress test's order: image, base size, padding 10, margin 40,
        // then 5, a ratio of 0 and an empty size.
        return captions.Layout(QSize(100, 80), QSize(200, 180), 10, 40, 5, 0, QSize());
    };
    const TCaptionLayout a = layout(plain);
    const TCaptionLayout b = layout(stacked);
    EXPECT_GT(b.Frame.top(), a.Frame.top() + 64);
    EXPECT_GE(b.TopText.left(), a.TopText.left());
    EXPECT_GE(b.TopText.height(), a.TopText.height());
    EXPECT_GT(b.Size.height(), a.Size.height());
}

// The result size before the captions: the screenshot, its spacing and the ratio.
QSize BaseSize(QSize image, int spacing, double ratio)
{
    // Spacing is added on both sides, then the short dimension grows to meet the ratio. For
    // example, 20000x15000 with spacing 50 and ratio 4 gives w 20100, h 15100; since 20100 is not
    // above 60400, w becomes 60400.
    int w = image.width() + 2 * spacing;
    int h = image.height() + 2 * spacing;
    // A ratio of 0 or below leaves the size as the image plus spacing.
    if (ratio > 0) {
        if (w > h * ratio)
            h = static_cast<int>(std::ceil(w / ratio));
        else
            w = static_cast<int>(std::ceil(h * ratio));
    }
    return {w, h};
}

struct TStressCase
{
    QSize Image;
    int Padding;
    int Margin;
    double Ratio;
};

// An empty fixture is enough, since each parameter carries the whole case through GetParam.
class EditorCaptionsStressTest : public ::testing::TestWithParam<TStressCase>
{
};

// Real text, odd scripts and extreme shapes: the layout ends, keeps the ratio and keeps every box
// inside the result and clear of the frame.
TEST_P(EditorCaptionsStressTest, LayoutKeepsRatioAndBoxesWithAnyText)
{
    const TStressCase &c = GetParam();
    const QString texts[][2] = {
        {QStringLiteral("Top caption"), QStringLiteral("A longer bottom caption that wraps")},
        {StackedLetter(12) + QStringLiteral(" z"), StackedLetter(6)},
        {QString::fromUtf8(
             "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD \u0645\u0631\u062D\u0628\u0627"),
            QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD emoji")},
    };
    for (const auto &pair : texts) {
        TEditorCaptions captions;
        captions.SetTopText(pair[0]);
        captions.SetBottomText(pair[1]);
        // Padding and margin together form the spacing, the same sum the layout receives in its
        // own arguments.
        const QSize base = BaseSize(c.Image, c.Padding + c.Margin, c.Ratio);
        const TCaptionLayout l
            = captions.Layout(c.Image, base, c.Padding, c.Margin, 4, c.Ratio, QSize(80, 12));
        const QString name = pair[0];
        EXPECT_GE(l.Size.width(), base.width()) << name.toStdString();
        EXPECT_GE(l.Size.height(), base.height()) << name.toStdString();
        // Integer sizes cannot meet the ratio exactly, so the slack is ceil(ratio): 4 pixels at
        // ratio 4 and 1 pixel at 0.25.
        EXPECT_LE(std::abs(l.Size.width() - l.Size.height() * c.Ratio), std::ceil(c.Ratio))
            << name.toStdString();
        EXPECT_GE(l.Frame.left(), 0);
        EXPECT_LE(l.Frame.left() + l.Frame.width(), l.Size.width());
        EXPECT_EQ(l.ImageOrigin.y(), l.Frame.top() + c.Padding);
        EXPECT_LE(l.TopText.top() + l.TopText.height(), l.Frame.top());
        EXPECT_GE(l.BottomText.top(), l.Frame.top() + l.Frame.height());
        EXPECT_LE(l.BottomText.top() + l.BottomText.height(), l.Watermark.top());
        // The watermark box must end exactly 16 pixels above the bottom of the result.
        EXPECT_EQ(l.Watermark.top() + l.Watermark.height(), l.Size.height() - 16);
    }
}

// The shapes run from a single pixel to 20000x15000, plus thin images set against a ratio of the
// opposite shape. For 3x2000 with spacing 10 at ratio 4, the base becomes 8080x2020.
INSTANTIATE_TEST_SUITE_P(Shapes, EditorCaptionsStressTest,
    ::testing::Values(TStressCase {{1, 1}, 0, 0, 0.25}, TStressCase {{1, 1}, 0, 0, 4},
        TStressCase {{20000, 15000}, 10, 40, 0.25}, TStressCase {{20000, 15000}, 10, 40, 4},
        TStressCase {{3, 2000}, 5, 5, 4}, TStressCase {{2000, 3}, 5, 5, 0.25}));

} // namespace
