// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>

// Corners of a picture, as the matching backgrounds walk in from them.
enum TPictureCorner
{
    pcTopLeft = 0,
    pcBottomLeft = 1,
    pcTopRight = 2,
    pcBottomRight = 3
};

// Walks diagonally inwards from Corner of Bitmap and returns the pixel that differs most from
// Reference (ColorDistance), the first one on a tie. The walk ends at the picture's edge or as
// soon as a pixel reaches Threshold: the first clear contrast near a corner is what a matching
// background wants, and a large capture is not searched further than needed. Throws
// std::invalid_argument for an empty bitmap or a corner outside 0..3.
QColor FindCornerContrast(
    const QImage &bitmap, TPictureCorner corner, int threshold, const QColor &reference);

// One corner's offer for a matching gradient: when the contrast found from Corner beats Best,
// it becomes Out and its distance the new Best. True once Best shows a real contrast, so the
// caller can stop trying further corners.
bool TryCornerColor(
    const QImage &bitmap, TPictureCorner corner, const QColor &reference, int &best, QColor &out);
