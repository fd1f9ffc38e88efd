// SPDX-License-Identifier: MIT
#include "foundation/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// sRGB channel (0..255) to linear light.
double LinearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * LinearChannel(rgb.red()) + 0.7152 * LinearChannel(rgb.green())
        + 0.0722 * LinearChannel(rgb.blue());
}

} // namespace

int ColorDistance(const QColor &a, const QColor &b)
{
    const int sum = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue());
    // A third of an integer is never a half, so adding 1 before the integer division rounds to
    // the nearest value exactly, without floating point.
    return (sum + 1) / 3;
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
