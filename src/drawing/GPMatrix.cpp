// SPDX-License-Identifier: MIT
#include "drawing/GPMatrix.h"

#include "drawing/GdipError.h"

// QTransform takes the same six numbers in the same row-vector layout, so they map one-to-one.
TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : FTransform(m11, m12, m21, m22, dx, dy)
{
}

void TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    // The third column is fixed at 0, 0, 1, so the matrix stays affine whatever it held before.
    FTransform.setMatrix(m11, m12, 0, m21, m22, 0, dx, dy, 1);
}

std::array<float, 6> TGPMatrix::GetElements() const
{
    // The order is the constructor's order, so these values round-trip to within float precision.
    return {float(FTransform.m11()), float(FTransform.m12()), float(FTransform.m21()),
        float(FTransform.m22()), float(FTransform.dx()), float(FTransform.dy())};
}

// With current = scale 2 and op = translate (5, 0), prepending maps (1, 0) to (12, 0), because the
// translation runs first. Appending maps it to (7, 0).
QTransform TGPMatrix::Combine(const QTransform &current, const QTransform &op, TGPMatrixOrder order)
{
    // QTransform products apply the left factor first.
    return order == TGPMatrixOrder::MatrixOrderPrepend ? op * current : current * op;
}

void TGPMatrix::Translate(float dx, float dy, TGPMatrixOrder order)
{
    FTransform = Combine(FTransform, QTransform::fromTranslate(dx, dy), order);
}

void TGPMatrix::Scale(float sx, float sy, TGPMatrixOrder order)
{
    FTransform = Combine(FTransform, QTransform::fromScale(sx, sy), order);
}

void TGPMatrix::Rotate(float degrees, TGPMatrixOrder order)
{
    // Positive angles turn clockwise on a y-down surface, as QTransform::rotate does.
    FTransform = Combine(FTransform, QTransform().rotate(degrees), order);
}

void TGPMatrix::Multiply(const TGPMatrix &other, TGPMatrixOrder order)
{
    FTransform = Combine(FTransform, other.FTransform, order);
}

void TGPMatrix::Invert()
{
    bool invertible = false;
    const QTransform inverse = FTransform.inverted(&invertible);
    // A singular matrix, such as a scale by 0, raises the error and leaves FTransform unchanged.
    if (!invertible)
        throw EGdipError(TGPStatus::InvalidParameter);
    FTransform = inverse;
}

TGPPointF TGPMatrix::TransformPoint(TGPPointF p) const
{
    const QPointF q = FTransform.map(p.ToQt());
    // Narrowing the result to float can lose precision for large coordinates.
    return {float(q.x()), float(q.y())};
}
