// SPDX-License-Identifier: MIT
#include "drawing/GPImage.h"

#include "drawing/GdipError.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {

constexpr int DotsPerMeter96 = 3780;

TGPPixelFormat ClosestFormat(const QImage &image)
{
    // Premultiplied pixels keep their form; other images with alpha become ARGB, and those without
    // become 24-bit RGB.
    if (image.format() == QImage::Format_ARGB32_Premultiplied)
        return TGPPixelFormat::PixelFormat32bppPARGB;
    return image.hasAlphaChannel() ? TGPPixelFormat::PixelFormat32bppARGB
                                   : TGPPixelFormat::PixelFormat24bppRGB;
}

QImage Converted(const QImage &image, TGPPixelFormat format)
{
    QImage converted = image.convertToFormat(TGPImage::QtFormat(format));
    // Only a failed conversion of a real image counts as out of memory; a null input gives a null
    // result, which the bitmap constructor reports as InvalidParameter.
    if (converted.isNull() && !image.isNull())
        throw EGdipError(TGPStatus::OutOfMemory);
    return converted;
}

} // namespace

QImage::Format TGPImage::QtFormat(TGPPixelFormat format)
{
    switch (format) {
    case TGPPixelFormat::PixelFormat24bppRGB:
        // Pixel formats without a case here map to non-premultiplied ARGB32.
        return QImage::Format_BGR888;
    case TGPPixelFormat::PixelFormat32bppRGB:
        return QImage::Format_RGB32;
    case TGPPixelFormat::PixelFormat32bppPARGB:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return QImage::Format_ARGB32;
    }
}

TGPImage::TGPImage(QImage image, TGPPixelFormat format)
    : FImage(std::move(image))
    , FFormat(format)
{
    // If either axis lacks a positive resolution, both are set to 96 dpi (3780 dots per metre).
    if (FImage.dotsPerMeterX() <= 0 || FImage.dotsPerMeterY() <= 0) {
        FImage.setDotsPerMeterX(DotsPerMeter96);
        FImage.setDotsPerMeterY(DotsPerMeter96);
    }
}

float TGPImage::GetHorizontalResolution() const
{
    // Dots per metre times 0.0254 gives dots per inch: 3780 gives 96.012.
    return float(FImage.dotsPerMeterX() * 0.0254);
}
float TGPImage::GetVerticalResolution() const
{
    return float(FImage.dotsPerMeterY() * 0.0254);
}

void TGPImage::SetResolution(float dpiX, float dpiY)
{
    if (!(dpiX > 0) || !(dpiY > 0))
        throw EGdipError(TGPStatus::InvalidParameter);
    // 96 dpi gives 96 / 0.0254 = 3779.5, which rounds to 3780.
    FImage.setDotsPerMeterX(qRound(dpiX / 0.0254));
    FImage.setDotsPerMeterY(qRound(dpiY / 0.0254));
}

void TGPImage::RotateFlip(TGPRotateFlipType type)
{
    const int kind = int(type);
    // The value modulo 4 gives quarter turns clockwise, and values of 4 or more are also mirrored
    // left to right after turning: 5 gives one quarter turn followed by a mirror.
    const int quarterTurns = kind % 4;
    if (quarterTurns)
        FImage = FImage.transformed(QTransform().rotate(90.0 * quarterTurns));
    if (kind >= 4)
        FImage = FImage.mirrored(true, false);
}

void TGPImage::Save(QIODevice &stream, TGPImageFormat format) const
{
    const TGPImageCodecInfo *codec = FindImageEncoder(format);
    if (!codec)
        throw EGdipError(TGPStatus::UnknownImageFormat);
    QImageWriter writer(&stream, codec->QtFormat);
    // Formats without alpha get the picture as it looks on black, like any other viewer.
    QImage image = FImage;
    if (format == TGPImageFormat::ImageFormatJPEG || format == TGPImageFormat::ImageFormatBMP)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (!writer.write(image))
        throw EGdipError(TGPStatus::Win32Error, writer.errorString());
}

void TGPImage::Save(const QString &fileName, TGPImageFormat format) const
{
    // The encoder is checked before the file is opened, so an unknown format does not truncate an
    // existing file.
    if (!FindImageEncoder(format))
        throw EGdipError(TGPStatus::UnknownImageFormat);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EGdipError(TGPStatus::Win32Error, file.errorString());
    Save(file, format);
}

TGPBitmap::TGPBitmap(int width, int height, TGPPixelFormat format)
    : TGPImage(QImage(), format)
{
    if (width <= 0 || height <= 0)
        throw EGdipError(TGPStatus::InvalidParameter);
    // The base was given a null image, so the image is allocated here and its resolution set
    // again.
    FImage = QImage(width, height, QtFormat(format));
    if (FImage.isNull())
        throw EGdipError(TGPStatus::OutOfMemory);
    // Zero bytes make ARGB pixels transparent black and RGB pixels black.
    FImage.fill(0);
    FImage.setDotsPerMeterX(DotsPerMeter96);
    FImage.setDotsPerMeterY(DotsPerMeter96);
}

TGPBitmap::TGPBitmap(const QImage &image)
    : TGPBitmap(image, ClosestFormat(image))
{
}

TGPBitmap::TGPBitmap(const QImage &image, TGPPixelFormat format)
    : TGPImage(Converted(image, format), format)
{
    if (FImage.isNull())
        throw EGdipError(TGPStatus::InvalidParameter);
    // Never share pixels with the caller's image: surfaces draw into ours.
    FImage.detach();
}

IGPBitmap TGPBitmap::FromFile(const QString &fileName)
{
    // A missing path is told apart from one that exists but cannot be opened.
    if (!QFileInfo(fileName).isFile())
        throw EGdipError(TGPStatus::FileNotFound);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EGdipError(TGPStatus::Win32Error, file.errorString());
    return FromStream(file);
}

IGPBitmap TGPBitmap::FromStream(QIODevice &stream)
{
    QImageReader reader(&stream);
    // The reader detects the format from the content; any read failure is reported as an unknown
    // format.
    const QImage image = reader.read();
    if (image.isNull())
        throw EGdipError(TGPStatus::UnknownImageFormat);
    return std::make_shared<TGPBitmap>(image);
}

TGPColor TGPBitmap::GetPixel(int x, int y) const
{
    // Coordinates outside the image raise InvalidParameter rather than reading out of range.
    if (!FImage.valid(x, y))
        throw EGdipError(TGPStatus::InvalidParameter);
    return FImage.pixelColor(x, y).rgba();
}

void TGPBitmap::SetPixel(int x, int y, TGPColor color)
{
    if (!FImage.valid(x, y))
        throw EGdipError(TGPStatus::InvalidParameter);
    FImage.setPixelColor(x, y, QColor::fromRgba(color));
}

IGPBitmap TGPBitmap::Clone(const TGPRect &rect, TGPPixelFormat format) const
{
    const QRect area(rect.X, rect.Y, rect.Width, rect.Height);
    // The rectangle must be non-empty and lie wholly inside the image; the copy is then converted
    // to the requested format by the constructor.
    if (area.isEmpty() || !FImage.rect().contains(area))
        throw EGdipError(TGPStatus::InvalidParameter);
    return std::make_shared<TGPBitmap>(FImage.copy(area), format);
}

TGPBitmapData TGPBitmap::LockBits(const TGPRect &rect, int mode, TGPPixelFormat format)
{
    const QRect area(rect.X, rect.Y, rect.Width, rect.Height);
    if (area.isEmpty() || !FImage.rect().contains(area)
        || !(mode & (ImageLockModeRead | ImageLockModeWrite)))
        throw EGdipError(TGPStatus::InvalidParameter);
    // Only one lock at a time; a second LockBits before UnlockBits raises WrongState.
    if (FLocked)
        throw EGdipError(TGPStatus::WrongState);
    // A read lock gets the current pixels converted to the requested format; a write-only lock
    // gets a zeroed buffer of the same size.
    if (mode & ImageLockModeRead) {
        FLockBuffer = Converted(FImage.copy(area), format);
    } else {
        FLockBuffer = QImage(area.size(), QtFormat(format));
        FLockBuffer.fill(0);
    }
    FLocked = true;
    FLockRect = rect;
    FLockMode = mode;
    return {
        area.width(), area.height(), int(FLockBuffer.bytesPerLine()), format, FLockBuffer.bits()};
}

void TGPBitmap::UnlockBits(const TGPBitmapData &data)
{
    // The data must point at this lock's buffer; any other pointer, or no lock, raises WrongState.
    if (!FLocked || data.Scan0 != FLockBuffer.bits())
        throw EGdipError(TGPStatus::WrongState);
    if (FLockMode & ImageLockModeWrite) {
        const QImage back = FLockBuffer.convertToFormat(FImage.format());
        // Exactly the locked pixels: the buffer's rows are padded to 4 bytes, and copying the
        // padding would overwrite the pixels right of the lock (or run past the last row).
        const int bytes = FLockRect.Width * FImage.depth() / 8;
        // For a lock at X = 3, 10 pixels wide, on a 32-bit image: offset 12 bytes, 40 bytes per
        // row.
        const int offset = FLockRect.X * FImage.depth() / 8;
        for (int y = 0; y < back.height(); ++y)
            memcpy(FImage.scanLine(FLockRect.Y + y) + offset, back.constScanLine(y), size_t(bytes));
    }
    // After a read-only lock the image is left untouched; the buffer is released either way.
    FLocked = false;
    FLockBuffer = QImage();
}

QImage TGPBitmap::GetHBITMAP(TGPColor background) const
{
    QImage flat(FImage.size(), QImage::Format_RGB32);
    // The background is made opaque, and the image is drawn over it, so its transparent parts show
    // that colour.
    flat.fill(QColor::fromRgba(background | 0xFF000000));
    QPainter painter(&flat);
    painter.drawImage(0, 0, FImage);
    return flat;
}
