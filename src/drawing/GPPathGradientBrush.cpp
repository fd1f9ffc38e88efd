// SPDX-License-Identifier: MIT
#include "drawing/GPPathGradientBrush.h"

#include "drawing/GPGraphicsPath.h"
#include "drawing/GdipError.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int AngleBins = 1024;
constexpr int MaxTextureSide = 8192;

constexpr int LutSize = 1024;

// A cheap stand-in for the angle of a direction: rises monotonically with it over [0, 4).
qreal PseudoAngle(QPointF d)
{
    const qreal ax = std::abs(d.x()), ay = std::abs(d.y());
    const qreal sum = ax + ay;
    if (sum == 0)
        return 0;
    if (d.y() >= 0)
        return d.x() >= 0 ? ay / sum : 2 - ay / sum;
    return d.x() < 0 ? 2 + ay / sum : 4 - ay / sum;
}

int BinOf(QPointF d)
{
    return qMin(AngleBins - 1, int(PseudoAngle(d) * (AngleBins / 4.0)));
}

qreal Cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// Whether path is exactly what addEllipse makes of its bounds, and nothing else.
bool IsSingleEllipse(const QPainterPath &path, const QRectF &bounds)
{
    QPainterPath ellipse;
    ellipse.addEllipse(bounds);
    if (path.elementCount() != ellipse.elementCount())
        return false;
    const qreal tolerance = 1e-6 * (bounds.width() + bounds.height());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i), b = ellipse.elementAt(i);
        if (a.type != b.type || std::abs(a.x - b.x) > tolerance || std::abs(a.y - b.y) > tolerance)
            return false;
    }
    return true;
}

struct TEdge
{
    QPointF A;
    QPointF B;
    TGPColor ColorA;
    TGPColor ColorB;
};

} // namespace

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath &path)
    : FPath(path.ToQt())
    , FOutline(FPath.toFillPolygons())
    , FBounds(FPath.boundingRect())
{
    if (FOutline.isEmpty() || FBounds.width() <= 0 || FBounds.height() <= 0)
        throw EGdipError(TGPStatus::InvalidParameter);
    for (int i = 0; i < FPath.elementCount(); ++i)
        FPathPoints.push_back(FPath.elementAt(i));

    // The centre of mass of the outline: the middle of rectangles and ellipses.
    qreal area = 0, cx = 0, cy = 0;
    for (const QPolygonF &polygon : FOutline) {
        for (int i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const qreal c = Cross(a, b);
            area += c;
            cx += (a.x() + b.x()) * c;
            cy += (a.y() + b.y()) * c;
        }
    }
    FCenter = std::abs(area) > 1e-9 ? QPointF(cx / (3 * area), cy / (3 * area)) : FBounds.center();
    FIsEllipse = IsSingleEllipse(FPath, FBounds);
    SetSurroundColors(FSurroundColors);
}

void TGPPathGradientBrush::SetSurroundColors(std::vector<TGPColor> colors)
{
    if (colors.empty() || colors.size() > FPathPoints.size())
        throw EGdipError(TGPStatus::InvalidParameter);
    FSurroundColors = std::move(colors);
    // Outline vertices come from flattening; each takes the colour of the nearest path point.
    FVertexColors.clear();
    for (const QPolygonF &polygon : FOutline) {
        for (const QPointF &v : polygon) {
            size_t nearest = 0;
            qreal best = -1;
            for (size_t i = 0; i < FPathPoints.size() && FSurroundColors.size() > 1; ++i) {
                const QPointF d = FPathPoints[i] - v;
                const qreal dist = QPointF::dotProduct(d, d);
                if (best < 0 || dist < best) {
                    best = dist;
                    nearest = i;
                }
            }
            FVertexColors.push_back(FSurroundColors[qMin(nearest, FSurroundColors.size() - 1)]);
        }
    }
}

void TGPPathGradientBrush::SetInterpolationColors(const IGPColorBlend &blend)
{
    if (!blend)
        throw EGdipError(TGPStatus::InvalidParameter);
    FPreset = blend;
    FBlend.reset();
}

void TGPPathGradientBrush::SetBlend(const IGPBlend &blend)
{
    if (!blend)
        throw EGdipError(TGPStatus::InvalidParameter);
    FBlend = blend;
    FPreset.reset();
}

void TGPPathGradientBrush::SetSigmaBellShape(float focus, float scale)
{
    SetBlend(TGPBlend::SigmaBell(focus, scale));
}

void TGPPathGradientBrush::SetLinearBlend(float focus, float scale)
{
    SetBlend(TGPBlend::Triangular(focus, scale));
}

TGPColor TGPPathGradientBrush::ColorAt(float position, TGPColor boundary) const
{
    if (FPreset) {
        const auto &positions = FPreset->Positions();
        const auto &colors = FPreset->Colors();
        for (size_t i = 1; i < positions.size(); ++i) {
            if (position <= positions[i]) {
                const float span = positions[i] - positions[i - 1];
                const float t = span > 0 ? (position - positions[i - 1]) / span : 1.0f;
                return LerpGPColor(colors[i - 1], colors[i], t);
            }
        }
        return colors.back();
    }
    const float factor = FBlend ? FBlend->FactorAt(position) : position;
    return LerpGPColor(boundary, FCenterColor, factor);
}

bool TGPPathGradientBrush::IsRadial() const
{
    if (!FIsEllipse)
        return false;
    const QPointF offset = FCenter - FBounds.center();
    const qreal tolerance = 1e-6 * (FBounds.width() + FBounds.height());
    if (std::abs(offset.x()) > tolerance || std::abs(offset.y()) > tolerance)
        return false;
    return FPreset || std::all_of(FSurroundColors.begin(), FSurroundColors.end(), [&](TGPColor c) {
        return c == FSurroundColors.front();
    });
}

TGPColor TGPPathGradientBrush::OutlineColor() const
{
    if (FPreset)
        return FPreset->Colors().front();
    if (FBlend)
        return LerpGPColor(FSurroundColors.front(), FCenterColor, FBlend->Factors().front());
    return FSurroundColors.front();
}

QBrush TGPPathGradientBrush::RadialBrush() const
{
    // Stops run from the centre (0) to the outline (1), the reverse of this brush's positions.
    QGradientStops stops;
    if (FPreset) {
        const auto &positions = FPreset->Positions();
        const auto &colors = FPreset->Colors();
        for (size_t i = positions.size(); i-- > 0;)
            stops.append({1.0 - positions[i], QColor::fromRgba(colors[i])});
    } else if (FBlend) {
        const auto &positions = FBlend->Positions();
        const auto &factors = FBlend->Factors();
        for (size_t i = positions.size(); i-- > 0;)
            stops.append({1.0 - positions[i],
                QColor::fromRgba(LerpGPColor(FSurroundColors.front(), FCenterColor, factors[i]))});
    } else {
        stops = {{0.0, QColor::fromRgba(FCenterColor)},
            {1.0, QColor::fromRgba(FSurroundColors.front())}};
    }
    // Qt keeps only the last of stops at one position; nudge repeats so a hard edge survives.
    for (int i = 1; i < stops.size(); ++i) {
        if (stops[i].first <= stops[i - 1].first)
            stops[i].first = qMin(1.0, stops[i - 1].first + 1e-6);
    }
    QRadialGradient gradient(QPointF(0, 0), 1.0);
    gradient.setStops(stops);
    gradient.setSpread(QGradient::PadSpread); // the clip to the outline does the clamping
    // Colours mix unpremultiplied, as the per-pixel colours do.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    QBrush brush(gradient);
    brush.setTransform(QTransform::fromScale(FBounds.width() / 2, FBounds.height() / 2)
        * QTransform::fromTranslate(FCenter.x(), FCenter.y()) * FTransform);
    return brush;
}

QImage TGPPathGradientBrush::Render(qreal scale, bool clearOutside, const QRectF &area) const
{
    const int width = qBound(1, int(std::ceil(area.width() * scale)), MaxTextureSide);
    const int height = qBound(1, int(std::ceil(area.height() * scale)), MaxTextureSide);
    const qreal sx = width / area.width(), sy = height / area.height();

    // Edges binned by the angles they cover as seen from the centre, so that each pixel tests
    // only the one or two edges its ray can leave through.
    std::vector<TEdge> edges;
    size_t vertex = 0;
    for (const QPolygonF &polygon : FOutline) {
        const size_t first = vertex;
        for (int i = 0; i < polygon.size(); ++i, ++vertex) {
            const bool last = i + 1 == polygon.size();
            const QPointF a = polygon[i], b = polygon[last ? 0 : i + 1];
            if (a != b)
                edges.push_back(
                    {a, b, FVertexColors[vertex], FVertexColors[last ? first : vertex + 1]});
        }
    }
    std::vector<std::vector<int>> bins(AngleBins);
    for (int e = 0; e < int(edges.size()); ++e) {
        const QPointF da = edges[e].A - FCenter, db = edges[e].B - FCenter;
        // Walk the bins from one end's direction to the other's, the short way round.
        const int step = Cross(da, db) >= 0 ? 1 : -1;
        const int first = BinOf(da), last = BinOf(db);
        int count = ((last - first) * step % AngleBins + AngleBins) % AngleBins;
        if (Cross(da, db) == 0 && QPointF::dotProduct(da, db) < 0)
            count = AngleBins / 2; // the centre lies on this edge
        for (int k = -1; k <= count + 1; ++k)
            bins[size_t(((first + k * step) % AngleBins + AngleBins) % AngleBins)].push_back(e);
    }

    // With one outline colour every pixel's colour depends on its position alone.
    const bool uniformOutline = FPreset || FSurroundColors.size() == 1;
    std::vector<QRgb> lut;
    if (uniformOutline) {
        lut.resize(LutSize);
        for (int i = 0; i < LutSize; ++i)
            lut[size_t(i)] = qPremultiply(ColorAt(float(i) / (LutSize - 1), FSurroundColors[0]));
    }

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QPointF p(area.x() + (x + 0.5) / sx, area.y() + (y + 0.5) / sy);
            const QPointF d = p - FCenter;
            qreal nearest = -1; // ray parameter where the outline is crossed
            const TEdge *hit = nullptr;
            qreal hitAt = 0;
            if (d.x() != 0 || d.y() != 0) {
                auto test = [&](const TEdge &edge) {
                    const QPointF ab = edge.B - edge.A, ca = edge.A - FCenter;
                    const qreal denominator = Cross(d, ab);
                    if (std::abs(denominator) < 1e-12)
                        return;
                    const qreal u = Cross(ca, ab) / denominator;
                    const qreal s = Cross(ca, d) / denominator;
                    if (u > 1e-9 && s >= -1e-9 && s <= 1 + 1e-9 && (nearest < 0 || u < nearest)) {
                        nearest = u;
                        hit = &edge;
                        hitAt = s;
                    }
                };
                for (int e : bins[size_t(BinOf(d))])
                    test(edges[size_t(e)]);
                if (nearest < 0) {
                    for (const TEdge &edge : edges)
                        test(edge);
                }
            }
            // Distance from the centre relative to the outline: 0 at the centre, 1 on it.
            const qreal r = nearest > 0 ? 1.0 / nearest : 0.0;
            if (r > 1.0 && clearOutside) {
                line[x] = 0;
                continue;
            }
            const float position = float(1.0 - qMin(r, 1.0));
            if (uniformOutline) {
                line[x] = lut[size_t(position * (LutSize - 1) + 0.5f)];
                continue;
            }
            const TGPColor boundary = hit
                ? LerpGPColor(hit->ColorA, hit->ColorB, float(qBound(0.0, hitAt, 1.0)))
                : FSurroundColors.front();
            line[x] = qPremultiply(ColorAt(position, boundary));
        }
    }
    return image;
}

QBrush TGPPathGradientBrush::Texture(qreal scale, bool clearOutside, const QRectF &area) const
{
    const QImage image = Render(scale, clearOutside, area);
    QBrush brush(TGPTextureBrush::WrapTile(image, FWrapMode));
    brush.setTransform(
        QTransform::fromScale(area.width() / image.width(), area.height() / image.height())
        * QTransform::fromTranslate(area.x(), area.y()) * FTransform);
    return brush;
}

void TGPPathGradientBrush::Fill(QPainter &painter, const QPainterPath &shape) const
{
    // Render at the surface's resolution so that scaled fills stay sharp.
    const QTransform device = FTransform * painter.worldTransform();
    const qreal scale = qMax(1.0, std::sqrt(std::abs(device.determinant())));
    if (FWrapMode != TGPWrapMode::WrapModeClamp) {
        painter.fillPath(shape, Texture(scale, true, FBounds));
        return;
    }
    if (IsRadial()) {
        // Filling the brush's own ellipse needs no clip to it, which would cost a pass over
        // the ellipse's whole area.
        const QPainterPath outline = FTransform.map(FPath);
        if (shape == outline) {
            // A glow fading to nothing at its outline paints nothing beyond it either, so its
            // bounding box is filled instead: no edge to rasterise.
            if (GetAlpha(OutlineColor()) == 0)
                painter.fillRect(shape.boundingRect(), RadialBrush());
            else
                painter.fillPath(shape, RadialBrush());
            return;
        }
        painter.save();
        painter.setClipPath(outline, Qt::IntersectClip);
        painter.fillPath(shape, RadialBrush());
        painter.restore();
        return;
    }
    // Clamped, only the part that can show is computed: glows larger than the surface are
    // common, and every pixel costs a ray test.
    QRectF area = FBounds.intersected(FTransform.inverted().mapRect(shape.boundingRect()));
    if (const QPaintDevice *target = painter.device())
        area = area.intersected(
            device.inverted().mapRect(QRectF(0, 0, target->width(), target->height())));
    // Whole pixels of margin keep the anti-aliased edge of the clip coloured.
    area = area.adjusted(-2 / scale, -2 / scale, 2 / scale, 2 / scale).intersected(FBounds);
    if (area.isEmpty())
        return;
    painter.save();
    painter.setClipPath(FTransform.map(FPath), Qt::IntersectClip);
    painter.fillPath(shape, Texture(scale, false, area));
    painter.restore();
}

QBrush TGPPathGradientBrush::ToQBrush() const
{
    return Texture(1.0, FWrapMode == TGPWrapMode::WrapModeClamp, FBounds);
}
