// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// What one picture of the evaluation set shows: every sensitive value and every ordinary word
// drawn, each with the tight box of its ink in picture pixels (a value's box holds the value
// only, never its label).
struct TTruthValue
{
    QString Kind; // one of SensitiveKinds()
    QString Text;
    QRect Box;

    bool operator==(const TTruthValue &other) const = default;
};

struct TTruthWord
{
    QString Text;
    QRect Box;

    bool operator==(const TTruthWord &other) const = default;
};

// How the picture was made, for breaking the figures down; the scorer needs none of it.
struct TTruthScene
{
    QString Kind; // settings, chat, terminal, checkout, mail, editor, licence
    QString Theme;
    QString Font;
    QString MonoFont;
    int FontPixels = 0; // the body text's size in logical pixels
    int Scale = 1; // device pixels per logical pixel

    bool operator==(const TTruthScene &other) const = default;
};

struct TPictureTruth
{
    int Width = 0;
    int Height = 0;
    TTruthScene Scene;
    QList<TTruthValue> Sensitive;
    QList<TTruthWord> Ordinary;

    bool operator==(const TPictureTruth &other) const = default;
};

// The kinds in the order the summaries list them.
const QStringList &SensitiveKinds();

// Written by hand rather than through QJsonDocument so that the keys keep the documented order
// and the bytes never depend on a hash seed: two runs of the generator give identical files.
QByteArray TruthToJson(const TPictureTruth &truth);
std::optional<TPictureTruth> TruthFromJson(const QByteArray &json, QString *error);

// What the program under test reported for one picture: the rectangles it covered.
struct TRedactResult
{
    QList<QRect> Regions;
    bool TextFound = false;
};

std::optional<TRedactResult> RedactResultFromJson(const QByteArray &json, QString *error);
