// SPDX-License-Identifier: MIT
#include "backgrounds/FrameShadow.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPImage.h"
#include "drawing/GPPathGradientBrush.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A user moves the corner slider through a few radii; more are not worth keeping.
constexpr size_t TileCacheSize = 4;

struct TTileCache
{
    QMutex Lock;
    // Most recently used first.
    std::vector<std::pair<int, IGPBitmap>> Tiles;
};

TTileCache &TileCache()
{
    static TTileCache cache;
    return cache;
}

IGPBitmap RenderShadowTile(int radius)
{
    const float r = float(radius);
    // A 3R square with corners of radius R. The zero-length lines mark where each straight
    // edge begins; the next arc joins it with the edge itself.
    TGPGraphicsPath outline;
    outline.AddLine(r, 0, r, 0);
    outline.AddArc(MakeRect(r, 0.0f, 2 * r, 2 * r), 270, 90);
    outline.AddLine(3 * r, r, 3 * r, r);
    outline.AddArc(MakeRect(r, r, 2 * r, 2 * r), 0, 90);
    outline.AddLine(r, 3 * r, r, 3 * r);
    outline.AddArc(MakeRect(0.0f, r, 2 * r, 2 * r), 90, 90);
    outline.AddLine(0, r, 0, r);
    outline.AddArc(MakeRect(0.0f, 0.0f, 2 * r, 2 * r), 180, 90);
    outline.CloseFigure();

    TGPPathGradientBrush brush(outline);
    brush.SetWrapMode(TGPWrapMode::WrapModeClamp);
    brush.SetInterpolationColors(std::make_shared<TGPColorBlend>(
        std::vector<TGPColor> {MakeColor(0, 255, 255, 255), SoftShadowColor, SoftShadowColor},
        std::vector<float> {0.0f, 0.25f, 1.0f}));

    // Premultiplied, as the surfaces blend: stretching it then takes the painter's fast path,
    // several times quicker over a 4K shadow than converting every pixel on the way.
    IGPBitmap tile
        = TGPBitmap::Create(3 * radius, 3 * radius, TGPPixelFormat::PixelFormat32bppPARGB);
    TGPGraphics(tile).FillPath(brush, outline);
    return tile;
}

void DrawSoftShadow(TGPGraphics &graphics, const QRect &shadow, int radius)
{
    const IGPBitmap tile = FrameShadowTile(radius);
    const int r = radius;
    const int left = shadow.x(), top = shadow.y();
    const int right = shadow.x() + shadow.width(), bottom = shadow.y() + shadow.height();
    const int middleWidth = shadow.width() - 2 * r;
    const int middleHeight = shadow.height() - 2 * r;
    auto cell = [&](int destX, int destY, int destWidth, int destHeight, int srcX, int srcY) {
        if (destWidth > 0 && destHeight > 0)
            graphics.DrawImage(*tile, MakeRect(destX, destY, destWidth, destHeight),
                MakeRect(srcX, srcY, r, r), TGPUnit::UnitPixel);
    };
    // Corners as they are, edges stretched along themselves, the inside stretched both ways.
    cell(left, top, r, r, 0, 0);
    cell(right - r, top, r, r, 2 * r, 0);
    cell(left, bottom - r, r, r, 0, 2 * r);
    cell(right - r, bottom - r, r, r, 2 * r, 2 * r);
    cell(left + r, top, middleWidth, r, r, 0);
    cell(left + r, bottom - r, middleWidth, r, r, 2 * r);
    cell(left, top + r, r, middleHeight, 0, r);
    cell(right - r, top + r, r, middleHeight, 2 * r, r);
    cell(left + r, top + r, middleWidth, middleHeight, r, r);
}

} // namespace

IGPGraphicsPath FramePath(const QRect &frame, int radius)
{
    const float l = float(frame.x()), t = float(frame.y());
    const float r = float(frame.x() + frame.width()), b = float(frame.y() + frame.height());
    const float rad = float(std::max(0, radius));
    auto path = TGPGraphicsPath::Create();
    path->AddLine(l + rad, t, r - rad, t);
    if (rad > 0)
        path->AddArc(MakeRect(r - 2 * rad, t, 2 * rad, 2 * rad), 270, 90);
    path->AddLine(r, t + rad, r, b - rad);
    if (rad > 0)
        path->AddArc(MakeRect(r - 2 * rad, b - 2 * rad, 2 * rad, 2 * rad), 0, 90);
    path->AddLine(r - rad, b, l + rad, b);
    if (rad > 0)
        path->AddArc(MakeRect(l, b - 2 * rad, 2 * rad, 2 * rad), 90, 90);
    path->AddLine(l, b - rad, l, t + rad);
    if (rad > 0)
        path->AddArc(MakeRect(l, t, 2 * rad, 2 * rad), 180, 90);
    path->CloseFigure();
    return path;
}

IGPBitmap FrameShadowTile(int radius)
{
    Q_ASSERT(radius >= 1);
    TTileCache &cache = TileCache();
    {
        QMutexLocker locker(&cache.Lock);
        const auto found = std::find_if(cache.Tiles.begin(), cache.Tiles.end(),
            [radius](const auto &entry) { return entry.first == radius; });
        if (found != cache.Tiles.end()) {
            std::rotate(cache.Tiles.begin(), found, found + 1);
            return cache.Tiles.front().second;
        }
    }
    // Rendered outside the lock; two threads asking for a new radius at once both render it,
    // and the second simply replaces the first's equal tile.
    IGPBitmap tile = RenderShadowTile(radius);
    QMutexLocker locker(&cache.Lock);
    std::erase_if(cache.Tiles, [radius](const auto &entry) { return entry.first == radius; });
    cache.Tiles.insert(cache.Tiles.begin(), {radius, tile});
    if (cache.Tiles.size() > TileCacheSize)
        cache.Tiles.resize(TileCacheSize);
    return tile;
}

void DrawFrameShadow(TGPGraphics &graphics, const QRect &frame, int radius, int shadowSize)
{
    if (shadowSize <= 0)
        return;
    const QRect shadow = frame.translated(shadowSize, shadowSize);
    if (radius < 1) {
        graphics.FillRectangle(TGPSolidBrush(HardShadowColor),
            MakeRect(shadow.x(), shadow.y(), shadow.width(), shadow.height()));
        return;
    }
    // Hard cell edges and the plain stretch: smoothing would blur the seams between the cells.
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeNone);
    graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeDefault);
    DrawSoftShadow(graphics, shadow, radius);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
}
