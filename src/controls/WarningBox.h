// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QWidget>

class QLabel;

// The four colours of a notice in one scheme.
struct TWarningBoxColors
{
    QColor Background;
    QColor Border;
    QColor Text;
    QColor Warning;

    bool operator==(const TWarningBoxColors &other) const = default;
};

TWarningBoxColors WarningBoxColors(bool dark);

// The measures of a notice, at 96 DPI.
struct TWarningBoxMetrics
{
    int BorderWidth = 1;
    int CornerRadius = 12;
    int HorizontalPadding = 18;
    int VerticalPadding = 12;
    int IconSize = 22;
    int IconSpacing = 14;
};

// Where a notice draws, for its client size at a PPI.
struct TWarningBoxLayout
{
    bool Visible = false; // nothing is drawn in a client area of 1 pixel or less
    int BorderPen = 0; // 0: no outline
    QRectF Body;
    qreal Radius = 0;
    bool HasIcon = false;
    int IconPen = 1;
    QPointF Triangle[3];
    QLineF Stem;
    QRectF Dot;
    QRect Label;
};

TWarningBoxLayout LayoutWarningBox(QSize client, int ppi, const TWarningBoxMetrics &metrics);

// A rounded notice with a warning triangle and wrapped text; clicking anywhere on it, the text
// included, raises OnClick.
class TOVZWarningBox : public QWidget
{
    Q_OBJECT

public:
    explicit TOVZWarningBox(QWidget *parent = nullptr);

    // The light or dark column of the notice colours.
    void ApplyColorMode(bool dark);

    QString Caption() const;
    void SetCaption(const QString &caption);

    QColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(const QColor &color);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &color);
    QColor TextColor() const { return FTextColor; }
    void SetTextColor(const QColor &color);
    QColor WarningColor() const { return FWarningColor; }
    void SetWarningColor(const QColor &color);

    int BorderWidth() const { return FMetrics.BorderWidth; }
    void SetBorderWidth(int value);
    int CornerRadius() const { return FMetrics.CornerRadius; }
    void SetCornerRadius(int value);
    int HorizontalPadding() const { return FMetrics.HorizontalPadding; }
    void SetHorizontalPadding(int value);
    int VerticalPadding() const { return FMetrics.VerticalPadding; }
    void SetVerticalPadding(int value);
    int IconSize() const { return FMetrics.IconSize; }
    void SetIconSize(int value);
    int IconSpacing() const { return FMetrics.IconSpacing; }
    void SetIconSpacing(int value);

    QLabel *TextLabel() const { return FTextLabel; }
    TWarningBoxLayout CurrentLayout() const;

    QSize sizeHint() const override { return {500, 72}; }

Q_SIGNALS:
    void OnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateBox();

    QColor FBackgroundColor;
    QColor FBorderColor;
    QColor FTextColor;
    QColor FWarningColor;
    TWarningBoxMetrics FMetrics;
    QLabel *FTextLabel;
};
