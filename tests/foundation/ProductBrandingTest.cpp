// SPDX-License-Identifier: MIT
#include "foundation/ProductBranding.h"

#include <gtest/gtest.h>

namespace {

struct TBrandingCase
{
    const char *Text;
    const char *DisplayName;
    const char *Expected;
};

class ProductBrandingTest : public ::testing::TestWithParam<TBrandingCase>
{
};

TEST_P(ProductBrandingTest, ReplacesOnlyStandaloneProductNames)
{
    const TBrandingCase &c = GetParam();
    EXPECT_EQ(ApplyProductBranding(QString::fromUtf8(c.Text), QString::fromUtf8(c.DisplayName)),
        QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductBrandingTest,
    ::testing::Values(
        TBrandingCase {"Close Capturo and try again.", "Capturo", "Close Capturo and try again."},
        TBrandingCase {
            "Close Capturo and try again.", "Screenshot", "Close Screenshot and try again."},
        TBrandingCase {"capturo, CAPTURO!", "Screenshot", "Screenshot, Screenshot!"},
        TBrandingCase {"Visit capturo.example today", "Screenshot", "Visit capturo.example today"},
        TBrandingCase {"Saved in /home/me/Pictures/Capturo/ now", "Screenshot",
            "Saved in /home/me/Pictures/Capturo/ now"},
        TBrandingCase {"C:\\Capturo\\x", "Screenshot", "C:\\Capturo\\x"},
        TBrandingCase {"CapturoX and XCapturo and Capturo_1", "Screenshot",
            "CapturoX and XCapturo and Capturo_1"},
        TBrandingCase {"End with Capturo.", "Screenshot", "End with Screenshot."},
        TBrandingCase {"Capturo", "Capturo Capturo", "Capturo Capturo"},
        TBrandingCase {"Capturo Capturo", "My Capturo", "My Capturo My Capturo"},
        TBrandingCase {"", "Screenshot", ""}));

TEST(ProductDisplayNameTest, BrandingFollowsTheProcessWideDisplayName)
{
    SetProductDisplayName(QStringLiteral("Screenshot"));
    EXPECT_EQ(
        ApplyProductBranding(QStringLiteral("About Capturo")), QStringLiteral("About Screenshot"));
    SetProductDisplayName(QStringLiteral("Capturo"));
    EXPECT_EQ(
        ApplyProductBranding(QStringLiteral("About Capturo")), QStringLiteral("About Capturo"));
}

} // namespace
