// SPDX-License-Identifier: MIT
#include "SnipperPane.h"

#include "Snipper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

TSnipperPane::TSnipperPane(TSnipper &snipper, const TOutputView &view)
    : QWidget(&snipper, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FSnipper(snipper)
    , FView(view)
{
    // Every paint covers its whole area with the picture through PaintPicture, so no background is
    // filled first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

void TSnipperPane::ShowOnOutput()
{
    // Takes the snipper's cursor as it is at each show; later cursor changes on the snipper do not
    // reach the pane.
    setCursor(FSnipper.cursor());
    // The screen is set before the geometry so that the geometry is mapped through this output.
    setScreen(FView.Screen);
    setGeometry(FView.Screen->geometry());
    showFullScreen();
}

void TSnipperPane::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    FSnipper.PaintPicture(painter, event->region(), FView);
}

void TSnipperPane::ForwardPointer(QMouseEvent *event)
{
    // Converts the pane's logical position into overlay pixels: with Origin (1920, 0) and Scale 2,
    // position (10, 5) becomes (1940, 10).
    FSnipper.PointerFromPane(*event, FView.Origin + event->position() * FView.Scale);
}

void TSnipperPane::mousePressEvent(QMouseEvent *event)
{
    ForwardPointer(event);
}

void TSnipperPane::mouseMoveEvent(QMouseEvent *event)
{
    ForwardPointer(event);
}

void TSnipperPane::mouseReleaseEvent(QMouseEvent *event)
{
    ForwardPointer(event);
}

void TSnipperPane::keyPressEvent(QKeyEvent *event)
{
    // Only presses are handed over; key releases stay with the pane.
    FSnipper.KeyFromPane(*event);
}
