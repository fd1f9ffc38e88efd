// SPDX-License-Identifier: MIT
#include "backgrounds/WatermarkOutline.h"

#include "drawing/GPText.h"

#include <gtest/gtest.h>

namespace {

const QString Address = QStringLiteral("capturo.app");

} // namespace

TEST(WatermarkOutlineTest, FamilyIsVerdanaOrItsDeliberateStandIn)
{
    const QString name = WatermarkFontFamily()->GetFamilyName();
    EXPECT_TRUE(name == "Verdana" || name == "DejaVu Sans") << name.toStdString();
}

TEST(WatermarkOutlineTest, MeasuresOnlyBesideAdjustedCaptionsWithText)
{
    const struct
    {
        bool AutoAdjust;
        bool CaptionHasText;
        bool Visible;
        bool Measured;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
        {false, false, false, false},
    };
    for (const auto &c : cases) {
        const QSize size = MeasureWatermark(c.AutoAdjust, c.CaptionHasText, c.Visible, Address);
        EXPECT_EQ(!size.isEmpty(), c.Measured) << "AutoAdjust " << c.AutoAdjust << ", caption text "
                                               << c.CaptionHasText << ", visible " << c.Visible;
        if (!c.Measured) {
            EXPECT_EQ(size, QSize(0, 0));
        }
    }
}

TEST(WatermarkOutlineTest, SizeIsTheOutlineAtEmSizeTenWithItsOffsetsMirrored)
{
    const QRect outline = WatermarkOutlineBounds(Address, 10.0f);
    const QSize size = MeasureWatermark(true, true, true, Address);
    EXPECT_EQ(size, QSize(2 * outline.x() + outline.width(), 2 * outline.y() + outline.height()));
    // About ten pixels of type: taller than a cap height at 10, lower than two lines of it.
    EXPECT_GE(size.height(), 10);
    EXPECT_LE(size.height(), 20);
    EXPECT_GT(size.width(), size.height());
}

TEST(WatermarkOutlineTest, BoundsEncloseTheOutlineInWholePixels)
{
    // A larger size gives a proportionally larger box; the box is never cut inside the outline.
    const QRect small = WatermarkOutlineBounds(Address, 10.0f);
    const QRect large = WatermarkOutlineBounds(Address, 20.0f);
    EXPECT_GE(large.width(), 2 * small.width() - 2);
    EXPECT_LE(large.width(), 2 * small.width() + 2);
    EXPECT_TRUE(WatermarkOutlineBounds(QString(), 10.0f).isEmpty());
}

// A build without a web address has no watermark text: the captions keep no room for one.
TEST(WatermarkOutlineTest, NoTextIsNotMeasured)
{
    EXPECT_EQ(MeasureWatermark(true, true, true, QString()), QSize(0, 0));
}
