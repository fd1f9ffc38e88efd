// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ScreenGrabber.h"

#include <QWidget>

class TSnipper;

// The overlay on one more output, where every output needs a full-screen window of its own
// (Wayland): it shows its part of the snipper's frozen picture and hands the pointer and the
// keys over to the snipper, which keeps the one selection. A window of the snipper's own, so
// that the snipper's modal loop lets its input through.
class TSnipperPane : public QWidget
{
public:
    TSnipperPane(TSnipper &snipper, const TOutputView &view);

    const TOutputView &View() const { return FView; }
    // Full screen on its output.
    void ShowOnOutput();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ForwardPointer(QMouseEvent *event);

    TSnipper &FSnipper;
    TOutputView FView;
};
