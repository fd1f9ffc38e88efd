// SPDX-License-Identifier: MIT
#include "drawing/GPLineCap.h"

#include "drawing/GPGraphicsPath.h"
#include "drawing/GdipError.h"

#include <QPainterPathStroker>

TGPCustomLineCap::TGPCustomLineCap(const IGPGraphicsPath &fillPath,
    const IGPGraphicsPath &strokePath, TGPLineCap baseCap, float baseInset)
    : FBaseCap(baseCap)
    , FBaseInset(baseInset)
{
    // At least one path is required. When both are given, the cap covers the filled shape and the
    // stroked outline together.
    if (!fillPath && !strokePath)
        throw EGdipError(TGPStatus::InvalidParameter);
    if (fillPath)
        FFill = fillPath->ToQt();
    if (strokePath)
        FStroke = strokePath->ToQt();
}

QPainterPath TGPCustomLineCap::Area(QPointF end, QPointF direction, qreal penWidth) const
{
    // One cap unit is the pen width times the width scale.
    const qreal unit = penWidth * FWidthScale;
    // Cap x maps onto across and cap y onto direction. With pen width 2, direction (1, 0) and end
    // (10, 5), the cap point (0, -3) lands at (4, 5).
    const QPointF across(-direction.y(), direction.x());
    const QTransform toLine(across.x() * unit, across.y() * unit, direction.x() * unit,
        direction.y() * unit, end.x(), end.y());
    QPainterPath area = toLine.map(FFill);
    if (!FStroke.isEmpty()) {
        // The stroke uses the real pen width, not the scaled cap unit, and round joins.
        QPainterPathStroker stroker;
        stroker.setWidth(penWidth);
        stroker.setJoinStyle(Qt::RoundJoin);
        area.addPath(stroker.createStroke(toLine.map(FStroke)));
    }
    // Under odd-even filling, places where the fill and the stroke outline overlap would be left
    // empty.
    area.setFillRule(Qt::WindingFill);
    return area;
}

namespace {

// A filled head is a closed triangle; an open one is the two strokes meeting at the tip.
IGPGraphicsPath ArrowPath(float height, float width, bool filled)
{
    auto path = TGPGraphicsPath::Create();
    // The tip sits on the line's end and the base corners lie behind it. For height 3 and width 4
    // the points are (-2, -3), (0, 0) and (2, -3).
    const std::vector<TGPPointF> points {{-width / 2, -height}, {0, 0}, {width / 2, -height}};
    if (filled)
        path->AddPolygon(points);
    else
        path->AddLines(points);
    return path;
}

} // namespace

// A filled head gets an inset equal to its height, so the line stops at the arrow's base. An open
// head gets the stroke path and no inset.
TGPAdjustableArrowCap::TGPAdjustableArrowCap(float height, float width, bool isFilled)
    : TGPCustomLineCap(isFilled ? ArrowPath(height, width, true) : nullptr,
        isFilled ? nullptr : ArrowPath(height, width, false), TGPLineCap::LineCapFlat,
        isFilled ? height : 0.0f)
    , FHeight(height)
    , FWidth(width)
{
    // The base constructor has already built the paths before this check runs.
    if (height < 0 || width < 0)
        throw EGdipError(TGPStatus::InvalidParameter);
}
