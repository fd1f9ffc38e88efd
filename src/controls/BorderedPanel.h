// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

// A panel filled with one colour inside a solid border of a given width.
class TBorderedPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TBorderedPanel(QWidget *parent = nullptr);

    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int width);
    void SetColors(const QColor &background, const QColor &border);
    QColor BackgroundColor() const { return FBackground; }
    QColor BorderColor() const { return FBorder; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FBorderWidth = 1;
    QColor FBackground = Qt::white;
    QColor FBorder = Qt::gray;
};
