// SPDX-License-Identifier: MIT
// The path gradient brush is computed per pixel: filling a glow ellipse over a 4K background.
#include "drawing/Gdiplus.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void PathGradientGlow4K(benchmark::State &state)
{
    const auto bitmap = TGPBitmap::Create(3840, 2160, TGPPixelFormat::PixelFormat32bppPARGB);
    const auto graphics = TGPGraphics::FromImage(bitmap);
    graphics->SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    auto ellipse = TGPGraphicsPath::Create();
    ellipse->AddEllipse(MakeRect(-500.0f, -300.0f, 4992.0f, 2808.0f));
    for (auto _ : state) {
        TGPPathGradientBrush brush(*ellipse);
        brush.SetWrapMode(TGPWrapMode::WrapModeClamp);
        brush.SetCenterColor(0x64FF8000);
        brush.SetSurroundColors({0x00FF8000});
        graphics->FillPath(brush, *ellipse);
        benchmark::DoNotOptimize(bitmap->ToQImage().constBits());
    }
}

BENCHMARK(PathGradientGlow4K)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
