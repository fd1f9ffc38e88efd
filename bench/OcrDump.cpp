// SPDX-License-Identifier: MIT
// Prints what the recognizer reads in a picture, one line per recognized line with its box, for
// tuning the detection rules on real pictures: ocr_dump PICTURE [PAGE.png]
// With PAGE.png it also writes the page the recognizer reads (grey turned to black and white).
#include "recognition/OcrPreprocess.h"
#include "recognition/RedactTask.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fputs("usage: ocr_dump PICTURE [PAGE.png]\n", stderr);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (argc == 3) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        QByteArray pixels;
        for (int y = 0; y < argb.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(argb.constScanLine(y)), argb.width() * 4);
        const TOcrPage page = PrepareOcrPage(pixels, argb.width(), argb.height(), 0);
        QImage(page.Pixels.data(), page.Width, page.Height, page.Width, QImage::Format_Grayscale8)
            .save(QString::fromLocal8Bit(argv[2]));
    }
    const auto task = StartOcr(picture, true);
    while (!task->IsDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!task->ErrorText().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(task->ErrorText()));
        return 3;
    }
    for (const TOcrTextSection &section : task->TextSections()) {
        std::printf("%5d %5d %5d %5d  %s\n", section.Bounds.Left, section.Bounds.Top, section.Bounds.Width(),
            section.Bounds.Height(), qPrintable(section.Text));
    }
    return 0;
}
