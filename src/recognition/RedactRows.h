// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrText.h"

#include <QList>
#include <QString>

// A recognized word of one tile as the detection rules see it.
struct TRedactWord
{
    QString Text;
    TOcrRect Bounds;
    // On input the engine's line within the tile; after ordering, the visual row.
    int Line = 0;

    bool operator==(const TRedactWord &other) const = default;
};

// The words in reading order with Line replaced by their visual row: the engine's lines that
// lie side by side on one row of the picture (a label and its value reported apart) become one
// row, reaching further after a password label.
QList<TRedactWord> SpatiallyOrderedRedactWords(const QList<TRedactWord> &words);
