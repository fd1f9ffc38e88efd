// SPDX-License-Identifier: MIT
#include "backgrounds/CornerContrast.h"

#include "foundation/ColorMath.h"

#include <stdexcept>

namespace {

// The threshold of the corner walks: a contrast of 32 (an eighth of the range) reads as a
// different colour, not a shade of the corner's.
constexpr int CornerWalkThreshold = 32;

// Drops the alpha channel, so pixels are compared by their RGB alone at full opacity.
QColor PixelAt(const QImage &bitmap, int x, int y)
{
    const QRgb pixel = bitmap.pixel(x, y);
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

} // namespace

QColor FindCornerContrast(
    const QImage &bitmap, TPictureCorner corner, int threshold, const QColor &reference)
{
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        throw std::invalid_argument("FindCornerContrast: empty bitmap");
    if (corner < pcTopLeft || corner > pcBottomRight)
        throw std::invalid_argument("FindCornerContrast: corner outside 0..3");
    const int width = bitmap.width();
    const int height = bitmap.height();
    const bool fromRight = corner == pcTopRight || corner == pcBottomRight;
    const bool fromBottom = corner == pcBottomLeft || corner == pcBottomRight;
    // The walk starts at the chosen corner and steps one pixel diagonally toward the opposite one,
    // so it reads at most min(width, height) pixels: from the bottom right of a 4 x 3 bitmap it
    // reads (3,2), (2,1), (1,0) and stops when y would leave the picture.
    int x = fromRight ? width - 1 : 0;
    int y = fromBottom ? height - 1 : 0;
    const int stepX = x == 0 ? 1 : -1;
    const int stepY = y == 0 ? 1 : -1;
    int best = -1;
    QColor found;
    do {
        const QColor pixel = PixelAt(bitmap, x, y);
        const int distance = ColorDistance(pixel, reference);
        // Strictly greater, so on a tie the earlier pixel, nearer the corner, is kept; best starts
        // at -1, so the first pixel is always taken.
        if (distance > best) {
            best = distance;
            found = pixel;
        }
        x += stepX;
        if (x < 0 || x >= width)
            break;
        y += stepY;
    } while (y >= 0 && y < height && best < threshold);
    return found;
}

bool TryCornerColor(
    const QImage &bitmap, TPictureCorner corner, const QColor &reference, int &best, QColor &out)
{
    const QColor candidate = FindCornerContrast(bitmap, corner, CornerWalkThreshold, reference);
    const int distance = ColorDistance(reference, candidate);
    if (distance > best) {
        out = candidate;
        best = distance;
    }
    // Best is the caller's running maximum across corners; this is true from 32 up, the same
    // contrast at which the walk itself stops.
    return best > CornerWalkThreshold - 1;
}
