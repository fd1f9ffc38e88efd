// SPDX-License-Identifier: MIT
#include "drawing/GPImageCodecs.h"

#include <QImageWriter>

const std::vector<TGPImageCodecInfo> &GetImageEncoders()
{
    // A function-local static is built once, on the first call, and the same vector is returned on
    // every later call.
    static const std::vector<TGPImageCodecInfo> encoders = [] {
        // These are the formats Qt can write in this process, including those that come from
        // plug-ins.
        const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
        // The result keeps the order of this list, and FindImageEncoder returns the first match in
        // that order.
        const std::vector<TGPImageCodecInfo> known {
            {TGPImageFormat::ImageFormatBMP, QStringLiteral("BMP"), QStringLiteral("image/bmp"),
                QStringLiteral("*.BMP;*.DIB;*.RLE"), "bmp"},
            {TGPImageFormat::ImageFormatJPEG, QStringLiteral("JPEG"), QStringLiteral("image/jpeg"),
                QStringLiteral("*.JPG;*.JPEG;*.JPE;*.JFIF"), "jpeg"},
            {TGPImageFormat::ImageFormatGIF, QStringLiteral("GIF"), QStringLiteral("image/gif"),
                QStringLiteral("*.GIF"), "gif"},
            {TGPImageFormat::ImageFormatTIFF, QStringLiteral("TIFF"), QStringLiteral("image/tiff"),
                QStringLiteral("*.TIF;*.TIFF"), "tiff"},
            {TGPImageFormat::ImageFormatPNG, QStringLiteral("PNG"), QStringLiteral("image/png"),
                QStringLiteral("*.PNG"), "png"},
        };
        std::vector<TGPImageCodecInfo> installed;
        for (const TGPImageCodecInfo &codec : known) {
            // A format is kept only when Qt can write it. Without a TIFF writer, for example, TIFF
            // is left out and FindImageEncoder returns nullptr for it.
            if (writable.contains(codec.QtFormat))
                installed.push_back(codec);
        }
        return installed;
    }();
    return encoders;
}

const TGPImageCodecInfo *FindImageEncoder(TGPImageFormat format)
{
    // The returned pointer points into the static vector, which never changes, so it stays valid
    // for the life of the process.
    for (const TGPImageCodecInfo &codec : GetImageEncoders()) {
        if (codec.FormatID == format)
            return &codec;
    }
    return nullptr;
}
