// SPDX-License-Identifier: MIT
#include "ImageFiles.h"

#include "foundation/CapturoError.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

QImage LoadImageFile(const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage decoded = reader.read();
    if (decoded.isNull())
        throw ECapturoError(reader.errorString());
    if (decoded.width() < 1 || decoded.height() < 1)
        throw ECapturoError(QStringLiteral("Cannot open an empty image."));

    QImage bitmap(decoded.size(), QImage::Format_RGB888);
    if (bitmap.isNull())
        throw ECapturoError(QStringLiteral("Not enough memory to open the image."));
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, decoded);
    painter.end();
    return bitmap;
}

TImageCodecSupport ProbeImageCodecs(const QByteArray &format)
{
    return {QImageReader::supportedImageFormats().contains(format),
        QImageWriter::supportedImageFormats().contains(format)};
}

TImageCodecSupport ProbeWebPCodecs()
{
    return ProbeImageCodecs(QByteArrayLiteral("webp"));
}

QString ImageOpenFilterPattern(bool includeWebP)
{
    QString pattern = QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff");
    if (includeWebP)
        pattern += QStringLiteral(";*.webp");
    return pattern;
}
