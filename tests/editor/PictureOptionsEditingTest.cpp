// SPDX-License-Identifier: MIT
#include "editor/PictureOptionsEditing.h"

#include "foundation/SettingsRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

// gtest finds this overload to print slider values readably when an EXPECT_EQ on them fails.
inline void PrintTo(const TSliderValues &v, std::ostream *os)
{
    *os << "width " << v.Width << " padding " << v.Padding << " rounding " << v.Rounding
        << " shadow " << v.Shadow;
}

namespace {

// One case: the slider values before coupling, the slider moved last, and the values coupling
// should give.
struct TCoupleCase
{
    const char *Name;
    TSliderValues Values;
    TTrackBar LastMoved;
    TSliderValues Expected;
};

// CoupleSliders keeps Shadow at most Width and Rounding at most Padding, moving whichever value of
// a pair was not moved last. In the first case Shadow 40 exceeds Width 30, so a moved Shadow
// raises Width to 40, while any other last slider, None included, lowers Shadow to 30. With {10,
// 5, 8, 20} both pairs are out of order and each is settled on its own.
TEST(PictureOptionsEditingTest, CoupleSlidersGivesWayToTheSliderMovedLast)
{
    const TCoupleCase cases[] = {
        {"shadow past the band drags the band", {30, 3, 3, 40}, TTrackBar::Shadow, {40, 3, 3, 40}},
        {"band below the shadow pulls the shadow", {30, 3, 3, 40}, TTrackBar::Width,
            {30, 3, 3, 30}},
        {"nothing moved yet: the shadow gives way", {30, 3, 3, 40}, TTrackBar::None,
            {30, 3, 3, 30}},
        {"another slider moved: the shadow gives way", {30, 3, 3, 40}, TTrackBar::Rounding,
            {30, 3, 3, 30}},
        {"rounding past the border drags the border", {30, 5, 8, 3}, TTrackBar::Rounding,
            {30, 8, 8, 3}},
        {"border below the rounding pulls the rounding", {30, 5, 8, 3}, TTrackBar::Padding,
            {30, 5, 5, 3}},
        {"shadow moved: the rounding still gives way", {30, 5, 8, 3}, TTrackBar::Shadow,
            {30, 5, 5, 3}},
        {"both pairs at once", {10, 5, 8, 20}, TTrackBar::Shadow, {20, 5, 5, 20}},
        {"both pairs, rounding moved", {10, 5, 8, 20}, TTrackBar::Rounding, {10, 8, 8, 10}},
        {"equal values stay", {30, 3, 3, 30}, TTrackBar::Width, {30, 3, 3, 30}},
        {"consistent values stay", {30, 10, 5, 3}, TTrackBar::Shadow, {30, 10, 5, 3}},
    };
    for (const TCoupleCase &c : cases)
        EXPECT_EQ(CoupleSliders(c.Values, c.LastMoved), c.Expected) << c.Name;
}

struct TRatioCase
{
    const char *Text;
    float Expected;
};

// ParseRatio reads "width:height" and limits the quotient to 0.25 through 4, so 10:1 gives 4 and a
// negative width gives 0.25. A zero side, a comma decimal, a third part, an empty side, "inf" or
// any other non-number gives 0, which the other tests treat as a free ratio.
TEST(PictureOptionsEditingTest, RatioIsWidthToHeightWithinAQuarterAndFour)
{
    const TRatioCase cases[] = {
        {"16:9", static_cast<float>(16.0 / 9.0)},
        {"4:3", static_cast<float>(4.0 / 3.0)},
        {"1.5:1", 1.5f},
        {"10:1", 4.0f},
        {"1:10", 0.25f},
        {"-16:9", 0.25f},
        {"1:0", 0.0f},
        {"0:5", 0.0f},
        {"text", 0.0f},
        {"", 0.0f},
        {"a:9", 0.0f},
        {"1,5:1", 0.0f},
        {"16:9:1", 0.0f},
        {":", 0.0f},
        {"inf:1", 0.0f},
    };
    // EXPECT_FLOAT_EQ allows a few units in the last place, so 16.0 / 9.0 rounded to float matches
    // whatever path the parser takes.
    for (const TRatioCase &c : cases)
        EXPECT_FLOAT_EQ(ParseRatio(QString::fromLatin1(c.Text)), c.Expected) << c.Text;
}

// Texts hold margin, padding, corner radius, shadow and ratio in that order; Displayed is the
// screenshot's shown size, which bounds the radius.
struct TReadCase
{
    const char *Name;
    TPictureOptionTexts Texts;
    QSize Displayed;
    int Margin, Padding, CornerRadius, ShadowSize;
    float Ratio;
};

// Unreadable numbers fall back to 30, 3, 3, 3 with a free ratio, and negatives become 0. The
// radius may reach half the shorter side, rounded down, plus the padding: 20 x 50 gives 10 + 3 =
// 13, and 50 x 21 gives 10 + 3 as well. The shadow may not exceed the margin, so 25 becomes 10,
// and the fallback 3 becomes 0 under a zero margin. With no screenshot the radius limit is the
// padding alone.
TEST(PictureOptionsEditingTest, ReadPictureOptionsFromTheTexts)
{
    const QSize large(800, 600);
    const TReadCase cases[] = {
        {"numbers as they are", {"40", "10", "6", "5", "16:9"}, large, 40, 10, 6, 5,
            static_cast<float>(16.0 / 9.0)},
        {"texts that are no numbers", {"abc", "", "x", "?", "text"}, large, 30, 3, 3, 3, 0},
        {"negative values", {"-5", "-1", "-3", "-2", ""}, large, 0, 0, 0, 0, 0},
        {"radius limited by half the shorter side plus the border", {"30", "3", "100", "3", ""},
            QSize(20, 50), 30, 3, 13, 3, 0},
        {"half an odd side is rounded down", {"30", "3", "100", "3", ""}, QSize(50, 21), 30, 3, 13,
            3, 0},
        {"radius within the limit", {"30", "3", "12", "3", ""}, QSize(20, 50), 30, 3, 12, 3, 0},
        {"shadow limited by the band", {"10", "3", "3", "25", ""}, large, 10, 3, 3, 10, 0},
        {"the shadow's fallback limited too", {"0", "3", "3", "x", ""}, large, 0, 3, 3, 0, 0},
        {"no screenshot yet: the radius goes up to the border", {"30", "4", "9", "3", ""},
            QSize(0, 0), 30, 4, 4, 3, 0},
        {"ratio out of range", {"30", "3", "3", "3", "10:1"}, large, 30, 3, 3, 3, 4},
    };
    // The three fields the texts do not cover get unusual values first, so the checks below prove
    // ReadPictureOptions leaves them alone.
    for (const TReadCase &c : cases) {
        TPictureOptions options;
        options.bgImageIndex = 7;
        options.PaddingColor = 0x123456;
        options.PaddingRainbow = -1;
        ReadPictureOptions(c.Texts, c.Displayed, options);
        EXPECT_EQ(options.Margin, c.Margin) << c.Name;
        EXPECT_EQ(options.Padding, c.Padding) << c.Name;
        EXPECT_EQ(options.CornerRadius, c.CornerRadius) << c.Name;
        EXPECT_EQ(options.ShadowSize, c.ShadowSize) << c.Name;
        EXPECT_FLOAT_EQ(options.Ratio, c.Ratio) << c.Name;
        EXPECT_EQ(options.bgImageIndex, 7) << c.Name;
        EXPECT_EQ(options.PaddingColor, 0x123456u) << c.Name;
        EXPECT_EQ(options.PaddingRainbow, -1) << c.Name;
    }
}

// The result is true only when some field changed: the first read alters defaults, the second read
// of the same texts alters nothing.
TEST(PictureOptionsEditingTest, ReadPictureOptionsReportsOnlyRealChanges)
{
    const TPictureOptionTexts texts {"40", "10", "6", "5", "4:3"};
    TPictureOptions options;
    EXPECT_TRUE(ReadPictureOptions(texts, QSize(100, 100), options));
    const TPictureOptions read = options;
    EXPECT_FALSE(ReadPictureOptions(texts, QSize(100, 100), options)) << "same texts again";
    EXPECT_EQ(options, read);

    // A free ratio stored as -0.0 differs bit for bit from the 0.0 the texts give.
    TPictureOptions negativeZero;
    negativeZero.Ratio = -0.0f;
    const TPictureOptionTexts free {"30", "3", "3", "3", ""};
    // Compared with ==, -0.0f and 0.0f are equal, so this true result and the memcmp below require
    // the change check to compare bits and the stored ratio to become +0.0.
    EXPECT_TRUE(ReadPictureOptions(free, QSize(100, 100), negativeZero));
    const float zero = 0.0f;
    EXPECT_EQ(std::memcmp(&negativeZero.Ratio, &zero, sizeof zero), 0);
}

// BackgroundWidth becomes the margin, and PaddingRainbow true becomes -1. Turning ApplyBackground
// off zeroes the four sizes but keeps the background index, colour and rainbow.
TEST(PictureOptionsEditingTest, DefaultPictureOptionsFollowTheScreenshotDefaults)
{
    const TPictureOptions plain = DefaultPictureOptions(TScreenshotDefaults::Defaults());
    EXPECT_EQ(plain.Margin, 30);
    EXPECT_EQ(plain.Padding, 3);
    EXPECT_EQ(plain.CornerRadius, 3);
    EXPECT_EQ(plain.ShadowSize, 3);
    EXPECT_EQ(plain.bgImageIndex, 16);
    EXPECT_EQ(plain.PaddingColor, 0x212121u);
    EXPECT_EQ(plain.PaddingRainbow, 0);
    EXPECT_EQ(plain.Ratio, 0.0f);

    TScreenshotDefaults defaults = TScreenshotDefaults::Defaults();
    defaults.BackgroundIndex = 5;
    defaults.BackgroundWidth = 40;
    defaults.Padding = 7;
    defaults.PaddingColor = 0x3AAD25;
    defaults.PaddingRainbow = true;
    defaults.CornerRadius = 6;
    defaults.ShadowSize = 9;
    const TPictureOptions framed = DefaultPictureOptions(defaults);
    EXPECT_EQ(framed.Margin, 40);
    EXPECT_EQ(framed.Padding, 7);
    EXPECT_EQ(framed.CornerRadius, 6);
    EXPECT_EQ(framed.ShadowSize, 9);
    EXPECT_EQ(framed.bgImageIndex, 5);
    EXPECT_EQ(framed.PaddingColor, 0x3AAD25u);
    EXPECT_EQ(framed.PaddingRainbow, -1);

    defaults.ApplyBackground = false;
    const TPictureOptions bare = DefaultPictureOptions(defaults);
    EXPECT_EQ(bare.Margin, 0);
    EXPECT_EQ(bare.Padding, 0);
    EXPECT_EQ(bare.CornerRadius, 0);
    EXPECT_EQ(bare.ShadowSize, 0);
    EXPECT_EQ(bare.bgImageIndex, 5) << "the background stays for when the user widens the band";
    EXPECT_EQ(bare.PaddingColor, 0x3AAD25u);
    EXPECT_EQ(bare.PaddingRainbow, -1);
    EXPECT_EQ(bare.Ratio, 0.0f);
}

} // namespace
