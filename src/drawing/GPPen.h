// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QPainterPath>
#include <QPen>

#include <vector>

// Width 0 draws one-pixel lines whatever the transform. Dash lengths are in pen widths.
class TGPPen : public TGdiplusBase
{
public:
    explicit TGPPen(TGPColor color, float width = 1.0f);
    explicit TGPPen(const IGPBrush &brush, float width = 1.0f);
    static IGPPen Create(TGPColor color, float width = 1.0f)
    {
        return std::make_shared<TGPPen>(color, width);
    }

    void SetColor(TGPColor color);
    // The colour of a solid pen; raises WrongState for a pen on another kind of brush.
    TGPColor GetColor() const;
    void SetBrush(const IGPBrush &brush);
    IGPBrush GetBrush() const { return FBrush; }
    void SetWidth(float width);
    float GetWidth() const { return FWidth; }
    void SetLineJoin(TGPLineJoin join) { FLineJoin = join; }
    TGPLineJoin GetLineJoin() const { return FLineJoin; }
    void SetStartCap(TGPLineCap cap);
    void SetEndCap(TGPLineCap cap);
    void SetLineCap(TGPLineCap startCap, TGPLineCap endCap, TGPDashStyle dashCap);
    TGPLineCap GetStartCap() const { return FStartCap; }
    TGPLineCap GetEndCap() const { return FEndCap; }
    void SetCustomStartCap(const IGPCustomLineCap &cap);
    void SetCustomEndCap(const IGPCustomLineCap &cap);
    void SetDashStyle(TGPDashStyle style);
    TGPDashStyle GetDashStyle() const { return FDashStyle; }
    // Raises InvalidParameter for an empty pattern or a length that is not positive.
    void SetDashPattern(std::vector<float> pattern);
    std::vector<float> GetDashPattern() const;
    void SetDashOffset(float offset) { FDashOffset = offset; }
    void SetMiterLimit(float limit) { FMiterLimit = qMax(1.0f, limit); }
    float GetMiterLimit() const { return FMiterLimit; }

    // True when Qt's own stroking cannot draw this pen (different or custom caps, triangle
    // caps, a brush that paints by itself) and the outline must be filled instead.
    bool NeedsOutline() const;
    QPen ToQPen() const;
    // The area the pen covers along path, caps included.
    QPainterPath Outline(const QPainterPath &path) const;

private:
    QPainterPath CapArea(
        TGPLineCap cap, const IGPCustomLineCap &custom, QPointF end, QPointF direction) const;

    IGPBrush FBrush;
    float FWidth;
    TGPLineJoin FLineJoin = TGPLineJoin::LineJoinMiter;
    TGPLineCap FStartCap = TGPLineCap::LineCapFlat;
    TGPLineCap FEndCap = TGPLineCap::LineCapFlat;
    IGPCustomLineCap FCustomStartCap;
    IGPCustomLineCap FCustomEndCap;
    TGPDashStyle FDashStyle = TGPDashStyle::DashStyleSolid;
    std::vector<float> FDashPattern;
    float FDashOffset = 0;
    float FMiterLimit = 10.0f;
};
