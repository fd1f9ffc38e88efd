// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QPainterPath>

// A line end made of a path. Cap coordinates are in pen widths: y runs along the line towards
// its end, x across it, the origin on the line's end point. The line is shortened by the base
// inset so that it stops inside the cap.
class TGPCustomLineCap : public TGdiplusBase
{
public:
    TGPCustomLineCap(const IGPGraphicsPath &fillPath, const IGPGraphicsPath &strokePath,
        TGPLineCap baseCap = TGPLineCap::LineCapFlat, float baseInset = 0);

    void SetWidthScale(float scale) { FWidthScale = scale; }
    float GetWidthScale() const { return FWidthScale; }
    void SetBaseInset(float inset) { FBaseInset = inset; }
    float GetBaseInset() const { return FBaseInset; }
    TGPLineCap GetBaseCap() const { return FBaseCap; }

    // The area the cap covers at end, pointing along direction (a unit vector), for a pen of
    // width penWidth.
    QPainterPath Area(QPointF end, QPointF direction, qreal penWidth) const;

protected:
    QPainterPath FFill;
    QPainterPath FStroke;
    TGPLineCap FBaseCap;
    float FBaseInset;
    float FWidthScale = 1.0f;
};

// An arrow head of the given height and width, in pen widths.
class TGPAdjustableArrowCap : public TGPCustomLineCap
{
public:
    TGPAdjustableArrowCap(float height, float width, bool isFilled = true);
    float GetHeight() const { return FHeight; }
    float GetWidth() const { return FWidth; }

private:
    float FHeight;
    float FWidth;
};
