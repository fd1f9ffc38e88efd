// SPDX-License-Identifier: MIT
#include "support/PngChunks.h"

#include <QtEndian>

quint32 PngCrc32(const QByteArray &bytes)
{
    // Starts from all ones and inverts at the end, as PNG's CRC requires.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // Bit by bit, with no table: 0u - (crc & 1u) is all ones when the low bit is set and zero
        // otherwise, so the polynomial is XORed in only then.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray PngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    // The big-endian length counts the data alone, not the type or the CRC.
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    // The CRC covers type and data but not the length.
    qToBigEndian(PngCrc32(type + data), crc.data());
    return chunk + crc;
}

QByteArray PngBomb(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    const QByteArray idat = QByteArray::fromHex("789c030000000001"); // an empty zlib stream
    return QByteArray::fromHex("89504e470d0a1a0a") + PngChunk("IHDR", header)
        + PngChunk("IDAT", idat) + PngChunk("IEND", QByteArray());
}

QByteArray PngWithChunksAfterHeader(const QByteArray &encoded, const QByteArray &chunks)
{
    // 8 + 4 + 4 + 13 + 4 = 33 bytes, which holds because PNG requires IHDR to come first with
    // exactly 13 data bytes.
    constexpr int HeaderEnd = 8 + 4 + 4 + 13 + 4; // signature, then IHDR's length, type, data, CRC
    return encoded.left(HeaderEnd) + chunks + encoded.mid(HeaderEnd);
}
