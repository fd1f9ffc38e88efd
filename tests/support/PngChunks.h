// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Builds PNG files chunk by chunk, for pictures no encoder writes: a header declaring gigabytes,
// colour-space chunks of another program.

// The CRC-32 a PNG chunk ends with (over its type and data).
quint32 PngCrc32(const QByteArray &bytes);

// One chunk: length, Type, Data, check sum.
QByteArray PngChunk(const QByteArray &type, const QByteArray &data);

// A valid PNG declaring Width x Height RGBA pixels with almost no data: 60,000 x 60,000 is 14 GB
// from a few dozen bytes.
QByteArray PngBomb(quint32 width = 60000, quint32 height = 60000);

// Encoded, a PNG written by Qt, with Chunks put right after its header chunk.
QByteArray PngWithChunksAfterHeader(const QByteArray &encoded, const QByteArray &chunks);
