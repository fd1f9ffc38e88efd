// SPDX-License-Identifier: MIT
#include "backgrounds/PictureOptions.h"

#include "foundation/SettingsRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>

// The defaults come from TScreenshotDefaults, with Margin taken from BackgroundWidth and
// PaddingColor passed through TColor; PaddingRainbow and Ratio have no counterpart there and start
// at zero.
TEST(PictureOptionsTest, DefaultsAreTheScreenshotDefaults)
{
    const TPictureOptions options;
    const TScreenshotDefaults defaults;
    EXPECT_EQ(options.Margin, defaults.BackgroundWidth);
    EXPECT_EQ(options.Padding, defaults.Padding);
    EXPECT_EQ(options.CornerRadius, defaults.CornerRadius);
    EXPECT_EQ(options.ShadowSize, defaults.ShadowSize);
    EXPECT_EQ(options.bgImageIndex, defaults.BackgroundIndex);
    EXPECT_EQ(options.PaddingColor, TColor(defaults.PaddingColor));
    EXPECT_EQ(options.PaddingRainbow, 0);
    EXPECT_EQ(options.Ratio, 0.0f);
    EXPECT_EQ(TPictureOptions::MaxBackgroundIndex, TScreenshotDefaults::MaxBackgroundIndex);
}

TEST(PictureOptionsTest, FieldsLieInTheirOrderAsOneBlock)
{
    // Copied and compared as raw memory: the layout is the contract.
    EXPECT_EQ(offsetof(TPictureOptions, Margin), 0u);
    // Each field sits 4 bytes after the previous one, so the eight fields leave no padding between
    // them that a raw byte copy or comparison could pick up.
    EXPECT_EQ(offsetof(TPictureOptions, Padding), 4u);
    EXPECT_EQ(offsetof(TPictureOptions, CornerRadius), 8u);
    EXPECT_EQ(offsetof(TPictureOptions, ShadowSize), 12u);
    EXPECT_EQ(offsetof(TPictureOptions, bgImageIndex), 16u);
    EXPECT_EQ(offsetof(TPictureOptions, PaddingColor), 20u);
    EXPECT_EQ(offsetof(TPictureOptions, PaddingRainbow), 24u);
    EXPECT_EQ(offsetof(TPictureOptions, Ratio), 28u);
}

// Each case changes one field of a default object; the changed object must differ from a fresh
// default, and a copy of it must equal it.
TEST(PictureOptionsTest, AChangeOfAnyFieldIsAChange)
{
    const struct
    {
        const char *Field;
        // Applied to a fresh default-constructed object inside the loop, so each case changes
        // exactly one field.
        std::function<void(TPictureOptions &)> Change;
    } cases[] = {
        {"Margin", [](TPictureOptions &o) { o.Margin = 31; }},
        {"Padding", [](TPictureOptions &o) { o.Padding = 4; }},
        {"CornerRadius", [](TPictureOptions &o) { o.CornerRadius = 0; }},
        {"ShadowSize", [](TPictureOptions &o) { o.ShadowSize = 0; }},
        {"bgImageIndex", [](TPictureOptions &o) { o.bgImageIndex = 0; }},
        {"PaddingColor", [](TPictureOptions &o) { o.PaddingColor = 0x212122; }},
        {"PaddingRainbow", [](TPictureOptions &o) { o.PaddingRainbow = -1; }},
        {"Ratio", [](TPictureOptions &o) { o.Ratio = 16.0f / 9.0f; }},
        // Only the bit pattern differs: still a change.
        {"Ratio sign", [](TPictureOptions &o) { o.Ratio = -0.0f; }},
    };
    for (const auto &c : cases) {
        TPictureOptions changed;
        c.Change(changed);
        EXPECT_FALSE(changed == TPictureOptions {}) << c.Field;
        const TPictureOptions copy = changed;
        EXPECT_TRUE(copy == changed) << c.Field;
    }
}

// As floats, NaN compares unequal to itself, so this test passes only because equality compares
// the stored bytes, as the -0.0f case also relies on.
TEST(PictureOptionsTest, EqualBitsAreEqualEvenForANaNRatio)
{
    TPictureOptions a;
    a.Ratio = std::nanf("");
    const TPictureOptions b = a;
    EXPECT_TRUE(a == b);
}
