// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrText.h"
#include "recognition/RedactRows.h"
#include "recognition/RedactTileText.h"

#include <QList>
#include <QString>

// The parts of a code-like token that look like a serial number or licence key, as 1-based
// inclusive spans relative to the token: groups of three or more hyphen-joined parts of equal
// length (4 to 16) holding a digit, or else the whole token when its mix of letters and digits
// is code-like (e.g. a letter and seven digits, or "SN" and six digits or more).
QList<TWordSpan> SerialLikeSpans(const QString &token);

// Adds Rect to Rects, first uniting it with every rectangle it overlaps (by a positive area),
// so the list's rectangles never overlap; an empty rectangle adds nothing.
void MergeAddRect(QList<TOcrRect> &rects, TOcrRect rect);

// The words of a tile as the regions are drawn around them: in visual rows, with their spans in
// the tile text, and the image the rectangles are clipped to.
struct TRedactRegionWords
{
    QList<TRedactWord> Words;
    QList<TWordSpan> Spans;
    TOcrRect Image;
};

// Adds the rectangle around the words that characters First..Last (1-based) touch, padded by a
// fifth of its height (at least 3 pixels) and clipped to the image. With JoinToPrevious the
// rectangle also reaches back to the word before it on the same row (a value's label). False
// when no word is touched or nothing of the rectangle lies in the image.
bool AddRedactRegion(const TRedactRegionWords &words, qsizetype first, qsizetype last,
    QList<TOcrRect> &target, bool joinToPrevious);
