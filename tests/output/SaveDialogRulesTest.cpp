// SPDX-License-Identifier: MIT
#include "output/SaveDialogRules.h"

#include "foundation/CapturoError.h"

#include <gtest/gtest.h>

namespace {

// The four base filters keep a fixed order with PNG first, and WebP is only ever appended after
// them, so positions 1 to 4 name the same format whether or not WebP is offered.
TEST(SaveDialogRulesTest, OffersWebPOnlyWhenItCanBeWritten)
{
    const QStringList withoutWebP {QStringLiteral("PNG File (*.png)"),
        QStringLiteral("JPG File (*.jpg *.jpeg)"), QStringLiteral("BMP File (*.bmp)"),
        QStringLiteral("TIFF File (*.tif *.tiff)")};
    EXPECT_EQ(SaveDialogFilters(false), withoutWebP);
    EXPECT_EQ(
        SaveDialogFilters(true), withoutWebP + QStringList {QStringLiteral("WEBP File (*.webp)")});
}

TEST(SaveDialogRulesTest, ARememberedIndexOutsideTheOfferedFormatsFallsBackToPng)
{
    struct TCase
    {
        int Remembered;
        bool WebP;
        int Expected;
    };
    // Indices are 1-based filter positions: 0 and -3 fall back to 1 (PNG), and 5 is WebP, kept
    // only when WebP is offered, so {5, false} gives 1 while {5, true} keeps 5; 6 is outside
    // either way.
    const TCase cases[] = {{0, true, 1}, {-3, false, 1}, {1, false, 1}, {4, false, 4},
        {5, false, 1}, {5, true, 5}, {6, true, 1}, {2, true, 2}};
    for (const TCase &c : cases)
        EXPECT_EQ(SaveDialogFilterIndex(c.Remembered, c.WebP), c.Expected)
            << c.Remembered << (c.WebP ? " with WebP" : " without WebP");
}

TEST(SaveDialogRulesTest, TheChosenFormatDecidesTheExtension)
{
    struct TCase
    {
        const char *Typed;
        int Format;
        const char *Expected;
    };
    // A typed suffix survives, in its own case, only when it already belongs to the chosen format
    // ("shot.JPEG" as 2). Otherwise only the last suffix is replaced, so "shot.tar.gz" as 4
    // becomes "shot.tar.tiff", and the dot in "my.shots" is never taken as a suffix.
    const TCase cases[] = {
        {"shot.jpeg", 2, "shot.jpeg"},
        {"shot.JPEG", 2, "shot.JPEG"},
        {"shot.jpeg", 1, "shot.png"},
        {"shot.final", 1, "shot.png"},
        {"shot", 3, "shot.bmp"},
        {"a.tif", 4, "a.tif"},
        {"a.tiff", 2, "a.jpg"},
        {"a.PNG", 5, "a.webp"},
        {"/home/u/my.shots/shot", 1, "/home/u/my.shots/shot.png"},
        {"/home/u/my.shots/shot.tar.gz", 4, "/home/u/my.shots/shot.tar.tiff"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ApplySaveFormatExtension(QString::fromUtf8(c.Typed), c.Format),
            QString::fromUtf8(c.Expected))
            << c.Typed << " as " << c.Format;
}

TEST(SaveDialogRulesTest, SuffixesAndTheirRange)
{
    const QStringList suffixes {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp"),
        QStringLiteral("tiff"), QStringLiteral("webp")};
    for (int index = 1; index <= 5; ++index)
        EXPECT_EQ(SaveFormatSuffix(index), suffixes.at(index - 1));
    for (const int outside : {0, 6, -1}) {
        // Each out-of-range index must throw ECapturoError, and returning any value counts as a
        // failure.
        try {
            SaveFormatSuffix(outside);
            ADD_FAILURE() << outside << " was accepted";
        } catch (const ECapturoError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Invalid image format selection."));
        }
    }
}

} // namespace
