// SPDX-License-Identifier: MIT
#include "recognition/OcrTiles.h"

#include <algorithm>

QList<TOcrRect> OcrScanTiles(int width, int height, int side)
{
    QList<TOcrRect> tiles;
    if (width <= 0 || height <= 0 || side <= 0)
        return tiles;
    // Half a side as the step, at least one: a 5000-pixel width with side 2600 gives tiles
    // starting at 0, 1300 and 2600, the last ending at 5000, which ends the row.
    const int step = std::max(1, side / 2);
    for (int y = 0;; y += step) {
        const int bottom = std::min(y + side, height);
        for (int x = 0;; x += step) {
            const int right = std::min(x + side, width);
            tiles.append({x, y, right, bottom});
            // The tile is appended before the count is checked, so an oversized picture returns
            // MaxOcrTiles + 1 tiles.
            if (tiles.size() > MaxOcrTiles)
                return tiles;
            if (right == width)
                break;
        }
        if (bottom == height)
            break;
    }
    return tiles;
}
