// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QPainterPath>

// An area of the plane; a new region is infinite (it holds every point) until it is combined.
class TGPRegion : public TGdiplusBase
{
public:
    TGPRegion() = default;
    explicit TGPRegion(const TGPRectF &rect);
    explicit TGPRegion(const TGPGraphicsPath &path);
    explicit TGPRegion(const QPainterPath &area);
    static IGPRegion Create() { return std::make_shared<TGPRegion>(); }
    IGPRegion Clone() const;

    void MakeInfinite();
    void MakeEmpty();
    void CombineRect(const TGPRectF &rect, TGPCombineMode mode);
    void CombinePath(const TGPGraphicsPath &path, TGPCombineMode mode);
    void CombineRegion(const TGPRegion &region, TGPCombineMode mode);
    void Transform(const TGPMatrix &matrix);

    bool IsInfinite() const { return FInfinite; }
    bool IsEmpty() const { return !FInfinite && FArea.isEmpty(); }
    bool IsVisible(float x, float y) const;
    // Bounds; an infinite region reports a very large square around the origin.
    TGPRectF GetBounds() const;
    // The area, with the infinite region as a very large square.
    QPainterPath ToQt() const;

private:
    void Combine(const QPainterPath &other, bool otherInfinite, TGPCombineMode mode);

    QPainterPath FArea;
    bool FInfinite = true;
};
