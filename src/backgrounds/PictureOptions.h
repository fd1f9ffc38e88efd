// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

// How the screenshot is framed: the background band, the border on it with its corners and
// shadow, the background and the result's shape. The editor keeps several of these (current, as
// last built, as last saved) and rebuilds the result whenever the current one differs from the
// one it was built from, so the record is compared and copied as one block of memory: any
// changed bit counts, including the bit pattern of Ratio (0.0 and -0.0 differ, a NaN equals
// itself), and there is no padding whose garbage could make equal options differ.
struct TPictureOptions
{
    // Width of the background band around the border, in pixels.
    std::int32_t Margin = 30;
    // Width of the border between the band and the screenshot, in pixels.
    std::int32_t Padding = 3;
    // Radius of the border's corners, in pixels; 0 for square corners.
    std::int32_t CornerRadius = 3;
    // Offset of the drop shadow to the right and down, in pixels; 0 for no shadow.
    std::int32_t ShadowSize = 3;
    // The background that fills the band, 0..MaxBackgroundIndex.
    std::int32_t bgImageIndex = 16;
    // Border colour, red in the low byte.
    TColor PaddingColor = 0x212121;
    // 0, or -1 when the border is painted with the rainbow brush instead of PaddingColor.
    std::int32_t PaddingRainbow = 0;
    // Forced width : height of the whole result; 0 leaves it free, else it lies in 0.25..4.
    float Ratio = 0;

    static constexpr int MaxBackgroundIndex = 20;

    bool operator==(const TPictureOptions &other) const
    {
        return std::memcmp(this, &other, sizeof(TPictureOptions)) == 0;
    }
};

static_assert(sizeof(TPictureOptions) == 8 * 4, "eight 4-byte fields, no padding");
static_assert(std::is_trivially_copyable_v<TPictureOptions>);
static_assert(std::is_standard_layout_v<TPictureOptions>);
