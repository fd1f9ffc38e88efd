// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/ColorMath.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>

#include <array>
#include <optional>

// What the editor reads from a new capture before showing it: the colour of its corners, the
// uniform border it can crop away, and a few colours that stand out from the picture for the
// background swatches. Colours here are opaque RGB; the alpha of 32-bit captures is ignored, as
// a screen grab has none.

// The colour of the pixel (X, Y). Throws std::invalid_argument for a null Bitmap and
// std::out_of_range, with the coordinates and the size in the text, for a pixel outside it: a
// caller that reads outside the picture has a bug that a made-up colour would only hide.
QColor GetPixelColor(const QImage &bitmap, int x, int y);

// The four corner pixels in the order top-left, top-right, bottom-left, bottom-right.
std::array<QColor, 4> ReadCornerColors(const QImage &bitmap);

// The corners' colour when all four are equal: the capture then has a uniform border worth
// cropping. Empty when they differ.
std::optional<QColor> UniformCornerColor(const std::array<QColor, 4> &corners);

// A colour of Bitmap that differs (ColorDistance above 14) from white, from black and from every
// colour of Exclude, for a background swatch that suits the picture. Samples three diagonal-ish
// walks from the top-left corner, not the whole picture, so it stays cheap on a 4K capture; a
// capture 64 pixels or more on its short side is walked in steps of a 64th of that side. Black
// when the bitmap is a single row or column or no sample qualifies.
QColor PickDistinctColor(const QImage &bitmap, const QList<QColor> &exclude);

// The three picture colours for the background swatches, each picked to differ from the corners
// and from the picks before it, so that the swatches offer different choices while the picture
// has them.
std::array<QColor, 3> PickSwatchColors(const QImage &bitmap, const std::array<QColor, 4> &corners);

// Bitmap with its uniform border of Color cut away, and the position of the result's pixel (0,0)
// in Bitmap.
struct TAutoCrop
{
    QImage Bitmap;
    QPoint CropOrigin;
};

// Cuts Bitmap down to the smallest rectangle that holds every pixel whose colour differs from
// Color. A bitmap of Color alone is returned whole with the origin (0,0): there is nothing to
// crop to, and an empty picture would be useless to edit.
TAutoCrop ComputeAutoCrop(const QImage &bitmap, const QColor &color);
