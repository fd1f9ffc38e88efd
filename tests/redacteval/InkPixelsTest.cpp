// SPDX-License-Identifier: MIT
#include "redacteval/InkPixels.h"

#include <gtest/gtest.h>

namespace {

QImage Plain(QColor colour, QSize size = {40, 30})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(ChangedBoundsTest, TheSmallestRectangleOfChangedPixels)
{
    const struct
    {
        QList<QPoint> Changed;
        QPoint Offset;
        QRect Expected;
    } cases[] = {
        {{}, {}, {}}, {{{5, 7}}, {}, {5, 7, 1, 1}},
        {{{5, 7}, {20, 3}, {9, 25}}, {}, {5, 3, 16, 23}}, {{{0, 0}, {39, 29}}, {}, {0, 0, 40, 30}},
        {{{5, 7}}, {100, 200}, {105, 207, 1, 1}}, // a cut-out reports picture coordinates
    };
    for (const auto &c : cases) {
        const QImage before = Plain(Qt::white);
        QImage after = before;
        for (const QPoint &point : c.Changed)
            after.setPixel(point, qRgb(254, 255, 255)); // the faintest change counts
        EXPECT_EQ(ChangedBounds(before, after, c.Offset), c.Expected);
    }
}

TEST(InkPixelsTest, PixelsStandingOutFromTheRingAroundTheBox)
{
    // Per-channel distance from white; the threshold sits between the two middle cases.
    const struct
    {
        QRgb Colour;
        bool Ink;
    } cases[] = {
        {qRgb(255, 255, 255), false},
        {qRgb(255 - InkThreshold, 255, 255), false}, // an anti-aliasing fringe
        {qRgb(255 - InkThreshold - 1, 255, 255), true},
        {qRgb(168, 168, 168), true}, // light grey text on white
        {qRgb(255, 255, 0), true}, // one channel is enough
    };
    for (const auto &c : cases) {
        QImage image = Plain(Qt::white);
        image.setPixel(10, 10, c.Colour);
        const QList<QPoint> ink = InkPixels(image, QRect(8, 8, 5, 5));
        const QList<QPoint> expected = c.Ink ? QList<QPoint>({{10, 10}}) : QList<QPoint>();
        EXPECT_EQ(ink, expected) << std::hex << c.Colour;
    }
}

TEST(InkPixelsTest, TheBackgroundIsTheRingNotTheBoxsMajority)
{
    // A bold blob fills most of its tight box: the box's own majority colour is the ink.
    QImage image = Plain(QColor(40, 90, 200));
    const QRect box(10, 10, 8, 6);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            image.setPixel(x, y, (x == 10 && y == 10) ? qRgb(40, 90, 200) : qRgb(255, 255, 255));
    }
    EXPECT_EQ(BackgroundAround(image, box), qRgb(40, 90, 200));
    EXPECT_EQ(InkPixels(image, box).size(), box.width() * box.height() - 1);
}

TEST(InkPixelsTest, ABoxAtThePicturesEdgeUsesItsOwnBorder)
{
    QImage image = Plain(Qt::black, {20, 10});
    image.setPixel(0, 0, qRgb(255, 255, 255));
    // The ring leaves the picture on two sides; those points fall back on the box's border,
    // which is black apart from the one white pixel.
    const QRect box(0, 0, 3, 3);
    EXPECT_EQ(BackgroundAround(image, box), qRgb(0, 0, 0));
    EXPECT_EQ(InkPixels(image, box), QList<QPoint>({{0, 0}}));
    EXPECT_TRUE(InkPixels(image, QRect(30, 30, 4, 4)).isEmpty()) << "a box outside the picture";
}

} // namespace
