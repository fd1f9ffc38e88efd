// SPDX-License-Identifier: MIT
// Composing the framed result of a 4K screenshot: the background band, the border, the shadow
// and the screenshot, as every rebuild of the editor does.
#include "backgrounds/ResultComposition.h"
#include "backgrounds/ShapePalette.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QImage ScreenLikeImage()
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 3840, 2160);
    gradient.setColorAt(0, QColor(30, 30, 46));
    gradient.setColorAt(1, QColor(200, 210, 230));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    for (int y = 0; y < 2160; y += 24)
        painter.drawText(
            20, y, QStringLiteral("The quick brown fox jumps over the lazy dog %1").arg(y));
    return image;
}

// The default options: band 30, border 3, corner radius 3, shadow 3.
void ComposeResult4K(benchmark::State &state)
{
    TComposeInput input;
    input.Options.bgImageIndex = int(state.range(0));
    input.Options.CornerRadius = int(state.range(1));
    input.Options.ShadowSize = int(state.range(2));
    input.Options.Padding = std::max(input.Options.Padding, input.Options.CornerRadius);
    input.Displayed = ScreenLikeImage();
    const int spacing = input.Options.Margin + input.Options.Padding;
    input.ResultSize = input.Displayed.size() + QSize(2 * spacing, 2 * spacing);
    input.Frame = QRect(input.Options.Margin, input.Options.Margin,
        input.Displayed.width() + 2 * input.Options.Padding,
        input.Displayed.height() + 2 * input.Options.Padding);
    input.ImageOrigin = QPoint(spacing, spacing);
    input.SolidColors
        = {QColor(Qt::white), QColor(20, 40, 60), QColor(200, 100, 50), QColor(90, 180, 250)};
    input.ShapePalette = AnalyzeScreenshotPalette(input.Displayed);
    QImage surface(input.ResultSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ComposeResult(surface, input);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

// Background index, corner radius, shadow size: every background with the default frame, then
// the frame's own cost on a plain background.
void EveryBackground(benchmark::internal::Benchmark *benchmark)
{
    for (int index = 0; index <= 20; ++index)
        benchmark->Args({index, 3, 3});
    benchmark->Args({2, 3, 0})->Args({0, 40, 3})->Args({2, 40, 3})->Args({2, 0, 3});
}
BENCHMARK(ComposeResult4K)
    ->ArgNames({"background", "radius", "shadow"})
    ->Apply(EveryBackground)
    ->Unit(benchmark::kMillisecond);

// The analysis each new screenshot gets: at most 96 x 96 samples, whatever its size.
void AnalyzePalette4K(benchmark::State &state)
{
    const QImage screenshot = ScreenLikeImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyzeScreenshotPalette(screenshot));
}
BENCHMARK(AnalyzePalette4K)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
