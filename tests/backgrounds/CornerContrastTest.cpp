// SPDX-License-Identifier: MIT
#include "backgrounds/CornerContrast.h"

#include "PictureFixture.h"

#include "foundation/ColorMath.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// White serves below as the reference colour that contrasts are measured against.
const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor Green(0, 160, 0);
const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);

} // namespace

TEST(CornerContrastTest, WalksDiagonallyInFromEachCorner)
{
    // Each coloured pixel lies on the diagonal walked from just one corner, so with a threshold of
    // 32 each corner must find its own colour.
    const QImage picture = PictureWith({{2, 2, Red}, {1, 2, Green}, {4, 1, Blue}, {3, 1, Black}});
    const struct
    {
        TPictureCorner Corner;
        QColor Expected;
    } cases[] = {
        {pcTopLeft, Red},
        {pcBottomLeft, Green},
        {pcTopRight, Blue},
        {pcBottomRight, Black},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindCornerContrast(picture, c.Corner, 32, White), c.Expected) << c.Corner;
}

// OffWhite(n) lies at distance n from White, as the TryCornerColor table below shows for 31 and
// 32, so the threshold cases sit exactly at and just below 32.
TEST(CornerContrastTest, KeepsTheStrongestContrastUntilOneReachesTheThreshold)
{
    const struct
    {
        const char *Name;
        QImage Picture;
        int Threshold;
        QColor Expected;
    } cases[] = {
        // The walk stops at the first pixel at the threshold, stronger ones further in unseen.
        {"stops at the threshold", PictureWith({{1, 1, OffWhite(40)}, {2, 2, Black}}), 32,
            OffWhite(40)},
        {"just below the threshold goes on", PictureWith({{1, 1, OffWhite(31)}, {2, 2, Black}}), 32,
            Black},
        {"a higher threshold looks further", PictureWith({{1, 1, OffWhite(40)}, {2, 2, Black}}),
            255, Black},
        {"the strongest of weak contrasts",
            PictureWith({{1, 1, OffWhite(10)}, {2, 2, OffWhite(20)}, {3, 3, OffWhite(15)}}), 32,
            OffWhite(20)},
        // Equal distance, different colours: the first met wins.
        {"first of equals",
            PictureWith({{1, 1, QColor(255, 200, 255)}, {2, 2, QColor(255, 255, 200)}}), 32,
            QColor(255, 200, 255)},
        {"uniform picture gives its corner", PictureWith({}), 32, White},
        // Off the edge a read would give black; the walk ends at the picture's edge instead.
        {"tall picture ends at the right edge", PictureWith({}, 3, 6), 32, White},
        {"wide picture ends at the bottom edge", PictureWith({}, 6, 3), 32, White},
        {"a single pixel", PictureWith({}, 1, 1), 32, White},
    };
    // Every case walks from the top-left corner against White; in pictures with nothing drawn, the
    // corner's own White comes back.
    for (const auto &c : cases)
        EXPECT_EQ(FindCornerContrast(c.Picture, pcTopLeft, c.Threshold, White), c.Expected)
            << c.Name;
}

TEST(CornerContrastTest, RefusesAnEmptyPictureOrAnUnknownCorner)
{
    // An empty QImage and a corner value of 4, beyond the named corners, must both throw
    // std::invalid_argument.
    EXPECT_THROW(FindCornerContrast(QImage(), pcTopLeft, 32, White), std::invalid_argument);
    EXPECT_THROW(
        FindCornerContrast(PictureWith({}), TPictureCorner(4), 32, White), std::invalid_argument);
}

// TryCornerColor replaces Best and Out only when the contrast it finds exceeds Best, and returns
// true once Best reaches 32. With Best at 50 it returns true even though it changes nothing.
// Starting from -1, a uniform corner still sets Out to White at distance 0.
TEST(CornerContrastTest, TryCornerColorTakesOnlyABetterContrast)
{
    const struct
    {
        const char *Name;
        QColor AtBottomLeft; // at (1,2), seen only from the bottom-left
        int BestBefore;
        bool Succeeds;
        int BestAfter;
        QColor OutAfter;
    } cases[] = {
        {"a clear contrast", Red, -1, true, ColorDistance(Red, White), Red},
        {"32 is clear", OffWhite(32), -1, true, 32, OffWhite(32)},
        {"31 is kept but not clear", OffWhite(31), -1, false, 31, OffWhite(31)},
        {"uniform corner still offers its colour", White, -1, false, 0, White},
        {"not better than before", OffWhite(40), 50, true, 50, Blue},
        {"weaker than before and not clear", OffWhite(10), 20, false, 20, Blue},
    };
    for (const auto &c : cases) {
        const QImage picture = PictureWith({{1, 2, c.AtBottomLeft}});
        int best = c.BestBefore;
        // Blue marks an Out that TryCornerColor left unchanged.
        QColor out = Blue;
        EXPECT_EQ(TryCornerColor(picture, pcBottomLeft, White, best, out), c.Succeeds) << c.Name;
        EXPECT_EQ(best, c.BestAfter) << c.Name;
        EXPECT_EQ(out, c.OutAfter) << c.Name;
    }
}
