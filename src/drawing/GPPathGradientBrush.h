// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPBrush.h"

#include <QImage>
#include <QPolygonF>

// A gradient from a path's outline (position 0) to a centre point (position 1). Qt has no such
// brush, so its colours are computed per pixel over the path's bounds and painted as a texture:
// each pixel takes the position of its distance from the centre relative to where the ray from
// the centre through it leaves the outline. With clamp (the default) nothing is painted outside
// the path; the tile modes repeat the bounds. A clamped ellipse seen from its own centre is the
// exception Qt can paint itself: see IsRadial.
class TGPPathGradientBrush : public TGPBrush
{
public:
    explicit TGPPathGradientBrush(const TGPGraphicsPath &path);
    static IGPPathGradientBrush Create(const TGPGraphicsPath &path)
    {
        return std::make_shared<TGPPathGradientBrush>(path);
    }

    void SetCenterColor(TGPColor color) { FCenterColor = color; }
    TGPColor GetCenterColor() const { return FCenterColor; }
    // Colours of the path's points in order; the last one repeats for the remaining points.
    void SetSurroundColors(std::vector<TGPColor> colors);
    const std::vector<TGPColor> &GetSurroundColors() const { return FSurroundColors; }
    void SetCenterPoint(TGPPointF point) { FCenter = point.ToQt(); }
    TGPPointF GetCenterPoint() const { return {float(FCenter.x()), float(FCenter.y())}; }
    // Positions of a preset blend run from the outline (0) to the centre (1); it replaces the
    // centre and surround colours until SetBlend or a sigma blend is set.
    void SetInterpolationColors(const IGPColorBlend &blend);
    // Factors tell how much of the centre colour to take at each position.
    void SetBlend(const IGPBlend &blend);
    void SetSigmaBellShape(float focus, float scale = 1.0f);
    void SetLinearBlend(float focus, float scale = 1.0f);
    void SetWrapMode(TGPWrapMode mode) { FWrapMode = mode; }
    TGPWrapMode GetWrapMode() const { return FWrapMode; }
    TGPRectF GetRectangle() const { return TGPRectF::FromQt(FBounds); }

    void Fill(QPainter &painter, const QPainterPath &shape) const override;
    QBrush ToQBrush() const override;

    // The colours over area (a part of the bounds) at scale pixels per unit, premultiplied.
    // Pixels outside the outline take the outline's colour, or stay transparent with
    // clearOutside.
    QImage Render(qreal scale, bool clearOutside, const QRectF &area) const;

private:
    TGPColor ColorAt(float position, TGPColor boundary) const;
    // A single ellipse seen from its own centre with one outline colour is a radial gradient
    // scaled by the semi-axes, which Qt paints far faster than the per-pixel rays.
    bool IsRadial() const;
    QBrush RadialBrush() const;
    // The radial gradient's colour at the outline.
    TGPColor OutlineColor() const;
    QBrush Texture(qreal scale, bool clearOutside, const QRectF &area) const;

    QPainterPath FPath;
    QList<QPolygonF> FOutline;
    std::vector<TGPColor> FVertexColors; // per outline vertex, from the surround colours
    std::vector<QPointF> FPathPoints;
    QRectF FBounds;
    QPointF FCenter;
    bool FIsEllipse = false;
    TGPColor FCenterColor = 0xFFFFFFFF;
    std::vector<TGPColor> FSurroundColors {0xFFFFFFFF};
    IGPColorBlend FPreset;
    IGPBlend FBlend;
    TGPWrapMode FWrapMode = TGPWrapMode::WrapModeClamp;
};
