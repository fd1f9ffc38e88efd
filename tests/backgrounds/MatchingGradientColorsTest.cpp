// SPDX-License-Identifier: MIT
#include "backgrounds/MatchingGradientColors.h"

#include "PictureFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Every picture from PictureWith starts filled with this white, so white is the reference whenever
// the pixel at (0,0) is left alone.
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0); // placed at (1,2): seen from the bottom-left
const QColor Blue(0, 0, 255); // at (4,1): from the top-right
const QColor Green(0, 160, 0); // at (4,2): from the bottom-right
const QColor Black(0, 0, 0); // at (1,1): from the top-left

} // namespace

// Each case drops the colour that the previous case expected, so the rows show the order in which
// ForTwoColors tries the corner walks: bottom-left, then top-right, then bottom-right, then
// top-left; the first walk with a clear contrast to the reference supplies A.
TEST(MatchingGradientColorsTest, TwoColorsEndInTheFirstCornerWithAContrast)
{
    const struct
    {
        const char *Name;
        QImage Picture;
        QColor Expected;
    } cases[] = {
        {"bottom-left first", PictureWith({{1, 2, Red}, {4, 1, Blue}, {4, 2, Green}}), Red},
        {"then top-right", PictureWith({{4, 1, Blue}, {4, 2, Green}, {1, 1, Black}}), Blue},
        {"then bottom-right", PictureWith({{4, 2, Green}, {1, 1, Black}}), Green},
        {"then top-left", PictureWith({{1, 1, Black}}), Black},
        // No clear contrast anywhere: the strongest weak one of all four walks.
        {"strongest weak contrast",
            PictureWith({{1, 2, OffWhite(10)}, {4, 1, OffWhite(25)}, {4, 2, OffWhite(20)}}),
            OffWhite(25)},
        {"uniform picture", PictureWith({}), White},
    };
    for (const auto &c : cases) {
        const TMatchingGradientColors colors = TMatchingGradientColors::ForTwoColors(c.Picture);
        // The reference stays white in every case here because none of them sets (0,0), where the
        // top-left walk starts.
        EXPECT_EQ(colors.Reference, White) << c.Name;
        EXPECT_EQ(colors.A, c.Expected) << c.Name;
    }
}

// With blue at (0,0) the reference becomes blue, and the untouched white pixels now give the
// contrast, so A is white.
TEST(MatchingGradientColorsTest, TwoColorsStartWithTheTopLeftPixel)
{
    const QImage picture = PictureWith({{0, 0, Blue}});
    const TMatchingGradientColors colors = TMatchingGradientColors::ForTwoColors(picture);
    EXPECT_EQ(colors.Reference, Blue);
    EXPECT_EQ(colors.A, White);
}

// A comes from the bottom-left walk and B from the top-right walk; the bottom-right walk fills
// whichever one lacks a contrast, A first. A side that is still empty copies the other side's
// colour, or white when neither has one, and the top-left walk is never consulted.
TEST(MatchingGradientColorsTest, ThreeColorsTakeTheBottomLeftAndTopRightSides)
{
    const struct
    {
        const char *Name;
        QImage Picture;
        QColor A;
        QColor B;
    } cases[] = {
        {"both sides", PictureWith({{1, 2, Red}, {4, 1, Blue}, {4, 2, Green}}), Red, Blue},
        {"bottom-right stands in for the bottom-left", PictureWith({{4, 1, Blue}, {4, 2, Green}}),
            Green, Blue},
        {"bottom-right stands in for the top-right", PictureWith({{1, 2, Red}, {4, 2, Green}}), Red,
            Green},
        // The bottom-right went to A already; B has nothing and takes A's colour.
        {"bottom-right offered once", PictureWith({{4, 2, Green}}), Green, Green},
        // Again, with a weak contrast at the top-right that B keeps.
        {"bottom-right offered once, weak top-right",
            PictureWith({{4, 1, OffWhite(10)}, {4, 2, Green}}), Green, OffWhite(10)},
        {"a side without contrast takes the other's", PictureWith({{4, 1, Blue}}), Blue, Blue},
        {"the top-left walk is not used", PictureWith({{1, 1, Black}}), White, White},
        {"uniform picture", PictureWith({}), White, White},
    };
    for (const auto &c : cases) {
        const TMatchingGradientColors colors = TMatchingGradientColors::ForThreeColors(c.Picture);
        EXPECT_EQ(colors.Reference, White) << c.Name;
        EXPECT_EQ(colors.A, c.A) << c.Name;
        EXPECT_EQ(colors.B, c.B) << c.Name;
    }
}

// Both factories reject a null QImage with std::invalid_argument instead of returning colours.
TEST(MatchingGradientColorsTest, RefuseAnEmptyPicture)
{
    EXPECT_THROW(TMatchingGradientColors::ForTwoColors(QImage()), std::invalid_argument);
    EXPECT_THROW(TMatchingGradientColors::ForThreeColors(QImage()), std::invalid_argument);
}
