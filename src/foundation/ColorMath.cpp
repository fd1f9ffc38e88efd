// SPDX-License-Identifier: MIT
#include "foundation/ColorMath.h"

#include <cstdlib>

int ColorDistance(const QColor &a, const QColor &b)
{
    const int sum = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue());
    // A third of an integer is never a half, so adding 1 before the integer division rounds to
    // the nearest value exactly, without floating point.
    return (sum + 1) / 3;
}
