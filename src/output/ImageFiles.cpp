// SPDX-License-Identifier: MIT
#include "ImageFiles.h"

#include "foundation/CapturoError.h"
#include "foundation/TextCatalogue.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

QImage LoadImageFile(const QString &fileName)
{
    QImageReader reader(fileName);
    // The extension may lie (a JPEG saved as .png by a browser): the content decides.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    // A file of a few bytes can declare a picture of many gigabytes. The reader's allocation
    // limit is the rule, checked here for every format at 32 bits a pixel before anything is
    // decoded, so it holds even for a plug-in that would allocate first.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limitBytes > 0 && declared.isValid()
        && qint64(declared.width()) * declared.height() * 4 > limitBytes)
        throw ECapturoError(QStringLiteral("The image is too large to open."));
    const QImage decoded = reader.read();
    if (decoded.isNull())
        throw ECapturoError(reader.errorString());
    // Qt's own decoders refuse a header without pixels already; this guards any other plug-in.
    if (decoded.width() < 1 || decoded.height() < 1)
        throw ECapturoError(TranslateText(QStringLiteral("Cannot open an empty image.")));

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
    // The lists alone would trust any plug-in that loads; a round trip of one pixel proves that
    // the codec works. Qt scans its plug-in folders once per process, so a codec installed while
    // the program runs shows after a restart.
    TImageCodecSupport support;
    if (!QImageWriter::supportedImageFormats().contains(format))
        return {QImageReader::supportedImageFormats().contains(format), false};
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::white);
    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    support.CanEncode = QImageWriter(&output, format).write(pixel) && !encoded.isEmpty();
    output.close();
    if (!QImageReader::supportedImageFormats().contains(format))
        return support;
    if (!support.CanEncode)
        return {true, false};
    QBuffer input(&encoded);
    input.open(QIODevice::ReadOnly);
    support.CanDecode = !QImageReader(&input, format).read().isNull();
    return support;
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

QString ImageFormatExtension(int formatIndex)
{
    switch (formatIndex) {
    case ImageFormatPNG:
        return QStringLiteral(".png");
    case ImageFormatJPEG:
        return QStringLiteral(".jpg");
    case ImageFormatBMP:
        return QStringLiteral(".bmp");
    case ImageFormatTIFF:
        return QStringLiteral(".tiff");
    case ImageFormatWebP:
        return QStringLiteral(".webp");
    default:
        throw ECapturoError(TranslateText(QStringLiteral("Invalid image format selection.")));
    }
}

QString ApplyImageFormatExtension(const QString &fileName, int formatIndex)
{
    const QString extension = ImageFormatExtension(formatIndex);
    // Only a dot inside the name part starts an extension: "shots.v2/picture" has none.
    const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const bool hasExtension = dot >= nameStart;
    const QString current = hasExtension ? fileName.mid(dot).toLower() : QString();
    if ((formatIndex == ImageFormatJPEG && current == QLatin1String(".jpeg"))
        || (formatIndex == ImageFormatTIFF && current == QLatin1String(".tif")))
        return fileName;
    return (hasExtension ? fileName.left(dot) : fileName) + extension;
}
