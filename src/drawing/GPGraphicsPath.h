// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPText.h"
#include "drawing/GdipTypes.h"

#include <QPainterPath>

#include <vector>

// A path of figures. Lines, arcs, Béziers and curves added to an open figure join it (its last
// point is connected to the new start); rectangles, ellipses and text outlines are closed
// figures of their own; StartFigure makes the next addition begin apart.
class TGPGraphicsPath : public TGdiplusBase
{
public:
    explicit TGPGraphicsPath(TGPFillMode fillMode = TGPFillMode::FillModeAlternate);
    static IGPGraphicsPath Create(TGPFillMode fillMode = TGPFillMode::FillModeAlternate)
    {
        return std::make_shared<TGPGraphicsPath>(fillMode);
    }
    IGPGraphicsPath Clone() const;

    void AddLine(float x1, float y1, float x2, float y2);
    void AddLines(const std::vector<TGPPointF> &points);
    // Angles in degrees, clockwise from the x axis, of the ellipse inscribed in the box.
    void AddArc(const TGPRectF &box, float startAngle, float sweepAngle);
    void AddBezier(TGPPointF p1, TGPPointF p2, TGPPointF p3, TGPPointF p4);
    void AddRectangle(const TGPRectF &rect);
    void AddEllipse(const TGPRectF &box);
    void AddPolygon(const std::vector<TGPPointF> &points);
    // A closed cardinal spline through the points.
    void AddClosedCurve(const std::vector<TGPPointF> &points, float tension = 0.5f);
    // emSize is in world units; the outlines are laid out like TGPGraphics::DrawString.
    void AddString(const QString &text, const IGPFontFamily &family, int style, float emSize,
        const TGPRectF &layoutRect, const IGPStringFormat &format = {});
    void AddString(const QString &text, const IGPFontFamily &family, int style, float emSize,
        TGPPointF origin, const IGPStringFormat &format = {});
    void AddPath(const TGPGraphicsPath &other, bool connect);

    void StartFigure() { FFigureOpen = false; }
    void CloseFigure();
    void CloseAllFigures();
    void Reset();

    void SetFillMode(TGPFillMode mode);
    TGPFillMode GetFillMode() const { return FFillMode; }
    // Bounds of the path, after a transform and widened by a pen when given.
    TGPRectF GetBounds(const TGPMatrix *matrix = nullptr, const TGPPen *pen = nullptr) const;
    int GetPointCount() const { return FPath.elementCount(); }
    std::vector<TGPPointF> GetPathPoints() const;
    void Transform(const TGPMatrix &matrix);
    bool IsVisible(float x, float y) const { return FPath.contains(QPointF(x, y)); }

    const QPainterPath &ToQt() const { return FPath; }

private:
    void JoinOrMove(QPointF start);

    QPainterPath FPath;
    TGPFillMode FFillMode;
    bool FFigureOpen = false;
};
