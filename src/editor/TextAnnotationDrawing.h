// SPDX-License-Identifier: MIT
#pragma once

#include "editor/CaptionFont.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

// The text tool's font has the caption's shape: a family name, a height whose sign says how the
// size was given (negative: the em height in pixels at 96 pixels per inch), style bits and a
// colour. A family that is not installed draws with the family standing in for it.
using TTextFont = TCaptionFont;

// The font a new editor window starts its texts with: the desktop's general family, 24 points at
// 96 pixels per inch, black, no style.
TTextFont DefaultTextFont();

// The lines of a text box's text, in order: every line break (LF, CR LF, CR and the Unicode line
// and paragraph separators) ends one. An empty text has no lines; a trailing break adds an empty
// last line.
QStringList TextAnnotationLines(const QString &text);

// The distance between two lines of text in this font, in pixels at 96 pixels per inch.
float TextAnnotationLineHeight(const TTextFont &font);

// Draws Text onto Layer (straight ARGB) line by line with the top-left of its first line at
// Origin (layer pixels): anti-aliased glyphs in the font's colour, fully opaque, never wrapped,
// each line one line height below the one before. Empty lines only take their place. What falls
// outside the layer is cut off by the layer's edge.
void DrawTextAnnotation(QImage &layer, const QString &text, const TTextFont &font, QPoint origin);
