// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/RedactRows.h"

#include <QList>
#include <QString>

// A word's characters in the tile text: 1-based, First to Last inclusive.
struct TWordSpan
{
    qsizetype First = 0;
    qsizetype Last = 0;

    bool operator==(const TWordSpan &other) const = default;
};

// The tile's words (in visual rows) as one text the rules run over, and where each word lies in
// it.
struct TRedactTileText
{
    QString Text;
    QList<TWordSpan> Spans; // one per word, in the words' order
};

// Words of a row are joined by a space, rows by a line feed, or by a blank line when the next
// row starts far from the previous one (beside it, or well below it). No-break spaces become
// spaces and the Unicode hyphens and dashes "-", character for character. Throws
// std::runtime_error ("Too much text to redact in one image tile.", translated) beyond 262,144
// characters.
TRedactTileText BuildRedactTileText(const QList<TRedactWord> &orderedWords);
