// SPDX-License-Identifier: MIT
#include "output/CutShortImageData.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace {

bool StartsWith(const QByteArray &data, const char *magic, qsizetype length)
{
    return data.size() >= length && std::memcmp(data.constData(), magic, size_t(length)) == 0;
}

// Segments carry their length; entropy-coded scan data does not, but a 0xFF in it is always
// followed by 0x00 (a stuffed byte) or a restart marker, so the next real marker is found by
// looking past those.
bool IsJpegCutShort(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    qsizetype at = 2; // after the start-of-image marker
    for (;;) {
        if (at >= size)
            return true;
        const void *found = std::memchr(bytes + at, 0xFF, size_t(size - at));
        if (!found)
            return true;
        at = static_cast<const uchar *>(found) - bytes + 1;
        while (at < size && bytes[at] == 0xFF) // fill bytes
            ++at;
        if (at >= size)
            return true;
        const uchar marker = bytes[at++];
        if (marker == 0xD9) // end of image
            return false;
        const bool standalone = marker == 0x00 || marker == 0x01 || marker == 0xD8
            || (marker >= 0xD0 && marker <= 0xD7);
        if (standalone)
            continue;
        if (at + 2 > size)
            return true;
        const int length = qFromBigEndian<quint16>(bytes + at);
        if (length < 2)
            return false; // damaged, not short: the decoder refuses it
        at += length;
        if (at > size)
            return true;
    }
}

// Chunks carry their length; the picture ends with the chunk "IEND". (Its decoder refuses most
// missing data by itself, but not a file that stops inside the last chunk.)
bool IsPngCutShort(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    qsizetype at = 8; // after the signature
    for (;;) {
        if (at + 8 > size)
            return true;
        const qint64 length = qFromBigEndian<quint32>(bytes + at);
        const bool last = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        at += 12 + length; // length, type, data and check sum
        if (at > size)
            return true;
        if (last)
            return false;
    }
}

bool IsBmpCutShort(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (data.size() < 26)
        return false;
    const quint32 pixelsAt = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    qint64 width = 0, height = 0;
    quint32 bitsPerPixel = 0, compression = 0;
    if (headerSize == 12) { // the old OS/2 header
        width = qFromLittleEndian<quint16>(bytes + 18);
        height = qFromLittleEndian<quint16>(bytes + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 24);
    } else if (headerSize >= 40 && data.size() >= 34) {
        width = qFromLittleEndian<qint32>(bytes + 18);
        height = std::abs(qint64(qFromLittleEndian<qint32>(bytes + 22))); // negative: top-down
        bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
        compression = qFromLittleEndian<quint32>(bytes + 30);
    } else {
        return false;
    }
    // Uncompressed rows only: plain, and plain with channel masks.
    constexpr quint32 Plain = 0, BitFields = 3, AlphaBitFields = 6;
    if (compression != Plain && compression != BitFields && compression != AlphaBitFields)
        return false;
    if (width <= 0 || height <= 0 || bitsPerPixel == 0)
        return false;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return data.size() < qint64(pixelsAt) + rowBytes * height;
}

} // namespace

bool IsImageDataCutShort(const QByteArray &data)
{
    if (StartsWith(data, "\xFF\xD8\xFF", 3))
        return IsJpegCutShort(data);
    if (StartsWith(data, "\x89PNG\r\n\x1A\n", 8))
        return IsPngCutShort(data);
    if (StartsWith(data, "BM", 2))
        return IsBmpCutShort(data);
    return false;
}
