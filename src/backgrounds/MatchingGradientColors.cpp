// SPDX-License-Identifier: MIT
#include "backgrounds/MatchingGradientColors.h"

#include "backgrounds/CornerContrast.h"

#include <stdexcept>

namespace {

QColor ReferenceOf(const QImage &bitmap)
{
    // An image without a top-left pixel has no reference colour, so both matching gradients refuse
    // it here.
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        throw std::invalid_argument("matching gradient: empty bitmap");
    const QRgb pixel = bitmap.pixel(0, 0);
    // Rebuilt from only the red, green and blue parts, so the reference is opaque whatever alpha
    // the pixel holds.
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

} // namespace

TMatchingGradientColors TMatchingGradientColors::ForTwoColors(const QImage &bitmap)
{
    TMatchingGradientColors colors;
    colors.Reference = ReferenceOf(bitmap);
    int best = -1;
    // The first corner for which TryCornerColor reports success ends the loop; otherwise all four
    // corners are tried, sharing one best.
    for (TPictureCorner corner : {pcBottomLeft, pcTopRight, pcBottomRight, pcTopLeft}) {
        if (TryCornerColor(bitmap, corner, colors.Reference, best, colors.A))
            break;
    }
    return colors;
}

TMatchingGradientColors TMatchingGradientColors::ForThreeColors(const QImage &bitmap)
{
    TMatchingGradientColors colors;
    colors.Reference = ReferenceOf(bitmap);
    int best = -1;
    const bool bottomLeftFound
        = TryCornerColor(bitmap, pcBottomLeft, colors.Reference, best, colors.A);
    if (!bottomLeftFound)
        TryCornerColor(bitmap, pcBottomRight, colors.Reference, best, colors.A);
    // Starts B's search from -1 as A's did, not from whatever A's search left in best.
    best = -1;
    if (!TryCornerColor(bitmap, pcTopRight, colors.Reference, best, colors.B) && bottomLeftFound)
        TryCornerColor(bitmap, pcBottomRight, colors.Reference, best, colors.B);
    // A is replaced before B is checked, so when both equal the reference, both stay equal to it.
    if (colors.A.rgb() == colors.Reference.rgb())
        colors.A = colors.B;
    if (colors.B.rgb() == colors.Reference.rgb())
        colors.B = colors.A;
    return colors;
}
