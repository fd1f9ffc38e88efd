// SPDX-License-Identifier: MIT
// The window overlay on a desktop of 40 top-level windows: listing them once per capture and one
// pointer move over the frozen picture. Needs an X display with a window manager, for example
//   xvfb-run -a -s "-screen 0 1920x1080x24" sh -c 'openbox & sleep 1;
//       build/bench/window_lookup_bench'
#include "capture/WindowSnipper.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11Windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int WindowCount = 40;

TX11Display &Display()
{
    static TX11Display display;
    return display;
}

// 40 windows in a staggered 8 x 5 grid that overlap their neighbours, made once.
const std::vector<std::unique_ptr<QWidget>> &Desktop()
{
    static std::vector<std::unique_ptr<QWidget>> windows = [] {
        std::vector<std::unique_ptr<QWidget>> made;
        for (int i = 0; i < WindowCount; ++i) {
            auto window = std::make_unique<QWidget>();
            window->setWindowTitle(QStringLiteral("bench-%1").arg(i));
            window->setGeometry(40 + (i % 8) * 200, 60 + (i / 8) * 180, 260, 220);
            window->show();
            made.push_back(std::move(window));
        }
        for (const auto &window : made)
            QTest::qWaitForWindowExposed(window.get(), 5000);
        // The window manager lists them once they are managed.
        TX11DesktopWindows lister(Display());
        QElapsedTimer timer;
        timer.start();
        while (lister.VisibleWindows(0).size() < WindowCount && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return made;
    }();
    return windows;
}

// What the overlay asks once per capture.
void ListWindows(benchmark::State &state)
{
    Desktop();
    TX11DesktopWindows windows(Display());
    for (auto _ : state) {
        const QList<TDesktopWindow> listed = windows.VisibleWindows(0);
        benchmark::DoNotOptimize(listed.data());
        state.counters["windows"] = double(listed.size());
    }
}
BENCHMARK(ListWindows)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: the same windows asked one request at a time (Exists, then Bounds: frame,
// geometry, extents), about 5 of the 8 round trips per window that a lookup on every pointer
// move used to make.
void AskWindowByWindow(benchmark::State &state)
{
    Desktop();
    TX11DesktopWindows windows(Display());
    const QList<TDesktopWindow> listed = windows.VisibleWindows(0);
    for (auto _ : state)
        for (const TDesktopWindow &window : listed) {
            benchmark::DoNotOptimize(windows.Exists(window.Id));
            benchmark::DoNotOptimize(windows.Bounds(window.Id));
        }
}
BENCHMARK(AskWindowByWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pointer move on the open overlay, alternately over two windows (the highlight moves and
// both areas are repainted) or within one (nothing changes), until the paint is flushed.
void PointerMove(benchmark::State &state)
{
    Desktop();
    const bool changesWindow = state.range(0) != 0;
    TX11ScreenGrabber grabber(Display());
    TX11DesktopWindows windows(Display());
    TSnipperContext context {&grabber, &windows, [](const QString &) {}, {}};
    TWindowSnipper snipper(context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    if (!QTest::qWaitForWindowExposed(&snipper)) {
        state.SkipWithError("the overlay was not exposed");
        return;
    }
    const QPointF points[] = {{150, 150}, changesWindow ? QPointF(1000, 600) : QPointF(160, 155)};
    int step = 0;
    const auto move = [&] {
        const QPointF position = points[step++ % 2];
        QMouseEvent event(
            QEvent::MouseMove, position, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&snipper, &event);
        QCoreApplication::processEvents(); // paints what changed
    };
    move(); // the first move lists the windows
    for (auto _ : state)
        move();
    if (!snipper.SnippingWindow())
        state.SkipWithError("no window under the pointer");
    snipper.hide();
    snipper.EndSnip();
}
BENCHMARK(PointerMove)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("changesWindow")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
