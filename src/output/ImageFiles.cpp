// SPDX-License-Identifier: MIT
#include "ImageFiles.h"

#include "foundation/CapturoError.h"
#include "foundation/TextCatalogue.h"
#include "output/CutShortImageData.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cstdlib>

namespace {

// Qt refuses to decode more than 128 MB by default, less than an 8K screenshot needs (133 MB at
// 32 bits a pixel). The limit is what a 16K x 8K screenshot needs; the size a file declares is
// still checked against it before anything is decoded.
constexpr int DecodeLimitMegabytes = 16384 * 8192 * 4 / (1024 * 1024);

void RaiseDecodeLimit()
{
    // Qt keeps one limit for the process; set once, and never lowered below what another part
    // of the program may have asked for.
    static const bool raised = [] {
        const int current = QImageReader::allocationLimit();
        if (current != 0 && current < DecodeLimitMegabytes)
            QImageReader::setAllocationLimit(DecodeLimitMegabytes);
        return true;
    }();
    Q_UNUSED(raised);
}

// Whether Transform leaves every colour where it is, give or take the rounding of one step.
bool MapsOntoItself(const QColorTransform &transform)
{
    constexpr int Levels[] = {0, 8, 24, 50, 90, 128, 170, 210, 240, 255};
    for (const int red : Levels)
        for (const int green : Levels)
            for (const int blue : Levels) {
                const QRgb mapped = transform.map(qRgb(red, green, blue));
                if (std::abs(qRed(mapped) - red) > 1 || std::abs(qGreen(mapped) - green) > 1
                    || std::abs(qBlue(mapped) - blue) > 1)
                    return false;
            }
    return true;
}

// Screenshots are sRGB, and their pixels are kept exactly: a conversion through floating point
// moves most of them by one step. Many PNG writers state sRGB without the sRGB chunk, as gamma
// 1/2.2 (gAMA 45455) with sRGB's primaries (cHRM), which Qt takes for a colour space of its own;
// it is the same picture, stated the way the PNG format recommends for older readers. An
// untagged picture is taken as sRGB.
bool IsPracticallySRgb(const QColorSpace &space)
{
    const QColorSpace sRgb(QColorSpace::SRgb);
    if (!space.isValid() || space == sRgb)
        return true;
    // An sRGB profile of the file's own (an ICC profile), within rounding of Qt's.
    if (MapsOntoItself(space.transformationToColorSpace(sRgb)))
        return true;
    const QColorSpace statedTheOldWay(QColorSpace::Primaries::SRgb, 2.2f);
    return space.transferFunction() == QColorSpace::TransferFunction::Gamma
        && std::abs(space.gamma() - 2.2f) < 0.01f
        && MapsOntoItself(space.transformationToColorSpace(statedTheOldWay));
}

// The whole file: the truncation check needs its end, and a few reasons for a refusal (missing,
// unreadable, empty) are told apart only here.
QByteArray ReadImageFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw ECapturoError(QStringLiteral("The file does not exist."));
    if (info.isDir())
        throw ECapturoError(QStringLiteral("It is a folder, not a file."));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ECapturoError(QStringLiteral("The file cannot be read: %1").arg(file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ECapturoError(QStringLiteral("The file cannot be read: %1").arg(file.errorString()));
    if (bytes.isEmpty())
        throw ECapturoError(QStringLiteral("The file is empty."));
    return bytes;
}

} // namespace

QImage LoadImageFile(const QString &fileName)
{
    RaiseDecodeLimit();
    const QByteArray bytes = ReadImageFile(fileName);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    // The extension may lie (a JPEG saved as .png by a browser): the content decides, which is
    // what a reader on a device without a file name does.
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        throw ECapturoError(QStringLiteral("The file is not a picture in a format Capturo reads."));
    const QSize declared = reader.size();
    // A file of a few bytes can declare a picture of many gigabytes. The reader's allocation
    // limit is the rule, checked here for every format at 32 bits a pixel before anything is
    // decoded, so it holds even for a plug-in that would allocate first.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limitBytes > 0 && declared.isValid()
        && qint64(declared.width()) * declared.height() * 4 > limitBytes)
        throw ECapturoError(QStringLiteral("The image is too large to open."));
    // Qt's own decoders refuse a header without pixels already; this guards any other plug-in.
    if (declared.isValid() && declared.isEmpty())
        throw ECapturoError(TranslateText(QStringLiteral("Cannot open an empty image.")));
    // Decoders that fill a missing end in would hand over a partly grey picture as if whole.
    if (IsImageDataCutShort(bytes))
        throw ECapturoError(QStringLiteral("The picture is incomplete: the file ends early."));
    QImage decoded = reader.read();
    if (decoded.isNull())
        throw ECapturoError(
            QStringLiteral("The picture is damaged or incomplete (%1).").arg(reader.errorString()));
    if (decoded.width() < 1 || decoded.height() < 1)
        throw ECapturoError(TranslateText(QStringLiteral("Cannot open an empty image.")));

    // Only a picture really in another colour space is converted, so it shows as it should.
    if (!IsPracticallySRgb(decoded.colorSpace()))
        decoded.convertToColorSpace(QColorSpace::SRgb);

    QImage bitmap(decoded.size(), QImage::Format_RGB888);
    if (bitmap.isNull())
        throw ECapturoError(QStringLiteral("Not enough memory to open the image."));
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, decoded);
    painter.end();
    return bitmap;
}

QSize DeclaredImageFileSize(const QString &fileName)
{
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    return reader.size();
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
