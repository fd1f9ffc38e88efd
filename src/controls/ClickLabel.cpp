// SPDX-License-Identifier: MIT
#include "ClickLabel.h"

#include <QMouseEvent>

TClickLabel::TClickLabel(QWidget *parent)
    : QLabel(parent)
{
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label is a drag that was given up, not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick(event->modifiers());
    QLabel::mouseReleaseEvent(event);
}

void TClickLabel::enterEvent(QEnterEvent *event)
{
    Q_EMIT OnMouseEnter();
    QLabel::enterEvent(event);
}

void TClickLabel::leaveEvent(QEvent *event)
{
    Q_EMIT OnMouseLeave();
    QLabel::leaveEvent(event);
}
