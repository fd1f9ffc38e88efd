// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

// The area in the middle of the editor that shows the framed picture. It paints through the
// window, which owns what is shown; every pixel is painted each time, so nothing behind it needs
// clearing first.
class TEditorPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TEditorPaintBox(QWidget *parent = nullptr);

    // Paints the box; only Exposed (logical pixels) needs it.
    std::function<void(QPainter &painter, const QRect &exposed)> OnPaint;

    // The paint box's size in device pixels: the view is laid out in them so a capture shows
    // pixel for pixel on a HiDPI screen.
    QSize DeviceSize() const;

Q_SIGNALS:
    void Resized();
    // Pointer input in device pixels, the unit the view is laid out in.
    void MousePressed(QPointF devicePoint, Qt::MouseButton button);
    void MouseMoved(QPointF devicePoint, Qt::MouseButtons buttons);
    void MouseReleased(
        QPointF devicePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The second press of a double click, which comes instead of MousePressed.
    void MouseDoubleClicked(QPointF devicePoint, Qt::MouseButton button);
    // The pointer left the box.
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
