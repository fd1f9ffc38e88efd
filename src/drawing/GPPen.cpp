// SPDX-License-Identifier: MIT
#include "drawing/GPPen.h"

#include "drawing/GPBrush.h"
#include "drawing/GPLineCap.h"
#include "drawing/GPPathGradientBrush.h"
#include "drawing/GdipError.h"

#include <QPainterPathStroker>

#include <cmath>

namespace {

// Maps the join style to Qt. Bevel, round and clipped miter each have their own Qt style, and
// plain miter and any other value fall through to Qt's miter join.
Qt::PenJoinStyle QtJoin(TGPLineJoin join)
{
    switch (join) {
    case TGPLineJoin::LineJoinBevel:
        return Qt::BevelJoin;
    case TGPLineJoin::LineJoinRound:
        return Qt::RoundJoin;
    case TGPLineJoin::LineJoinMiterClipped:
        return Qt::SvgMiterJoin;
    default:
        return Qt::MiterJoin;
    }
}

// Only square and round caps have Qt counterparts. Flat, triangle, custom and anything else become
// Qt's flat cap, so Outline has to draw triangle and custom caps itself.
Qt::PenCapStyle QtCap(TGPLineCap cap)
{
    switch (cap) {
    case TGPLineCap::LineCapSquare:
        return Qt::SquareCap;
    case TGPLineCap::LineCapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}

// Returns the direction of v scaled to length 1, so (3, 4) gives (0.6, 0.8). A zero vector, from
// two coincident points, gives (1, 0) so a cap still gets a direction instead of a division by
// zero.
QPointF Unit(QPointF v)
{
    const qreal length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(1, 0);
}

} // namespace

TGPPen::TGPPen(TGPColor color, float width)
    : TGPPen(std::make_shared<TGPSolidBrush>(color), width)
{
}

// A null brush or a negative width raises InvalidParameter. Width 0 is accepted and becomes a
// cosmetic pen in ToQPen.
TGPPen::TGPPen(const IGPBrush &brush, float width)
    : FBrush(brush)
    , FWidth(width)
{
    if (!brush || width < 0)
        throw EGdipError(TGPStatus::InvalidParameter);
}

void TGPPen::SetColor(TGPColor color)
{
    FBrush = std::make_shared<TGPSolidBrush>(color);
}

TGPColor TGPPen::GetColor() const
{
    // Only a solid brush has a single colour to report; any other brush fails the cast and raises
    // WrongState.
    const auto *solid = dynamic_cast<const TGPSolidBrush *>(FBrush.get());
    if (!solid)
        throw EGdipError(TGPStatus::WrongState);
    return solid->GetColor();
}

void TGPPen::SetBrush(const IGPBrush &brush)
{
    if (!brush)
        throw EGdipError(TGPStatus::InvalidParameter);
    FBrush = brush;
}

void TGPPen::SetWidth(float width)
{
    if (width < 0)
        throw EGdipError(TGPStatus::InvalidParameter);
    FWidth = width;
}

// The custom value can only arrive through SetCustomStartCap, which also supplies the cap object.
// Setting a standard cap drops any stored custom cap, so Outline no longer insets the line for it.
void TGPPen::SetStartCap(TGPLineCap cap)
{
    if (cap == TGPLineCap::LineCapCustom)
        throw EGdipError(TGPStatus::InvalidParameter);
    FStartCap = cap;
    FCustomStartCap.reset();
}

void TGPPen::SetEndCap(TGPLineCap cap)
{
    if (cap == TGPLineCap::LineCapCustom)
        throw EGdipError(TGPStatus::InvalidParameter);
    FEndCap = cap;
    FCustomEndCap.reset();
}

// The third argument is ignored; only the start and end caps change.
void TGPPen::SetLineCap(TGPLineCap startCap, TGPLineCap endCap, TGPDashStyle)
{
    SetStartCap(startCap);
    SetEndCap(endCap);
}

void TGPPen::SetCustomStartCap(const IGPCustomLineCap &cap)
{
    if (!cap)
        throw EGdipError(TGPStatus::InvalidParameter);
    FCustomStartCap = cap;
    FStartCap = TGPLineCap::LineCapCustom;
}

void TGPPen::SetCustomEndCap(const IGPCustomLineCap &cap)
{
    if (!cap)
        throw EGdipError(TGPStatus::InvalidParameter);
    FCustomEndCap = cap;
    FEndCap = TGPLineCap::LineCapCustom;
}

// A custom style needs a stored pattern. Without one, GetDashPattern would return an empty list
// and the pen would draw solid.
void TGPPen::SetDashStyle(TGPDashStyle style)
{
    if (style == TGPDashStyle::DashStyleCustom && FDashPattern.empty())
        throw EGdipError(TGPStatus::InvalidParameter);
    FDashStyle = style;
}

void TGPPen::SetDashPattern(std::vector<float> pattern)
{
    if (pattern.empty())
        throw EGdipError(TGPStatus::InvalidParameter);
    // Writing the test as !(length > 0) also rejects NaN lengths, not just zero and negative ones.
    for (float length : pattern) {
        if (!(length > 0))
            throw EGdipError(TGPStatus::InvalidParameter);
    }
    FDashPattern = std::move(pattern);
    FDashStyle = TGPDashStyle::DashStyleCustom;
}

// Built-in styles return fixed on/off lengths in pen widths; dash-dot, for example, is 3 on, 1
// off, 1 on, 1 off. Solid and any other style return an empty list, which ToQPen and Outline read
// as no dashing.
std::vector<float> TGPPen::GetDashPattern() const
{
    switch (FDashStyle) {
    case TGPDashStyle::DashStyleDash:
        return {3, 1};
    case TGPDashStyle::DashStyleDot:
        return {1, 1};
    case TGPDashStyle::DashStyleDashDot:
        return {3, 1, 1, 1};
    case TGPDashStyle::DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case TGPDashStyle::DashStyleCustom:
        return FDashPattern;
    default:
        return {};
    }
}

// The plain caps are the three that Qt's stroker draws. A triangle or custom cap, differing start
// and end caps, or a path-gradient brush all require Outline instead.
bool TGPPen::NeedsOutline() const
{
    auto plain = [](TGPLineCap cap) {
        return cap == TGPLineCap::LineCapFlat || cap == TGPLineCap::LineCapSquare
            || cap == TGPLineCap::LineCapRound;
    };
    return FStartCap != FEndCap || !plain(FStartCap)
        || dynamic_cast<const TGPPathGradientBrush *>(FBrush.get()) != nullptr;
}

// Qt holds only one cap style per pen, so the end cap stands for both ends. NeedsOutline reports
// the cases where that is not enough.
QPen TGPPen::ToQPen() const
{
    QPen pen(FBrush->ToQBrush(), FWidth);
    pen.setJoinStyle(QtJoin(FLineJoin));
    pen.setMiterLimit(FMiterLimit);
    pen.setCapStyle(QtCap(FEndCap));
    pen.setCosmetic(FWidth == 0);
    const std::vector<float> dashes = GetDashPattern();
    if (!dashes.empty()) {
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        pen.setDashOffset(FDashOffset);
    }
    return pen;
}

// The caps are sized from half the pen width, with width floored at 1 so a width-0 pen still gets
// visible caps. A width-4 square cap, for example, reaches 2 past the end and 2 to each side. The
// direction must point outward from the line.
QPainterPath TGPPen::CapArea(
    TGPLineCap cap, const IGPCustomLineCap &custom, QPointF end, QPointF direction) const
{
    const qreal half = qMax(FWidth, 1.0f) / 2.0;
    const QPointF across(-direction.y(), direction.x());
    QPainterPath area;
    switch (cap) {
    case TGPLineCap::LineCapSquare:
        area.addPolygon(QPolygonF({end + across * half, end + across * half + direction * half,
            end - across * half + direction * half, end - across * half}));
        area.closeSubpath();
        break;
    case TGPLineCap::LineCapRound:
        area.addEllipse(end, half, half);
        break;
    case TGPLineCap::LineCapTriangle:
        area.addPolygon(
            QPolygonF({end + across * half, end + direction * half, end - across * half}));
        area.closeSubpath();
        break;
    // A custom cap with no cap object yields an empty area.
    case TGPLineCap::LineCapCustom:
        if (custom)
            area = custom->Area(end, direction, qMax(FWidth, 1.0f));
        break;
    default:
        break;
    }
    return area;
}

QPainterPath TGPPen::Outline(const QPainterPath &path) const
{
    QPainterPathStroker stroker;
    stroker.setWidth(qMax(FWidth, 1.0f));
    stroker.setJoinStyle(QtJoin(FLineJoin));
    stroker.setMiterLimit(FMiterLimit);
    const std::vector<float> dashes = GetDashPattern();
    if (!dashes.empty()) {
        stroker.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        stroker.setDashOffset(FDashOffset);
    }
    // When both ends share a cap Qt can draw, the stroker produces the whole area, caps included.
    if (FStartCap == FEndCap && FStartCap != TGPLineCap::LineCapTriangle
        && FStartCap != TGPLineCap::LineCapCustom) {
        stroker.setCapStyle(QtCap(FEndCap));
        QPainterPath area = stroker.createStroke(path);
        // Winding fill keeps overlapping parts of the stroke from cancelling each other out when
        // the area is filled.
        area.setFillRule(Qt::WindingFill);
        return area;
    }

    // Caps of their own: stroke every figure flat and add the caps to the open ones.
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    const qreal unit = qMax(FWidth, 1.0f);
    // Each figure is a copy, so its end points can be moved for custom-cap insets without touching
    // path.
    for (QPolygonF figure : path.toSubpathPolygons()) {
        if (figure.size() < 2)
            continue;
        // Figures of two points always count as open. isClosed compares the first and last points
        // of the polygon.
        const bool closed = figure.size() > 2 && figure.isClosed();
        if (!closed) {
            // Both directions point outward: from the second point to the first, and from the
            // next-to-last point to the last.
            const QPointF startDir = Unit(figure[0] - figure[1]);
            const QPointF endDir = Unit(figure.last() - figure[figure.size() - 2]);
            area.addPath(CapArea(FStartCap, FCustomStartCap, figure.first(), startDir));
            area.addPath(CapArea(FEndCap, FCustomEndCap, figure.last(), endDir));
            // Lines stop inside custom caps by their base inset.
            if (FCustomStartCap)
                figure.first() -= startDir * (FCustomStartCap->GetBaseInset() * unit);
            // The inset is measured in pen widths. With width 4 and a base inset of 0.5, the end
            // moves 2 units back toward the previous point.
            if (FCustomEndCap)
                figure.last() -= endDir * (FCustomEndCap->GetBaseInset() * unit);
        }
        QPainterPath line;
        line.addPolygon(figure);
        if (closed)
            line.closeSubpath();
        // Each figure is stroked flat on its own and added to the area. Winding fill merges the
        // strokes with the cap shapes.
        area.addPath(stroker.createStroke(line));
    }
    return area;
}
