// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QImage>

#include <array>

// A 5 x 5 colour matrix in row-vector form: [r g b a 1] (components 0..1) times the matrix.
using TGPColorMatrix = std::array<std::array<float, 5>, 5>;

constexpr TGPColorMatrix IdentityColorMatrix()
{
    TGPColorMatrix m {};
    for (int i = 0; i < 5; ++i)
        m[size_t(i)][size_t(i)] = 1.0f;
    return m;
}

class TGPImageAttributes : public TGdiplusBase
{
public:
    void SetColorMatrix(const TGPColorMatrix &matrix);
    void ClearColorMatrix() { FHasMatrix = false; }
    bool HasColorMatrix() const { return FHasMatrix; }
    // The image with the matrix applied to its straight (not premultiplied) colours.
    QImage Apply(const QImage &image) const;

private:
    TGPColorMatrix FMatrix = IdentityColorMatrix();
    bool FHasMatrix = false;
};
