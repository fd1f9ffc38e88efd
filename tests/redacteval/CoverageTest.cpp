// SPDX-License-Identifier: MIT
#include "redacteval/Coverage.h"

#include <gtest/gtest.h>

namespace {

// The ink of a 10 x 4 value: every pixel of the box.
QList<QPoint> Block(const QRect &box)
{
    QList<QPoint> ink;
    // QRect::bottom() and right() are inclusive (top + height - 1), so the loops visit all 4 rows
    // of 10 pixels, 40 points in all.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            ink.append({x, y});
    }
    return ink;
}

TEST(CoverageTest, AValueIsCoveredOnlyWhenNoInkPixelIsLeft)
{
    const QRect box(20, 30, 10, 4);
    // In the partial cases, shrinking the right edge by one leaves 9 × 4 = 36 covered pixels.
    // Dropping the bottom row and adding back 9 of its 10 pixels gives 30 + 9 = 39. Neither
    // reaches the full 40.
    const struct
    {
        const char *Name;
        QList<QRect> Regions;
        int Covered;
        bool Full;
    } cases[] = {
        {"exactly its box", {box}, 40, true},
        {"its box grown", {box.adjusted(-3, -3, 3, 3)}, 40, true},
        {"all but the last column", {box.adjusted(0, 0, -1, 0)}, 36, false},
        {"all but one pixel", {box.adjusted(0, 0, 0, -1), QRect(20, 33, 9, 1)}, 39, false},
        {"two regions that meet", {QRect(20, 30, 5, 4), QRect(25, 30, 5, 4)}, 40, true},
        {"overlapping regions count a pixel once", {box, box, box.adjusted(2, 0, 0, 0)}, 40, true},
        {"nothing", {}, 0, false},
        {"a region elsewhere", {QRect(0, 0, 20, 30)}, 0, false},
    };
    for (const auto &c : cases) {
        const TInkCoverage coverage = MeasureCoverage(Block(box), c.Regions);
        // Ink counts the value's pixels alone, so it stays 40 whatever the regions are.
        EXPECT_EQ(coverage.Ink, 40) << c.Name;
        EXPECT_EQ(coverage.Covered, c.Covered) << c.Name;
        EXPECT_EQ(coverage.Full(), c.Full) << c.Name;
    }
}

TEST(CoverageTest, AWordIsLostWhenMoreThanHalfIsCovered)
{
    const struct
    {
        int Ink;
        int Covered;
        bool Mostly;
    } cases[] = {
        {40, 0, false}, {40, 20, false}, // exactly half is not more than half
        {40, 21, true}, {41, 20, false}, {41, 21, true}, {1, 1, true},
        {0, 0, false}, // no ink is nothing to lose, and nothing covered either
    };
    for (const auto &c : cases) {
        const TInkCoverage coverage {c.Ink, c.Covered};
        EXPECT_EQ(coverage.Mostly(), c.Mostly) << c.Covered << " of " << c.Ink;
    }
    // Covered equals Ink here, yet Full must still be false because there is no ink at all.
    EXPECT_FALSE((TInkCoverage {0, 0}).Full())
        << "an entry without ink is never counted as covered";
}

} // namespace
