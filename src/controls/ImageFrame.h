// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

// Where an image frame draws: the content (picture or colour) centred in the control, the
// caption under it, and the border around both.
struct TImageFrameLayout
{
    QRect Content;
    QRect Caption; // empty without a caption
    QRectF Border;
};

TImageFrameLayout LayoutImageFrame(
    QSize control, QSize content, int borderMargin, int captionMargin, int captionHeight);

// The outline of the border: square below a radius of 2, else with round corners.
QPainterPath ImageFrameBorderPath(const QRectF &border, int cornerRadius);

// A clickable tile showing a picture or a solid colour, with an optional caption, and a border
// while the pointer is over it (focus border) or while it is pressed or selected (active border).
class TImageFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TImageFrame(QWidget *parent = nullptr);

    QPixmap Picture() const { return FPicture; }
    // Shows the picture instead of a solid colour.
    void SetPicture(const QPixmap &picture);

    int FocusBorderWidth() const { return FFocusBorderWidth; }
    void SetFocusBorderWidth(int width);
    QColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(const QColor &color);
    int ActiveBorderWidth() const { return FActiveBorderWidth; }
    void SetActiveBorderWidth(int width);
    QColor ActiveBorderColor() const { return FActiveBorderColor; }
    void SetActiveBorderColor(const QColor &color);
    int BorderMargin() const { return FBorderMargin; }
    void SetBorderMargin(int margin);
    int BorderCornerRadius() const { return FBorderCornerRadius; }
    void SetBorderCornerRadius(int radius);
    // A sticky frame keeps its active border after the click, marking the selected choice.
    bool StickyActiveBorder() const { return FStickyActiveBorder; }
    void SetStickyActiveBorder(bool sticky) { FStickyActiveBorder = sticky; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    bool BorderAroundCaption() const { return FBorderAroundCaption; }
    void SetBorderAroundCaption(bool around) { FBorderAroundCaption = around; }
    int CaptionMargin() const { return FCaptionMargin; }
    void SetCaptionMargin(int margin);

    QColor SolidColor() const { return FSolidColor; }
    bool SolidColorMode() const { return FSolidColorMode; }
    void SetSolidColor(const QColor &color);
    void SetSolidColorBorder(const QColor &color);

    bool Active() const { return FActiveState; }
    bool Focused() const { return FFocusedState; }
    void SetActive();
    void ClearBorders();
    // The look of the pointer being over the frame, for a caption control that acts for it.
    void SetHoverLook(bool hover);

    TImageFrameLayout CurrentLayout() const;

Q_SIGNALS:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool BorderShown() const;
    int CaptionHeight(int width) const;

    QString FCaption;
    bool FBorderAroundCaption = false;
    int FCaptionMargin = 10;
    QPixmap FPicture;
    int FFocusBorderWidth = 1;
    QColor FFocusBorderColor = QColor(96, 175, 255);
    int FActiveBorderWidth = 2;
    QColor FActiveBorderColor = QColor(96, 175, 255);
    int FBorderMargin = 5;
    int FBorderCornerRadius = 0;
    QColor FColor;
    QColor FSolidColor = Qt::white;
    QColor FSolidColorBorder = Qt::white;
    bool FSolidColorMode = false;
    bool FSolidColorBorderMode = false;
    bool FFocusedState = false;
    bool FActiveState = false;
    bool FStickyActiveBorder = false;
};
