// SPDX-License-Identifier: MIT
#include "editor/panels/SwatchFlow.h"

#include "controls/ImageFrame.h"

#include <algorithm>

namespace {

// Places equal tiles in wrapping rows. FlowTiles and FlowHeight do the plain arithmetic, and
// TSwatchFlow applies it to its visible swatches when a swatch is added, when the widget is
// resized or when Arrange is called. Hidden swatches count neither for placement nor for height.
int Columns(QSize tile, int width)
{
    // A zero tile width, or a strip narrower than one tile, still gives one column.
    return std::max(1, tile.width() > 0 ? width / tile.width() : 1);
}

} // namespace

QList<QRect> FlowTiles(int count, QSize tile, int width)
{
    const int columns = Columns(tile, width);
    QList<QRect> tiles;
    // Tile i goes to column i % columns and row i / columns. With 30-pixel tiles in a 100-pixel
    // strip (3 columns), tile 4 lands at (30, 30).
    for (int i = 0; i < count; ++i)
        tiles.append(
            QRect(QPoint((i % columns) * tile.width(), (i / columns) * tile.height()), tile));
    return tiles;
}

int FlowHeight(int count, QSize tile, int width)
{
    const int columns = Columns(tile, width);
    // This rounds the row count up: 7 tiles in 3 columns make 3 rows, which is 90 pixels for
    // 30-pixel tiles. A count of 0 gives 0.
    return (count + columns - 1) / columns * tile.height();
}

TSwatchFlow::TSwatchFlow(QSize tileSize, QWidget *parent)
    : QWidget(parent)
    , FTileSize(tileSize)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TSwatchFlow::AddSwatch(TImageFrame *swatch)
{
    swatch->setParent(this);
    // Every swatch takes the flow's tile size, whatever size it had before.
    swatch->setFixedSize(FTileSize);
    FSwatches.append(swatch);
    Arrange();
    updateGeometry();
}

QList<TImageFrame *> TSwatchFlow::Shown() const
{
    QList<TImageFrame *> shown;
    for (TImageFrame *swatch : FSwatches)
        if (!swatch->isHidden())
            shown.append(swatch);
    return shown;
}

int TSwatchFlow::heightForWidth(int width) const
{
    return FlowHeight(static_cast<int>(Shown().size()), FTileSize, width);
}

QSize TSwatchFlow::sizeHint() const
{
    const int count = static_cast<int>(Shown().size());
    // With no visible swatch the hint is 0 by 0.
    return QSize(count * FTileSize.width(), count > 0 ? FTileSize.height() : 0);
}

QSize TSwatchFlow::minimumSizeHint() const
{
    return FTileSize;
}

void TSwatchFlow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void TSwatchFlow::Arrange()
{
    const QList<TImageFrame *> shown = Shown();
    const QList<QRect> tiles = FlowTiles(static_cast<int>(shown.size()), FTileSize, width());
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(tiles[i]);
}
