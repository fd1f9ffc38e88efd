// SPDX-License-Identifier: MIT
// The editor on a 4K capture with the default picture options: opening it until the first frame
// is painted, a full rebuild of the framed result, and one paint of the view.
#include "BenchEditorHost.h"
#include "editor/EditorForm.h"
#include "editor/tools/ToolDrawing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <sys/resource.h>

namespace {

// A busy 4K desktop: text-like rows over a gradient, so neither auto-crop nor the encoders get
// an easy case.
QImage Capture4K()
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 3840, 2160);
    gradient.setColorAt(0, QColor(30, 60, 120));
    gradient.setColorAt(1, QColor(230, 230, 240));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::black);
    for (int y = 20; y < 2160; y += 24)
        painter.drawText(20, y, QStringLiteral("The quick brown fox jumps over the lazy dog %1").arg(y));
    return image;
}

// The paint box of a maximised editor on a 4K screen, in device pixels.
const QSize PaintBox(3500, 2000);

void PaintOnce(TEditorForm &form, QImage &screen)
{
    QPainter painter(&screen);
    form.View().Paint(painter, screen.rect(), 1.0, form.Document());
}

long PeakRssMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void SetImageToFirstFrame(benchmark::State &state)
{
    TBenchHost host;
    TEditorForm form(host);
    const QImage capture = Capture4K();
    QImage screen(PaintBox, QImage::Format_RGB32);
    for (auto _ : state) {
        form.ResetForm();
        form.SetImage(capture, NoImageColor, false, csaNone);
        form.View().UpdateViewGeometry(PaintBox);
        PaintOnce(form, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["peak_rss_MiB"] = double(PeakRssMiB());
}

void RebuildLayout(benchmark::State &state)
{
    TBenchHost host;
    TEditorForm form(host);
    form.SetImage(Capture4K(), NoImageColor, false, csaNone);
    for (auto _ : state) {
        form.View().ForgetLastBuild();
        form.tmrRedrawTimer();
        benchmark::DoNotOptimize(form.View().ResultImage().constBits());
    }
}

// A repaint with nothing changed: the window was uncovered or the blur frame moved.
void PaintUnchanged(benchmark::State &state)
{
    TBenchHost host;
    TEditorForm form(host);
    form.SetImage(Capture4K(), NoImageColor, false, csaNone);
    form.View().UpdateViewGeometry(PaintBox);
    QImage screen(PaintBox, QImage::Format_RGB32);
    PaintOnce(form, screen);
    for (auto _ : state) {
        PaintOnce(form, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// A repaint after an edit: the drawing layer is composed onto the result and shrunk again.
void PaintAfterEdit(benchmark::State &state)
{
    TBenchHost host;
    TEditorForm form(host);
    form.SetImage(Capture4K(), NoImageColor, false, csaNone);
    form.View().UpdateViewGeometry(PaintBox);
    QImage screen(PaintBox, QImage::Format_RGB32);
    for (auto _ : state) {
        form.View().InvalidateComposite();
        PaintOnce(form, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// One step of resizing the window: the layout key changes, the result does not; the picture is
// shrunk to the new view and painted.
void ResizeStep(benchmark::State &state)
{
    TBenchHost host;
    TEditorForm form(host);
    form.SetImage(Capture4K(), NoImageColor, false, csaNone);
    QImage screen(PaintBox, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        const QSize box = PaintBox - QSize(step % 2 * 40, step % 2 * 20);
        ++step;
        form.View().RebuildLayout({&form.Document(), &form.Captions(), form.PictureOptions(),
            false, box + QSize(340, 100), box, host.WatermarkText(),
            {QColor(Qt::white), QColor(Qt::white), QColor(Qt::white), QColor(Qt::white)}});
        PaintOnce(form, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// One frame of freehand drawing: a dab on the gesture layer, the drawing layer recomposed where
// it touched, the view updated there and the touched part of the paint box painted.
void FreehandFrame(benchmark::State &state)
{
    TBenchHost host;
    TEditorForm form(host);
    form.SetImage(Capture4K(), NoImageColor, false, csaNone);
    TEditorView &view = form.View();
    TEditorDocument &document = form.Document();
    view.UpdateViewGeometry(PaintBox);
    QImage screen(PaintBox, QImage::Format_RGB32);
    PaintOnce(form, screen);
    const QPoint origin = view.CaptionLayout().ImageOrigin;
    document.BeginEdit(origin, view.ResultImage().size());
    PaintOnce(form, screen); // the press recomposes everything once
    TBrushStroke stroke;
    int step = 0;
    for (auto _ : state) {
        const QPoint point(200 + (step * 7) % 3400, 300 + (step * 3) % 1600);
        ++step;
        const QPoint offset = document.ImageToLayerOffset(origin);
        const QRect touched
            = BrushDab(*document.GestureLayer(), offset, Qt::red, 3, point, false, stroke);
        document.ComposeGesture(touched);
        const QRect result = touched.translated(-offset);
        view.InvalidateComposite(result);
        QPainter painter(&screen);
        view.Paint(painter, screen.rect(), 1.0, document, view.PaintBoxRect(result, 1.0));
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// Forty strokes committed on a 4K capture: what the history keeps and the process's peak memory.
void FortyEdits(benchmark::State &state)
{
    TBenchHost host;
    TEditorForm form(host);
    for (auto _ : state) {
        form.ResetForm();
        form.SetImage(Capture4K(), NoImageColor, false, csaNone);
        TEditorDocument &document = form.Document();
        const QPoint origin = form.View().CaptionLayout().ImageOrigin;
        for (int edit = 0; edit < 40; ++edit) {
            document.BeginEdit(origin, form.View().ResultImage().size());
            TBrushStroke stroke;
            const QPoint offset = document.ImageToLayerOffset(origin);
            for (int x = 100; x < 600; x += 20)
                BrushDab(*document.GestureLayer(), offset, Qt::blue, 4,
                    QPoint(x + edit * 80, 200 + edit * 40), false, stroke);
            document.ComposeGesture();
            document.CommitEdit();
        }
    }
    state.counters["history_MiB"] = double(form.History().EstimatedBytes(form.Document().Annotations())) / (1024 * 1024);
    state.counters["undo_steps"] = form.History().UndoCount();
    state.counters["peak_rss_MiB"] = double(PeakRssMiB());
}

// Thirty-three edits that each span the 4K picture, committed one after another: a diagonal
// stroke from corner to corner, or the outline of a rectangle over most of the picture. What the
// history keeps of them, the time of one commit and the process's peak memory.
void ScreenWideEdits(benchmark::State &state)
{
    const bool rectangles = state.range(0) == 1;
    TBenchHost host;
    TEditorForm form(host);
    double commitMs = 0;
    for (auto _ : state) {
        form.ResetForm();
        form.SetImage(Capture4K(), NoImageColor, false, csaNone);
        TEditorDocument &document = form.Document();
        const QPoint origin = form.View().CaptionLayout().ImageOrigin;
        for (int edit = 0; edit < 33; ++edit) {
            document.BeginEdit(origin, form.View().ResultImage().size());
            const QPoint offset = document.ImageToLayerOffset(origin);
            // Composed where it painted, as the tools do.
            if (rectangles) {
                const QRect outline = QRect(QPoint(60 + edit * 4, 50 + edit * 4), QSize(3700, 2050)).translated(offset);
                {
                    QPainter painter(document.GestureLayer());
                    painter.setPen(QPen(Qt::red, 4));
                    painter.drawRect(outline);
                }
                for (const QRect &side : {QRect(outline.topLeft(), QSize(outline.width(), 1)),
                         QRect(outline.bottomLeft(), QSize(outline.width(), 1)),
                         QRect(outline.topLeft(), QSize(1, outline.height())),
                         QRect(outline.topRight(), QSize(1, outline.height()))})
                    document.ComposeGesture(side.adjusted(-3, -3, 3, 3));
            } else {
                TBrushStroke stroke;
                for (int step = 0; step <= 480; ++step)
                    document.ComposeGesture(BrushDab(*document.GestureLayer(), offset, Qt::blue, 4,
                        QPoint(20 + edit * 6 + step * 3780 / 480, 20 + step * 2100 / 480), false, stroke));
            }
            QElapsedTimer commit;
            commit.start();
            document.CommitEdit();
            commitMs += commit.nsecsElapsed() / 1e6;
        }
    }
    state.counters["undo_steps"] = form.History().UndoCount();
    state.counters["commit_ms"] = commitMs / (33.0 * double(state.iterations()));
    // Every step undone: the edits now live in the history alone, which pays for them.
    const int steps = form.History().UndoCount();
    QElapsedTimer undo;
    undo.start();
    for (int step = 0; step < steps; ++step)
        form.DoUndoExecute();
    state.counters["undo_ms"] = undo.nsecsElapsed() / 1e6 / std::max(1, steps);
    state.counters["undone_history_MiB"]
        = double(form.History().EstimatedBytes(form.Document().Annotations())) / (1024 * 1024);
    state.counters["left_after_undo"] = form.Document().Annotations().size();
    state.counters["peak_rss_MiB"] = double(PeakRssMiB());
}

BENCHMARK(SetImageToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RebuildLayout)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PaintUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PaintAfterEdit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ResizeStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FreehandFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FortyEdits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// 0: diagonal strokes; 1: rectangle outlines.
BENCHMARK(ScreenWideEdits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
