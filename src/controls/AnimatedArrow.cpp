// SPDX-License-Identifier: MIT
#include "controls/AnimatedArrow.h"

#include "foundation/TickCount.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

// Draws the chevron and runs its timed turn. RotateTo records the start time, start angle, target
// and step size, then starts a timer whose ticks call RotationTick; that method reads the
// replaceable clock and sets the angle reached so far through SetAngle. Each setter stores its
// value and schedules a repaint. paintEvent fits the turned chevron inside the widget and draws it
// around the centre.
TAnimatedArrow::TAnimatedArrow(QWidget *parent)
    : QWidget(parent)
    , FClock(TickCountMs)
{
    resize(20, 20);
    connect(&FRotationTimer, &QTimer::timeout, this, &TAnimatedArrow::RotationTick);
}

void TAnimatedArrow::SetAngle(double angle)
{
    // Exact comparison, so setting the same angle costs no repaint and RotationTick can call this
    // on every tick without redrawing between steps.
    if (angle == FAngle)
        return;
    FAngle = angle;
    update();
}

void TAnimatedArrow::SetBold(bool bold)
{
    FBold = bold;
    update();
}

void TAnimatedArrow::SetArrowColor(const QColor &color)
{
    FFGColor = color;
    update();
}

void TAnimatedArrow::SetBackgroundColor(const QColor &color)
{
    FBGColor = color;
    update();
}

void TAnimatedArrow::SetArrowWidth(int width)
{
    FArrowWidth = width;
    update();
}

void TAnimatedArrow::SetArrowHeight(int height)
{
    FArrowHeight = height;
    update();
}

void TAnimatedArrow::RotateTo(double targetAngle, int time, int steps)
{
    // A running turn is stopped first, so its later ticks cannot move the arrow away from the
    // angle set here.
    if (time <= 0) {
        FRotationTimer.stop();
        SetAngle(targetAngle);
        return;
    }
    if (steps <= 0)
        throw std::out_of_range("ASteps must be greater than zero");
    FRotateStarted = FClock();
    FRotationDuration = time;
    FRotationStartAngle = FAngle;
    FRotationAngle = targetAngle;
    FRotationSteps = steps;
    // Example: from 0 to 90 in 6 steps gives 15 degrees a step.
    FRotationStep = (targetAngle - FAngle) / steps;
    // The interval is one step in whole milliseconds, at least 1: 300 ms over 6 steps ticks every
    // 50 ms, while 3 ms over 10 steps would truncate to 0 and is raised to 1.
    FRotationTimer.setInterval(std::max(1, time / steps));
    FRotationTimer.start();
}

void TAnimatedArrow::RotationTick()
{
    const quint64 elapsed = FClock() - FRotateStarted;
    if (elapsed < quint64(FRotationDuration)) {
        // Whole steps only, so the arrow passes through the same angles whatever the timer's
        // jitter.
        const quint64 done = elapsed * quint64(FRotationSteps) / quint64(FRotationDuration);
        // Example: 0 to 90 in 6 steps over 300 ms, with 130 ms elapsed, gives 130 * 6 / 300 = 2
        // steps, so the angle is 30.
        SetAngle(FRotationStartAngle + FRotationStep * double(done));
        return;
    }
    // Once the time is up, the exact target is set rather than a step sum, so rounding cannot
    // leave the arrow short.
    FRotationTimer.stop();
    SetAngle(FRotationAngle);
}

void TAnimatedArrow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FBGColor);
    // Qt's logical pixels are 96-DPI pixels: the lengths below need no further scaling.
    const double pen = FBold ? 2.0 : 1.5;
    const double w = FArrowWidth, h = FArrowHeight;
    // Half the widget minus half the pen and 1.5 more keeps the round-capped stroke inside; at the
    // default 20x20 with a 1.5 pen this is 10 - 0.75 - 1.5 = 7.75.
    const double availableX = width() / 2.0 - pen / 2 - 1.5;
    const double availableY = height() / 2.0 - pen / 2 - 1.5;
    if (availableX <= 0 || availableY <= 0 || w <= 0 || h <= 0)
        return;

    // Centred on the origin with the tip on positive x, so turning about the origin turns it in
    // place.
    const std::array<QPointF, 3> chevron {
        QPointF(-w / 4, -h / 2), QPointF(w / 4, 0), QPointF(-w / 4, h / 2)};
    QTransform turn;
    turn.rotate(FAngle);
    double halfX = 0, halfY = 0;
    // The largest absolute coordinates of the turned points are the half extents the chevron
    // needs.
    for (const QPointF &point : chevron) {
        const QPointF turned = turn.map(point);
        halfX = std::max(halfX, std::abs(turned.x()));
        halfY = std::max(halfY, std::abs(turned.y()));
    }
    // The scale only shrinks: the default 16x16 at angle 0 has half extents 4 and 8, so 7.75 / 8
    // gives about 0.97.
    double scale = 1;
    if (halfX > 0)
        scale = std::min(scale, availableX / halfX);
    if (halfY > 0)
        scale = std::min(scale, availableY / halfY);

    // Built unturned; the painter applies the same rotation after moving its origin to the centre.
    QPainterPath path;
    path.moveTo(chevron[0] * scale);
    path.lineTo(chevron[1] * scale);
    path.lineTo(chevron[2] * scale);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen outline(FFGColor, pen);
    outline.setCapStyle(Qt::RoundCap);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(FAngle);
    painter.drawPath(path);
}

void TAnimatedArrow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release after dragging off the widget is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
