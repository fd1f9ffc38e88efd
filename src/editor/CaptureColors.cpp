// SPDX-License-Identifier: MIT
#include "editor/CaptureColors.h"

#include "foundation/ColorMath.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <stdexcept>

namespace {

// Above this, a sample counts as a colour of its own rather than a shade of white, black or an
// excluded colour.
constexpr int DistinctColorThreshold = 14;

// Scanning for the crop compares 32-bit pixels directly; the alpha byte is ignored. Other
// formats (24-bit captures, say) are converted once, which costs less than reading every pixel
// through QImage::pixel().
QImage As32Bit(const QImage &bitmap)
{
    switch (bitmap.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return bitmap;
    default:
        return bitmap.convertToFormat(QImage::Format_RGB32);
    }
}

bool IsDistinct(const QColor &color, const QList<QColor> &exclude)
{
    if (ColorDistance(color, Qt::white) <= DistinctColorThreshold
        || ColorDistance(color, Qt::black) <= DistinctColorThreshold)
        return false;
    return std::none_of(exclude.cbegin(), exclude.cend(),
        [&](const QColor &other) { return ColorDistance(color, other) <= DistinctColorThreshold; });
}

} // namespace

QColor GetPixelColor(const QImage &bitmap, int x, int y)
{
    if (bitmap.isNull())
        throw std::invalid_argument("ABitmap");
    if (!bitmap.valid(x, y)) {
        throw std::out_of_range(
            QStringLiteral("Pixel coordinates (%1, %2) are outside bitmap bounds (%3, %4).")
                .arg(x)
                .arg(y)
                .arg(bitmap.width())
                .arg(bitmap.height())
                .toStdString());
    }
    const QRgb pixel = bitmap.pixel(x, y);
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

std::array<QColor, 4> ReadCornerColors(const QImage &bitmap)
{
    const int right = bitmap.width() - 1;
    const int bottom = bitmap.height() - 1;
    return {GetPixelColor(bitmap, 0, 0), GetPixelColor(bitmap, right, 0),
        GetPixelColor(bitmap, 0, bottom), GetPixelColor(bitmap, right, bottom)};
}

std::optional<QColor> UniformCornerColor(const std::array<QColor, 4> &corners)
{
    const bool uniform = std::all_of(corners.cbegin(), corners.cend(),
        [&](const QColor &corner) { return corner == corners.front(); });
    if (!uniform)
        return std::nullopt;
    return corners.front();
}

QColor PickDistinctColor(const QImage &bitmap, const QList<QColor> &exclude)
{
    const int width = bitmap.width();
    const int height = bitmap.height();
    // The walks stop before the last row and column, so they would sample nothing here anyway;
    // said outright, a single row or column is not a picture to take colours from.
    if (width <= 1 || height <= 1)
        return QColor(Qt::black);
    const int shortSide = std::min(width, height);
    const int step = shortSide > 63 ? shortSide / 64 : 1;
    // The main diagonal first, then a steep and a flat line, so that a picture whose diagonal
    // crosses only background still gets sampled elsewhere.
    const QPoint moves[] = {{step, step}, {1, step}, {step, 1}};
    for (const QPoint &move : moves) {
        for (int x = 0, y = 0; x < width - 1 && y < height - 1; x += move.x(), y += move.y()) {
            const QColor color = GetPixelColor(bitmap, x, y);
            if (IsDistinct(color, exclude))
                return color;
        }
    }
    return QColor(Qt::black);
}

std::array<QColor, 3> PickSwatchColors(const QImage &bitmap, const std::array<QColor, 4> &corners)
{
    QList<QColor> exclude(corners.cbegin(), corners.cend());
    std::array<QColor, 3> picks;
    for (QColor &pick : picks) {
        pick = PickDistinctColor(bitmap, exclude);
        exclude.append(pick);
    }
    return picks;
}

TAutoCrop ComputeAutoCrop(const QImage &bitmap, const QColor &color)
{
    const QImage pixels = As32Bit(bitmap);
    const QRgb border = color.rgb() & RGB_MASK;
    const int width = pixels.width();
    const int height = pixels.height();
    const auto line
        = [&](int y) { return reinterpret_cast<const QRgb *>(pixels.constScanLine(y)); };
    const auto differs = [&](QRgb pixel) { return (pixel & RGB_MASK) != border; };
    const auto rowDiffers = [&](int y) { return std::any_of(line(y), line(y) + width, differs); };

    // Row by row rather than column by column: the same rectangle, read in memory order.
    int top = 0;
    while (top < height && !rowDiffers(top))
        ++top;
    if (top == height)
        return {bitmap, QPoint(0, 0)};
    int bottom = height - 1;
    while (!rowDiffers(bottom))
        --bottom;
    // Between the two, each row can only widen the columns found so far, so only the pixels
    // outside them are read.
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb *row = line(y);
        for (int x = 0; x < left; ++x) {
            if (differs(row[x])) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (differs(row[x])) {
                right = x;
                break;
            }
        }
    }
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    return {bitmap.copy(box), box.topLeft()};
}
