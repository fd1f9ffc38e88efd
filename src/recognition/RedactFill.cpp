// SPDX-License-Identifier: MIT
#include "recognition/RedactFill.h"

#include <QPainter>

QColor RegionAverageColor(const QImage &rendered, const QRect &rect)
{
    // Clipped to the image first; nothing left gives a default, invalid QColor.
    const QRect area = rect.intersected(rendered.rect());
    if (area.isEmpty())
        return {};
    // Converted to ARGB32 so every pixel reads as one QRgb; the alpha is left out of the average.
    const QImage pixels = rendered.copy(area).convertToFormat(QImage::Format_ARGB32);
    quint64 blue = 0, green = 0, red = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            blue += quint64(qBlue(row[x]));
            green += quint64(qGreen(row[x]));
            red += quint64(qRed(row[x]));
        }
    }
    // The clipped area's size is the pixel count; 64-bit sums and count leave room for large
    // areas.
    const quint64 count = quint64(area.width()) * quint64(area.height());
    return QColor(int(red / count), int(green / count), int(blue / count));
}

void FillRegionsWithAverage(const QImage &rendered, const QList<QRect> &rects, QImage &target, QPoint origin)
{
    QPainter painter(&target);
    // Source mode replaces the target's pixels, alpha included, instead of blending over them, so
    // nothing of the text underneath shows through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : rects) {
        const QRect area = rect.intersected(rendered.rect());
        if (area.isEmpty())
            continue;
        // The colour is taken in Rendered's coordinates, and the fill is drawn at the same area
        // moved back by Origin into Target.
        painter.fillRect(area.translated(-origin), RegionAverageColor(rendered, area));
    }
}
