// SPDX-License-Identifier: MIT
#include "recognition/OcrPixels.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

QByteArray PrepareOcrPixels(const uchar *pixels, int width, int height, qint64 stride, int maxDimension)
{
    const qint64 rowBytes = qint64(width) * 4;
    // Stride may be negative, hence its absolute value; the total limit keeps the size within a
    // 32-bit signed int.
    if (!pixels || width <= 0 || height <= 0 || width > maxDimension || height > maxDimension
        || std::llabs(stride) < rowBytes || rowBytes * height > 2147483647LL)
        throw std::invalid_argument("Invalid OCR bitmap dimensions or stride.");

    QByteArray packed(qsizetype(rowBytes * height), Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(packed.data());
    for (int row = 0; row < height; ++row)
        std::memcpy(out + qint64(row) * rowBytes, pixels + qint64(row) * stride, size_t(rowBytes));
    for (qint64 i = 0; i < rowBytes * height; i += 4) {
        const int alpha = out[i + 3];
        if (alpha == 255)
            continue;
        for (int channel = 0; channel < 3; ++channel)
            out[i + channel] = uchar((out[i + channel] * alpha + 255 * (255 - alpha) + 127) / 255);
        out[i + 3] = 255;
    }
    return packed;
}
