// SPDX-License-Identifier: MIT
#include "foundation/ColorMath.h"

#include <gtest/gtest.h>

namespace {

TEST(ContrastRatioTest, FollowsTheLuminanceFormula)
{
    struct TCase
    {
        QColor A, B;
        double Expected;
    };
    // Reference values of the WCAG formula, computed apart from this code (to three places).
    const TCase cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(24, 24, 24), QColor(24, 24, 24), 1.0},
        {QColor(143, 169, 201), Qt::white, 2.418},
        {QColor(143, 169, 201), QColor(24, 24, 24), 7.345},
        {QColor(110, 112, 117), Qt::white, 4.956},
        {QColor(255, 0, 0), Qt::white, 3.998},
        // Dark channels lie on the straight part of the curve (value / 12.92).
        {QColor(10, 10, 10), Qt::black, 1.061},
    };
    for (const TCase &c : cases)
        EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Expected, 0.002)
            << c.A.name().toStdString() << " " << c.B.name().toStdString();
}

} // namespace
