// SPDX-License-Identifier: MIT
#include "recognition/OcrPreprocess.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The ground's brightness is judged in cells of 16 × 16 pixels, each from the cells next to it
// (48 × 48 pixels: a few lines of text, so the text stays the minority), where the
// brightest and darkest twentieth of the pixels differ as text and ground do.
constexpr int PolarityCell = 16;
constexpr int PolarityReach = 1;
constexpr int TextContrast = 100;
// Half the side of the Sauvola window, in the picture's pixels, and its sensitivity: lower keeps
// fainter text at the price of some background noise.
constexpr int SauvolaRadius = 10;
constexpr double SauvolaK = 0.15;
constexpr double SauvolaRange = 128.0;
// Lines of text at least this high (in pixels) are read at their own size.
constexpr int LargeTextLineHeight = 20;

// Sums over rectangles in constant time.
class TIntegral
{
public:
    TIntegral(const std::vector<uint8_t> &pixels, int width, int height, bool squares)
        : FWidth(width + 1)
        , FSums(size_t(width + 1) * size_t(height + 1), 0)
    {
        for (int y = 0; y < height; ++y) {
            uint64_t row = 0;
            for (int x = 0; x < width; ++x) {
                const uint64_t v = pixels[size_t(y) * size_t(width) + size_t(x)];
                row += squares ? v * v : v;
                FSums[At(x + 1, y + 1)] = FSums[At(x + 1, y)] + row;
            }
        }
    }

    // The sum over columns X0..X1-1 and rows Y0..Y1-1.
    uint64_t Sum(int x0, int y0, int x1, int y1) const
    {
        return FSums[At(x1, y1)] - FSums[At(x0, y1)] - FSums[At(x1, y0)] + FSums[At(x0, y0)];
    }

private:
    size_t At(int x, int y) const { return size_t(y) * size_t(FWidth) + size_t(x); }

    int FWidth;
    std::vector<uint64_t> FSums;
};

struct TWindow
{
    int X0, Y0, X1, Y1;
    uint64_t Area() const { return uint64_t(X1 - X0) * uint64_t(Y1 - Y0); }
};

TWindow WindowAround(int x, int y, int radius, int width, int height)
{
    return {std::max(0, x - radius), std::max(0, y - radius), std::min(width, x + radius + 1),
        std::min(height, y + radius + 1)};
}

std::vector<uint8_t> GreyOf(const QByteArray &bgra, int width, int height)
{
    std::vector<uint8_t> grey(size_t(width) * size_t(height));
    const auto *p = reinterpret_cast<const uint8_t *>(bgra.constData());
    for (size_t i = 0; i < grey.size(); ++i, p += 4)
        grey[i] = uint8_t((29 * p[0] + 150 * p[1] + 77 * p[2] + 128) >> 8);
    return grey;
}

// The value below which Percent of the pixels of Histogram lie.
int Percentile(const std::array<uint32_t, 256> &histogram, uint64_t count, int percent)
{
    uint64_t below = 0;
    int value = 0;
    while (value < 255 && 100 * (below + histogram[size_t(value)]) < uint64_t(percent) * count)
        below += histogram[size_t(value++)];
    return value;
}

// Whether each cell's ground is darker than its text: the text is the minority of the pixels
// around it, so the median lies near the ground's end of the range the pixels span. This holds
// for white text on a mid-tone coloured bubble as for light text on a dark panel, whatever the
// ground's own brightness.
std::vector<uint8_t> DarkGroundCells(const std::vector<uint8_t> &grey, int width, int height, int columns, int rows)
{
    using THistogram = std::array<uint32_t, 256>;
    std::vector<THistogram> cells(size_t(columns) * size_t(rows), THistogram {});
    for (int y = 0; y < height; ++y) {
        const uint8_t *row = grey.data() + size_t(y) * size_t(width);
        THistogram *cellRow = cells.data() + size_t(y / PolarityCell) * size_t(columns);
        for (int x = 0; x < width; ++x)
            ++cellRow[x / PolarityCell][row[x]];
    }
    std::vector<uint8_t> dark(cells.size());
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) {
            THistogram around {};
            for (int ny = std::max(0, cy - PolarityReach); ny <= std::min(rows - 1, cy + PolarityReach); ++ny)
                for (int nx = std::max(0, cx - PolarityReach); nx <= std::min(columns - 1, cx + PolarityReach); ++nx)
                    for (int v = 0; v < 256; ++v)
                        around[size_t(v)] += cells[size_t(ny) * size_t(columns) + size_t(nx)][size_t(v)];
            uint64_t count = 0;
            for (int v = 0; v < 256; ++v)
                count += around[size_t(v)];
            const int darkest = Percentile(around, count, 5), middle = Percentile(around, count, 50);
            const int brightest = Percentile(around, count, 95);
            // Text: the ground is the side the median lies on. No text (a flat area, or the
            // edge between two grounds): dark when darker than mid-grey, so neighbouring cells of
            // one panel all agree.
            const bool text = brightest - darkest >= TextContrast;
            dark[size_t(cy) * size_t(columns) + size_t(cx)]
                = text ? (middle - darkest < brightest - middle ? 1 : 0) : (middle < 128 ? 1 : 0);
        }
    }
    return dark;
}

void LightenDarkAreas(std::vector<uint8_t> &grey, int width, int height)
{
    const int columns = (width + PolarityCell - 1) / PolarityCell;
    const int rows = (height + PolarityCell - 1) / PolarityCell;
    const std::vector<uint8_t> dark = DarkGroundCells(grey, width, height, columns, rows);
    for (int y = 0; y < height; ++y) {
        uint8_t *row = grey.data() + size_t(y) * size_t(width);
        const uint8_t *cellRow = dark.data() + size_t(y / PolarityCell) * size_t(columns);
        for (int x = 0; x < width; ++x) {
            if (cellRow[x / PolarityCell])
                row[x] = uint8_t(255 - row[x]);
        }
    }
}

// The Sauvola threshold of every pixel: the local mean, lowered where the neighbourhood has
// little contrast, so flat background stays white.
std::vector<uint8_t> SauvolaThresholds(const std::vector<uint8_t> &grey, int width, int height)
{
    const TIntegral sums(grey, width, height, false);
    const TIntegral squares(grey, width, height, true);
    std::vector<uint8_t> thresholds(grey.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TWindow w = WindowAround(x, y, SauvolaRadius, width, height);
            const double area = double(w.Area());
            const double mean = double(sums.Sum(w.X0, w.Y0, w.X1, w.Y1)) / area;
            const double variance = std::max(0.0, double(squares.Sum(w.X0, w.Y0, w.X1, w.Y1)) / area - mean * mean);
            const double threshold = mean * (1.0 + SauvolaK * (std::sqrt(variance) / SauvolaRange - 1.0));
            thresholds[size_t(y) * size_t(width) + size_t(x)] = uint8_t(std::clamp(threshold, 0.0, 255.0));
        }
    }
    return thresholds;
}

// Each row of Grey enlarged twice sideways: every new pixel lies a quarter of a pixel from one
// source pixel's centre, so it takes three quarters of it and one of its neighbour.
void DoubleRow(const uint8_t *source, int width, uint16_t *out)
{
    for (int x = 0; x < width; ++x) {
        const int left = source[std::max(0, x - 1)], here = source[x], right = source[std::min(width - 1, x + 1)];
        out[2 * x] = uint16_t(3 * here + left);
        out[2 * x + 1] = uint16_t(3 * here + right);
    }
}

// The page at twice the size (bilinear), thresholded against the source pixel's threshold.
void DoubledPage(const std::vector<uint8_t> &grey, const std::vector<uint8_t> &thresholds, int width, int height,
    TOcrPage &page)
{
    std::vector<uint16_t> above(size_t(2 * width)), here(size_t(2 * width)), below(size_t(2 * width));
    const auto row = [&](int y) { return grey.data() + size_t(std::clamp(y, 0, height - 1)) * size_t(width); };
    DoubleRow(row(-1), width, above.data());
    DoubleRow(row(0), width, here.data());
    for (int y = 0; y < height; ++y) {
        DoubleRow(row(y + 1), width, below.data());
        const uint8_t *threshold = thresholds.data() + size_t(y) * size_t(width);
        uint8_t *top = page.Pixels.data() + size_t(2 * y) * size_t(page.Width);
        uint8_t *bottom = top + page.Width;
        for (int x = 0; x < 2 * width; ++x) {
            // Sixteenths: (3 × this row + the row above or below) of (3 × this pixel + its neighbour).
            const int limit = 16 * threshold[x / 2] + 8;
            top[x] = 3 * here[size_t(x)] + above[size_t(x)] < limit ? 0 : 255;
            bottom[x] = 3 * here[size_t(x)] + below[size_t(x)] < limit ? 0 : 255;
        }
        above.swap(here);
        here.swap(below);
    }
}

} // namespace

int TypicalTextLineHeight(const std::vector<uint8_t> &ink, int width, int height)
{
    constexpr int Strip = 96;
    std::vector<int> runs;
    for (int left = 0; left < width; left += Strip) {
        const int right = std::min(width, left + Strip);
        int run = 0;
        for (int y = 0; y <= height; ++y) {
            bool inked = false;
            if (y < height) {
                const uint8_t *row = ink.data() + size_t(y) * size_t(width);
                inked = std::find(row + left, row + right, uint8_t(1)) != row + right;
            }
            if (inked) {
                ++run;
            } else {
                if (run >= 4 && run <= 200)
                    runs.push_back(run);
                run = 0;
            }
        }
    }
    if (runs.empty())
        return 0;
    // The upper quartile: a strip holding only short letters ("on", "use") sees just their
    // x-height, one with an ascender or descender sees the whole line.
    const size_t quartile = runs.size() * 3 / 4;
    std::nth_element(runs.begin(), runs.begin() + qsizetype(quartile), runs.end());
    return runs[quartile];
}

TOcrPage PrepareOcrPage(const QByteArray &bgra, int width, int height, int scale)
{
    std::vector<uint8_t> grey = GreyOf(bgra, width, height);
    LightenDarkAreas(grey, width, height);
    const std::vector<uint8_t> thresholds = SauvolaThresholds(grey, width, height);
    std::vector<uint8_t> ink(grey.size());
    for (size_t i = 0; i < grey.size(); ++i)
        ink[i] = grey[i] <= thresholds[i] ? 1 : 0;
    if (scale <= 0) // lines of ordinary screen text are 12 to 20 pixels high
        scale = TypicalTextLineHeight(ink, width, height) >= LargeTextLineHeight ? 1 : 2;

    TOcrPage page;
    page.Scale = scale == 2 ? 2 : 1;
    page.Width = width * page.Scale;
    page.Height = height * page.Scale;
    page.Pixels.resize(size_t(page.Width) * size_t(page.Height));
    if (page.Scale == 2) {
        DoubledPage(grey, thresholds, width, height, page);
    } else {
        for (size_t i = 0; i < ink.size(); ++i)
            page.Pixels[i] = ink[i] ? 0 : 255;
    }
    return page;
}
