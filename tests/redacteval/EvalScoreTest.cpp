// SPDX-License-Identifier: MIT
#include "redacteval/EvalScore.h"

#include "redacteval/InkPixels.h"
#include "redacteval/SceneCanvas.h"

#include <gtest/gtest.h>

namespace {

// A white picture with a value and an ordinary word drawn as the generator draws them.
struct TDrawn
{
    QImage Image;
    TPictureTruth Truth;
};

// Draws on a 300 × 60 canvas at scale 1 with the first theme and 14-pixel DejaVu fonts, with the
// baseline at (10, 35). "PIN:" and "thanks" become the two ordinary words, and "4821" becomes the
// single value, of kind "labelled".
TDrawn Drawn()
{
    TSceneCanvas canvas({300, 60}, 1, EvalThemes().first(),
        {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"), 14});
    canvas.Scene().Kind = QStringLiteral("chat");
    canvas.Runs({10, 35},
        {Words(QStringLiteral("PIN:")), Secret(QStringLiteral("labelled"), QStringLiteral("4821")),
            Words(QStringLiteral("thanks"))},
        canvas.Font(), Qt::black);
    TDrawn drawn;
    drawn.Truth = canvas.Truth();
    drawn.Image = canvas.TakeImage();
    return drawn;
}

// The last column of box that holds ink.
int LastInkColumn(const QImage &image, const QRect &box)
{
    // Starts at -1, so an ink-free box yields -1; the test below rules that out.
    int last = -1;
    for (const QPoint &pixel : InkPixels(image, box))
        last = std::max(last, pixel.x());
    return last;
}

TEST(EvalScoreTest, ACoverShortByOneInkColumnMissesTheValue)
{
    const TDrawn drawn = Drawn();
    ASSERT_EQ(drawn.Truth.Sensitive.size(), 1);
    const QRect box = drawn.Truth.Sensitive[0].Box;
    const int last = LastInkColumn(drawn.Image, box);
    // The value must span at least two ink columns; only then does a region ending at last - 1
    // still cover part of it while leaving ink bare.
    ASSERT_GT(last, box.left());
    const struct
    {
        const char *Name;
        QList<QRect> Regions;
        int Covered;
    } cases[] = {
        {"its box", {box}, 1},
        {"its box grown by 3", {box.adjusted(-3, -3, 3, 3)}, 1},
        {"up to the column before its last ink",
            {QRect(box.topLeft(), QPoint(last - 1, box.bottom()))}, 0},
        {"nothing", {}, 0},
    };
    for (const auto &c : cases) {
        const TPictureScore score = ScorePicture(
            QStringLiteral("p"), drawn.Truth, drawn.Image, TRedactResult {c.Regions, true});
        ASSERT_EQ(score.Values.size(), 1) << c.Name;
        EXPECT_EQ(score.CoveredValues(), c.Covered) << c.Name;
        // None of these regions reaches "PIN:" or "thanks", so both ordinary words stay counted
        // and none is reported as covered.
        EXPECT_EQ(score.OrdinaryWords, 2) << c.Name;
        EXPECT_TRUE(score.CoveredWords.isEmpty()) << c.Name;
        // The report must name the missed value, with its kind and quoted text, exactly in the
        // cases where it is not covered.
        EXPECT_EQ(PictureReport(score).contains(QStringLiteral("missed labelled \"4821\"")),
            c.Covered == 0)
            << c.Name;
    }
}

TEST(EvalScoreTest, OrdinaryWordsUnderACoverAreCounted)
{
    const TDrawn drawn = Drawn();
    const QRect thanks = drawn.Truth.Ordinary.last().Box;
    // Only the first three pixel columns of "thanks", at its full height.
    const QRect edge(thanks.left(), thanks.top(), 3, thanks.height());
    // A cover grown one pixel past the word's box hides all its ink, so the word must be listed as
    // covered and named in the report.
    const TPictureScore lost = ScorePicture(QStringLiteral("p"), drawn.Truth, drawn.Image,
        TRedactResult {{thanks.adjusted(-1, -1, 1, 1)}, true});
    ASSERT_EQ(lost.CoveredWords.size(), 1);
    EXPECT_EQ(lost.CoveredWords[0].Word.Text, QStringLiteral("thanks"));
    EXPECT_TRUE(PictureReport(lost).contains(QStringLiteral("covered ordinary \"thanks\"")));
    // A cover that reaches back over the word's first pixels leaves it readable.
    const TPictureScore kept
        = ScorePicture(QStringLiteral("p"), drawn.Truth, drawn.Image, TRedactResult {{edge}, true});
    EXPECT_TRUE(kept.CoveredWords.isEmpty());
}

TEST(EvalScoreTest, WithoutAResultEverythingIsMissed)
{
    const TDrawn drawn = Drawn();
    // std::nullopt stands for a picture with no redaction result: HasResult is false and no value
    // may count as covered.
    const TPictureScore score
        = ScorePicture(QStringLiteral("p"), drawn.Truth, drawn.Image, std::nullopt);
    EXPECT_FALSE(score.HasResult);
    EXPECT_EQ(score.CoveredValues(), 0);
    EXPECT_TRUE(PictureReport(score).contains(QStringLiteral("(no result)")));
}

TEST(EvalTallyTest, SharesAddUpByKindAndScene)
{
    TTruthValue card {QStringLiteral("card"), QStringLiteral("4242"), {}};
    TTruthValue email {QStringLiteral("email"), QStringLiteral("a@b.c"), {}};
    TPictureScore first;
    first.SceneKind = QStringLiteral("checkout");
    first.HasResult = first.TextFound = true;
    // Each entry pairs a value with its {Ink, Covered} counts. Only the full ones count, so 2 of 4
    // values are covered: the first card and the last email. The half-covered email and the bare
    // card in the second picture do not.
    first.Values = {{card, {10, 10}}, {email, {10, 9}}, {email, {10, 10}}};
    first.OrdinaryWords = 50;
    // One covered ordinary word against 50 + 30 ordinary words in the two pictures.
    first.CoveredWords = {{{QStringLiteral("Total"), {}}, {10, 8}}};
    TPictureScore second;
    second.SceneKind = QStringLiteral("mail");
    second.Values = {{card, {10, 0}}};
    second.OrdinaryWords = 30;

    TEvalTally tally;
    tally.Add(first);
    tally.Add(second);
    EXPECT_EQ(tally.Sensitive().Covered, 2);
    EXPECT_EQ(tally.Sensitive().Total, 4);
    EXPECT_EQ(tally.SensitiveOfKind(QStringLiteral("card")).Covered, 1);
    EXPECT_EQ(tally.SensitiveOfKind(QStringLiteral("card")).Total, 2);
    EXPECT_EQ(tally.SensitiveOfKind(QStringLiteral("email")).Covered, 1);
    EXPECT_EQ(tally.SensitiveOfKind(QStringLiteral("email")).Total, 2);
    EXPECT_EQ(tally.Ordinary().Covered, 1);
    EXPECT_EQ(tally.Ordinary().Total, 80);
    const QString summary = tally.Summary();
    EXPECT_TRUE(summary.contains(QStringLiteral("all              2 of     4   50.0 %")))
        << summary.toStdString();
    // The second picture sets neither HasResult nor TextFound, and the summary must count it as
    // the one picture without a readable result.
    EXPECT_TRUE(summary.contains(QStringLiteral("Pictures without a readable result: 1")))
        << summary.toStdString();
}

} // namespace
