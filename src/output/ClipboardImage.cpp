// SPDX-License-Identifier: MIT
#include "output/ClipboardImage.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace {

QByteArray EncodePng(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Fast rather than small: the clipboard copy is read once, right away.
    image.save(&buffer, "PNG", 80);
    return png;
}

} // namespace

QImage FlattenOverWhite(const QImage &image)
{
    // RGB32 has no alpha channel; a null image (empty size or no memory) is returned unpainted.
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return flat;
    // With white laid down first, drawing the source blends its transparent pixels onto white.
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QFuture<TClipboardImage> PrepareClipboardImageInBackground(const QImage &image)
{
    // Shared so the copy captured by the pool task keeps the promise alive after this function
    // returns.
    auto promise = std::make_shared<QPromise<TClipboardImage>>();
    QFuture<TClipboardImage> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, image] {
        TClipboardImage prepared;
        try {
            prepared.Image = FlattenOverWhite(image);
            if (!prepared.Image.isNull())
                prepared.Png = EncodePng(prepared.Image);
        } catch (const std::exception &) {
            prepared = TClipboardImage();
        }
        // A result is added on every path, so a caller waiting on the future always receives one.
        promise->addResult(prepared);
        promise->finish();
    });
    return future;
}

QMimeData *ImageMimeData(const TClipboardImage &prepared)
{
    auto *data = new QMimeData;
    data->setImageData(prepared.Image);
    data->setData(QStringLiteral("image/png"), prepared.Png);
    return data;
}

QMimeData *ImageMimeData(const QImage &image)
{
    // Unlike CopyImageToClipboard, this overload does not flatten; the image keeps its alpha.
    return ImageMimeData(TClipboardImage {image, EncodePng(image)});
}

void CopyImageToClipboard(const TClipboardImage &prepared)
{
    QGuiApplication::clipboard()->setMimeData(ImageMimeData(prepared));
}

void CopyImageToClipboard(const QImage &image)
{
    const QImage flat = FlattenOverWhite(image);
    CopyImageToClipboard(TClipboardImage {flat, EncodePng(flat)});
}
