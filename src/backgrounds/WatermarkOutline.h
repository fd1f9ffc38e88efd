// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QRect>
#include <QSize>
#include <QString>

// The watermark is drawn as a filled text outline in "Verdana". Systems without it (Debian
// ships none) get "DejaVu Sans": it descends from Bitstream Vera, drawn to the same wide,
// open proportions, so the watermark keeps about its width. The generic sans serif is the last
// resort.
IGPFontFamily WatermarkFontFamily();

// The whole-pixel box that encloses Text's outline at EmSize pixels, laid out from (0, 0).
QRect WatermarkOutlineBounds(const QString &text, float emSize);

// The room the caption layout keeps for the watermark beside adjusted captions: the outline at
// em size 10 with its left and top offsets repeated on the right and bottom. Empty unless the
// captions adjust, one of them has text and the watermark is shown at all, with a text (a build
// without a web address has none).
QSize MeasureWatermark(
    bool captionsAutoAdjust, bool captionHasText, bool watermarkVisible, const QString &text);
