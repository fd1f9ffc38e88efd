// SPDX-License-Identifier: MIT
#include "redacteval/EvalScore.h"

#include "redacteval/InkPixels.h"

#include <algorithm>

namespace {

// Same [x,y,width,height] form that the truth files use for boxes.
QString BoxText(const QRect &box)
{
    return QStringLiteral("[%1,%2,%3,%4]")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

// A zero whole prints a dash of the same seven-character width instead of dividing by zero; 3 of 8
// prints " 37.5 %".
QString Percent(int part, int whole)
{
    if (whole == 0)
        return QStringLiteral("   -   ");
    return QStringLiteral("%1 %").arg(100.0 * part / whole, 5, 'f', 1);
}

// The negative field width left-aligns the label in 12 columns; the counts are right-aligned in 5.
QString ShareLine(const QString &label, const TEvalTally::TShare &share)
{
    return QStringLiteral("  %1 %2 of %3  %4\n")
        .arg(label, -12)
        .arg(share.Covered, 5)
        .arg(share.Total, 5)
        .arg(Percent(share.Covered, share.Total));
}

} // namespace

int TPictureScore::CoveredValues() const
{
    // Only full coverage counts here, so a partly covered value counts as missed.
    return int(std::count_if(Values.begin(), Values.end(),
        [](const TScoredValue &value) { return value.Coverage.Full(); }));
}

TPictureScore ScorePicture(const QString &name, const TPictureTruth &truth, const QImage &picture,
    const std::optional<TRedactResult> &result)
{
    TPictureScore score;
    score.Name = name;
    score.SceneKind = truth.Scene.Kind;
    score.HasResult = result.has_value();
    score.TextFound = result && result->TextFound;
    // Without a result the region list is empty, so every inked value measures zero covered. Ink
    // is still measured, so entries without ink are set apart as usual.
    const QList<QRect> regions = result ? result->Regions : QList<QRect>();
    for (const TTruthValue &value : truth.Sensitive) {
        const TInkCoverage coverage = MeasureCoverage(InkPixels(picture, value.Box), regions);
        // An entry without ink goes only to Inkless and is scored neither as covered nor as
        // missed.
        if (coverage.Ink == 0)
            score.Inkless.append(value.Text);
        else
            score.Values.append({value, coverage});
    }
    for (const TTruthWord &word : truth.Ordinary) {
        const TInkCoverage coverage = MeasureCoverage(InkPixels(picture, word.Box), regions);
        if (coverage.Ink == 0) {
            score.Inkless.append(word.Text);
            continue;
        }
        // OrdinaryWords counts every inked word, while CoveredWords keeps only those for which
        // Mostly() holds; their ratio is the false-positive share.
        ++score.OrdinaryWords;
        if (coverage.Mostly())
            score.CoveredWords.append({word, coverage});
    }
    return score;
}

QString PictureReport(const TPictureScore &score)
{
    // The heading's note checks the missing result first, so a picture without a result never
    // reports "no text found".
    QString report = QStringLiteral("%1: %2 of %3 sensitive covered, %4 of %5 ordinary covered%6\n")
                         .arg(score.Name)
                         .arg(score.CoveredValues())
                         .arg(score.Values.size())
                         .arg(score.CoveredWords.size())
                         .arg(score.OrdinaryWords)
                         .arg(!score.HasResult      ? QStringLiteral(" (no result)")
                                 : !score.TextFound ? QStringLiteral(" (no text found)")
                                                    : QString());
    for (const TScoredValue &scored : score.Values) {
        if (scored.Coverage.Full())
            continue;
        // The visible count is Ink minus Covered; 40 ink pixels with 30 covered prints "10 of 40".
        report += QStringLiteral("  missed %1 \"%2\" %3: %4 of %5 ink pixels visible\n")
                      .arg(scored.Value.Kind, scored.Value.Text, BoxText(scored.Value.Box))
                      .arg(scored.Coverage.Ink - scored.Coverage.Covered)
                      .arg(scored.Coverage.Ink);
    }
    for (const TScoredWord &scored : score.CoveredWords) {
        report += QStringLiteral("  covered ordinary \"%1\" %2: %3 of %4 ink pixels\n")
                      .arg(scored.Word.Text, BoxText(scored.Word.Box))
                      .arg(scored.Coverage.Covered)
                      .arg(scored.Coverage.Ink);
    }
    for (const QString &text : score.Inkless)
        report += QStringLiteral("  warning: \"%1\" has no ink in its box\n").arg(text);
    return report;
}

void TEvalTally::Add(const TPictureScore &score)
{
    // FWithoutText counts only pictures that have a result, so the two counters never count the
    // same picture.
    ++FPictures;
    FWithoutResult += score.HasResult ? 0 : 1;
    FWithoutText += score.HasResult && !score.TextFound ? 1 : 0;
    FInkless += int(score.Inkless.size());
    for (const TScoredValue &scored : score.Values) {
        const int covered = scored.Coverage.Full() ? 1 : 0;
        // Each value is counted three times: overall, under its kind, and under its scene. QMap's
        // operator[] inserts a zero share the first time a kind or scene appears.
        for (TShare *share :
            {&FSensitive, &FByKind[scored.Value.Kind], &FByScene[score.SceneKind]}) {
            share->Covered += covered;
            ++share->Total;
        }
    }
    // This runs even for a picture with no ordinary words, so every scene that was added gets an
    // entry in FOrdinaryByScene and hence a row in Summary.
    for (TShare *share : {&FOrdinary, &FOrdinaryByScene[score.SceneKind]}) {
        share->Covered += int(score.CoveredWords.size());
        share->Total += score.OrdinaryWords;
    }
}

QString TEvalTally::Summary() const
{
    QString text = QStringLiteral("Summary of %1 pictures\n").arg(FPictures);
    text += QStringLiteral("Sensitive values fully covered:\n");
    text += ShareLine(QStringLiteral("all"), FSensitive);
    // Kinds are listed in SensitiveKinds order, and kinds never seen are skipped.
    for (const QString &kind : SensitiveKinds()) {
        if (FByKind.contains(kind))
            text += ShareLine(kind, FByKind[kind]);
    }
    text += QStringLiteral("Ordinary words covered (false positives):\n");
    text += ShareLine(QStringLiteral("all"), FOrdinary);
    text += QStringLiteral("By kind of picture (sensitive covered | ordinary covered):\n");
    // Rows follow FOrdinaryByScene in QMap's sorted key order. A scene with no sensitive values
    // gets a zero share from value(), which Percent prints as a dash.
    for (auto it = FOrdinaryByScene.begin(); it != FOrdinaryByScene.end(); ++it) {
        const TShare sensitive = FByScene.value(it.key());
        const TShare ordinary = *it;
        text += QStringLiteral("  %1 %2 of %3  %4 | %5 of %6  %7\n")
                    .arg(it.key(), -12)
                    .arg(sensitive.Covered, 5)
                    .arg(sensitive.Total, 5)
                    .arg(Percent(sensitive.Covered, sensitive.Total))
                    .arg(ordinary.Covered, 5)
                    .arg(ordinary.Total, 5)
                    .arg(Percent(ordinary.Covered, ordinary.Total));
    }
    // These trailing lines appear only when their count is nonzero.
    if (FWithoutResult)
        text += QStringLiteral("Pictures without a readable result: %1\n").arg(FWithoutResult);
    if (FWithoutText)
        text += QStringLiteral("Pictures where no text was found: %1\n").arg(FWithoutText);
    if (FInkless)
        text += QStringLiteral("Entries without ink (left out): %1\n").arg(FInkless);
    return text;
}
