// SPDX-License-Identifier: MIT
// Opening a 4K screenshot file: decoding plus the blend onto the 24-bit editor picture.
#include "output/ImageFiles.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
