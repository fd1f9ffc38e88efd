// SPDX-License-Identifier: MIT
#include "output/ClipboardImage.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

QImage FlattenOverWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

QMimeData *ImageMimeData(const QImage &image)
{
    auto *data = new QMimeData;
    data->setImageData(image);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Fast rather than small: the clipboard copy is read once, right away.
    image.save(&buffer, "PNG", 80);
    data->setData(QStringLiteral("image/png"), png);
    return data;
}

void CopyImageToClipboard(const QImage &image)
{
    QGuiApplication::clipboard()->setMimeData(ImageMimeData(FlattenOverWhite(image)));
}
