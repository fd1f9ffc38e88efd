// SPDX-License-Identifier: MIT
#pragma once

#include "EditorTestHost.h"
#include "editor/EditorForm.h"
#include "editor/EditorPaintBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline QImage Capture()
{
    QImage image(160, 100, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(230 - x / 4, 230 - y / 4, 200 + (x + y) % 40));
    return image;
}

// The editor window with a 160 x 100 capture shown unscaled, and pointer input sent to its paint
// box as a user would.
// A light picture in a window's frame (nothing for the automatic crop to take away) with Lines of
// 16-pixel text, 40 pixels apart; FirstInk, where the first line's ink lies.
inline QImage FramedTextPicture(const QStringList &lines, QRect *firstInk = nullptr)
{
    QImage picture(520, 50 + 40 * int(lines.size()), QImage::Format_RGB32);
    picture.fill(QColor(0xf6, 0xf6, 0xf6));
    QPainter painter(&picture);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(20, 50 + 40 * i, lines[i]);
    if (firstInk && !lines.isEmpty())
        *firstInk = QFontMetrics(font).tightBoundingRect(lines.first()).translated(20, 50);
    return picture;
}

class TEditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form = std::make_unique<TEditorForm>(Host);
        Form->resize(900, 650);
        Form->SetImage(Capture(), NoImageColor, false, csaNone);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Form->tmrRedrawTimer();
        ASSERT_DOUBLE_EQ(Form->View().Geometry().Scale(), 1.0) << "the picture is shown unscaled";
    }

    void TearDown() override { Form->hide(); }

    // Where a result pixel is on the paint box.
    QPoint ScreenOf(QPoint result) const
    {
        const QPointF origin = Form->View().Geometry().DrawOrigin();
        return (origin + QPointF(result) + QPointF(0.25, 0.25)).toPoint();
    }
    QPoint ScreenOfImage(QPoint image) const
    {
        return ScreenOf(image + Form->View().CaptionLayout().ImageOrigin);
    }

    void Send(QEvent::Type type, QPoint screen, Qt::MouseButton button, Qt::MouseButtons buttons,
        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *box = Form->PaintBox();
        QMouseEvent event(type, QPointF(screen), box->mapToGlobal(QPointF(screen)), button, buttons,
            modifiers);
        QApplication::sendEvent(box, &event);
    }

    // A drag in screenshot pixels through the given points.
    void Drag(std::initializer_list<QPoint> imagePoints, Qt::KeyboardModifiers modifiers = {})
    {
        std::vector<QPoint> points(imagePoints);
        Send(QEvent::MouseButtonPress, ScreenOfImage(points.front()), Qt::LeftButton,
            Qt::LeftButton);
        for (size_t i = 1; i < points.size(); ++i)
            Send(QEvent::MouseMove, ScreenOfImage(points[i]), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, ScreenOfImage(points.back()), Qt::LeftButton,
            Qt::NoButton, modifiers);
    }

    QImage Output() { return Form->View().BuildOutputImage(Form->Document()); }
    QRgb OutputPixel(QPoint image)
    {
        return Output().pixel(image + Form->View().CaptionLayout().ImageOrigin);
    }

    TTestEditorHost Host;
    std::unique_ptr<TEditorForm> Form;
};
