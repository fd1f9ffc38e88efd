// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class TImageFrame;

// Where Count tiles of Tile size go in a strip Width wide: left to right, as many to a row as
// fit (at least one), row under row.
QList<QRect> FlowTiles(int count, QSize tile, int width);
int FlowHeight(int count, QSize tile, int width);

// A group of equal swatches that wraps into rows by its width, so that a narrow panel grows
// taller instead of cutting swatches off. A hidden swatch leaves no gap.
class TSwatchFlow : public QWidget
{
    Q_OBJECT

public:
    TSwatchFlow(QSize tileSize, QWidget *parent = nullptr);

    // Takes the swatch in after the ones added before.
    void AddSwatch(TImageFrame *swatch);
    const QList<TImageFrame *> &Swatches() const { return FSwatches; }
    // Places the swatches for the current width; after a swatch was shown or hidden, call
    // updateGeometry too, as the height may change. A hidden widget hears of no resize until it is
    // shown, so whoever resizes it while hidden calls this.
    void Arrange();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // One row of all the swatches.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The swatches not hidden on purpose, in order.
    QList<TImageFrame *> Shown() const;

    QSize FTileSize;
    QList<TImageFrame *> FSwatches;
};
