// SPDX-License-Identifier: MIT
#include "foundation/DpiScale.h"

#include <gtest/gtest.h>

namespace {

TEST(DpiScaleTest, MulDivRoundsHalvesAwayFromZero)
{
    struct TCase
    {
        int Value, Numerator, Denominator, Expected;
    };
    const TCase cases[] = {
        {16, 96, 96, 16}, {26, 120, 96, 33}, // 32.5: truncation would give 32
        {6, 120, 96, 8}, // 7.5
        {5, 120, 96, 6}, // 6.25 rounds down
        {5, 144, 96, 8}, // 7.5
        {1, 144, 96, 2}, // 1.5: one pixel per 96 DPI becomes two at 144
        {1, 120, 96, 1}, {15, 144, 96, 23},
        {-5, 144, 96, -8}, // halves go away from zero on both sides
        {5, -144, 96, -8}, {-5, -144, -96, -8}, {60, 1000, 1080, 56}, // 55.55...
        {2000000000, 2, 4, 1000000000}, // the product is kept in 64 bits
        {2000000000, 3, 2, -1}, // a result beyond int
        {7, 96, 0, -1}, // no denominator
    };
    for (const TCase &c : cases)
        EXPECT_EQ(MulDiv(c.Value, c.Numerator, c.Denominator), c.Expected)
            << c.Value << " * " << c.Numerator << " / " << c.Denominator;
}

} // namespace
