// SPDX-License-Identifier: MIT
#pragma once

// Value * Numerator / Denominator, rounded to the nearest integer with halves away from zero;
// -1 for a zero denominator or a result beyond int. Every DPI-scaled length of the program is
// rounded this way.
constexpr int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(value) * numerator;
    const long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    const long long magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
    const bool negative = (product < 0) != (denominator < 0);
    if (magnitude > 2147483647LL)
        return -1;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Lengths of the controls are given for 96 DPI and scaled with the PPI they are shown at; Qt's
// logical pixels are 96-DPI pixels, so widgets pass 96 and pure layout functions take the PPI.
constexpr int ScaleForPpi(int value, int ppi)
{
    return MulDiv(value, ppi, 96);
}
