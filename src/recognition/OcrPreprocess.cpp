// SPDX-License-Identifier: MIT
#include "recognition/OcrPreprocess.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the side of the square whose mean tells a dark area from a light one: wider than the
// strokes of large UI text, so bold headings are not mistaken for dark panels.
constexpr int BackgroundRadius = 20;
// Half the side of the Sauvola window, in the picture's pixels, and its sensitivity: lower keeps
// fainter text at the price of some background noise.
constexpr int SauvolaRadius = 10;
constexpr double SauvolaK = 0.25;
constexpr double SauvolaRange = 128.0;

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

void LightenDarkAreas(std::vector<uint8_t> &grey, int width, int height)
{
    const TIntegral sums(grey, width, height, false);
    std::vector<uint8_t> flipped(grey.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TWindow w = WindowAround(x, y, BackgroundRadius, width, height);
            const bool dark = sums.Sum(w.X0, w.Y0, w.X1, w.Y1) < 128 * w.Area();
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            flipped[i] = dark ? uint8_t(255 - grey[i]) : grey[i];
        }
    }
    grey.swap(flipped);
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

// The grey value at (X, Y) of the page, interpolated between the picture's pixel centres.
uint8_t Sample(const std::vector<uint8_t> &grey, int width, int height, int x, int y, int scale)
{
    const double sx = std::clamp((x + 0.5) / scale - 0.5, 0.0, double(width - 1));
    const double sy = std::clamp((y + 0.5) / scale - 0.5, 0.0, double(height - 1));
    const int x0 = int(sx), y0 = int(sy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const double fx = sx - x0, fy = sy - y0;
    const auto at = [&](int px, int py) { return double(grey[size_t(py) * size_t(width) + size_t(px)]); };
    const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
    const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
    return uint8_t(std::lround(top + (bottom - top) * fy));
}

} // namespace

TOcrPage PrepareOcrPage(const QByteArray &bgra, int width, int height, int scale)
{
    std::vector<uint8_t> grey = GreyOf(bgra, width, height);
    LightenDarkAreas(grey, width, height);
    const std::vector<uint8_t> thresholds = SauvolaThresholds(grey, width, height);

    TOcrPage page;
    page.Scale = std::max(1, scale);
    page.Width = width * page.Scale;
    page.Height = height * page.Scale;
    page.Pixels.resize(size_t(page.Width) * size_t(page.Height));
    for (int y = 0; y < page.Height; ++y) {
        for (int x = 0; x < page.Width; ++x) {
            const uint8_t value = page.Scale == 1 ? grey[size_t(y) * size_t(width) + size_t(x)]
                                                  : Sample(grey, width, height, x, y, page.Scale);
            const uint8_t threshold = thresholds[size_t(y / page.Scale) * size_t(width) + size_t(x / page.Scale)];
            page.Pixels[size_t(y) * size_t(page.Width) + size_t(x)] = value <= threshold ? 0 : 255;
        }
    }
    return page;
}
