// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QTransform>

#include <array>

// An affine matrix in row-vector form: x' = x m11 + y m21 + dx. Operations prepend by default,
// so the newest operation is applied to points first.
class TGPMatrix : public TGdiplusBase
{
public:
    TGPMatrix() = default;
    TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    explicit TGPMatrix(const QTransform &transform)
        : FTransform(transform)
    {
    }
    static IGPMatrix Create() { return std::make_shared<TGPMatrix>(); }

    void SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    std::array<float, 6> GetElements() const;
    void Reset() { FTransform.reset(); }
    void Translate(float dx, float dy, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void Scale(float sx, float sy, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void Rotate(float degrees, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void Multiply(
        const TGPMatrix &other, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    // Raises InvalidParameter for a singular matrix.
    void Invert();
    bool IsIdentity() const { return FTransform.isIdentity(); }
    bool IsInvertible() const { return FTransform.isInvertible(); }
    TGPPointF TransformPoint(TGPPointF p) const;
    IGPMatrix Clone() const { return std::make_shared<TGPMatrix>(FTransform); }

    const QTransform &ToQt() const { return FTransform; }

    // Combines op with current the way the order asks; shared with the graphics world transform.
    static QTransform Combine(
        const QTransform &current, const QTransform &op, TGPMatrixOrder order);

private:
    QTransform FTransform;
};
