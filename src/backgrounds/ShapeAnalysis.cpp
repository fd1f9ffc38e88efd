// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedColors.h"
#include "backgrounds/ShapePalette.h"

#include "foundation/TextCatalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

// Whatever the screenshot's size, the analysis looks at no more samples than this per side.
constexpr int MaxSamplesPerSide = 96;
constexpr int MaxSamples = MaxSamplesPerSide * MaxSamplesPerSide;
// Three bits per channel, eight levels each, give the 512 bins.
constexpr int HistogramBins = 512;
// Colours closer than this (squared RGB distance, 36 per channel) count as the same colour.
constexpr int MinColorDistanceSq = 1296;

// Sums of a bin's samples so its colour is their mean; Chosen keeps a bin from being picked in a
// later round.
struct THistogramBin
{
    int Count = 0;
    int SumR = 0;
    int SumG = 0;
    int SumB = 0;
    bool Chosen = false;

    // Called only on bins with a nonzero Count: empty ones are skipped before selection.
    TGPColor Color() const { return MakeColor(SumR / Count, SumG / Count, SumB / Count); }
};

struct TSamples
{
    int Width = 0;
    int Height = 0;
    std::vector<TGPColor> Colors; // row by row
};

// The formats PixelAt can read; each has no alpha channel to take into account.
bool IsPlainRgb(const QImage &bitmap)
{
    switch (bitmap.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return true;
    default:
        return false;
    }
}

TGPColor PixelAt(const QImage &bitmap, int x, int y)
{
    // RGB888 stores bytes red, green, blue; BGR888 the reverse; RGB32 is read as one 32-bit word.
    const uchar *line = bitmap.constScanLine(y);
    switch (bitmap.format()) {
    case QImage::Format_RGB888:
        return MakeColor(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
    case QImage::Format_BGR888:
        return MakeColor(line[3 * x + 2], line[3 * x + 1], line[3 * x]);
    default:
        // Alpha is forced to full, since RGB32 leaves the top byte undefined.
        return TGPColor(reinterpret_cast<const QRgb *>(line)[x]) | 0xFF000000u;
    }
}

// Evenly spread samples that always include the first and last row and column.
TSamples TakeSamples(const QImage &bitmap)
{
    TSamples samples;
    samples.Width = std::min(bitmap.width(), MaxSamplesPerSide);
    samples.Height = std::min(bitmap.height(), MaxSamplesPerSide);
    samples.Colors.reserve(size_t(samples.Width) * size_t(samples.Height));
    // At least 1 so a one-pixel side does not divide by zero; it then samples only index 0.
    const qint64 stepX = std::max(samples.Width - 1, 1);
    const qint64 stepY = std::max(samples.Height - 1, 1);
    for (int y = 0; y < samples.Height; ++y) {
        const int sourceY = int(y * qint64(bitmap.height() - 1) / stepY);
        for (int x = 0; x < samples.Width; ++x) {
            // Scales so that the last sample hits the last column; width 1000 with 96 samples
            // gives 95·999/95 = 999.
            const int sourceX = int(x * qint64(bitmap.width() - 1) / stepX);
            samples.Colors.push_back(PixelAt(bitmap, sourceX, sourceY));
        }
    }
    return samples;
}

int BinOf(TGPColor c)
{
    // Red is most significant; (255, 0, 0) falls in bin 7·64 = 448.
    return (GetRed(c) >> 5) * 64 + (GetGreen(c) >> 5) * 8 + (GetBlue(c) >> 5);
}

double Saturation(TGPColor c)
{
    // 0 for greys, 1 for fully saturated colours.
    const int high = std::max({GetRed(c), GetGreen(c), GetBlue(c)});
    const int low = std::min({GetRed(c), GetGreen(c), GetBlue(c)});
    return (high - low) / 255.0;
}

// The most frequent colour first; then, among the colours frequent enough, the one that stands
// furthest from those already chosen, frequent and saturated colours preferred.
void ChooseColors(TShapeBackgroundPalette &palette, const TSamples &samples)
{
    std::vector<THistogramBin> bins(HistogramBins);
    for (const TGPColor c : samples.Colors) {
        THistogramBin &bin = bins[size_t(BinOf(c))];
        ++bin.Count;
        bin.SumR += GetRed(c);
        bin.SumG += GetGreen(c);
        bin.SumB += GetBlue(c);
    }
    // Later colours need about a quarter percent of the samples; 96×96 gives 23.
    const int minCount = std::max(1, samples.Width * samples.Height / 400);
    for (int i = 0; i < 4; ++i) {
        int best = -1;
        double bestScore = 0;
        for (int b = 0; b < HistogramBins; ++b) {
            const THistogramBin &bin = bins[size_t(b)];
            // The first round accepts any non-empty bin, so colour 0 is the mean of the most
            // frequent bin, the lowest bin winning ties.
            if (bin.Chosen || bin.Count == 0 || (i > 0 && bin.Count < minCount))
                continue;
            const TGPColor color = bin.Color();
            double score = bin.Count;
            if (i > 0) {
                // Distance to the nearest colour already chosen; bins closer than
                // MinColorDistanceSq are skipped.
                int nearest = ColorDistanceSq(color, palette.Colors[0]);
                for (int k = 1; k < i; ++k)
                    nearest = std::min(nearest, ColorDistanceSq(color, palette.Colors[size_t(k)]));
                if (nearest < MinColorDistanceSq)
                    continue;
                // Frequency and distance count equally; e.g. count 100, distance² 10000,
                // saturation 0.5 give 10·100·1.5 = 1500.
                score = std::sqrt(double(bin.Count)) * std::sqrt(double(nearest))
                    * (Saturation(color) + 1);
            }
            if (best < 0 || score > bestScore) {
                best = b;
                bestScore = score;
            }
        }
        if (best >= 0) {
            bins[size_t(best)].Chosen = true;
            palette.Colors[size_t(i)] = bins[size_t(best)].Color();
        } else if (i == 1) {
            // A picture of one colour: a second one clearly lighter or darker than it.
            const TGPColor away = Luminance709(palette.Colors[0]) > 0.5 ? MakeColor(0, 0, 0)
                                                                         : MakeColor(255, 255, 255);
            // Dark pictures get white mixed in, light ones black.
            palette.Colors[1] = LerpColor(palette.Colors[0], away, 0.34);
        } else {
            // No distinct bin left: colours 2 and 3 become blends of colours 1 and 0, so the
            // palette always has four entries.
            palette.Colors[size_t(i)]
                = LerpColor(palette.Colors[1], palette.Colors[0], i == 2 ? 0.24 : 0.49);
        }
    }
}

// Index 0..3 of the closest palette colour; ties go to the lower index.
int NearestColor(const TShapeBackgroundPalette &palette, TGPColor c)
{
    int nearest = 0;
    int nearestDistance = ColorDistanceSq(c, palette.Colors[0]);
    for (int k = 1; k < 4; ++k) {
        const int distance = ColorDistanceSq(c, palette.Colors[size_t(k)]);
        if (distance < nearestDistance) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Four bits per channel, finer than the histogram bins, so regions split at subtler colour
// changes.
int ColorKey(TGPColor c)
{
    return (GetRed(c) >> 4) * 256 + (GetGreen(c) >> 4) * 16 + (GetBlue(c) >> 4);
}

// A region of one 12-bit colour grown from one sample, with the moments of its samples'
// positions (u scaled by the aspect so that both axes are in the same units).
struct TRegionGrowth
{
    int Count = 0;
    int MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    double SumU = 0, SumV = 0, SumUU = 0, SumVV = 0, SumUV = 0;
};

// Runs over the samples after ChooseColors has filled the four palette colours; it keeps
// references to the palette and samples, so both must outlive it.
class TShapeAnalysis
{
public:
    TShapeAnalysis(TShapeBackgroundPalette &palette, const TSamples &samples, double aspect)
        : FPalette(palette)
        , FSamples(samples)
        , FAspect(aspect)
        , FCount(samples.Width * samples.Height)
    {
    }

    void Run()
    {
        // Order matters: labels and keys feed FindRegions, and Summarise reads the shapes
        // FindRegions kept.
        LabelSamples();
        ComputeOrientation();
        FindRegions();
        Summarise();
    }

private:
    TGPColor At(int x, int y) const
    {
        return FSamples.Colors[size_t(y) * size_t(FSamples.Width) + size_t(x)];
    }

    void LabelSamples()
    {
        const int w = FSamples.Width, h = FSamples.Height;
        std::array<double, 4> sumX {}, sumY {};
        std::array<int, 4> counts {};
        FLabels.resize(size_t(FCount));
        FKeys.resize(size_t(FCount));
        double luminance = 0;
        for (int p = 0; p < FCount; ++p) {
            const TGPColor c = FSamples.Colors[size_t(p)];
            const int label = NearestColor(FPalette, c);
            FLabels[size_t(p)] = label;
            FKeys[size_t(p)] = ColorKey(c);
            ++counts[size_t(label)];
            // Cell centres normalised to 0..1; with w = 96 the first column is 0.0052.
            sumX[size_t(label)] += (p % w + 0.5) / w;
            sumY[size_t(label)] += (p / w + 0.5) / h;
            // Dividing each term by FCount yields the mean directly.
            luminance += Luminance709(c) / FCount;
        }
        FPalette.MeanLuminance = float(luminance);
        for (size_t k = 0; k < 4; ++k) {
            if (counts[k] > 0) {
                FPalette.Centroids[k] = QPointF(sumX[k] / counts[k], sumY[k] / counts[k]);
                FPalette.Weights[k] = float(double(counts[k]) / FCount);
            } else {
                FPalette.Centroids[k] = QPointF(0.5, 0.5);
            }
        }
    }

    // The structure tensor of the colour gradients, per channel, in units where the picture's
    // width and height keep their proportion.
    void ComputeOrientation()
    {
        const int w = FSamples.Width, h = FSamples.Height;
        double sxx = 0, syy = 0, sxy = 0;
        // Central differences need both neighbours, so only inner samples count; under three
        // samples per side the sums stay 0.
        for (int y = 1; y < h - 1; ++y) {
            for (int x = 1; x < w - 1; ++x) {
                const TGPColor left = At(x - 1, y), right = At(x + 1, y);
                const TGPColor up = At(x, y - 1), down = At(x, y + 1);
                // Red, green and blue bytes of each colour, summed into one tensor.
                for (const int shift : {16, 8, 0}) {
                    // Dividing by the aspect matches the u units used in Grow, so angles are in
                    // the picture's proportions.
                    const double gx
                        = (int((right >> shift) & 0xFF) - int((left >> shift) & 0xFF)) * w / FAspect;
                    const double gy = (int((down >> shift) & 0xFF) - int((up >> shift) & 0xFF)) * h;
                    sxx += gx * gx;
                    syy += gy * gy;
                    sxy += gx * gy;
                }
            }
        }
        // For a flat picture Orientation and Coherence keep their earlier values.
        if (sxx + syy > 0) {
            // The dominant gradient direction turned a quarter, i.e. along the edges; vertical
            // stripes give π/2 and coherence 1, noise gives coherence near 0.
            FPalette.Orientation
                = float(0.5 * std::atan2(2 * sxy, sxx - syy) + std::numbers::pi / 2);
            FPalette.Coherence
                = float(std::sqrt((sxx - syy) * (sxx - syy) + 4 * sxy * sxy) / (sxx + syy));
        }
    }

    void FindRegions()
    {
        // Shared by all growths, so each sample belongs to exactly one region.
        std::vector<bool> visited(size_t(FCount), false);
        // Reused across growths to avoid reallocation; Grow clears it.
        std::vector<int> queue;
        queue.reserve(size_t(FCount));
        for (int start = 0; start < FCount; ++start) {
            if (visited[size_t(start)])
                continue;
            const TRegionGrowth region = Grow(start, visited, queue);
            // The region takes the label of its starting sample.
            if (IsShape(region))
                Keep(MakeShape(region, FLabels[size_t(start)]));
        }
    }

    // Breadth-first over the four neighbours (left, right, up, down) of the same 12-bit colour.
    TRegionGrowth Grow(int start, std::vector<bool> &visited, std::vector<int> &queue) const
    {
        const int w = FSamples.Width, h = FSamples.Height;
        const int key = FKeys[size_t(start)];
        TRegionGrowth region;
        region.MinX = region.MaxX = start % w;
        region.MinY = region.MaxY = start / w;
        queue.clear();
        queue.push_back(start);
        visited[size_t(start)] = true;
        // The queue is read by index rather than popped, so it serves as the FIFO.
        for (size_t head = 0; head < queue.size(); ++head) {
            const int p = queue[head];
            const int x = p % w, y = p / w;
            ++region.Count;
            region.MinX = std::min(region.MinX, x);
            region.MaxX = std::max(region.MaxX, x);
            region.MinY = std::min(region.MinY, y);
            region.MaxY = std::max(region.MaxY, y);
            const double u = (x + 0.5) / w * FAspect, v = (y + 0.5) / h;
            region.SumU += u;
            region.SumV += v;
            region.SumUU += u * u;
            region.SumVV += v * v;
            region.SumUV += u * v;
            // Samples are marked when queued, so none is queued twice.
            const auto visit = [&](int q) {
                if (!visited[size_t(q)] && FKeys[size_t(q)] == key) {
                    visited[size_t(q)] = true;
                    queue.push_back(q);
                }
            };
            if (x > 0)
                visit(p - 1);
            if (x < w - 1)
                visit(p + 1);
            if (y > 0)
                visit(p - w);
            if (y < h - 1)
                visit(p + w);
        }
        return region;
    }

    // Specks, the backdrop itself and lines one sample thin are not shapes.
    bool IsShape(const TRegionGrowth &region) const
    {
        // For 9216 samples the minimum is 15; over 55% counts as backdrop; a span of one column or
        // row marks a thin line.
        return region.Count >= std::max(5, FCount / 600) && region.Count <= 0.55 * FCount
            && region.MaxX > region.MinX && region.MaxY > region.MinY;
    }

    ShapeRegion MakeShape(const TRegionGrowth &region, int label) const
    {
        const double n = region.Count;
        const double meanU = region.SumU / n, meanV = region.SumV / n;
        // Variance as mean of squares minus squared mean, floored at 0 against rounding below
        // zero.
        const double varU = std::max(0.0, region.SumUU / n - meanU * meanU);
        const double varV = std::max(0.0, region.SumVV / n - meanV * meanV);
        const double cov = region.SumUV / n - region.SumU * region.SumV / (n * n);
        const double l = varU + varV;
        // (l ± m) / 2 are the covariance eigenvalues, so the elongation is the ratio of the axes'
        // spreads; a square gives about 1, a line is capped at 12.
        const double m = std::sqrt((varU - varV) * (varU - varV) + 4 * cov * cov);
        const double box
            = double(region.MaxX - region.MinX + 1) * double(region.MaxY - region.MinY + 1);
        ShapeRegion shape;
        // Back to 0..1 of the width.
        shape.CenterX = float(meanU / FAspect);
        shape.CenterY = float(meanV);
        shape.Area = float(n / FCount);
        shape.Elongation = float(std::min(12.0, std::sqrt((l + m + 1e-6) / std::max(1e-6, l - m))));
        shape.Angle = float(0.5 * std::atan2(2 * cov, varU - varV));
        // Unfilled share of the bounding box, scaled by 4: a filled rectangle gives 0, an ellipse
        // (about π/4 filled) about 0.86.
        shape.Irregularity = float(std::clamp((1 - n / box) * 4, 0.0, 1.0));
        shape.Label = label;
        return shape;
    }

    // Keeps the largest regions: a newcomer replaces the first of the smallest kept ones only
    // when it is strictly larger.
    void Keep(const ShapeRegion &shape)
    {
        if (FPalette.ShapeCount < TShapeBackgroundPalette::MaxShapes) {
            FPalette.Shapes[size_t(FPalette.ShapeCount++)] = shape;
            return;
        }
        // The first smallest on ties, as min_element returns.
        auto smallest = std::min_element(FPalette.Shapes.begin(), FPalette.Shapes.end(),
            [](const ShapeRegion &a, const ShapeRegion &b) { return a.Area < b.Area; });
        if (smallest->Area < shape.Area)
            *smallest = shape;
    }

    void Summarise()
    {
        double weighted = 0, irregular = 0;
        int repeated = 0;
        for (int s = 0; s < FPalette.ShapeCount; ++s) {
            const ShapeRegion &shape = FPalette.Shapes[size_t(s)];
            weighted += std::sqrt(shape.Area);
            irregular += std::sqrt(shape.Area) * shape.Irregularity;
            for (int q = 0; q < s; ++q) {
                const ShapeRegion &earlier = FPalette.Shapes[size_t(q)];
                // An area ratio within e^0.9 (≈2.46) and elongation ratio within e^0.6 (≈1.82)
                // count as a repeat; each shape counts at most once.
                if (earlier.Label == shape.Label
                    && std::abs(std::log(shape.Area / earlier.Area)) < 0.9
                    && std::abs(std::log(shape.Elongation / earlier.Elongation)) < 0.6) {
                    ++repeated;
                    break;
                }
            }
        }
        // Larger shapes weigh more, by the square root of their area; without shapes 0.5.
        FPalette.Irregularity = weighted > 0 ? float(irregular / weighted) : 0.5f;
        // Eight repeats saturate the value at 1.
        FPalette.Repetition = std::min(1.0f, repeated / 8.0f);
    }

    TShapeBackgroundPalette &FPalette;
    const TSamples &FSamples;
    const double FAspect;
    const int FCount;
    // Per sample, the index of the nearest palette colour.
    std::vector<int> FLabels;
    // Per sample, the 12-bit colour key that Grow compares.
    std::vector<int> FKeys;
};

} // namespace

TShapeBackgroundPalette AnalyzeScreenshotPalette(const QImage &bitmap)
{
    if (bitmap.width() < 1 || bitmap.height() < 1)
        throw std::invalid_argument(
            TranslateText(QStringLiteral("Cannot detect colors of an empty screenshot."))
                .toStdString());
    if (!IsPlainRgb(bitmap))
        throw std::invalid_argument(
            TranslateText(QStringLiteral("Shape analysis requires a 24-bit screenshot."))
                .toStdString());

    TShapeBackgroundPalette palette;
    const TSamples samples = TakeSamples(bitmap);
    quint64 seed = 1;
    for (const TGPColor c : samples.Colors)
        seed = (seed * 131 + quint64(c & 0xFFFFFF)) % 2147483647u;
    palette.Seed = int(seed);
    ChooseColors(palette, samples);
    // The aspect comes from the full bitmap, not the sample grid, whose sides are capped
    // separately.
    TShapeAnalysis(palette, samples, double(bitmap.width()) / bitmap.height()).Run();
    return palette;
}
