// SPDX-License-Identifier: MIT
// The capture path on a 4K screen: grabbing it, dimming it, showing the overlay and repainting
// after a pointer move. Needs an X display of 3840 x 2160, for example
//   xvfb-run -a -s "-screen 0 3840x2160x24 -noreset" build/bench/capture_bench
#include "capture/AreaSnipper.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

TX11Display &Display()
{
    static TX11Display display;
    return display;
}

// The resident grabber, as the program keeps it.
TX11ScreenGrabber &Grabber()
{
    static TX11ScreenGrabber grabber(Display());
    return grabber;
}

void GrabWarm(benchmark::State &state)
{
    const QRect screen = Grabber().VirtualScreenRect();
    QImage picture;
    Grabber().GrabScreenRect(screen, picture);
    for (auto _ : state) {
        Grabber().GrabScreenRect(screen, picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["pixels"] = screen.width() * screen.height();
}
BENCHMARK(GrabWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new segment and a new bitmap every time: what the first capture of a process pays.
void GrabCold(benchmark::State &state)
{
    for (auto _ : state) {
        TX11ScreenGrabber grabber(Display());
        QImage picture;
        grabber.GrabScreenRect(grabber.VirtualScreenRect(), picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(GrabCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void GrabWithoutSharedMemory(benchmark::State &state)
{
    TX11ScreenGrabber grabber(Display(), false);
    QImage picture;
    for (auto _ : state) {
        grabber.GrabScreenRect(grabber.VirtualScreenRect(), picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(GrabWithoutSharedMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void DimmedCopy(benchmark::State &state)
{
    QImage source;
    Grabber().GrabScreenRect(Grabber().VirtualScreenRect(), source);
    QImage target;
    MakeDimmedCopy(source, target);
    for (auto _ : state) {
        MakeDimmedCopy(source, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(DimmedCopy)->Unit(benchmark::kMillisecond);

// The straightforward per-pixel loop, for comparison with the vectorised pass.
void DimmedCopyPlainLoop(benchmark::State &state)
{
    QImage source;
    Grabber().GrabScreenRect(Grabber().VirtualScreenRect(), source);
    QImage target(source.size(), source.format());
    const int width = source.width();
    for (auto _ : state) {
        for (int y = 0; y < source.height(); ++y) {
            const auto *from = reinterpret_cast<const quint32 *>(source.constScanLine(y));
            auto *to = reinterpret_cast<quint32 *>(target.scanLine(y));
            for (int x = 0; x < width; ++x)
                to[x] = ((from[x] >> 1) & 0x007F7F7Fu) | 0xFF000000u;
        }
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(DimmedCopyPlainLoop)->Unit(benchmark::kMillisecond);

void GrabAndDim(benchmark::State &state)
{
    const QRect screen = Grabber().VirtualScreenRect();
    QImage picture;
    QImage dimmed;
    Grabber().GrabScreenRect(screen, picture);
    MakeDimmedCopy(picture, dimmed);
    for (auto _ : state) {
        Grabber().GrabScreenRect(screen, picture);
        MakeDimmedCopy(picture, dimmed);
        benchmark::DoNotOptimize(dimmed.constBits());
    }
}
BENCHMARK(GrabAndDim)->Unit(benchmark::kMillisecond)->UseRealTime();

// Until the server has exposed the window, polling Qt's events: qWaitForWindowExposed sleeps in
// 10 ms steps, which would end up in the figure.
bool WaitExposed(QWidget &window)
{
    QElapsedTimer timer;
    timer.start();
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

TSnipperContext &Context()
{
    static TSnipperContext context {&Grabber(), nullptr, [](const QString &) {}, {}};
    return context;
}

// The resident overlay, as the program keeps it.
TAreaSnipper &Snipper()
{
    static TAreaSnipper snipper(Context(), nullptr);
    return snipper;
}

// From the capture request to the overlay on screen: grab, dim, map and first full paint.
void OverlayShown(benchmark::State &state)
{
    TAreaSnipper &snipper = Snipper();
    for (auto _ : state) {
        snipper.BeginSnip();
        snipper.show();
        if (!WaitExposed(snipper)) {
            state.SkipWithError("the overlay was not exposed");
            break;
        }
        snipper.repaint(); // the first full paint, not just the expose
        state.PauseTiming();
        snipper.hide();
        snipper.EndSnip();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OverlayShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first capture of a process: a new shared-memory segment, a new window with a new backing
// store. Measured once per process; run with --benchmark_repetitions for spread. Tearing down is
// not timed.
void OverlayShownFirst(benchmark::State &state)
{
    for (auto _ : state) {
        auto grabber = std::make_unique<TX11ScreenGrabber>(Display());
        auto context = std::make_unique<TSnipperContext>(
            TSnipperContext {grabber.get(), nullptr, [](const QString &) {}, {}});
        auto snipper = std::make_unique<TAreaSnipper>(*context, nullptr);
        snipper->BeginSnip();
        snipper->show();
        if (!WaitExposed(*snipper)) {
            state.SkipWithError("the overlay was not exposed");
            break;
        }
        snipper->repaint();
        state.PauseTiming();
        snipper->hide();
        snipper->EndSnip();
        QCoreApplication::processEvents();
        snipper.reset();
        context.reset();
        grabber.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OverlayShownFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One pointer move during a drag, until its bands are painted and flushed to the window.
void PointerMoveRepaint(benchmark::State &state)
{
    TAreaSnipper &snipper = Snipper();
    snipper.BeginSnip();
    snipper.show();
    if (!WaitExposed(snipper)) {
        state.SkipWithError("the overlay was not exposed");
        return;
    }
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&snipper, &press);
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const QPointF position(1000 + step % 1000, 800 + step % 700);
        ++step;
        QMouseEvent move(
            QEvent::MouseMove, position, position, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&snipper, &move);
        QCoreApplication::processEvents(); // paints the two bands
    }
    snipper.hide();
    snipper.EndSnip();
}
BENCHMARK(PointerMoveRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
