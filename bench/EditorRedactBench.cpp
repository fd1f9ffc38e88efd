// SPDX-License-Identifier: MIT
// A new 1920 x 1080 capture opening in the editor with automatic redaction on: from SetImage,
// through the show and the scan, until the redacted picture is painted. The captures are the
// first desktops of the redaction evaluation set, one of each kind.
#include "BenchEditorHost.h"
#include "editor/EditorForm.h"
#include "recognition/RedactTask.h"
#include "redacteval/EvalSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

void SetImageToRedactedFrame(benchmark::State &state)
{
    const TGeneratedPicture picture = RenderPicture(1, int(state.range(0)), QSize(1920, 1080));
    state.SetLabel(picture.Name.toStdString());
    TBenchHost host;
    host.Settings.AutoRedact = true;
    host.Settings.AutoSave = false;
    TEditorForm form(host);
    form.resize(1600, 1000);
    QImage screen(QSize(1300, 850), QImage::Format_RGB32);
    qint64 scanEndToPaintedUs = 0;
    for (auto _ : state) {
        form.ResetForm();
        form.SetImage(picture.Image, NoImageColor, false, csaNone);
        form.show();
        // The automatic actions follow the show from the event loop; the redaction edit is the
        // document's first annotation.
        QElapsedTimer waited;
        waited.start();
        while (!form.AutoRedactCompleted() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!form.AutoRedactCompleted()) {
            state.SkipWithError("the automatic redaction did not complete");
            break;
        }
        QElapsedTimer paint;
        paint.start();
        QPainter painter(&screen);
        form.View().Paint(painter, screen.rect(), 1.0, form.Document());
        painter.end();
        scanEndToPaintedUs += paint.nsecsElapsed() / 1000;
        benchmark::DoNotOptimize(screen.constBits());
        state.PauseTiming();
        form.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["paint_ms"] = double(scanEndToPaintedUs) / 1000.0 / double(state.iterations());
}

// The scan of the same capture by itself, for what the editor adds around it.
void ScanAlone(benchmark::State &state)
{
    const TGeneratedPicture picture = RenderPicture(1, int(state.range(0)), QSize(1920, 1080));
    state.SetLabel(picture.Name.toStdString());
    for (auto _ : state) {
        const std::shared_ptr<IRedactTask> task = StartOcr(picture.Image, false);
        while (!task->IsDone())
            QThread::msleep(2);
        benchmark::DoNotOptimize(task->Regions().size());
    }
}

BENCHMARK(ScanAlone)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(SetImageToRedactedFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
