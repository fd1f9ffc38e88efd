// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPBrush.h"

// A gradient along a line. It repeats beyond its rectangle (tile by default, mirrored with the
// flip modes); it cannot clamp.
class TGPLinearGradientBrush : public TGPBrush
{
public:
    // From the rectangle's start edge or corner to the opposite one; the diagonal modes keep
    // the other two corners on the half-way colour, whatever the rectangle's shape.
    TGPLinearGradientBrush(
        const TGPRectF &rect, TGPColor color1, TGPColor color2, TGPLinearGradientMode mode);
    // From point1 to point2, the colour constant across the line between them.
    TGPLinearGradientBrush(TGPPointF point1, TGPPointF point2, TGPColor color1, TGPColor color2);

    void SetLinearColors(TGPColor color1, TGPColor color2);
    std::pair<TGPColor, TGPColor> GetLinearColors() const { return {FColor1, FColor2}; }
    // A multi-stop blend replaces the two colours until it is cleared by SetLinearColors.
    void SetInterpolationColors(const IGPColorBlend &blend);
    void SetBlend(const IGPBlend &blend);
    void SetBlendBellShape(float focus, float scale = 1.0f);
    void SetBlendTriangularShape(float focus, float scale = 1.0f);
    // Raises InvalidParameter for WrapModeClamp.
    void SetWrapMode(TGPWrapMode mode);
    TGPWrapMode GetWrapMode() const { return FWrapMode; }
    TGPRectF GetRectangle() const { return FRect; }
    void SetGammaCorrection(bool on) { FGammaCorrection = on; }

    QBrush ToQBrush() const override;

private:
    TGPRectF FRect;
    QPointF FStart; // in the gradient's own space, mapped to the plane by FBase
    QPointF FEnd;
    QTransform FBase;
    bool FAlongY = false;
    TGPColor FColor1;
    TGPColor FColor2;
    IGPColorBlend FPreset;
    IGPBlend FBlend;
    TGPWrapMode FWrapMode = TGPWrapMode::WrapModeTile;
    bool FGammaCorrection = false;
};
