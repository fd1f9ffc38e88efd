// SPDX-License-Identifier: MIT
// The path gradient brush is computed per pixel: filling a glow ellipse over a 4K background.
// The editor's view shrinks the 4K result on every paint.
#include "drawing/Gdiplus.h"
#include "drawing/ShrunkImageCache.h"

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

// A 4K picture drawn with high-quality shrinking into a 1920 x 1080 view, again and again as
// the view repaints; "changed" empties the cache before each draw, as a changed picture would.
void ShrinkDraw4K(benchmark::State &state)
{
    const bool changed = state.range(0) != 0;
    const auto picture = TGPBitmap::Create(3840, 2160, TGPPixelFormat::PixelFormat32bppPARGB);
    {
        TGPGraphics graphics(picture);
        TGPLinearGradientBrush brush(
            MakePoint(0.0f, 0.0f), MakePoint(3840.0f, 2160.0f), 0xFF1E1E2E, 0xFFC8D2E6);
        graphics.FillRectangle(brush, MakeRect(0, 0, 3840, 2160));
    }
    const auto view = TGPBitmap::Create(1920, 1080, TGPPixelFormat::PixelFormat32bppPARGB);
    const auto graphics = TGPGraphics::FromImage(view);
    graphics->SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
    TShrunkImageCache::Shared().Clear();
    for (auto _ : state) {
        if (changed)
            TShrunkImageCache::Shared().Clear();
        graphics->DrawImage(*picture, MakeRect(0.0f, 0.0f, 1920.0f, 1080.0f));
        benchmark::DoNotOptimize(view->ToQImage().constBits());
    }
}

BENCHMARK(ShrinkDraw4K)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
