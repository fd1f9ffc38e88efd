// SPDX-License-Identifier: MIT
#include "platform/wayland/PortalScreenGrabber.h"

#include "platform/wayland/PortalRequest.h"
#include "platform/wayland/PortalScreenshot.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The outputs' logical layout and the highest scale among them.
struct TOutputLayout
{
    QRect Logical;
    qreal Scale = 1;
};

// Example: screens (0,0,1920x1080) at scale 1 and (1920,0,1280x720) at scale 2 give Logical
// (0,0,3200,1080) and Scale 2. With no screens, the rect is empty and the scale 1.
TOutputLayout CurrentLayout()
{
    TOutputLayout layout;
    for (const QScreen *screen : QGuiApplication::screens()) {
        layout.Logical |= screen->geometry();
        layout.Scale = std::max(layout.Scale, screen->devicePixelRatio());
    }
    return layout;
}

} // namespace

// Scales the whole logical layout by the highest scale. The example above gives (0,0,6400,2160),
// so a lower-scale screen's area is counted at that higher scale too.
QRect TPortalScreenGrabber::VirtualScreenRect()
{
    const TOutputLayout layout = CurrentLayout();
    const QRect &logical = layout.Logical;
    return QRect(QPoint(qRound(logical.x() * layout.Scale), qRound(logical.y() * layout.Scale)),
        QSize(qRound(logical.width() * layout.Scale), qRound(logical.height() * layout.Scale)));
}

QList<TOutputView> TPortalScreenGrabber::OutputViews()
{
    const TOutputLayout layout = CurrentLayout();
    QList<TOutputView> views;
    for (QScreen *screen : QGuiApplication::screens()) {
        // In the example, the second screen's corner is (1920-0)*2 = 3840 physical pixels from the
        // layout's left. The primary screen is put first in the list.
        const QPointF corner = QPointF(screen->geometry().topLeft() - layout.Logical.topLeft()) * layout.Scale;
        TOutputView view {screen, corner, layout.Scale};
        if (screen == QGuiApplication::primaryScreen())
            views.prepend(view);
        else
            views.append(view);
    }
    return views;
}

void TPortalScreenGrabber::GrabScreenRect(const QRect &rect, QImage &bitmap)
{
    // This is a non-interactive screenshot; no picture is treated as a refusal.
    std::optional<QImage> shot = TakePortalScreenshot(false);
    if (!shot)
        throw EPortalError(QStringLiteral("The desktop did not allow Capturo to take a screenshot."));
    const QRect screen = VirtualScreenRect();
    // Another desktop may hand over its picture at another scale: it is brought to the layout's.
    if (!screen.isEmpty() && shot->size() != screen.size())
        shot = shot->scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The whole screen, as a capture asks for it: the picture itself, without a 4K copy.
    if (rect == screen && shot->format() == QImage::Format_RGB32) {
        bitmap = std::move(*shot);
        return;
    }
    // The caller's bitmap is reused when its size and format already fit. Areas of Rect outside
    // the screenshot stay black.
    if (bitmap.size() != rect.size() || bitmap.format() != QImage::Format_RGB32)
        bitmap = QImage(rect.size(), QImage::Format_RGB32);
    // A failed allocation leaves a null image, which is reported as std::bad_alloc.
    if (bitmap.isNull())
        throw std::bad_alloc();
    bitmap.fill(Qt::black);
    QPainter painter(&bitmap);
    // Source mode copies the pixels as they are, without blending over the black. The offset
    // places the screen inside Rect: a rect at (100,50) over a screen at (0,0) draws the picture
    // at (-100,-50).
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(screen.topLeft() - rect.topLeft(), *shot);
}

std::optional<QImage> TPortalScreenGrabber::GrabChosenByUser()
{
    // The interactive screenshot lets the desktop have the user choose; no picture, as on cancel,
    // passes through as nothing.
    return TakePortalScreenshot(true);
}
