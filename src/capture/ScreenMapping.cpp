// SPDX-License-Identifier: MIT
#include "ScreenMapping.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

QRect PhysicalGeometry(const QScreen &screen)
{
    const QRect logical = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    return {logical.topLeft(),
        QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio))};
}

// The screen whose logical area contains Logical, as Qt looks it up, or null.
QScreen *ScreenAtLogicalPoint(const QPointF &logical)
{
    const QPoint point(qFloor(logical.x()), qFloor(logical.y()));
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->geometry().contains(point))
            return screen;
    return nullptr;
}

} // namespace

QScreen *ScreenAtPhysicalPoint(const QPoint &physical)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (PhysicalGeometry(*screen).contains(physical))
            return screen;
    return nullptr;
}

QPointF PhysicalToLogical(const QPoint &physical, const QScreen &screen)
{
    const QPointF origin = screen.geometry().topLeft();
    return origin + (QPointF(physical) - origin) / screen.devicePixelRatio();
}

QPoint LogicalToPhysical(const QPointF &logical)
{
    QScreen *screen = ScreenAtLogicalPoint(logical);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {qFloor(logical.x()), qFloor(logical.y())};
    const QPointF origin = screen->geometry().topLeft();
    const QPointF physical = origin + (logical - origin) * screen->devicePixelRatio();
    return {qFloor(physical.x() + 1e-6), qFloor(physical.y() + 1e-6)};
}

void PlaceOverPhysicalRect(QWidget &window, const QRect &physical)
{
    // Qt maps a window's geometry through the screen holding its logical top-left corner, or
    // through the window's own screen when no screen holds it. The screen under the centre comes
    // first because the X11 plug-in moves the window to that screen once it is mapped.
    QList<QScreen *> candidates {ScreenAtPhysicalPoint(physical.center()),
        ScreenAtPhysicalPoint(physical.topLeft()), window.screen(),
        QGuiApplication::primaryScreen()};
    candidates += QGuiApplication::screens();
    for (QScreen *screen : std::as_const(candidates)) {
        if (!screen)
            continue;
        const QPointF topLeft = PhysicalToLogical(physical.topLeft(), *screen);
        QScreen *holder = ScreenAtLogicalPoint(topLeft);
        if (holder && holder != screen)
            continue; // Qt would map this corner through another screen
        window.setScreen(screen);
        const qreal ratio = screen->devicePixelRatio();
        window.setGeometry(QRectF(topLeft, QSizeF(physical.size()) / ratio).toAlignedRect());
        return;
    }
    window.setGeometry(physical); // no screens at all
}
