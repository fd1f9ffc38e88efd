// SPDX-License-Identifier: MIT
// Opening a 4K screenshot file (decoding plus the blend onto the 24-bit editor picture), and
// saving a framed 4K result in every format, with the PNG variants the automatic save could use.
// Each save benchmark reports the file size as the counter "bytes".
#include "output/ImageFiles.h"
#include "output/PngEncoder.h"
#include "output/ResultFileSave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

QString WriteScreenLikeImage(const QTemporaryDir &folder, const char *format)
{
    QImage image(3840, 2160, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 3840, 2160);
    gradient.setColorAt(0, QColor(30, 30, 46));
    gradient.setColorAt(1, QColor(200, 210, 230));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    for (int y = 0; y < 2160; y += 24)
        painter.drawText(
            20, y, QStringLiteral("The quick brown fox jumps over the lazy dog %1").arg(y));
    painter.end();
    const QString path = folder.filePath(QStringLiteral("screen.") + QString::fromLatin1(format));
    image.save(path, format);
    return path;
}

void LoadImageFile4K(benchmark::State &state, const char *format)
{
    QTemporaryDir folder;
    const QString path = WriteScreenLikeImage(folder, format);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadImageFile(path));
}

BENCHMARK_CAPTURE(LoadImageFile4K, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadImageFile4K, jpg, "jpg")->Unit(benchmark::kMillisecond);

// A busy framed result as the automatic save meets it: a gradient band, a drop shadow, a
// rounded screenshot of a desktop with windows full of small text, toolbar icons and a photo.
QImage FramedBusyResult()
{
    QImage result(3840, 2160, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 3840, 2160);
    band.setColorAt(0, QColor(255, 94, 98));
    band.setColorAt(1, QColor(80, 60, 200));
    painter.setBrush(band);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 3840, 2160), 40, 40);
    for (int i = 24; i > 0; --i) { // the soft shadow
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawRoundedRect(QRectF(120 - i + 12, 120 - i + 16, 3600 + 2 * i, 1920 + 2 * i),
            24 + i, 24 + i);
    }
    const QRectF shot(120, 120, 3600, 1920);
    QPainterPath clip;
    clip.addRoundedRect(shot, 24, 24);
    painter.setClipPath(clip);
    painter.fillRect(shot, QColor(246, 246, 248));

    QRandomGenerator random(7);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    painter.setFont(font);
    const QStringList words = QStringLiteral(
        "capture editor frame shadow border gradient window panel toolbar button settings "
        "folder picture screenshot arrow highlight caption blur select color share upload link")
                                  .split(u' ');
    for (int window = 0; window < 4; ++window) {
        const QRect area(int(shot.x()) + 40 + (window % 2) * 1780,
            int(shot.y()) + 40 + (window / 2) * 940, 1740, 900);
        painter.fillRect(area, QColor(255, 255, 255));
        painter.fillRect(area.adjusted(0, 0, 0, 40 - area.height()), QColor(45, 52, 64));
        for (int icon = 0; icon < 30; ++icon)
            painter.fillRect(area.x() + 12 + icon * 44, area.y() + 52, 32, 32,
                QColor::fromHsv((icon * 37 + window * 50) % 360, 160, 220));
        for (int line = 0; line < 36; ++line) {
            QString text;
            for (int word = 0; word < 22; ++word)
                text += words.at(random.bounded(int(words.size()))) + u' ';
            painter.setPen(QColor::fromHsv((line * 23) % 360, line % 3 == 0 ? 200 : 0, 40));
            painter.drawText(area.x() + 16, area.y() + 118 + line * 21, text);
        }
    }
    // A photo: smooth colours with sensor noise, as pictures on web pages have.
    QImage photo(900, 600, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int noise = int(random.bounded(24)) - 12;
            row[x] = qRgb(qBound(0, 90 + x / 6 + noise, 255), qBound(0, 140 + y / 8 + noise, 255),
                qBound(0, 200 - x / 8 + noise, 255));
        }
    }
    painter.drawImage(QPoint(2900, 1300), photo);
    painter.end();
    return result;
}

const QImage &BusyResult()
{
    static const QImage image = FramedBusyResult();
    return image;
}

void SaveFramed4K(benchmark::State &state, const char *extension)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result") + QLatin1String(extension));
    TLastSavedFile lastSaved;
    const QImage &image = BusyResult();
    for (auto _ : state)
        if (!SaveResultToFile(image, path, true, lastSaved).Saved)
            state.SkipWithError("save failed");
    state.counters["bytes"] = double(QFileInfo(path).size());
}

BENCHMARK_CAPTURE(SaveFramed4K, png_default, ".png")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveFramed4K, jpg, ".jpg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveFramed4K, bmp, ".bmp")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveFramed4K, tiff, ".tiff")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveFramed4K, webp, ".webp")
    ->Unit(benchmark::kMillisecond);

// The PNG writer's "quality" setting, to memory (no disk), across the range: Qt maps it onto the
// zlib level, and the counter shows which settings shrink the file at what cost.
void EncodePngQuality(benchmark::State &state)
{
    const QImage &image = BusyResult();
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (state.range(0) >= 0)
            writer.setQuality(int(state.range(0)));
        writer.write(image);
        bytes = data.size();
    }
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(EncodePngQuality)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(50)
    ->Arg(60)
    ->Arg(70)
    ->Arg(80)
    ->Arg(90)
    ->Unit(benchmark::kMillisecond);

// The program's own PNG writer (the same level, strategy and row filters as Qt's default), to
// memory, on one thread and on all processors.
void WritePngThreads(benchmark::State &state)
{
    const QImage &image = BusyResult();
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        WritePng(image, buffer, int(state.range(0)));
        bytes = data.size();
    }
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(WritePngThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The automatic save's waiting time: the hand-over to the save thread. The encoding itself is
// waited for outside the timing.
void SavePngInBackground(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result.png"));
    const QImage &image = BusyResult();
    for (auto _ : state) {
        QFuture<TSaveResult> saving = SaveResultToFileInBackground(image, path, true);
        state.PauseTiming();
        if (!saving.result().Saved)
            state.SkipWithError("save failed");
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

BENCHMARK(SavePngInBackground)->Iterations(8)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
