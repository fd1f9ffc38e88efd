// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrText.h"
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
