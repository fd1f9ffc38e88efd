// SPDX-License-Identifier: MIT
#include "editor/ColorCodes.h"

#include <cstdlib>

namespace {

// Formats a packed ARGB value as hex or decimal text for the colour picker, and derives three
// companion colours by applying one mapping to red, green and blue alike.
QString TwoHexDigits(int value)
{
    // Width 2 with '0' fill turns 10 into "0a" rather than "a"; toUpper then gives "0A".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QColor PerChannel(const QColor &color, int (*channel)(int))
{
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

} // namespace

QString HexColorCode(QRgb argb)
{
    return TwoHexDigits(qAlpha(argb)) + TwoHexDigits(qRed(argb)) + TwoHexDigits(qGreen(argb))
        + TwoHexDigits(qBlue(argb));
}

QString RgbColorCode(QRgb argb)
{
    return QStringLiteral("%1, %2, %3").arg(qRed(argb)).arg(qGreen(argb)).arg(qBlue(argb));
}

std::array<QColor, 3> ComplementingColors(const QColor &color)
{
    // Example: a channel of 100 becomes 155, 15 and 70 in the three colours.
    return {PerChannel(color, [](int c) { return 255 - c; }),
        PerChannel(color, [](int c) { return std::abs(85 - c); }),
        PerChannel(color, [](int c) { return std::abs(170 - c); })};
}
