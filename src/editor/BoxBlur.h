// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

// The blur tool's computation, apart from the window and its timer: the box average that one
// pass applies, the radius a dragged rectangle gets, and the working region around it.

// One blur pass over area (half-open, in the bitmap's pixels): every pixel of the area that lies
// inside the bitmap gets, per colour channel, the average of the unblurred pixels in the square
// of side 2 * radius + 1 around it, cut to the bitmap, rounded half to even. Pixels outside the
// area feed the averages but keep their colour. The whole bitmap comes back as opaque
// Format_ARGB32 (alpha is dropped, as a 24-bit picture would), whatever its format was.
//
// An area with a negative left, top, right or bottom edge leaves the bitmap untouched. The cost
// grows with the area and the margin around it, not with the radius. A negative radius counts
// as 0.
void BoxBlur(QImage &bitmap, const QRect &area, int radius);

// The box radius for a blurred rectangle of this size: about a tenth of its shorter side, kept
// small for thin rectangles by the square roots, and always between 1 and 12.
int BlurRadiusFor(QSize rect);

// Where a blur works, all in result space but AreaInImage.
struct TBlurRegion
{
    // The dragged rectangle cut to the result: what gets blurred.
    QRect Rect;
    // Rect with a margin of Radius on every side, cut to the result: the picture the passes
    // read, since the pixels around the rectangle feed the averages at its edges.
    QRect Extended;
    // Rect inside a copy of the Extended part of the picture.
    QRect AreaInImage;
    int Radius = 0;

    bool operator==(const TBlurRegion &other) const = default;
};

// The region for a dragged (normalised) rectangle over a result of resultSize; none when the
// rectangle misses the result.
std::optional<TBlurRegion> BlurRegionFor(QRect dragged, QSize resultSize);
