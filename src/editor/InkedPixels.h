// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

class QPainter;

// An edit's pixels: straight-alpha 32-bit ARGB cut to a rectangle and kept as square tiles, the
// tiles without a single visible pixel left out. A diagonal stroke across a 4K picture has a
// bounding box of most of the picture but inks a thin band of it; kept this way it costs about
// what it inks. Never changed once made, so edits may share it by reference.
class TInkedPixels
{
public:
    static constexpr int TileSize = 64;

    // The pixels of Area in Source, which is read as straight ARGB (converted when it is another
    // format). Area is clipped to Source.
    TInkedPixels(const QImage &source, const QRect &area);
    // The same when Source may hold visible pixels only inside Painted: no tile outside it is
    // read.
    TInkedPixels(const QImage &source, const QRect &area, const QRegion &painted);
    // The whole of Picture.
    explicit TInkedPixels(const QImage &picture);

    bool IsNull() const { return FSize.isEmpty(); }
    QSize Size() const { return FSize; }
    int Width() const { return FSize.width(); }
    int Height() const { return FSize.height(); }
    // The memory the kept tiles' pixels take.
    qint64 Bytes() const { return FBytes; }
    // A pixel (straight ARGB); transparent in a tile that was left out and outside the pixels.
    QRgb Pixel(int x, int y) const;
    QRgb Pixel(const QPoint &point) const { return Pixel(point.x(), point.y()); }
    // Whether a pixel of Window (clipped to the pixels) has alpha above 0.
    bool AnyVisible(const QRect &window) const;
    // Draws the pixels with their top-left at At, source-over, tile by tile.
    void Draw(QPainter &painter, const QPoint &at) const;
    // The same for the tiles that meet Clip (in the painter's coordinates) alone; the painter
    // clips what they draw beyond it.
    void Draw(QPainter &painter, const QPoint &at, const QRect &clip) const;
    // Where the kept tiles lie with the pixels' top-left at At: all a change of this edit can
    // touch.
    QRegion InkedRegion(const QPoint &at) const;
    // All of it as one picture, transparent where tiles were left out.
    QImage ToImage() const;

private:
    // The tile at column Column, row Row of the grid: null when it was left out.
    const QImage &Tile(int column, int row) const { return FTiles[size_t(row) * size_t(FColumns) + size_t(column)]; }
    QRect TileRect(int column, int row) const;

    QSize FSize;
    int FColumns = 0;
    int FRows = 0;
    std::vector<QImage> FTiles; // row by row
    qint64 FBytes = 0;
};
