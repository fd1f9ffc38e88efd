// SPDX-License-Identifier: MIT
#include "ImageFrame.h"

#include <QMouseEvent>
#include <QPainter>

// The content is centred with integer division. For example, a 100x80 control with 40x30 content
// gives Content (30,25,40,30). With captionMargin 10 and captionHeight 16 the caption is
// (30,57,40,16). With borderMargin 5 the border is (25,20) sized 49x55.
TImageFrameLayout LayoutImageFrame(
    QSize control, QSize content, int borderMargin, int captionMargin, int captionHeight)
{
    const int width = control.width();
    const int height = control.height();
    const int w = content.width();
    const int h = content.height();
    TImageFrameLayout layout;
    layout.Content = QRect((width - w) / 2, (height - h) / 2, w, h);
    if (captionHeight > 0) {
        // The caption is centred on a line captionMargin below the content's bottom edge, half of
        // its height above that line and half below.
        const int top = layout.Content.y() + h + captionMargin - captionHeight / 2;
        layout.Caption = QRect(layout.Content.x(), top, w, captionHeight);
    }
    // The caption sits under the content, so the border grows downwards to take it in.
    layout.Border = QRectF(layout.Content.x() - borderMargin, layout.Content.y() - borderMargin,
        2 * borderMargin + w - 1, 2 * borderMargin + h - 1 + qMax(0, captionHeight));
    return layout;
}

QPainterPath ImageFrameBorderPath(const QRectF &border, int cornerRadius)
{
    QPainterPath path;
    // A radius of 0 or 1 gets a plain rectangle.
    if (cornerRadius < 2) {
        path.addRect(border);
        return path;
    }
    // Qt measures arc angles counter-clockwise, so each corner's quarter turn runs negative.
    const qreal d = 2.0 * cornerRadius;
    // These are the left and top edges of the corner squares on the right and bottom sides.
    const qreal right = border.right() - d;
    const qreal bottom = border.bottom() - d;
    // arcMoveTo starts at the left end of the top-left arc without drawing. Each arcTo then adds a
    // straight edge from the previous point before its arc, going clockwise round the corners.
    // closeSubpath adds the left edge.
    path.arcMoveTo(QRectF(border.left(), border.top(), d, d), 180);
    path.arcTo(QRectF(border.left(), border.top(), d, d), 180, -90);
    path.arcTo(QRectF(right, border.top(), d, d), 90, -90);
    path.arcTo(QRectF(right, bottom, d, d), 0, -90);
    path.arcTo(QRectF(border.left(), bottom, d, d), 270, -90);
    path.closeSubpath();
    return path;
}

TImageFrame::TImageFrame(QWidget *parent)
    : QWidget(parent)
{
    // Unless SetColor is called, the background is the palette's button colour.
    FColor = palette().color(QPalette::Button);
    // paintEvent fills the whole rectangle first, so Qt need not erase the background beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageFrame::SetPicture(const QPixmap &picture)
{
    FPicture = picture;
    // Setting a picture leaves solid-colour mode, which SetSolidColor turns back on.
    FSolidColorMode = false;
    update();
}

void TImageFrame::SetFocusBorderWidth(int width)
{
    FFocusBorderWidth = width;
    // A repaint is needed only while the border this width belongs to can be showing.
    if (FFocusedState)
        update();
}

void TImageFrame::SetFocusBorderColor(const QColor &color)
{
    FFocusBorderColor = color;
    if (FFocusedState)
        update();
}

void TImageFrame::SetActiveBorderWidth(int width)
{
    FActiveBorderWidth = width;
    if (FActiveState)
        update();
}

void TImageFrame::SetActiveBorderColor(const QColor &color)
{
    FActiveBorderColor = color;
    if (FActiveState)
        update();
}

void TImageFrame::SetBorderMargin(int margin)
{
    FBorderMargin = margin;
    if (FActiveState || FFocusedState)
        update();
}

void TImageFrame::SetBorderCornerRadius(int radius)
{
    FBorderCornerRadius = radius;
    if (FActiveState || FFocusedState)
        update();
}

void TImageFrame::SetColor(const QColor &color)
{
    FColor = color;
    update();
}

void TImageFrame::SetCaption(const QString &caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    update();
}

void TImageFrame::SetCaptionMargin(int margin)
{
    FCaptionMargin = margin;
    update();
}

void TImageFrame::SetSolidColor(const QColor &color)
{
    FSolidColor = color;
    FSolidColorMode = true;
    update();
}

void TImageFrame::SetSolidColorBorder(const QColor &color)
{
    FSolidColorBorder = color;
    FSolidColorBorderMode = true;
    update();
}

void TImageFrame::SetActive()
{
    // SetActive drops the focus state so only the active border is drawn, and repaints at once
    // rather than on the next event-loop pass.
    if (FActiveState)
        return;
    FActiveState = true;
    FFocusedState = false;
    repaint();
}

void TImageFrame::ClearBorders()
{
    if (!FActiveState && !FFocusedState)
        return;
    FActiveState = false;
    FFocusedState = false;
    repaint();
}

// The caption wraps at the content width. The width is clamped to at least 1, and the box is very
// tall so the measured height is never cut off.
int TImageFrame::CaptionHeight(int width) const
{
    if (FCaption.isEmpty())
        return 0;
    return fontMetrics()
        .boundingRect(
            QRect(0, 0, qMax(1, width), 100000), Qt::AlignHCenter | Qt::TextWordWrap, FCaption)
        .height();
}

TImageFrameLayout TImageFrame::CurrentLayout() const
{
    // In solid mode the content fills the control less the border margin on each side. Otherwise
    // it takes the picture's device-independent size, so a high-DPI pixmap lays out at its logical
    // size.
    const QSize content = FSolidColorMode
        ? QSize(width() - 2 * FBorderMargin, height() - 2 * FBorderMargin)
        : FPicture.deviceIndependentSize().toSize();
    return LayoutImageFrame(
        size(), content, FBorderMargin, FCaptionMargin, CaptionHeight(content.width()));
}

bool TImageFrame::BorderShown() const
{
    // A state whose border width is 0 draws no border.
    return (FFocusedState && FFocusBorderWidth > 0) || (FActiveState && FActiveBorderWidth > 0);
}

void TImageFrame::paintEvent(QPaintEvent *)
{
    const TImageFrameLayout layout = CurrentLayout();
    QPainter painter(this);
    painter.fillRect(rect(), FColor);

    if (FSolidColorMode) {
        const int m = FBorderMargin;
        // QRect built from two corner points includes both corners, so this covers the control
        // less the margin on every side.
        const QRect outer(QPoint(m, m), QPoint(width() - m - 1, height() - m - 1));
        // With a border colour set, the outer pixel ring is drawn in that colour and the inside in
        // the solid colour.
        if (FSolidColorBorderMode) {
            painter.fillRect(outer, FSolidColorBorder);
            painter.fillRect(outer.adjusted(1, 1, -1, -1), FSolidColor);
        } else {
            painter.fillRect(outer, FSolidColor);
        }
    } else if (!FPicture.isNull()) {
        painter.drawPixmap(layout.Content.topLeft(), FPicture);
    }

    if (!layout.Caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(layout.Caption, Qt::AlignHCenter | Qt::TextWordWrap, FCaption);
    }

    if (!BorderShown())
        return;
    // When both states are set, the active border wins, provided its width is above 0.
    const bool active = FActiveState && FActiveBorderWidth > 0;
    QColor color = active ? FActiveBorderColor : FFocusBorderColor;
    // Any translucency in the chosen border colour is dropped.
    color.setAlpha(255);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border's coordinates name pixels, not the lines between them: its right and bottom
    // edges are one less than the size. Shifting by half a pixel puts a 1-pixel pen exactly on
    // them instead of smearing it over two rows.
    painter.translate(0.5, 0.5);
    painter.setPen(QPen(color, active ? FActiveBorderWidth : FFocusBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ImageFrameBorderPath(layout.Border, FBorderCornerRadius));
}

void TImageFrame::SetHoverLook(bool hover)
{
    // Hovering never replaces an active border. Leaving keeps the state only for a sticky frame
    // that is active.
    if (hover) {
        if (FActiveState)
            return;
        FFocusedState = true;
    } else {
        if (FStickyActiveBorder && FActiveState)
            return;
        FFocusedState = false;
    }
    if (FFocusBorderWidth > 0)
        update();
}

void TImageFrame::enterEvent(QEnterEvent *event)
{
    SetHoverLook(true);
    QWidget::enterEvent(event);
}

void TImageFrame::leaveEvent(QEvent *event)
{
    SetHoverLook(false);
    QWidget::leaveEvent(event);
}

void TImageFrame::mousePressEvent(QMouseEvent *event)
{
    // A left press shows the active border. The release clears it unless the frame is sticky, and
    // emits OnClick.
    if (event->button() == Qt::LeftButton) {
        FActiveState = true;
        if (FActiveBorderWidth > 0)
            update();
    }
    QWidget::mousePressEvent(event);
}

void TImageFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (!FStickyActiveBorder) {
            FActiveState = false;
            if (FActiveBorderWidth > 0)
                update();
        }
        Q_EMIT OnClick();
    }
    QWidget::mouseReleaseEvent(event);
}
