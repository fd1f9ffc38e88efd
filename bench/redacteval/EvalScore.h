// SPDX-License-Identifier: MIT
#pragma once

#include "redacteval/Coverage.h"
#include "redacteval/EvalTruth.h"

#include <QImage>
#include <QMap>
#include <QString>

#include <optional>

struct TScoredValue
{
    TTruthValue Value;
    TInkCoverage Coverage;
};

struct TScoredWord
{
    TTruthWord Word;
    TInkCoverage Coverage;
};

// One picture's outcome. Entries whose box holds no ink are set apart: they say the set is
// broken, not how well the program did, and count nowhere.
struct TPictureScore
{
    QString Name;
    QString SceneKind;
    bool HasResult = false; // false when the program left no readable result
    bool TextFound = false;
    QList<TScoredValue> Values;
    QList<TScoredWord> CoveredWords; // ordinary words more than half under a cover
    int OrdinaryWords = 0; // ordinary words with ink
    QStringList Inkless;

    int CoveredValues() const;
};

// Scores one picture: result is empty when the program produced nothing for it (every value
// then counts as missed).
TPictureScore ScorePicture(const QString &name, const TPictureTruth &truth, const QImage &picture,
    const std::optional<TRedactResult> &result);

// The per-picture report: a heading line, then one line per missed value and covered word.
QString PictureReport(const TPictureScore &score);

// Adds the pictures up by kind of value and kind of scene.
class TEvalTally
{
public:
    void Add(const TPictureScore &score);
    QString Summary() const;

    struct TShare
    {
        int Covered = 0;
        int Total = 0;
    };
    TShare Sensitive() const { return FSensitive; }
    TShare SensitiveOfKind(const QString &kind) const { return FByKind.value(kind); }
    TShare Ordinary() const { return FOrdinary; }

private:
    TShare FSensitive;
    TShare FOrdinary;
    QMap<QString, TShare> FByKind;
    QMap<QString, TShare> FByScene;
    QMap<QString, TShare> FOrdinaryByScene;
    int FPictures = 0;
    int FWithoutResult = 0;
    int FWithoutText = 0;
    int FInkless = 0;
};
