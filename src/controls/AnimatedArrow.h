// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <functional>

// A chevron that turns: pointing right at angle 0, down at 90. Turning to a new angle can be
// animated in even steps over a given time.
class TAnimatedArrow : public QWidget
{
    Q_OBJECT

public:
    // Milliseconds of a monotonic clock; tests put their own in place.
    using TClock = std::function<quint64()>;

    explicit TAnimatedArrow(QWidget *parent = nullptr);

    double Angle() const { return FAngle; }
    // Repaints only when the angle really changes.
    void SetAngle(double angle);
    bool Bold() const { return FBold; }
    void SetBold(bool bold);
    QColor ArrowColor() const { return FFGColor; }
    void SetArrowColor(const QColor &color);
    QColor BackgroundColor() const { return FBGColor; }
    void SetBackgroundColor(const QColor &color);
    int ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int width);
    int ArrowHeight() const { return FArrowHeight; }
    void SetArrowHeight(int height);

    // Turns to TargetAngle over Time milliseconds in Steps even steps; with Time <= 0 it jumps
    // there at once and any turn under way stops. Throws std::out_of_range when Steps is not
    // positive (and Time is).
    void RotateTo(double targetAngle, int time, int steps);
    bool Rotating() const { return FRotationTimer.isActive(); }
    // One tick of the turn: the angle the elapsed time has reached. The timer calls it.
    void RotationTick();
    void SetClock(TClock clock) { FClock = std::move(clock); }
    const QTimer &RotationTimer() const { return FRotationTimer; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double FAngle = 0;
    int FArrowWidth = 16;
    int FArrowHeight = 16;
    QColor FBGColor = Qt::white;
    QColor FFGColor = Qt::black;
    bool FBold = false;

    QTimer FRotationTimer;
    double FRotationAngle = 0;
    double FRotationStep = 0;
    quint64 FRotateStarted = 0;
    int FRotationDuration = 0;
    double FRotationStartAngle = 0;
    int FRotationSteps = 0;
    TClock FClock;
};
