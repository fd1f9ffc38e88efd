// SPDX-License-Identifier: MIT
#include "editor/tools/ToolDrawing.h"

#include "backgrounds/RainbowBrush.h"
#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPPen.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Anti-aliasing reaches half a pixel beyond a shape, and the drawing layer puts pixel centres
// on whole coordinates, half a pixel off Qt's grid: two pixels of slack cover both.
constexpr int AntiAliasSlack = 2;

TGPPointF ToGP(QPointF point)
{
    // Narrows to the single-precision points that the GP drawing calls take.
    return {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

IGPBrush SolidBrush(const QColor &color)
{
    return TGPSolidBrush::Create(color.rgba());
}

// The pixels a shape with these bounds can touch, once stroked with a pen PenWidth wide.
QRect TouchedPixels(const QRectF &bounds, double penWidth, const QImage &image)
{
    // A pen 4 wide on bounds (10,10)-(20,20) grows them by 4 to (6,6)-(24,24). Floor and ceil make
    // sure no partly covered pixel is missed.
    const double grow = penWidth / 2 + AntiAliasSlack;
    const QRectF grown = bounds.adjusted(-grow, -grow, grow, grow);
    const QRect pixels(QPoint(static_cast<int>(std::floor(grown.left())),
                           static_cast<int>(std::floor(grown.top()))),
        QPoint(static_cast<int>(std::ceil(grown.right())),
            static_cast<int>(std::ceil(grown.bottom()))));
    // The result can be empty when the shape lies wholly outside the image.
    return pixels.intersected(image.rect());
}

void PrepareSurface(TGPGraphics &graphics)
{
    graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias8x8);
}

} // namespace

QRect BrushDab(QImage &layer, QPoint layerOffset, const QColor &color, int radius, QPoint point,
    bool rainbow, TBrushStroke &stroke)
{
    // A point equal to the last one adds nothing and leaves the stroke unchanged, so a pointer at
    // rest does not pile up dabs.
    if (layer.isNull() || point == stroke.LastPos)
        return {};
    const QPointF centre = point + layerOffset;
    const bool joined = stroke.HasLast();
    const QPointF last = stroke.LastPos + layerOffset;
    const QPointF delta = point - stroke.LastPos;
    // Whenever joined holds, length is above zero because equal points returned earlier, so the
    // divisions below are defined.
    const double length = std::hypot(delta.x(), delta.y());

    IGPBrush brush;
    if (!rainbow) {
        brush = SolidBrush(color);
    } else if (joined) {
        // The gradient is laid along this step so that the previous dab's point sits at the
        // stroke's phase: the colours carry on where the last dab left them.
        const QPointF direction = delta / length;
        // Example: with RainbowDistance 10 and a step right from (0,0) to (4,0), the gradient
        // starts at (-10,0), so (0,0) lies 10 along it. The distance then becomes 14.
        const QPointF from = last - direction * stroke.RainbowDistance;
        brush = MakeRainbowBrush(ToGP(from), ToGP(from + direction * TBrushStroke::RainbowRun));
        stroke.RainbowDistance += length;
        // Keeps the distance in [0, RainbowPeriod) however long the stroke grows.
        stroke.RainbowDistance -= std::floor(stroke.RainbowDistance / TBrushStroke::RainbowPeriod)
            * TBrushStroke::RainbowPeriod;
    } else {
        // A lone dab has no direction, so the gradient runs horizontally and is placed so that the
        // centre sits at the stroke's current phase.
        const QPointF from = centre - QPointF(stroke.RainbowDistance, 0);
        brush = MakeRainbowBrush(ToGP(from), ToGP(from + QPointF(TBrushStroke::RainbowRun, 0)));
    }

    TGPGraphics graphics(&layer);
    PrepareSurface(graphics);
    // The size is used as a radius: a size of 5 paints a disc 10 pixels across.
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    graphics.FillEllipse(*brush, TGPRectF::FromQt(disc));
    QRectF bounds = disc;

    // Samples more than a pixel apart would leave beads on a string: a band as wide as the disc
    // joins them.
    if (joined && (std::abs(delta.x()) > 1 || std::abs(delta.y()) > 1)) {
        // The normal is perpendicular to the step and radius long, so the band is as wide as the
        // disc. A step of (3,4) with radius 5 gives (-4,3).
        const QPointF normal = QPointF(-delta.y(), delta.x()) * (radius / length);
        // The corners are listed in order round the quadrilateral, so the closed path is a band
        // rather than a crossed figure.
        const QPointF corners[] = {last + normal, last - normal, centre - normal, centre + normal};
        TGPGraphicsPath band;
        for (int i = 0; i < 4; ++i) {
            const QPointF a = corners[i];
            const QPointF b = corners[(i + 1) % 4];
            band.AddLine(static_cast<float>(a.x()), static_cast<float>(a.y()),
                static_cast<float>(b.x()), static_cast<float>(b.y()));
        }
        band.CloseFigure();
        graphics.FillPath(*brush, band);
        // The bounds grow to cover the band as well, so the returned area includes the joining
        // strip.
        bounds |= QPolygonF(QList<QPointF>(std::begin(corners), std::end(corners))).boundingRect();
    }
    // Recorded only after drawing, so the next dab joins from this point.
    stroke.LastPos = point;
    // Pen width 0 because only fills were drawn; just the anti-alias slack is added.
    return TouchedPixels(bounds, 0, layer);
}

bool ArrowLongEnough(QPointF start, QPointF end)
{
    // Manhattan length above 5: a drag from (0,0) to (3,3) is 6 and passes, while (2,3) is 5 and
    // fails.
    return std::abs(end.x() - start.x()) + std::abs(end.y() - start.y()) > 5;
}

QRect DrawArrow(
    QImage &surface, QPointF start, QPointF end, int width, const QColor &color, bool rainbow)
{
    if (surface.isNull() || !ArrowLongEnough(start, end))
        return {};
    const QPointF delta = end - start;
    // atan2 gives radians, and the GP rotation takes degrees.
    const double angle = std::atan2(delta.y(), delta.x()) * 180 / std::numbers::pi;
    const float length = static_cast<float>(std::hypot(delta.x(), delta.y()));
    // The head is five pen widths long and as wide in total, so width 4 gives a 20-pixel head.
    const float head = 5.0f * static_cast<float>(width);

    // Drawn along the x axis with the tip at the origin, then turned into place.
    const IGPBrush brush
        = rainbow ? IGPBrush(MakeRainbowBrush({-length, 0}, {0, 0})) : SolidBrush(color);
    TGPPen pen(brush, static_cast<float>(width));
    pen.SetStartCap(TGPLineCap::LineCapRound);
    pen.SetEndCap(TGPLineCap::LineCapRound);
    pen.SetLineJoin(TGPLineJoin::LineJoinRound);
    TGPGraphicsPath headPath;
    headPath.AddLines({{-head, -head / 2}, {0, 0}, {-head, head / 2}});
    headPath.CloseFigure();

    TGPGraphics graphics(&surface);
    const TGPGraphicsState state = graphics.Save();
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias8x8);
    // Translating to the tip and then rotating turns the local x axis onto the drag, so the shaft
    // from (-length,0) ends exactly at end.
    graphics.TranslateTransform(static_cast<float>(end.x()), static_cast<float>(end.y()));
    graphics.RotateTransform(static_cast<float>(angle));
    graphics.DrawLine(pen, -length, 0, 0, 0);
    graphics.FillPath(*brush, headPath);
    // The head is also outlined with the round-joined pen, so its corners get the same rounded
    // finish as the shaft.
    graphics.DrawPath(pen, headPath);
    graphics.Restore(state);

    // The same translation and rotation, repeated with QTransform, place the shaft's ends and the
    // head's corners so the touched area can be bounded.
    QTransform place;
    place.translate(end.x(), end.y());
    place.rotate(angle);
    const QPolygonF outline = place.map(QPolygonF(
        {QPointF(-length, 0), QPointF(0, 0), QPointF(-head, -head / 2), QPointF(-head, head / 2)}));
    return TouchedPixels(outline.boundingRect(), width, surface);
}

bool RectangleLargeEnough(QPoint a, QPoint b)
{
    return std::abs(b.x() - a.x()) > 1 && std::abs(b.y() - a.y()) > 1;
}

QRect DrawRoundedRectangle(QImage &surface, QPoint a, QPoint b, int lineWidth, int radius,
    const QColor &color, bool rainbow)
{
    // Both sides must be over one pixel, which is the same test as TRectangleTool::Keeps.
    if (surface.isNull() || !RectangleLargeEnough(a, b))
        return {};
    const float left = static_cast<float>(std::min(a.x(), b.x()));
    const float top = static_cast<float>(std::min(a.y(), b.y()));
    const float right = static_cast<float>(std::max(a.x(), b.x()));
    const float bottom = static_cast<float>(std::max(a.y(), b.y()));
    const float width = right - left;
    const float height = bottom - top;
    // The corner radius is capped at half the shorter side: radius 20 on a 30×10 box becomes 5.
    const float r = std::min(static_cast<float>(radius), std::min(width, height) / 2);
    const float d = 2 * r;

    TGPGraphicsPath path;
    // Each corner is a 90-degree arc in a square of side d, taken in the order top left, top
    // right, bottom right, bottom left.
    if (r != 0) {
        path.AddArc({left, top, d, d}, 180, 90);
        path.AddArc({right - d, top, d, d}, 270, 90);
        path.AddArc({right - d, bottom - d, d, d}, 0, 90);
        path.AddArc({left, bottom - d, d, d}, 90, 90);
        path.CloseFigure();
    } else {
        path.AddRectangle({left, top, width, height});
    }
    const IGPBrush brush
        = rainbow ? IGPBrush(MakeRainbowBrush({left, top}, {right, bottom})) : SolidBrush(color);
    TGPPen pen(brush, static_cast<float>(lineWidth));
    pen.SetLineJoin(TGPLineJoin::LineJoinMiter);

    TGPGraphics graphics(&surface);
    const TGPGraphicsState state = graphics.Save();
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias8x8);
    graphics.DrawPath(pen, path);
    graphics.Restore(state);
    // The rounded path lies inside the unrounded box, so that box plus the line width bounds
    // everything drawn.
    return TouchedPixels(QRectF(left, top, width, height), lineWidth, surface);
}

void FoldHighlight(const QImage &highlight, QImage &gesture)
{
    // Laid on a cleared layer, the faded highlight is the result itself: writing it directly
    // keeps the exact 30 % that a painter's 8-bit opacity would round down.
    std::array<uchar, 256> faded {};
    // Each of the 256 alphas is faded once for the whole-image pass; at 30 %, alpha 255 becomes 77
    // (76.5 rounded).
    for (int alpha = 0; alpha < 256; ++alpha)
        faded[size_t(alpha)] = static_cast<uchar>(std::lround(alpha * HighlightOpacity));
    const QImage source = highlight.convertToFormat(QImage::Format_ARGB32);
    // An ARGB32 gesture layer is written in place; any other format goes through a scratch ARGB32
    // image and is converted back at the end.
    const bool inPlace = gesture.format() == QImage::Format_ARGB32;
    QImage converted = inPlace ? QImage() : QImage(gesture.size(), QImage::Format_ARGB32);
    QImage &target = inPlace ? gesture : converted;
    // Both are the drawing layer's size; should they ever differ, the rest stays clear.
    const int width = std::min(source.width(), target.width());
    const int height = std::min(source.height(), target.height());
    // The loop writes only the common width and height, so the target is cleared first.
    if (source.size() != target.size())
        target.fill(Qt::transparent);
    for (int y = 0; y < height; ++y) {
        // Each pixel keeps its colour and gets the faded alpha; the gesture layer's old pixels are
        // overwritten, not blended.
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = qRgba(qRed(from[x]), qGreen(from[x]), qBlue(from[x]), faded[qAlpha(from[x])]);
    }
    if (!inPlace)
        gesture = converted.convertToFormat(gesture.format());
}

void FoldHighlight(const QImage &highlight, QImage &gesture, const QRect &area)
{
    // A stroke changes only around its newest dab; refolding just that part keeps a long stroke
    // as cheap as a short one.
    if (highlight.format() != QImage::Format_ARGB32 || gesture.format() != QImage::Format_ARGB32
        || highlight.size() != gesture.size()) {
        FoldHighlight(highlight, gesture);
        return;
    }
    // Clipped to the layer so that an area reaching past its edge cannot index outside the
    // scanlines.
    const QRect part = area.intersected(gesture.rect());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(highlight.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(gesture.scanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            to[x] = qRgba(qRed(from[x]), qGreen(from[x]), qBlue(from[x]),
                static_cast<uchar>(std::lround(qAlpha(from[x]) * HighlightOpacity)));
    }
}
