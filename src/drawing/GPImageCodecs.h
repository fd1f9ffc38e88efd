// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

enum class TGPImageFormat
{
    ImageFormatBMP,
    ImageFormatJPEG,
    ImageFormatGIF,
    ImageFormatTIFF,
    ImageFormatPNG
};

struct TGPImageCodecInfo
{
    TGPImageFormat FormatID;
    QString FormatDescription; // "PNG", "JPEG", ...
    QString MimeType;
    QString FilenameExtension; // "*.PNG", as a pattern list
    QByteArray QtFormat; // the name Qt's image I/O knows the format by
};

// The installed encoders, read when first asked and kept for the life of the process (the
// plug-in scan behind them is not free).
const std::vector<TGPImageCodecInfo> &GetImageEncoders();
// The encoder for a format, or nullptr when none is installed.
const TGPImageCodecInfo *FindImageEncoder(TGPImageFormat format);
