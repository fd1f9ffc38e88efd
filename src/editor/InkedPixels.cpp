// SPDX-License-Identifier: MIT
#include "editor/InkedPixels.h"

#include <QPainter>

#include <algorithm>
#include <new>

namespace {

bool AnyAlpha(const QImage &image, const QRect &window)
{
    // Bounds are inclusive and read straight from 32-bit scan lines; the caller passes a rectangle
    // inside Image and in ARGB32. Returns at the first pixel with any alpha.
    for (int y = window.top(); y <= window.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = window.left(); x <= window.right(); ++x)
            if (qAlpha(line[x]) != 0)
                return true;
    }
    return false;
}

} // namespace

TInkedPixels::TInkedPixels(const QImage &source, const QRect &area)
    : TInkedPixels(source, area, QRegion(area))
{
}

TInkedPixels::TInkedPixels(const QImage &source, const QRect &area, const QRegion &painted)
{
    // An empty intersection leaves FSize empty, so the object is null with no tiles.
    const QRect box = area.intersected(source.rect());
    if (box.isEmpty())
        return;
    // One conversion for the whole picture; a null result means it could not be allocated.
    const QImage argb = source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        throw std::bad_alloc();
    FSize = box.size();
    // Ceiling division: a width of 130 gives (130 + 63) / 64 = 3 columns.
    FColumns = (FSize.width() + TileSize - 1) / TileSize;
    FRows = (FSize.height() + TileSize - 1) / TileSize;
    FTiles.resize(size_t(FColumns) * size_t(FRows));
    for (int row = 0; row < FRows; ++row) {
        for (int column = 0; column < FColumns; ++column) {
            const QRect inSource = TileRect(column, row).translated(box.topLeft());
            // Tiles outside Painted are skipped without reading a pixel, and tiles with no visible
            // pixel are dropped too; both stay null QImages in FTiles.
            if (!painted.intersects(inSource) || !AnyAlpha(argb, inSource))
                continue;
            QImage tile = argb.copy(inSource); // detached: later strokes never reach it
            if (tile.isNull())
                throw std::bad_alloc();
            // Only kept tiles count toward Bytes.
            FBytes += tile.sizeInBytes();
            FTiles[size_t(row) * size_t(FColumns) + size_t(column)] = std::move(tile);
        }
    }
}

TInkedPixels::TInkedPixels(const QImage &picture)
    : TInkedPixels(picture, picture.rect())
{
}

QRect TInkedPixels::TileRect(int column, int row) const
{
    const QPoint corner(column * TileSize, row * TileSize);
    // Tile rectangles are in the pixels' own coordinates; edge tiles are cut short: with width
    // 130, column 2 starts at x 128 and is 2 wide.
    return QRect(corner, QSize(std::min(TileSize, FSize.width() - corner.x()), std::min(TileSize, FSize.height() - corner.y())));
}

QRgb TInkedPixels::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= FSize.width() || y >= FSize.height())
        return 0;
    const QImage &tile = Tile(x / TileSize, y / TileSize);
    // A left-out tile reads as transparent, like a point outside the pixels.
    return tile.isNull() ? 0 : tile.pixel(x % TileSize, y % TileSize);
}

bool TInkedPixels::AnyVisible(const QRect &window) const
{
    const QRect area = window.intersected(QRect(QPoint(0, 0), FSize));
    if (area.isEmpty())
        return false;
    // Only the tiles that meet Area are visited, and each check is shifted into the tile's own
    // coordinates, since the tile image starts at 0,0.
    for (int row = area.top() / TileSize; row <= area.bottom() / TileSize; ++row) {
        for (int column = area.left() / TileSize; column <= area.right() / TileSize; ++column) {
            const QImage &tile = Tile(column, row);
            if (tile.isNull())
                continue;
            const QRect part = area.intersected(TileRect(column, row));
            if (AnyAlpha(tile, part.translated(-column * TileSize, -row * TileSize)))
                return true;
        }
    }
    return false;
}

void TInkedPixels::Draw(QPainter &painter, const QPoint &at) const
{
    for (int row = 0; row < FRows; ++row)
        for (int column = 0; column < FColumns; ++column)
            if (const QImage &tile = Tile(column, row); !tile.isNull())
                painter.drawImage(at + TileRect(column, row).topLeft(), tile);
}

void TInkedPixels::Draw(QPainter &painter, const QPoint &at, const QRect &clip) const
{
    // Clip is moved into the pixels' coordinates to choose the tiles; whole tiles are drawn, and
    // any clipping is left to the painter.
    const QRect area = clip.translated(-at).intersected(QRect(QPoint(0, 0), FSize));
    if (area.isEmpty())
        return;
    for (int row = area.top() / TileSize; row <= area.bottom() / TileSize; ++row)
        for (int column = area.left() / TileSize; column <= area.right() / TileSize; ++column)
            if (const QImage &tile = Tile(column, row); !tile.isNull())
                painter.drawImage(at + TileRect(column, row).topLeft(), tile);
}

QRegion TInkedPixels::InkedRegion(const QPoint &at) const
{
    QRegion region;
    for (int row = 0; row < FRows; ++row)
        for (int column = 0; column < FColumns; ++column)
            if (!Tile(column, row).isNull())
                region += TileRect(column, row).translated(at);
    return region;
}

QImage TInkedPixels::ToImage() const
{
    // For null pixels the picture has an empty size, so a null image is returned before any fill.
    QImage picture(FSize, QImage::Format_ARGB32);
    if (IsNull())
        return picture;
    if (picture.isNull())
        throw std::bad_alloc();
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Source mode writes each tile's pixels as they are instead of blending them with the
    // transparent fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    Draw(painter, QPoint(0, 0));
    return picture;
}
