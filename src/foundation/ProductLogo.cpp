// SPDX-License-Identifier: MIT
#include "foundation/ProductLogo.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

QString LogoResource(bool companionMode, bool dark)
{
    if (!companionMode)
        return QStringLiteral(":/theme/capturo-logo.svg");
    return dark ? QStringLiteral(":/theme/companion-logo-dark.svg")
                : QStringLiteral(":/theme/companion-logo-light.svg");
}

} // namespace

QPixmap ProductLogo(int height, qreal devicePixelRatio, bool companionMode, bool dark)
{
    // The negated test also sends a NaN ratio to 1.0.
    if (height < 1)
        return {};
    if (!(devicePixelRatio > 0))
        devicePixelRatio = 1.0;
    const QString resource = LogoResource(companionMode, dark);
    // This is the edge in device pixels, rounded up and at least 1. For example, 24 logical pixels
    // at 1.25 give 30.
    const int edge = std::max(1, static_cast<int>(std::ceil(height * devicePixelRatio)));
    // The main window asks again on every resize and scheme change.
    const QString key = QStringLiteral("capturo-logo:%1:%2").arg(resource).arg(edge);
    QPixmap pixmap;
    // The key holds only the resource and the edge, so two ratios that round to the same edge
    // share one rendering.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(edge, edge);
        pixmap.fill(Qt::transparent);
        QSvgRenderer renderer(resource);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, edge, edge));
        painter.end();
        QPixmapCache::insert(key, pixmap);
    }
    // The ratio is set on the returned pixmap after the cache lookup, because the cached entry is
    // not tied to any ratio.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon ProductIcon(bool suiteMode)
{
    // Scalable: the window manager and the tray pick the sizes they need.
    return QIcon(suiteMode ? QStringLiteral(":/theme/companion-icon.svg")
                           : QStringLiteral(":/theme/capturo.svg"));
}
