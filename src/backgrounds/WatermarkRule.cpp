// SPDX-License-Identifier: MIT
#include "backgrounds/WatermarkRule.h"

namespace {

// The widest band that still has no room for the watermark.
constexpr int NarrowBandMargin = 20;

} // namespace

bool WatermarkVisible(bool noWatermark, int margin, bool captionsAutoAdjust, bool captionHasText)
{
    if (noWatermark)
        return false;
    if (margin > NarrowBandMargin)
        return true;
    return captionsAutoAdjust && captionHasText;
}
