// SPDX-License-Identifier: MIT
#include "drawing/GPGraphicsPath.h"

#include "drawing/GPMatrix.h"
#include "drawing/GPPen.h"
#include "drawing/GPTextLayout.h"
#include "drawing/GdipError.h"

// The member initializer alone leaves the QPainterPath with Qt's default fill rule (odd-even), so
// SetFillMode is called to also set the rule; without it a winding path would fill as alternate.
TGPGraphicsPath::TGPGraphicsPath(TGPFillMode fillMode)
    : FFillMode(fillMode)
{
    SetFillMode(fillMode);
}

IGPGraphicsPath TGPGraphicsPath::Clone() const
{
    // The clone starts with the given fill mode, takes the QPainterPath with its own fill rule,
    // and takes the open-figure flag, so a later AddLine on the clone joins its last figure just
    // as it would on the original.
    auto clone = std::make_shared<TGPGraphicsPath>(FFillMode);
    clone->FPath = FPath;
    clone->FFigureOpen = FFigureOpen;
    return clone;
}

void TGPGraphicsPath::JoinOrMove(QPointF start)
{
    // An open figure is continued with a line from its last point to the new start, otherwise a
    // new subpath begins; either way the figure is open afterwards. For example, AddLine(0,0,10,0)
    // then AddLine(20,0,30,0) gives one figure with a joining segment from (10,0) to (20,0).
    if (FFigureOpen)
        FPath.lineTo(start);
    else
        FPath.moveTo(start);
    FFigureOpen = true;
}

void TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    JoinOrMove(QPointF(x1, y1));
    FPath.lineTo(x2, y2);
}

void TGPGraphicsPath::AddLines(const std::vector<TGPPointF> &points)
{
    // A single point only joins or moves and adds no segment.
    if (points.empty())
        throw EGdipError(TGPStatus::InvalidParameter);
    JoinOrMove(points.front().ToQt());
    for (size_t i = 1; i < points.size(); ++i)
        FPath.lineTo(points[i].ToQt());
}

void TGPGraphicsPath::AddArc(const TGPRectF &box, float startAngle, float sweepAngle)
{
    // Empty or negative boxes are rejected before any element is added.
    if (box.Width <= 0 || box.Height <= 0)
        throw EGdipError(TGPStatus::InvalidParameter);
    // Qt counts angles anticlockwise on a y-down surface.
    QPainterPath arc;
    // Negating turns clockwise-on-screen into Qt's convention: a start of 90 (bottom of the
    // ellipse) becomes -90, which Qt also places at the bottom. Building the arc in a scratch path
    // makes its first element the arc's start, so it can go through JoinOrMove.
    arc.arcMoveTo(box.ToQt(), -startAngle);
    arc.arcTo(box.ToQt(), -startAngle, -sweepAngle);
    JoinOrMove(arc.elementAt(0));
    // The scratch path's curves are three elements each (the CurveTo and two data elements), so
    // they are copied as one cubic and the index skips three; anything else is copied as a line.
    for (int i = 1; i < arc.elementCount();) {
        const QPainterPath::Element e = arc.elementAt(i);
        if (e.type == QPainterPath::CurveToElement) {
            FPath.cubicTo(e, arc.elementAt(i + 1), arc.elementAt(i + 2));
            i += 3;
        } else {
            FPath.lineTo(e);
            ++i;
        }
    }
}

void TGPGraphicsPath::AddBezier(TGPPointF p1, TGPPointF p2, TGPPointF p3, TGPPointF p4)
{
    JoinOrMove(p1.ToQt());
    FPath.cubicTo(p2.ToQt(), p3.ToQt(), p4.ToQt());
}

void TGPGraphicsPath::AddRectangle(const TGPRectF &rect)
{
    // A rectangle is its own closed subpath; clearing the flag keeps the next line from joining
    // it.
    FPath.addRect(rect.ToQt());
    FFigureOpen = false;
}

void TGPGraphicsPath::AddEllipse(const TGPRectF &box)
{
    FPath.addEllipse(box.ToQt());
    FFigureOpen = false;
}

void TGPGraphicsPath::AddPolygon(const std::vector<TGPPointF> &points)
{
    if (points.size() < 3)
        throw EGdipError(TGPStatus::InvalidParameter);
    // Always a fresh subpath, never joined to an open figure.
    FPath.moveTo(points.front().ToQt());
    for (size_t i = 1; i < points.size(); ++i)
        FPath.lineTo(points[i].ToQt());
    FPath.closeSubpath();
    FFigureOpen = false;
}

void TGPGraphicsPath::AddClosedCurve(const std::vector<TGPPointF> &points, float tension)
{
    const int n = int(points.size());
    if (n < 3)
        throw EGdipError(TGPStatus::InvalidParameter);
    // Indices wrap both ways: with n = 4, at(-1) is points[3] and at(5) is points[1].
    auto at = [&](int i) { return points[size_t((i % n + n) % n)].ToQt(); };
    // With the default tension 0.5, k is about 0.167, so each control point sits one sixth of the
    // neighbouring chord away from its point.
    const qreal k = tension / 3.0;
    FPath.moveTo(at(0));
    for (int i = 0; i < n; ++i) {
        // Segment i runs from point i to point i+1 with tangents along the chords of their
        // neighbours; the last segment ends at at(n), the first point, closing the curve smoothly.
        const QPointF c1 = at(i) + k * (at(i + 1) - at(i - 1));
        const QPointF c2 = at(i + 1) - k * (at(i + 2) - at(i));
        FPath.cubicTo(c1, c2, at(i + 1));
    }
    FPath.closeSubpath();
    FFigureOpen = false;
}

void TGPGraphicsPath::AddString(const QString &text, const IGPFontFamily &family, int style,
    float emSize, const TGPRectF &layoutRect, const IGPStringFormat &format)
{
    // The font is built in pixels from emSize, so the outline's coordinates are the path's own
    // world units.
    const TGPFont font(family, emSize, style, TGPUnit::UnitPixel);
    const TGPTextLayout layout(text, font, layoutRect.ToQt(), format.get());
    QPainterPath outline = layout.Outline();
    // The outline gets the path's fill rule before being added.
    outline.setFillRule(FPath.fillRule());
    FPath.addPath(outline);
    FFigureOpen = false;
}

void TGPGraphicsPath::AddString(const QString &text, const IGPFontFamily &family, int style,
    float emSize, TGPPointF origin, const IGPStringFormat &format)
{
    // A point origin is a zero-size layout rectangle, as in TGPGraphics::DrawString.
    AddString(text, family, style, emSize, MakeRect(origin.X, origin.Y, 0.0f, 0.0f), format);
}

void TGPGraphicsPath::AddPath(const TGPGraphicsPath &other, bool connect)
{
    // An empty path changes nothing, not even the open-figure flag.
    if (other.FPath.isEmpty())
        return;
    // connectPath links the other path's first point to this path's last point; this happens only
    // when asked and a figure is open, otherwise its figures stay apart. The flag then follows the
    // other path's last figure.
    if (connect && FFigureOpen) {
        FPath.connectPath(other.FPath);
    } else {
        FPath.addPath(other.FPath);
    }
    FFigureOpen = other.FFigureOpen;
}

void TGPGraphicsPath::CloseFigure()
{
    // The flag is cleared even for a figure that was not open, so the next addition starts apart.
    if (FFigureOpen)
        FPath.closeSubpath();
    FFigureOpen = false;
}

void TGPGraphicsPath::CloseAllFigures()
{
    // Rebuild with every subpath closed; already closed ones stay as they are.
    QPainterPath closed;
    closed.setFillRule(FPath.fillRule());
    for (int i = 0; i < FPath.elementCount(); ++i) {
        const QPainterPath::Element e = FPath.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // Each move after the first element ends the previous subpath, so every figure is
            // closed before the next starts; the last one is closed after the loop.
            if (i > 0)
                closed.closeSubpath();
            closed.moveTo(e);
            break;
        case QPainterPath::LineToElement:
            closed.lineTo(e);
            break;
        case QPainterPath::CurveToElement:
            // A curve takes this element and the next two, hence the skip of two more.
            closed.cubicTo(e, FPath.elementAt(i + 1), FPath.elementAt(i + 2));
            i += 2;
            break;
        default:
            break;
        }
    }
    closed.closeSubpath();
    FPath = closed;
    FFigureOpen = false;
}

void TGPGraphicsPath::Reset()
{
    FPath = QPainterPath();
    // Resetting also returns the fill mode to alternate, not only the points.
    SetFillMode(TGPFillMode::FillModeAlternate);
    FFigureOpen = false;
}

void TGPGraphicsPath::SetFillMode(TGPFillMode mode)
{
    FFillMode = mode;
    FPath.setFillRule(mode == TGPFillMode::FillModeAlternate ? Qt::OddEvenFill : Qt::WindingFill);
}

TGPRectF TGPGraphicsPath::GetBounds(const TGPMatrix *matrix, const TGPPen *pen) const
{
    // The mapping works on a copy; the path itself is left unchanged, and a pen's outline widens
    // the shape before the bounds are taken.
    QPainterPath path = matrix ? matrix->ToQt().map(FPath) : FPath;
    if (pen)
        path = pen->Outline(path);
    return TGPRectF::FromQt(path.boundingRect());
}

std::vector<TGPPointF> TGPGraphicsPath::GetPathPoints() const
{
    std::vector<TGPPointF> points;
    points.reserve(size_t(FPath.elementCount()));
    // Every element, including curve control points, becomes one point, so the result has
    // GetPointCount entries.
    for (int i = 0; i < FPath.elementCount(); ++i) {
        const QPainterPath::Element e = FPath.elementAt(i);
        points.push_back({float(e.x), float(e.y)});
    }
    return points;
}

void TGPGraphicsPath::Transform(const TGPMatrix &matrix)
{
    FPath = matrix.ToQt().map(FPath);
}
