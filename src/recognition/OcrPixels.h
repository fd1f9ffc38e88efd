// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

// A block of 32-bit BGRA pixels made ready for recognition: copied row by row into a tightly
// packed buffer (Width × 4 bytes per row) and every pixel that is not fully opaque flattened
// onto white, as text on a transparent background reads on paper. Throws std::invalid_argument
// ("Invalid OCR bitmap dimensions or stride.") for a missing block, a size that is not positive
// or larger than MaxDimension on either side, a row step (Stride, bytes; negative for bottom-up
// rows) shorter than a row, or more than 2,147,483,647 bytes in all.
QByteArray PrepareOcrPixels(const uchar *pixels, int width, int height, qint64 stride, int maxDimension);
