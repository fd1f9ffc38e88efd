// SPDX-License-Identifier: MIT
#include "editor/InkedPixels.h"

#include "editor/PixelFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb FaintBlue = 0x100000FF;
constexpr int Tile = TInkedPixels::TileSize;

} // namespace

// A thin diagonal across a large box keeps the tiles it crosses, not the box, and gives back
// every pixel as it was.
TEST(InkedPixelsTest, ADiagonalCostsTheTilesItCrossesAndKeepsEveryPixel)
{
    QImage layer = LayerImage(1000, 700);
    for (int x = 0; x < 1000; ++x)
        layer.setPixel(x, x * 699 / 999, Red);
    const TInkedPixels pixels(layer);
    EXPECT_EQ(pixels.Size(), QSize(1000, 700));
    EXPECT_EQ(pixels.ToImage(), layer);
    const qint64 box = qint64(1000) * 700 * 4;
    EXPECT_LT(pixels.Bytes(), box / 5) << pixels.Bytes() << " of " << box;
    EXPECT_GT(pixels.Bytes(), 0);
}

// Tiles meet at multiples of the tile size; the last ones are cut to the box. A pixel is read
// from the right tile on either side of a seam, and a left-out tile reads as transparent.
TEST(InkedPixelsTest, PixelsAndHitsAreFoundOnBothSidesOfTheSeams)
{
    const QImage layer = LayerImage(2 * Tile + 2, Tile + 6,
        {{{Tile - 1, 0}, Red}, {{Tile, 0}, FaintBlue}, {{2 * Tile + 1, Tile + 5}, Red}});
    const TInkedPixels pixels(layer);
    // Of the grid of 3 x 2 tiles, three hold a visible pixel.
    EXPECT_EQ(pixels.Bytes(), qint64(Tile * Tile + Tile * Tile + 2 * 6) * 4);

    const struct
    {
        QPoint point;
        QRgb pixel;
    } reads[] = {
        {{Tile - 1, 0}, Red},
        {{Tile, 0}, FaintBlue},
        {{Tile + 1, 0}, 0},
        {{2 * Tile + 1, Tile + 5}, Red},
        {{0, Tile}, 0},             // a left-out tile
        {{2 * Tile + 2, 0}, 0},     // outside, right
        {{-1, 0}, 0},               // outside, left
        {{0, Tile + 6}, 0},         // outside, below
    };
    for (const auto &read : reads)
        EXPECT_EQ(pixels.Pixel(read.point), read.pixel) << read.point.x() << ", " << read.point.y();

    const struct
    {
        QRect window;
        bool visible;
    } hits[] = {
        {QRect(Tile - 1, 0, 1, 1), true},
        {QRect(Tile, 0, 1, 1), true},                // faint, still visible
        {QRect(Tile + 1, 0, 10, 10), false},
        {QRect(0, 1, 2 * Tile + 2, Tile + 4), false}, // everything between the three pixels
        {QRect(2 * Tile, Tile, 5, 5), false},
        {QRect(2 * Tile, Tile, 50, 50), true},        // reaches the last pixel, clipped
        {QRect(-10, -10, 5, 5), false},
    };
    for (const auto &hit : hits)
        EXPECT_EQ(pixels.AnyVisible(hit.window), hit.visible)
            << hit.window.x() << ", " << hit.window.y() << " " << hit.window.width() << " x " << hit.window.height();
}

// Cut from a larger picture, the pixels start at the area's corner; drawn somewhere, they land as
// the source would, over what is there.
TEST(InkedPixelsTest, AnAreaOfAPictureDrawsLikeThePictureItself)
{
    QImage source = LayerImage(200, 150);
    QPainter(&source).fillRect(QRect(30, 40, 100, 90), QColor(0, 128, 0, 200));
    source.setPixel(31, 41, Red);
    const QRect area(30, 40, 100, 90);
    const TInkedPixels pixels(source, area);
    EXPECT_EQ(pixels.Size(), area.size());
    EXPECT_EQ(pixels.Pixel(1, 1), Red);

    QImage drawn = PixelImage(300, 200, QImage::Format_ARGB32_Premultiplied, 0xFF808080);
    QImage expected = drawn;
    {
        QPainter painter(&drawn);
        pixels.Draw(painter, QPoint(7, 9));
    }
    QPainter(&expected).drawImage(QPoint(7, 9), source, area);
    EXPECT_EQ(drawn, expected);

    EXPECT_TRUE(TInkedPixels(source, QRect(500, 500, 10, 10)).IsNull()) << "an area off the picture";
    EXPECT_EQ(TInkedPixels(source, QRect(190, 140, 20, 20)).Size(), QSize(10, 10)) << "clipped";
}
