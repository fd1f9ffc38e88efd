// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

// Whether the image plug-ins can read and write one file format.
struct TImageCodecSupport
{
    bool CanDecode = false;
    bool CanEncode = false;
};

// Asked anew on every call (nothing is cached here): each call really decodes and encodes a tiny
// picture, so a plug-in that is listed but broken counts as missing.
TImageCodecSupport ProbeImageCodecs(const QByteArray &format);
TImageCodecSupport ProbeWebPCodecs();

// The file patterns the open dialog offers, separated by ";"; WebP only when it can be decoded.
// GIF files can be opened, never saved.
QString ImageOpenFilterPattern(bool includeWebP);

// The save formats, numbered as the save dialog's filters (1-based) everywhere in the program.
constexpr int ImageFormatPNG = 1;
constexpr int ImageFormatJPEG = 2;
constexpr int ImageFormatBMP = 3;
constexpr int ImageFormatTIFF = 4;
constexpr int ImageFormatWebP = 5;

// ".png", ".jpg", ".bmp", ".tiff" or ".webp" for 1..5; any other index raises ECapturoError
// "Invalid image format selection.".
QString ImageFormatExtension(int formatIndex);

// FileName forced to the format: its extension (from the last dot of the name part, compared in
// lower case) is replaced by the format's, or the format's is appended when there is none.
// ".jpeg" for JPEG and ".tif" for TIFF are kept as typed.
QString ApplyImageFormatExtension(const QString &fileName, int formatIndex);

// Decodes an image file, whatever its extension says, into a 24-bit picture; transparent parts
// are blended over white. Raises ECapturoError, its message saying why, when the file is missing,
// unreadable or empty, is no picture, declares a size beyond the decode limit (raised here to a
// 16K x 8K screenshot's 512 MB; a few bytes declaring gigabytes are refused before decoding),
// is damaged or ends before its picture does, or holds an empty picture. The pixels of an sRGB
// picture are kept exactly as stored.
QImage LoadImageFile(const QString &fileName);

// The size a picture file declares in its header, read without decoding it; invalid when the
// file cannot tell (missing, not a picture). For planning memory only: LoadImageFile decides
// what the file holds.
QSize DeclaredImageFileSize(const QString &fileName);
