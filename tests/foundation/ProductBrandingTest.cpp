// SPDX-License-Identifier: MIT
#include "foundation/ProductBranding.h"

#include <gtest/gtest.h>

namespace {

// One case: input text, display name, and the text expected back.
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

// The name is replaced without case but only as a whole word: a following dot and letters, a path
// separator, or an adjacent letter, digit or underscore leave it alone, while a sentence-ending
// period does not. "Capturo Capturo" with "My Capturo" shows one pass, since the inserted names
// are not replaced again.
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

// The one-argument form uses the process-wide name; the test resets it to the default so later
// tests are not affected.
TEST(ProductDisplayNameTest, BrandingFollowsTheProcessWideDisplayName)
{
    SetProductDisplayName(QStringLiteral("Screenshot"));
    EXPECT_EQ(
        ApplyProductBranding(QStringLiteral("About Capturo")), QStringLiteral("About Screenshot"));
    SetProductDisplayName(QStringLiteral("Capturo"));
    EXPECT_EQ(
        ApplyProductBranding(QStringLiteral("About Capturo")), QStringLiteral("About Capturo"));
}

TEST(ProductServiceAddressTest, EnvironmentOverridesTheWebAddress)
{
    // Saved so the variable can be restored after the test; isNull tells an unset variable from
    // one set to an empty string.
    const QByteArray saved = qgetenv("CAPTURO_SERVICE_ADDRESS");
    struct TCase
    {
        const char *Environment; // nullptr: unset
        QString Expected;
    };
    // Unset and empty both fall back to the web address; any other value is trimmed and gets one
    // trailing slash.
    for (const TCase &c : {TCase {nullptr, ProductWebAddress()}, TCase {"", ProductWebAddress()},
             TCase {"https://127.0.0.1:4433/service",
                 QStringLiteral("https://127.0.0.1:4433/service/")},
             TCase {" https://updates.example/ ", QStringLiteral("https://updates.example/")}}) {
        SCOPED_TRACE(c.Environment ? c.Environment : "unset");
        if (c.Environment)
            qputenv("CAPTURO_SERVICE_ADDRESS", c.Environment);
        else
            qunsetenv("CAPTURO_SERVICE_ADDRESS");
        EXPECT_EQ(ProductServiceAddress(), c.Expected);
    }
    saved.isNull() ? qunsetenv("CAPTURO_SERVICE_ADDRESS")
                   : qputenv("CAPTURO_SERVICE_ADDRESS", saved);
    // The fallback itself ends with '/', so every result above does.
    EXPECT_TRUE(ProductWebAddress().endsWith(u'/'));
}

} // namespace
