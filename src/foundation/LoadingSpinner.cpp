// SPDX-License-Identifier: MIT
#include "foundation/LoadingSpinner.h"

#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"

#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// About 60 frames a second; more only costs power.
constexpr int FrameIntervalMs = 16;
constexpr double TurnMs = 1100.0; // one turn of the arc
constexpr double BreathMs = 1700.0; // the arc grows and shrinks once in this time

} // namespace

// The scheme colours are read at construction, and the edge stays 60 until ApplyTheme picks one
// for the monitor.
TLoadingSpinner::TLoadingSpinner(QWidget *parent)
    : QWidget(parent)
    , FDark(IsDarkSchemeApplied())
    , FBackground(CurrentPalette().Background)
{
    // paintEvent fills the whole rectangle with FBackground, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FTimer.setInterval(FrameIntervalMs);
    // Each tick only schedules a repaint; the angle comes from FClock, so late or dropped frames
    // do not slow the turning.
    connect(&FTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setFixedSize(FSizeClass, FSizeClass);
}

int TLoadingSpinner::SizeClass(int ppi, int monitorWidth, int monitorHeight)
{
    // An unknown density is taken as 96 ppi.
    if (ppi <= 0)
        ppi = 96;
    // The larger of the density term and the monitor term decides: at 96 ppi a 1080-line monitor
    // gives 60 (size 60), 1440 lines give 80 (size 80), 2160 lines give 120 (size 120); a 144 ppi
    // 1080-line monitor gives 90, so 80.
    const int c = std::max(
        MulDiv(60, ppi, 96), MulDiv(60, std::max(0, std::min(monitorWidth, monitorHeight)), 1080));
    if (c <= 70)
        return 60;
    if (c > 100)
        return 120;
    return 80;
}

void TLoadingSpinner::ApplyTheme(bool Dark, const QColor &Background)
{
    FDark = Dark;
    FBackground = Background;
    // The size follows the monitor in device pixels, as the ppi does: a Qt scale factor makes
    // both larger together.
    const QScreen *monitor = screen();
    qreal ratio = 1.0;
    if (monitor) {
        ratio = monitor->devicePixelRatio();
        // Geometry is in logical pixels; multiplying by the ratio gives device pixels, the unit
        // SizeClass expects.
        const QSize pixels = monitor->geometry().size() * ratio;
        const int ppi = qRound(monitor->logicalDotsPerInch() * ratio);
        FSizeClass = SizeClass(ppi, pixels.width(), pixels.height());
    } else {
        // Without a screen, 96 ppi and a zero size give the smallest class, 60.
        FSizeClass = SizeClass(96, 0, 0);
    }
    // Back to logical pixels for the widget: 120 device pixels at ratio 2 gives an edge of 60, and
    // the edge never drops below 1.
    const int edge = std::max(1, qRound(FSizeClass / ratio));
    setFixedSize(edge, edge);
    update();
}

QSize TLoadingSpinner::sizeHint() const
{
    // The hint is the fixed size, so layouts reserve exactly the spinner's square.
    return size();
}

void TLoadingSpinner::paintEvent(QPaintEvent *)
{
    const TColorPalette palette = PaletteFor(FDark);
    QPainter painter(this);
    painter.fillRect(rect(), FBackground);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal side = std::min(width(), height());
    // The pen is a ninth of the side but at least 2: a 60-pixel side gives about 5.5.
    const qreal penWidth = std::max<qreal>(2.0, side / 11.0);
    // Half the pen width is added so the stroke, centred on the ring, stays inside the 14% margin.
    const qreal inset = side * 0.14 + penWidth / 2;
    const QRectF ring = QRectF(QPointF(0, 0), QSizeF(side, side))
                            .adjusted(inset, inset, -inset, -inset)
                            .translated((width() - side) / 2, (height() - side) / 2);

    QColor track = palette.Text;
    track.setAlphaF(0.14f);
    painter.setPen(QPen(track, penWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(ring);

    // Before the first show the clock has not started, and the arc is drawn at time 0.
    const double elapsed = FClock.isValid() ? static_cast<double>(FClock.elapsed()) : 0.0;
    // One full turn every 1100 ms, as 0 to 360 degrees.
    const double turn = std::fmod(elapsed, TurnMs) / TurnMs * 360.0;
    // The arc's length swings between 45 and 255 degrees with a 1700 ms period, independent of the
    // turning.
    const double span = 150.0 + 105.0 * std::sin(elapsed / BreathMs * 2.0 * M_PI);
    // Qt counts angles anti-clockwise in sixteenths of a degree; the arc runs clockwise.
    painter.setPen(QPen(palette.Accent, penWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, qRound(-turn * 16), qRound(span * 16));
}

void TLoadingSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The clock starts only once, so hiding and showing again resume the motion instead of
    // restarting it.
    if (!FClock.isValid())
        FClock.start();
    FTimer.start();
}

void TLoadingSpinner::hideEvent(QHideEvent *event)
{
    // No timer runs while hidden, so a hidden spinner causes no repaints.
    FTimer.stop();
    QWidget::hideEvent(event);
}
