// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class TImageFrame;
struct TColorPalette;

// The look every swatch of the editor's panels shares: the tile's edge 5 pixels from its
// content, square borders, a 1-pixel focus border and a 2-pixel active border. A sticky swatch
// keeps its active border to mark the current choice; a plain one only flashes it while pressed.
TImageFrame *NewSwatch(const QString &name, QSize size, bool sticky, QWidget *parent);

// The tile's face in the panel's background, its borders in the scheme's accent.
void ApplySwatchScheme(TImageFrame *swatch, const TColorPalette &palette);

// The seven-colour rainbow across a picture of Size (logical pixels), drawn with the brush the
// rainbow border and captions are painted with, at the screen's pixel ratio.
QPixmap RainbowSwatchPicture(QSize size, qreal devicePixelRatio);

// Stored colours keep red in the low byte.
TColor ToTColor(const QColor &color);
QColor FromTColor(TColor color);
