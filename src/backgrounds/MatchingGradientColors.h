// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>

// The colours of the matching gradient backgrounds, taken from the picture's corners so that
// the band continues the picture's own edges.
struct TMatchingGradientColors
{
    // The top-left pixel: the two-colour gradient starts with it at the top, the three-colour
    // one fills the diagonal from the top-left to the bottom-right corner with it.
    QColor Reference;
    // The two-colour gradient's bottom colour, and the three-colour gradient's bottom-left one.
    QColor A;
    // The three-colour gradient's top-right colour; the two-colour gradient leaves it invalid.
    QColor B;

    // The bottom colour is the first real contrast met from the bottom-left, top-right,
    // bottom-right or top-left corner, in that order, or the strongest contrast of all of them
    // when none is clear (the reference itself for a picture of one colour).
    static TMatchingGradientColors ForTwoColors(const QImage &bitmap);
    // A comes from the bottom-left corner, or the bottom-right when that shows no contrast; B
    // from the top-right, or the bottom-right when that shows none and the bottom-left did (the
    // bottom-right is not offered to both). A side without contrast takes the other side's
    // colour, so the gradient does not fade into the reference on one half only.
    static TMatchingGradientColors ForThreeColors(const QImage &bitmap);
};
