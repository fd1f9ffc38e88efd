// SPDX-License-Identifier: MIT
#include "editor/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Halves go to the even neighbour, as everywhere the program rounds; std::round would send them
// away from zero and std::nearbyint would depend on the floating-point environment.
int RoundHalfToEven(double value)
{
    const double whole = std::floor(value);
    const double fraction = value - whole;
    auto rounded = static_cast<int>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && rounded % 2 != 0))
        ++rounded;
    return rounded;
}

// sum / count rounded half to even, in integers so that no average lands a step off through a
// floating-point error.
//
// The divisor is the same for the three channels of a pixel and changes only near the bitmap's
// edges, so the division becomes a multiplication with a rounded-up reciprocal. That quotient is
// exact while sum * count < 2^kShift; a sum never exceeds 255 * count, so boxes of up to
// kMaxFastCount pixels (a radius of 127) qualify, and larger ones divide.
class TRoundedDivider
{
public:
    explicit TRoundedDivider(quint64 count)
        : FCount(count)
        , FReciprocal((quint64(1) << kShift) / count + 1)
        , FFast(count <= kMaxFastCount)
    {
    }

    quint64 Divide(quint64 sum) const
    {
        const quint64 quotient = FFast ? (sum * FReciprocal) >> kShift : sum / FCount;
        // Up when more than half remains, or exactly half and the quotient is odd; one
        // comparison, since a branch on random remainders would be mispredicted half the time.
        const quint64 twiceRemainder = 2 * (sum - quotient * FCount);
        return quotient + quint64(twiceRemainder + (quotient & 1) > FCount);
    }

private:
    static constexpr int kShift = 40;
    static constexpr quint64 kMaxFastCount = 65535;
    static_assert(255.0 * kMaxFastCount * kMaxFastCount < double(quint64(1) << kShift));

    quint64 FCount;
    quint64 FReciprocal;
    bool FFast;
};

// Running sums of the red, green and blue channels of a run of pixels; 64 bits, because a huge
// radius over a huge bitmap would overflow 32.
struct TChannelSums
{
    quint64 Red = 0;
    quint64 Green = 0;
    quint64 Blue = 0;

    void Add(const TChannelSums &other)
    {
        Red += other.Red;
        Green += other.Green;
        Blue += other.Blue;
    }
    void Subtract(const TChannelSums &other)
    {
        Red -= other.Red;
        Green -= other.Green;
        Blue -= other.Blue;
    }
    void Add(QRgb pixel)
    {
        Red += qRed(pixel);
        Green += qGreen(pixel);
        Blue += qBlue(pixel);
    }
    void Subtract(QRgb pixel)
    {
        Red -= qRed(pixel);
        Green -= qGreen(pixel);
        Blue -= qBlue(pixel);
    }
};

// The first and last index of the box of the given radius around index, cut to 0 .. size - 1.
struct TSpan
{
    int First;
    int Last;

    int Count() const { return Last - First + 1; }
};

TSpan BoxSpan(int index, int radius, int size)
{
    return {std::max(index - radius, 0), std::min(index + radius, size - 1)};
}

void ForceOpaque(QImage &bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            row[x] |= 0xFF000000u;
    }
}

// The pixels a pass reads, copied before it writes: the blurred rows are still needed unblurred
// as the box slides down over them.
class TSourceWindow
{
public:
    TSourceWindow(const QImage &bitmap, const QRect &window)
        : FWindow(window)
        , FPixels(std::size_t(window.width()) * std::size_t(window.height()))
    {
        for (int y = 0; y < window.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(bitmap.constScanLine(window.y() + y));
            std::memcpy(FPixels.data() + std::size_t(y) * std::size_t(window.width()),
                row + window.x(), std::size_t(window.width()) * sizeof(QRgb));
        }
    }

    // Row y of the bitmap, from the window's left column on.
    const QRgb *Row(int y) const
    {
        return FPixels.data() + std::size_t(y - FWindow.y()) * std::size_t(FWindow.width());
    }

private:
    QRect FWindow;
    std::vector<QRgb> FPixels;
};

} // namespace

void BoxBlur(QImage &bitmap, const QRect &area, int radius)
{
    // The area's far edges, exclusive. They are taken from the position and size as given: an
    // area of negative size is still a valid call, it just blurs nothing.
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    if (area.x() < 0 || area.y() < 0 || areaRight < 0 || areaBottom < 0)
        return;
    if (bitmap.isNull())
        return;
    if (bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(QImage::Format_ARGB32);

    const int width = bitmap.width();
    const int height = bitmap.height();
    const int r = std::max(radius, 0);
    const int firstX = area.x();
    const int lastX = std::min(areaRight - 1, width - 1);
    const int firstY = area.y();
    const int lastY = std::min(areaBottom - 1, height - 1);
    if (firstX <= lastX && firstY <= lastY) {
        // Only the area and a margin of the radius around it feed the averages.
        const QRect window
            = QRect(QPoint(BoxSpan(firstX, r, width).First, BoxSpan(firstY, r, height).First),
                QPoint(BoxSpan(lastX, r, width).Last, BoxSpan(lastY, r, height).Last));
        const TSourceWindow source(bitmap, window);

        // Per column of the window, the sums over the rows of the current pixel's box; they
        // slide down one row per output row, so the radius never multiplies the work.
        std::vector<TChannelSums> columnSums(std::size_t(window.width()));
        const auto addRow = [&](int y) {
            const QRgb *row = source.Row(y);
            for (std::size_t i = 0; i < columnSums.size(); ++i)
                columnSums[i].Add(row[i]);
        };
        const auto subtractRow = [&](int y) {
            const QRgb *row = source.Row(y);
            for (std::size_t i = 0; i < columnSums.size(); ++i)
                columnSums[i].Subtract(row[i]);
        };
        const TSpan firstRows = BoxSpan(firstY, r, height);
        for (int y = firstRows.First; y <= firstRows.Last; ++y)
            addRow(y);

        for (int y = firstY; y <= lastY; ++y) {
            if (y > firstY) {
                if (y + r < height)
                    addRow(y + r);
                if (y - r - 1 >= 0)
                    subtractRow(y - r - 1);
            }
            const int rowCount = BoxSpan(y, r, height).Count();
            auto *target = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
            const auto column = [&](int x) -> const TChannelSums & {
                return columnSums[std::size_t(x - window.x())];
            };

            // The box sum slides right one column per pixel, like the column sums slide down.
            TChannelSums box;
            const TSpan firstColumns = BoxSpan(firstX, r, width);
            for (int x = firstColumns.First; x <= firstColumns.Last; ++x)
                box.Add(column(x));
            qint64 lastCount = 0;
            TRoundedDivider divider(1);
            for (int x = firstX; x <= lastX; ++x) {
                if (x > firstX) {
                    if (x + r < width)
                        box.Add(column(x + r));
                    if (x - r - 1 >= 0)
                        box.Subtract(column(x - r - 1));
                }
                const qint64 count = qint64(BoxSpan(x, r, width).Count()) * rowCount;
                if (count != lastCount) {
                    divider = TRoundedDivider(quint64(count));
                    lastCount = count;
                }
                target[x] = qRgb(int(divider.Divide(box.Red)), int(divider.Divide(box.Green)),
                    int(divider.Divide(box.Blue)));
            }
        }
    }
    ForceOpaque(bitmap);
}

int BlurRadiusFor(QSize rect)
{
    const double width = std::max(rect.width(), 0);
    const double height = std::max(rect.height(), 0);
    const double wanted
        = std::min({std::sqrt(width), std::sqrt(height), width / 10.0, height / 10.0});
    return RoundHalfToEven(std::clamp(wanted, 1.0, 12.0));
}

std::optional<TBlurRegion> BlurRegionFor(QRect dragged, QSize resultSize)
{
    const QRect result(QPoint(0, 0), resultSize);
    const QRect rect = dragged & result;
    if (rect.isEmpty())
        return std::nullopt;
    TBlurRegion region;
    region.Rect = rect;
    region.Radius = BlurRadiusFor(rect.size());
    region.Extended
        = rect.adjusted(-region.Radius, -region.Radius, region.Radius, region.Radius) & result;
    region.AreaInImage = rect.translated(-region.Extended.topLeft());
    return region;
}
