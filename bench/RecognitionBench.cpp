// SPDX-License-Identifier: MIT
// The parts of a redaction scan: making the recognizer's page, the rules over a tile's words, and
// whole scans of dense screen text at 1920 x 1080 and 3840 x 2160 (recognizer included).
#include "recognition/OcrPreprocess.h"
#include "recognition/RedactRules.h"
#include "recognition/RedactTask.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <thread>

#include <benchmark/benchmark.h>

namespace {

// Sixteen words, picked as Words[random() % std::size(Words)], so adding or removing one changes
// every generated screen and tile.
const char *const Words[] = {"settings", "account", "network", "display", "the", "of", "update",
    "install", "window", "message", "contact", "server", "address", "version", "privacy", "open"};

// A screen full of 13-px text in two columns, with a few addresses and keys among the words.
QImage DenseScreen(int width, int height, int scale)
{
    // The fixed seed 7 makes every run draw the same screen, so timings can be compared from one
    // run to the next.
    std::mt19937 random(7);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(0xfa, 0xfa, 0xfa));
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13 * scale);
    painter.setFont(font);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    // Baselines start at 30 * scale and step by 22 * scale while below height - 10. At 1920 x 1080
    // and scale 1 this gives y = 30, 52, … 1064, which is 48 lines per column. At 3840 x 2160 and
    // scale 2 it gives 48 lines as well, at twice the pixel size.
    const int lineHeight = 22 * scale;
    for (int column = 0; column < 2; ++column) {
        for (int y = 30 * scale, line = 0; y < height - 10; y += lineHeight, ++line) {
            QString text;
            for (int i = 0; i < 9; ++i)
                text += QString::fromLatin1(Words[random() % std::size(Words)]) + u' ';
            if (line % 6 == 0)
                text += QStringLiteral("user%1@example.com").arg(line);
            if (line % 9 == 0)
                text += QStringLiteral("key: AB%1X-9QZ2-K4M7-P0LD").arg(line % 10);
            // The second column starts at the horizontal middle, offset by the same 20 * scale
            // margin as the first.
            painter.drawText(20 * scale + column * width / 2, y, text);
        }
    }
    return image;
}

// Copies width * 4 bytes per row, so any padding at the end of a scanline is dropped and the rows
// lie back to back. This assumes a 32-bit format. For ARGB32 on a little-endian machine the bytes
// come in B, G, R, A order.
QByteArray PackedBgra(const QImage &image)
{
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return bytes;
}

void BM_PrepareOcrPage1080p(benchmark::State &state)
{
    const QImage screen = DenseScreen(1920, 1080, 1);
    const QByteArray pixels = PackedBgra(screen);
    // The screen and its bytes are made outside the loop, so only the page preparation is timed.
    // The benchmark argument (1 or 2) goes in as the last parameter of PrepareOcrPage.
    for (auto _ : state)
        benchmark::DoNotOptimize(PrepareOcrPage(pixels, 1920, 1080, int(state.range(0))).Pixels.data());
}
BENCHMARK(BM_PrepareOcrPage1080p)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FindSensitiveRegions(benchmark::State &state)
{
    // 90 rows of 12 words, as one tile of a dense screen reads.
    std::mt19937 random(3);
    QList<TRedactWord> words;
    for (int row = 0; row < 90; ++row) {
        int left = 10;
        for (int i = 0; i < 12; ++i) {
            QString text = QString::fromLatin1(Words[random() % std::size(Words)]);
            // Rows 0, 5, … 85 end in an address, which gives 18 addresses among the 1080 words.
            if (i == 11 && row % 5 == 0)
                text = QStringLiteral("user%1@example.com").arg(row);
            // Each box is 8 px per character wide and 10 px high, with rows 12 px apart and 6 px
            // gaps. For example, "the" at left 10 spans 10..34, and the next word starts at 40.
            // The third field is the row index.
            words.append({text, {left, 12 * row, left + 8 * int(text.size()), 12 * row + 10}, row});
            left += 8 * int(text.size()) + 6;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSensitiveRegions(words, {0, 0, 1920, 1080}).Primary.size());
}
BENCHMARK(BM_FindSensitiveRegions)->Unit(benchmark::kMillisecond);

void Scan(benchmark::State &state, const QImage &screen)
{
    for (auto _ : state) {
        // The scan runs asynchronously and is polled every millisecond. UseRealTime on the scan
        // benchmarks therefore measures wall time rather than the mostly sleeping CPU time of this
        // thread.
        const auto task = StartOcr(screen, false);
        while (!task->IsDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!task->ErrorText().isEmpty())
            state.SkipWithError(task->ErrorText().toStdString().c_str());
    }
}

void BM_Scan1080p(benchmark::State &state)
{
    // The screen is drawn before Scan's timed loop, so drawing is not measured.
    Scan(state, DenseScreen(1920, 1080, 1));
}
BENCHMARK(BM_Scan1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Scan4K(benchmark::State &state)
{
    Scan(state, DenseScreen(3840, 2160, 2));
}
BENCHMARK(BM_Scan4K)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The scans alone (no process start, no file decoding or encoding) of every picture of a
// folder, e.g. the redaction evaluation set: CAPTURO_SCAN_FOLDER=/tmp/set recognition_bench
void ScanFolder(benchmark::State &state, const QList<QImage> &pictures)
{
    std::vector<double> seconds;
    for (auto _ : state) {
        for (const QImage &picture : pictures) {
            const auto start = std::chrono::steady_clock::now();
            const auto task = StartOcr(picture, false);
            while (!task->IsDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Each picture is timed on its own, from start to done, so there is one entry per
            // picture per iteration.
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["mean_ms"] = 1000 * std::accumulate(seconds.begin(), seconds.end(), 0.0) / double(seconds.size());
    // For an even count this takes the upper middle value. With 4 pictures it is index 2.
    state.counters["median_ms"] = 1000 * seconds[seconds.size() / 2];
    state.counters["max_ms"] = 1000 * seconds.back();
}

void RegisterFolderScan()
{
    // This runs before benchmark::Initialize, and it registers the folder scan only when the
    // variable is set.
    const QString folder = qEnvironmentVariable("CAPTURO_SCAN_FOLDER");
    if (folder.isEmpty())
        return;
    QList<QImage> pictures;
    // The pictures are decoded here, sorted by name, so loading the files is never timed.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        pictures.append(QImage(QDir(folder).filePath(name)));
    benchmark::RegisterBenchmark("BM_ScanFolder", ScanFolder, pictures)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, so the benchmarks run without a display while QPainter
    // can still draw text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    RegisterFolderScan();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
