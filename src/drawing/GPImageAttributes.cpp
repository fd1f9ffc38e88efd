// SPDX-License-Identifier: MIT
#include "drawing/GPImageAttributes.h"

#include <cmath>

// Turns the matrix on for Apply; the stored matrix stays in place after ClearColorMatrix and is
// used again if the flag is set back.
void TGPImageAttributes::SetColorMatrix(const TGPColorMatrix &matrix)
{
    FMatrix = matrix;
    FHasMatrix = true;
}

QImage TGPImageAttributes::Apply(const QImage &image) const
{
    // With no matrix the input comes back unchanged and in its own format; with one, the result is
    // always ARGB32.
    if (!FHasMatrix)
        return image;
    // ARGB32 holds straight colours, so each QRgb here gives unpremultiplied components to the
    // matrix.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const auto &m = FMatrix;
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // The constant 1 makes matrix row 4 an offset: m[4][0] = 0.5 adds half of full red to
            // every pixel.
            const float in[5] = {qRed(line[x]) / 255.0f, qGreen(line[x]) / 255.0f,
                qBlue(line[x]) / 255.0f, qAlpha(line[x]) / 255.0f, 1.0f};
            int out[4];
            for (int c = 0; c < 4; ++c) {
                float v = 0;
                for (int r = 0; r < 5; ++r)
                    v += in[r] * m[size_t(r)][size_t(c)];
                // The result is rounded and clamped, so v = 1.2 gives 306, which becomes 255.
                out[c] = qBound(0, int(std::lround(v * 255.0f)), 255);
            }
            line[x] = qRgba(out[0], out[1], out[2], out[3]);
        }
    }
    return result;
}
