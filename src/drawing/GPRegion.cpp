// SPDX-License-Identifier: MIT
#include "drawing/GPRegion.h"

#include "drawing/GPGraphicsPath.h"
#include "drawing/GPMatrix.h"

namespace {

// Large enough to hold any surface, small enough for Qt's path clipping to stay exact.
const QRectF InfiniteRect(-4194304, -4194304, 8388608, 8388608);

// Normalizing first lets a rectangle with a negative width or height still cover its area.
QPainterPath RectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    return path;
}

} // namespace

TGPRegion::TGPRegion(const TGPRectF &rect)
    : FArea(RectPath(rect.ToQt()))
    , FInfinite(false)
{
}

TGPRegion::TGPRegion(const TGPGraphicsPath &path)
    : FArea(path.ToQt())
    , FInfinite(false)
{
}

TGPRegion::TGPRegion(const QPainterPath &area)
    : FArea(area)
    , FInfinite(false)
{
}

// Copies the infinite flag along with the path, because an infinite region keeps an empty path.
IGPRegion TGPRegion::Clone() const
{
    auto clone = std::make_shared<TGPRegion>();
    clone->FArea = FArea;
    clone->FInfinite = FInfinite;
    return clone;
}

// The path is cleared and the flag alone marks the region as infinite; ToQt substitutes the large
// square when a path is needed.
void TGPRegion::MakeInfinite()
{
    FArea = QPainterPath();
    FInfinite = true;
}

void TGPRegion::MakeEmpty()
{
    FArea = QPainterPath();
    FInfinite = false;
}

void TGPRegion::CombineRect(const TGPRectF &rect, TGPCombineMode mode)
{
    Combine(RectPath(rect.ToQt()), false, mode);
}

void TGPRegion::CombinePath(const TGPGraphicsPath &path, TGPCombineMode mode)
{
    Combine(path.ToQt(), false, mode);
}

void TGPRegion::CombineRegion(const TGPRegion &region, TGPCombineMode mode)
{
    Combine(region.FArea, region.FInfinite, mode);
}

// Both operands are turned into paths, with an infinite one becoming the large square, so Qt's set
// operations can handle every mode.
void TGPRegion::Combine(const QPainterPath &other, bool otherInfinite, TGPCombineMode mode)
{
    const QPainterPath mine = ToQt();
    const QPainterPath theirs = otherInfinite ? RectPath(InfiniteRect) : other;
    switch (mode) {
    case TGPCombineMode::CombineModeReplace:
        FArea = otherInfinite ? QPainterPath() : other;
        FInfinite = otherInfinite;
        return;
    case TGPCombineMode::CombineModeIntersect:
        // An infinite region intersected with anything equals the other operand, so the other
        // operand is copied directly instead of being clipped against the square.
        if (FInfinite) {
            FArea = otherInfinite ? QPainterPath() : other;
            FInfinite = otherInfinite;
            return;
        }
        // Intersecting with an infinite region leaves a finite region unchanged.
        FArea = otherInfinite ? FArea : mine.intersected(theirs);
        return;
    case TGPCombineMode::CombineModeUnion:
        if (FInfinite || otherInfinite) {
            MakeInfinite();
            return;
        }
        FArea = mine.united(theirs);
        return;
    case TGPCombineMode::CombineModeXor:
        // Xor is the union minus the intersection.
        FArea = mine.united(theirs).subtracted(mine.intersected(theirs));
        break;
    case TGPCombineMode::CombineModeExclude:
        FArea = mine.subtracted(theirs);
        break;
    case TGPCombineMode::CombineModeComplement:
        // Complement keeps the part of the other area that lies outside this one.
        FArea = theirs.subtracted(mine);
        break;
    }
    // Xor, exclude and complement always end finite; any infinite operand there took part as the
    // bounded square.
    FInfinite = false;
}

void TGPRegion::Transform(const TGPMatrix &matrix)
{
    // An infinite region stays infinite under any matrix, since mapping the square would turn it
    // into a finite shape.
    if (!FInfinite)
        FArea = matrix.ToQt().map(FArea);
}

bool TGPRegion::IsVisible(float x, float y) const
{
    return FInfinite || FArea.contains(QPointF(x, y));
}

TGPRectF TGPRegion::GetBounds() const
{
    return TGPRectF::FromQt(FInfinite ? InfiniteRect : FArea.boundingRect());
}

QPainterPath TGPRegion::ToQt() const
{
    return FInfinite ? RectPath(InfiniteRect) : FArea;
}
