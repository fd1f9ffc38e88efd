// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label that acts for another control: it reports clicks and the pointer entering and leaving.
class TClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TClickLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void OnClick(Qt::KeyboardModifiers modifiers);
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
