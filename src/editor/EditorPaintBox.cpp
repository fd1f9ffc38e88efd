// SPDX-License-Identifier: MIT
#include "editor/EditorPaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TEditorPaintBox::TEditorPaintBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, moves are reported with no button held, so MouseMoved also fires while the
    // pointer only hovers.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A 1×1 minimum keeps the layout from shrinking the box to nothing.
    setMinimumSize(1, 1);
}

QSize TEditorPaintBox::DeviceSize() const
{
    // Example: 801 logical pixels at a ratio of 1.25 give 1001.25, rounded to 1001.
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void TEditorPaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter, event->rect());
}

void TEditorPaintBox::resizeEvent(QResizeEvent *event)
{
    // The base handler runs before the signal, so listeners see the new size.
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}

void TEditorPaintBox::mousePressEvent(QMouseEvent *event)
{
    // The position is converted from logical to device pixels: at ratio 2, (10, 5) becomes (20,
    // 10).
    Q_EMIT MousePressed(event->position() * devicePixelRatioF(), event->button());
}

void TEditorPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    // A move carries every button held, while a press or release carries the single button that
    // changed.
    Q_EMIT MouseMoved(event->position() * devicePixelRatioF(), event->buttons());
}

void TEditorPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT MouseReleased(
        event->position() * devicePixelRatioF(), event->button(), event->modifiers());
}

void TEditorPaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt turns the second press into this event: the window decides whether the tool sees it as
    // a press too.
    Q_EMIT MouseDoubleClicked(event->position() * devicePixelRatioF(), event->button());
}

void TEditorPaintBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Q_EMIT PointerLeft();
}
