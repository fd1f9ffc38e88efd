// SPDX-License-Identifier: MIT
#include "platform/wayland/PortalScreenGrabber.h"

#include "platform/wayland/PortalRequest.h"
#include "platform/wayland/PortalScreenshot.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

QRect TPortalScreenGrabber::VirtualScreenRect()
{
    QRect all;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal scale = screen->devicePixelRatio();
        all |= QRect(QPoint(qRound(logical.x() * scale), qRound(logical.y() * scale)),
            QSize(qRound(logical.width() * scale), qRound(logical.height() * scale)));
    }
    return all;
}

void TPortalScreenGrabber::GrabScreenRect(const QRect &rect, QImage &bitmap)
{
    std::optional<QImage> shot = TakePortalScreenshot(false);
    if (!shot)
        throw EPortalError(QStringLiteral("The desktop did not allow Capturo to take a screenshot."));
    const QRect screen = VirtualScreenRect();
    // A desktop whose outputs have different scales hands over one picture at a scale of its
    // choosing: it is brought to the layout's device pixels.
    if (!screen.isEmpty() && shot->size() != screen.size())
        shot = shot->scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (bitmap.size() != rect.size() || bitmap.format() != QImage::Format_RGB32)
        bitmap = QImage(rect.size(), QImage::Format_RGB32);
    if (bitmap.isNull())
        throw std::bad_alloc();
    bitmap.fill(Qt::black);
    QPainter painter(&bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(screen.topLeft() - rect.topLeft(), *shot);
}

std::optional<QImage> TPortalScreenGrabber::GrabChosenByUser()
{
    return TakePortalScreenshot(true);
}
