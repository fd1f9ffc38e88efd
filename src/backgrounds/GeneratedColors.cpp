// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedColors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<TGPColor, 7> Rainbow = {MakeColor(255, 82, 102), MakeColor(255, 189, 69),
    MakeColor(141, 232, 106), MakeColor(67, 219, 232), MakeColor(84, 122, 255),
    MakeColor(174, 95, 255), MakeColor(255, 98, 206)};

constexpr std::array<TGPColor, 6> Spectrum = {MakeColor(78, 165, 255), MakeColor(114, 97, 255),
    MakeColor(182, 90, 255), MakeColor(255, 100, 200), MakeColor(255, 106, 112),
    MakeColor(255, 175, 97)};

// A T outside 0..1 can push a channel past its range; the clamp keeps it within 0..255.
quint8 LerpChannel(int a, int b, double t)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return quint8(std::clamp(int(std::nearbyint(a + (b - a) * t)), 0, 255));
}

template <size_t N>
TGPColor CyclicColor(const std::array<TGPColor, N> &table, double t)
{
    // frac(T) scaled to the table: on the seven-entry rainbow T = 1.5 gives u = 3.5, a half blend
    // of entries 3 and 4; a negative T works too, -0.25 reading as 0.75.
    const double u = (t - std::floor(t)) * double(N);
    // A tiny negative T can round frac(T) up to exactly 1, making u equal N; the min keeps the
    // index in range and the blend then lands fully on entry 0. The last entry blends back into
    // the first through % N.
    const size_t i = std::min(size_t(u), N - 1);
    return LerpColor(table[i], table[(i + 1) % N], u - double(i));
}

} // namespace

TGPColor LerpColor(TGPColor c1, TGPColor c2, double t)
{
    return MakeColor(LerpChannel(GetRed(c1), GetRed(c2), t),
        LerpChannel(GetGreen(c1), GetGreen(c2), t), LerpChannel(GetBlue(c1), GetBlue(c2), t));
}

int ColorDistanceSq(TGPColor c1, TGPColor c2)
{
    const int r = GetRed(c1) - GetRed(c2);
    const int g = GetGreen(c1) - GetGreen(c2);
    const int b = GetBlue(c1) - GetBlue(c2);
    return r * r + g * g + b * b;
}

double Luminance709(TGPColor c)
{
    return (0.2126 * GetRed(c) + 0.7152 * GetGreen(c) + 0.0722 * GetBlue(c)) / 255.0;
}

TGPColor RainbowColor(double t)
{
    return CyclicColor(Rainbow, t);
}

TGPColor SpectrumColor(double t)
{
    return CyclicColor(Spectrum, t);
}

double SmoothFalloff(double d, double r)
{
    const double v = std::clamp(d / r, 0.0, 1.0);
    // Inverted smoothstep: at half of R, v = 0.5 gives 1 - 0.25 * 2 = 0.5.
    return 1 - v * v * (3 - 2 * v);
}
