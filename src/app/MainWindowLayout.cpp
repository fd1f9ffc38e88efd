// SPDX-License-Identifier: MIT
#include "MainWindowLayout.h"

#include "foundation/DpiScale.h"

#include <qnamespace.h>

#include <algorithm>

namespace {

constexpr int TilesTop = 100;
constexpr int LabelSpacing = 8;
constexpr int OptionsButtonSize = 26;
constexpr int WarningMargin = 24;
constexpr int OptionsMargin = 24;
constexpr int OptionsViewWidth = 414;
constexpr int OptionsMinWindowHeight = 452;

} // namespace

// Examples: from maWindow (1), Down gives 1|2 = 3 (maSettings). From maSettings (3), Left gives
// 3&2 = 2 (maOpenImage). From maNone, Right gives maWindow, while any other key returns maNone.
TMainAction MoveMainSelection(TMainAction from, int key)
{
    const int index = from == maNone ? maFree : from;
    switch (key) {
    case Qt::Key_Left:
        return TMainAction(index & 2);
    case Qt::Key_Up:
        return TMainAction(index & 1);
    case Qt::Key_Right:
        return TMainAction(index | 1);
    case Qt::Key_Down:
        return TMainAction(index | 2);
    default:
        return from;
    }
}

bool IsCaptureTile(TMainAction action)
{
    return action == maFree || action == maWindow;
}

// Example: a width of 3000 passes 1800 and 2800, giving 6. A width of exactly 1800 stays at 4,
// because the test is strict.
int MainPanelBorderWidth(int screenDeviceWidth)
{
    int width = 4;
    for (const int threshold : {1800, 2800, 3800})
        if (screenDeviceWidth > threshold)
            ++width;
    return width;
}

TMainTilesGeometry LayoutMainTiles(const TMainTilesInput &input)
{
    const auto scaled = [&](int value) { return ScaleForPpi(value, input.Ppi); };
    TMainTilesGeometry g;
    const int top = input.TopTileSize;
    const int bottom = input.BottomTileSize;
    // At 96 ppi a top tile of 80 gets a gap of 48, and one of 120 gets a gap of 60.
    g.Gap = top < scaled(96) ? scaled(48) : top / 2;
    const auto labelHeight = [&](TMainAction tile, int width) {
        // Without a callback every caption is two footer heights high. A callback can only make a
        // caption taller than that.
        const int needed = input.LabelHeightForWidth ? input.LabelHeightForWidth(tile, width) : 0;
        return std::max(2 * input.FooterHeight, needed);
    };

    // Example at 96 ppi with a top tile of 120: the gap is 60 and the width is 240+60+96 = 396.
    // Left is (396-300)/2 = 48, which is half of the scaled 96 on each side.
    g.WindowWidth = 2 * top + g.Gap + scaled(96);
    const int left = (g.WindowWidth - 2 * top - g.Gap) / 2;
    const int tilesTop = scaled(TilesTop);
    g.Tiles[maFree] = QRect(left, tilesTop, top, top);
    g.Tiles[maWindow] = QRect(left + top + g.Gap, tilesTop, top, top);
    // Both captions of a row are as high as the taller one, so that the options buttons line up.
    const int topLabels = std::max(labelHeight(maFree, top), labelHeight(maWindow, top));
    // QRect::bottom() is top+height-1, so the +1 puts the caption on the first row below the tile.
    for (const TMainAction tile : {maFree, maWindow})
        g.Labels[tile] = QRect(g.Tiles[tile].left(),
            g.Tiles[tile].bottom() + 1 + scaled(LabelSpacing), top, topLabels);

    // The bottom row starts a scaled 28+16 = 44 pixels below the top captions.
    const int bottomTop = g.Labels[maFree].bottom() + 1 + scaled(28) + scaled(16);
    const int bottomLabels
        = std::max(labelHeight(maOpenImage, bottom), labelHeight(maSettings, bottom));
    for (const TMainAction tile : {maOpenImage, maSettings}) {
        // Tile minus 2 is the top tile in the same column, since bit 1 is the row. Each bottom
        // tile is centred horizontally under it.
        const QRect &above = g.Tiles[tile - 2];
        g.Tiles[tile]
            = QRect(above.left() + (above.width() - bottom) / 2, bottomTop, bottom, bottom);
        g.Labels[tile] = QRect(g.Tiles[tile].left(),
            g.Tiles[tile].bottom() + 1 + scaled(LabelSpacing), bottom, bottomLabels);
    }

    const int buttonSize = scaled(OptionsButtonSize);
    // Each options button lies directly under its tile's caption and is centred on the tile.
    const auto optionsButton = [&](TMainAction tile) {
        const QRect &t = g.Tiles[tile];
        return QRect(t.left() + (t.width() - buttonSize) / 2, g.Labels[tile].bottom() + 1,
            buttonSize, buttonSize);
    };
    g.FreeOptions = optionsButton(maFree);
    g.WindowOptions = optionsButton(maWindow);

    int contentBottom = std::max(g.Labels[maOpenImage].bottom(), g.Labels[maSettings].bottom()) + 1;
    if (input.WarningVisible) {
        // The notice spans the client width less a margin on each side. Its x is the scaled margin
        // measured from the window's left edge, not from the border.
        const int clientWidth = g.WindowWidth - 2 * input.BorderWidth;
        const int width = clientWidth - scaled(2 * WarningMargin);
        const int height = input.WarningHeightForWidth ? input.WarningHeightForWidth(width) : 0;
        g.Warning = QRect(scaled(WarningMargin), contentBottom + scaled(16), width, height);
        contentBottom = g.Warning.bottom() + 1;
    }
    // Three footer heights go under the content. The footer takes the middle one, leaving one
    // footer height free above it and one below.
    g.WindowHeight = contentBottom + 3 * input.FooterHeight;
    g.Footer = QRect(input.BorderWidth, g.WindowHeight - 2 * input.FooterHeight,
        g.WindowWidth - 2 * input.BorderWidth, input.FooterHeight);

    // Uniting the tile with a band at the button's height makes the hover area cover the caption
    // between them as well.
    for (const TMainAction tile : {maFree, maWindow}) {
        const QRect button = tile == maFree ? g.FreeOptions : g.WindowOptions;
        g.HoverAreas[tile] = g.Tiles[tile].united(
            QRect(g.Tiles[tile].left(), button.top(), g.Tiles[tile].width(), button.height()));
    }
    for (const TMainAction tile : {maOpenImage, maSettings})
        g.HoverAreas[tile] = g.Tiles[tile].united(g.Labels[tile]);
    return g;
}

// Example at 96 ppi with border 4: the width is 48+414+8 = 470. The height is at least 452, and
// the footer's top is height-4-footer-12.
TCaptureOptionsWindowGeometry LayoutCaptureOptionsWindow(
    int ppi, int borderWidth, int titleBottom, int viewHeight, int footerHeight)
{
    const auto scaled = [&](int value) { return ScaleForPpi(value, ppi); };
    TCaptureOptionsWindowGeometry g;
    const int margin = scaled(OptionsMargin);
    g.WindowWidth = 2 * margin + scaled(OptionsViewWidth) + 2 * borderWidth;
    g.View = QRect(margin, titleBottom + margin, scaled(OptionsViewWidth), viewHeight);
    g.WindowHeight = std::max(scaled(OptionsMinWindowHeight),
        g.View.bottom() + 1 + margin + footerHeight + 2 * borderWidth);
    g.Footer = QRect(borderWidth, g.WindowHeight - borderWidth - footerHeight - margin / 2,
        g.WindowWidth - 2 * borderWidth, footerHeight);
    return g;
}
