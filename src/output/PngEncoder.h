// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QIODevice;

// Writes Image to Device as an 8-bit PNG: RGB when every pixel is opaque (a framed result
// carries an alpha channel that only says 255), else RGBA with straight alpha. The same file Qt's
// PNG writer makes from its defaults, pixel for pixel and within a few bytes of its size (zlib
// level 6, filtered strategy, each row's filter chosen by libpng's own rule), only made on all
// processors: the rows are shared out in bands that are filtered and deflated at the same time,
// each band primed with the 32 KiB of filtered data before it, and joined into one zlib stream.
//
// Threads is how many bands may run at once (0: one per processor). Throws ECapturoError when
// the picture is empty, zlib fails or the device does not take the data.
void WritePng(const QImage &image, QIODevice &device, int threads = 0);
