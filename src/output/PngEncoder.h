// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QIODevice;

// Writes Image to Device as an 8-bit PNG: RGB when every pixel is opaque (a framed result
// carries an alpha channel that only says 255), else RGBA with straight alpha. Each row's filter
// is chosen by libpng's rule, as Qt's writer does; the rows are filtered on all processors (in
// bands of rows, each needing only the row above it) and the whole filtered data is deflated by
// libdeflate in one piece, a third of zlib's time for files smaller than zlib's on screenshots.
//
// Threads is how many bands may be filtered at once (0: one per processor). Throws
// ECapturoError when the picture is empty, there is not enough memory, or the device does not
// take the data.
void WritePng(const QImage &image, QIODevice &device, int threads = 0);
