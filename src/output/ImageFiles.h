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

// Asked anew on every call: the answer follows plug-ins installed while the program runs.
TImageCodecSupport ProbeImageCodecs(const QByteArray &format);
TImageCodecSupport ProbeWebPCodecs();

// The file patterns the open dialog offers, separated by ";"; WebP only when it can be decoded.
// GIF files can be opened, never saved.
QString ImageOpenFilterPattern(bool includeWebP);

// Decodes an image file, whatever its extension says, into a 24-bit picture; transparent parts
// are blended over white. Raises ECapturoError when the file cannot be read or is empty.
QImage LoadImageFile(const QString &fileName);
