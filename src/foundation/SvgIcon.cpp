// SPDX-License-Identifier: MIT
#include "SvgIcon.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The cache also stores an empty result for a missing file, so it is not opened again.
QByteArray IconSource(const QString &name)
{
    // Read once per icon: the files are tiny, but recolouring happens on every scheme change.
    static QHash<QString, QByteArray> cache;
    auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    const QByteArray source = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    cache.insert(name, source);
    return source;
}

} // namespace

QPixmap SvgIconPixmap(
    const QString &name, const QColor &color, int logicalSize, qreal devicePixelRatio)
{
    QByteArray source = IconSource(name);
    // Rounded and at least one pixel, so 16 logical pixels at 1.5 give 24.
    const int pixels = qMax(1, qRound(logicalSize * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    // The ratio is set before painting, so the painter works in logical units and the logicalSize
    // square fills the whole pixmap.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A missing icon still yields a transparent pixmap of the asked size.
    if (source.isEmpty())
        return pixmap;
    // Every "currentColor" becomes "#rrggbb", so the alpha of Color is dropped.
    source.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(source);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, logicalSize, logicalSize));
    return pixmap;
}

QIcon SvgIcon(const QString &name, const QColor &color, int logicalSize)
{
    // Holds a 1x and a 2x pixmap, from which the icon picks for the screen.
    QIcon icon;
    icon.addPixmap(SvgIconPixmap(name, color, logicalSize, 1.0));
    icon.addPixmap(SvgIconPixmap(name, color, logicalSize, 2.0));
    return icon;
}
