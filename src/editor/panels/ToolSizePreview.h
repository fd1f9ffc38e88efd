// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

// The dot beside a tool's size slider: a filled circle in the tool's colour whose diameter
// follows the size, centred in a fixed square that holds the largest dot, so that the slider
// beside it does not jump as the dot grows.
class TToolSizePreview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BoxSize = 40;

    explicit TToolSizePreview(QWidget *parent = nullptr);

    int Diameter() const { return FDiameter; }
    void SetDiameter(int diameter);
    QColor DotColor() const { return FDotColor; }
    void SetDotColor(const QColor &color);
    // The face around the dot: the panel's background.
    void SetBackground(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FDiameter = 0;
    QColor FDotColor = Qt::black;
    QColor FBackground = Qt::white;
};
