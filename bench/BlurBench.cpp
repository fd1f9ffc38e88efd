// SPDX-License-Identifier: MIT
// One blur pass over a 1000 x 1000 rectangle inside its working copy (the rectangle and a margin of
// the radius), with the sliding sums the editor uses and, for comparison, with the plain square
// box that adds up (2r + 1)^2 pixels for every pixel.
#include "editor/BoxBlur.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSide = 1000;

// The editor's working copy for a kSide square: the rectangle with its margin.
QImage WorkingCopy(int radius)
{
    std::mt19937 random(1);
    QImage image(kSide + 2 * radius, kSide + 2 * radius, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = random() | 0xFF000000u;
    }
    return image;
}

// The square box as it reads, every sum from scratch.
void NaiveBoxBlur(QImage &bitmap, const QRect &area, int radius)
{
    const QImage source = bitmap.copy();
    const int width = bitmap.width();
    const int height = bitmap.height();
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    for (int y = area.y(); y < std::min(bottom, height); ++y) {
        auto *target = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = area.x(); x <= std::min(right - 1, width - 1); ++x) {
            long red = 0, green = 0, blue = 0, count = 0;
            for (int v = std::max(y - radius, 0); v <= std::min(y + radius, height - 1); ++v) {
                const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(v));
                for (int u = std::max(x - radius, 0); u <= std::min(x + radius, width - 1); ++u) {
                    red += qRed(row[u]);
                    green += qGreen(row[u]);
                    blue += qBlue(row[u]);
                    ++count;
                }
            }
            const auto average
                = [count](long sum) { return int(std::nearbyint(double(sum) / double(count))); };
            target[x] = qRgb(average(red), average(green), average(blue));
        }
    }
}

void SlidingBoxBlur1000(benchmark::State &state)
{
    const int radius = int(state.range(0));
    QImage image = WorkingCopy(radius);
    const QRect area(radius, radius, kSide, kSide);
    for (auto _ : state) {
        BoxBlur(image, area, radius);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(SlidingBoxBlur1000)
    ->ArgName("radius")
    ->Arg(1)
    ->Arg(4)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond);

void NaiveBoxBlur1000(benchmark::State &state)
{
    const int radius = int(state.range(0));
    QImage image = WorkingCopy(radius);
    const QRect area(radius, radius, kSide, kSide);
    for (auto _ : state) {
        NaiveBoxBlur(image, area, radius);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(NaiveBoxBlur1000)->ArgName("radius")->Arg(12)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
