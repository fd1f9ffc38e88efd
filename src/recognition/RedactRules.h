// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrText.h"
#include "recognition/RedactRows.h"
#include "recognition/RedactTileText.h"

#include <QList>
#include <QString>

// What one tile's words reveal: rectangles that always cover sensitive text, rectangles that
// only matter beside a payment card (expiry dates, security codes), and whether a card number was
// seen.
struct TSensitiveRegions
{
    QList<TOcrRect> Primary;
    QList<TOcrRect> Secondary;
    bool CardNumber = false;
};

// The values written after labels such as "password:" or "api key =" in a tile's text, as
// 1-based spans: a quoted value up to its closing quote, an unquoted one up to the line end or
// the next "label:" on the line. A PIN must be 4 to 12 digits.
QList<TWordSpan> FindLabeledValues(const QString &text);

class TRedactPattern;
// The same for other labels: Labels' group 1 is the label, and its match ends where the value
// begins.
QList<TWordSpan> FindValuesAfter(const QString &text, const TRedactPattern &labels);

// Runs every rule over the words of one tile (in the engine's order, Line = the engine's line)
// and returns the padded rectangles, clipped to Image, around what they found. Throws
// std::runtime_error when the tile holds too much text.
TSensitiveRegions FindSensitiveRegions(const QList<TRedactWord> &words, const TOcrRect &image);
