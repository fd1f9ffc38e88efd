// SPDX-License-Identifier: MIT
#include "backgrounds/WatermarkRule.h"

#include <gtest/gtest.h>

// With unadjusted captions, margin 21 shows the watermark and 20 does not; at margin 20 it shows
// only beside auto-adjusted captions with text, and NoWatermark hides it in every case.
TEST(WatermarkRuleTest, ShowsOnAWideBandOrBesideAdjustedCaptions)
{
    const struct
    {
        bool NoWatermark;
        int Margin;
        bool AutoAdjust;
        bool CaptionHasText;
        bool Visible;
    } cases[] = {
        {false, 21, false, false, true},
        {false, 20, false, false, false},
        {false, 0, false, false, false},
        {false, 20, true, true, true},
        {false, 20, true, false, false},
        {false, 20, false, true, false},
        {true, 150, true, true, false},
        {true, 0, true, true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            WatermarkVisible(c.NoWatermark, c.Margin, c.AutoAdjust, c.CaptionHasText), c.Visible)
            << "NoWatermark " << c.NoWatermark << ", Margin " << c.Margin << ", AutoAdjust "
            << c.AutoAdjust << ", caption text " << c.CaptionHasText;
}
