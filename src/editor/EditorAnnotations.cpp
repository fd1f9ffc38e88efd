// SPDX-License-Identifier: MIT
#include "editor/EditorAnnotations.h"

#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// The bounding box of the pixels with alpha above 0 inside Within (a rectangle of the layer);
// empty when there are none. Layer must hold 32-bit pixels with alpha in the top byte (straight
// or premultiplied).
QRect VisibleBounds(const QImage &layer, const QRect &within)
{
    const int end = within.right() + 1;
    int left = end;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        int first = within.left();
        while (first < end && qAlpha(line[first]) == 0)
            ++first;
        if (first == end)
            continue;
        int last = within.right();
        while (qAlpha(line[last]) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Index of the topmost annotation with a visible pixel in the square of radius Radius around
// Point, -1 for none. The square is clipped to each bitmap; the 64-bit bounds keep a point far
// off the picture from overflowing.
int HitTestPass(const TEditorAnnotations &annotations, const QPoint &point, int radius)
{
    for (qsizetype i = annotations.size() - 1; i >= 0; --i) {
        const TEditorAnnotation &annotation = annotations.at(i);
        if (!annotation.HasBitmap())
            continue;
        const TInkedPixels &bitmap = *annotation.Bitmap;
        const qint64 dx = qint64(point.x()) - annotation.Origin.x();
        const qint64 dy = qint64(point.y()) - annotation.Origin.y();
        const qint64 left = std::max<qint64>(0, dx - radius);
        const qint64 right = std::min<qint64>(bitmap.Width(), dx + radius + 1); // exclusive
        const qint64 top = std::max<qint64>(0, dy - radius);
        const qint64 bottom = std::min<qint64>(bitmap.Height(), dy + radius + 1); // exclusive
        if (left >= right || top >= bottom)
            continue;
        const QRect window(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
        if (bitmap.AnyVisible(window))
            return int(i);
    }
    return -1;
}

} // namespace

TEditorAnnotation AnnotationFromLayer(const QImage &layer, const QPoint &origin)
{
    return AnnotationFromLayer(layer, origin, QRegion(layer.rect()));
}

TEditorAnnotation AnnotationFromLayer(const QImage &layer, const QPoint &origin, const QRegion &painted)
{
    if (layer.isNull())
        return {nullptr, origin};
    // Gesture layers are straight ARGB already; anything else is read as that so the alpha test
    // and the clone see the same pixels.
    const QImage argb = layer.format() == QImage::Format_ARGB32
        ? layer
        : layer.convertToFormat(QImage::Format_ARGB32);
    const QRegion within = painted.intersected(argb.rect());
    QRect box;
    for (const QRect &part : within)
        box |= VisibleBounds(argb, part);
    if (box.isEmpty())
        return {nullptr, origin};
    return {std::make_shared<const TInkedPixels>(argb, box, within), origin + box.topLeft()};
}

int HitTestAnnotations(const TEditorAnnotations &annotations, const QPoint &point, int tolerance)
{
    const int exact = HitTestPass(annotations, point, 0);
    if (exact >= 0)
        return exact;
    return HitTestPass(annotations, point, std::max(0, tolerance));
}

int HitTestTolerance(double viewScale)
{
    return std::clamp(int(std::ceil(4.0 / std::max(viewScale, 0.01))), 1, 32);
}
