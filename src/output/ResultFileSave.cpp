// SPDX-License-Identifier: MIT
#include "ResultFileSave.h"

#include "foundation/CapturoError.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"
#include "output/PngEncoder.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPromise>
#include <QSaveFile>
#include <QThreadPool>

#include <memory>

namespace {

// The extension from the last dot of the name part, in lower case; empty when there is none.
QString LowerCaseExtension(const QString &fileName)
{
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot >= nameStart ? fileName.mid(dot).toLower() : QString();
}

QByteArray WriterFormat(const QString &extension)
{
    if (extension == QLatin1String(".png"))
        return QByteArrayLiteral("png");
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return QByteArrayLiteral("jpeg");
    if (extension == QLatin1String(".bmp"))
        return QByteArrayLiteral("bmp");
    if (extension == QLatin1String(".tif") || extension == QLatin1String(".tiff"))
        return QByteArrayLiteral("tiff");
    if (extension == QLatin1String(".webp"))
        return QByteArrayLiteral("webp");
    // Never shown: the caller replaces it with the one save-failure message.
    throw ECapturoError(QStringLiteral("Unsupported image format: %1").arg(extension));
}

// Whether every pixel is fully opaque.
bool IsOpaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.format() == QImage::Format_ARGB32
            || image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// A framed result is opaque almost always, yet it arrives with an alpha channel. Written
// without it the pixels are the same, and a 4K PNG is about a third of the work and smaller
// (the encoder no longer filters and compresses a fourth channel that only says 255).
QImage WithoutNeedlessAlpha(const QImage &image)
{
    return IsOpaque(image) ? image.convertToFormat(QImage::Format_RGB32) : image;
}

// No quality or compression is set for JPEG, BMP, TIFF and WebP: the encoders' defaults decide.
// PNG goes through WritePng, the same file as Qt's default writer (its level, strategy and row
// filters) made on all processors at once; a lower zlib level alone does not pay enough (about
// 220 ms instead of 370 ms for a busy 4K result, and larger files).
void Encode(const QImage &image, const QByteArray &format, QIODevice &device)
{
    if (format == "png") {
        WritePng(image, device);
        return;
    }
    QImageWriter writer(&device, format);
    if (!writer.write(WithoutNeedlessAlpha(image)))
        throw ECapturoError(writer.errorString());
}

// Every save goes to a temporary file beside the target, which replaces the target only after
// the encoder succeeded and the data was flushed and synced to the disk (QSaveFile::commit does
// both, then renames over the target). A failing encoder, a full disk or a crash halfway
// therefore never leaves a damaged or half-written picture where the user's file was; a plain
// overwrite in place would truncate it first.
void WriteReplacing(const QString &fileName, const QImage &image, const QByteArray &format)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ECapturoError(file.errorString());
    Encode(image, format, file);
    if (file.size() == 0)
        throw ECapturoError(TranslateText(QStringLiteral("The image encoder returned no data.")));
    if (!file.commit())
        throw ECapturoError(file.errorString());
}

// The one text the user sees for every kind of failure. Translate belongs to the user-interface
// thread, so a background save gets it translated before it starts.
QString SaveFailureMessage()
{
    return Translate(QStringLiteral("Failed to save the screenshot. Ensure the directory exists "
                                    "and the filename is valid."),
        QStringLiteral("Capturo.failed-to-save"));
}

// The save without the memory: safe on any thread.
TSaveResult WriteResultFile(const QImage &outputImage, const QString &fileName, bool wholeImage,
    const QString &failureMessage)
{
    if (fileName.trimmed().isEmpty())
        return {};
    try {
        if (outputImage.isNull())
            throw ECapturoError(QStringLiteral("There is no image to save."));
        const QByteArray format = WriterFormat(LowerCaseExtension(fileName));
        WriteReplacing(fileName, outputImage, format);
    } catch (const std::exception &) {
        return {false, false, failureMessage, {}};
    }
    const QFileInfo saved(fileName);
    TSaveResult result {
        true, wholeImage, QString(), {saved.absoluteFilePath(), saved.absolutePath()}};
    if (!result.SavedAs.SaveLastDir.endsWith(u'/'))
        result.SavedAs.SaveLastDir += u'/';
    return result;
}

// One thread of its own: the shared pool may be busy with uploads, and saves to the same
// folder should land in the order they were asked for.
QThreadPool &SaveThread()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

} // namespace

TSaveResult SaveResultToFile(
    const QImage &outputImage, const QString &fileName, bool wholeImage, TLastSavedFile &lastSaved)
{
    TSaveResult result = WriteResultFile(outputImage, fileName, wholeImage, SaveFailureMessage());
    if (result.Saved)
        lastSaved = result.SavedAs;
    return result;
}

QFuture<TSaveResult> SaveResultToFileInBackground(
    const QImage &outputImage, const QString &fileName, bool wholeImage)
{
    auto promise = std::make_shared<QPromise<TSaveResult>>();
    QFuture<TSaveResult> future = promise->future();
    promise->start();
    SaveThread().start(
        [promise, outputImage, fileName, wholeImage, failureMessage = SaveFailureMessage()] {
            promise->addResult(WriteResultFile(outputImage, fileName, wholeImage, failureMessage));
            promise->finish();
        });
    return future;
}

bool HasResultFileExtension(const QString &fileName)
{
    try {
        WriterFormat(LowerCaseExtension(fileName));
        return true;
    } catch (const ECapturoError &) {
        return false;
    }
}
