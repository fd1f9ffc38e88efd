// SPDX-License-Identifier: MIT
#include "redacteval/InkPixels.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>

// Works on any two image formats: both are converted to one 32-bit layout first, so each pixel
// compares as a single QRgb value, with alpha included.
QRect ChangedBounds(const QImage &before, const QImage &after, QPoint offset)
{
    Q_ASSERT(before.size() == after.size());
    const QImage a = before.convertToFormat(QImage::Format_ARGB32);
    const QImage b = after.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inverted, with left at the width and right at -1, so the first differing
    // pixel sets all four. If right is still below zero after the scan, no pixel differed.
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] != lineB[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    // A QRect built from two corners includes both of them. A single changed pixel at (3, 5) gives
    // a 1x1 rectangle at (3, 5), which is then shifted by offset.
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(offset);
}

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
        std::abs(qBlue(a) - qBlue(b))});
}

QRgb BackgroundAround(const QImage &picture, const QRect &box)
{
    const QRect area = picture.rect();
    // The ring is one pixel larger on every side. For a 10x4 box it is 12x6, so it holds 24 top
    // and bottom points plus 8 side points, 32 in all, with each corner counted once.
    const QRect ring = box.adjusted(-1, -1, 1, 1);
    QList<QPoint> points;
    for (int x = ring.left(); x <= ring.right(); ++x) {
        points.append({x, ring.top()});
        points.append({x, ring.bottom()});
    }
    for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
        points.append({ring.left(), y});
        points.append({ring.right(), y});
    }
    QHash<QRgb, int> counts;
    // White is only the starting value; the first ring point counted replaces it.
    QRgb best = qRgb(255, 255, 255);
    int bestCount = 0;
    for (const QPoint &point : std::as_const(points)) {
        // Outside the picture the nearest pixel of the box stands in for the ring.
        const QPoint inside(std::clamp(point.x(), area.left(), area.right()),
            std::clamp(point.y(), area.top(), area.bottom()));
        // Alpha is forced to opaque, so two colours that differ only in transparency are counted
        // as one colour.
        const QRgb colour = picture.pixel(inside) | 0xff000000u;
        const int count = ++counts[colour];
        // The first colour to reach a count wins a tie, so the choice never depends on hashing.
        if (count > bestCount) {
            best = colour;
            bestCount = count;
        }
    }
    return best;
}

QList<QPoint> InkPixels(const QImage &picture, const QRect &box)
{
    // The box is clipped so that parts outside the picture add no pixels. The background, though,
    // is still sampled around the unclipped box.
    const QRect area = box & picture.rect();
    QList<QPoint> ink;
    if (area.isEmpty())
        return ink;
    const QRgb background = BackgroundAround(picture, box);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The comparison is strict, so a pixel whose largest channel difference is exactly
            // InkThreshold stays background.
            if (ChannelDistance(picture.pixel(x, y), background) > InkThreshold)
                ink.append({x, y});
        }
    }
    return ink;
}
