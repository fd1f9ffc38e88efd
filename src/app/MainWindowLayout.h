// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include <functional>

// The four tiles of the main window, by their place in the 2 x 2 grid: bit 0 is the column, bit 1
// the row.
enum TMainAction : int
{
    maNone = -1,
    maFree = 0,
    maWindow = 1,
    maOpenImage = 2,
    maSettings = 3,
};

// The tile an arrow key moves to: Left and Up clear the column or row bit, Right and Down set it.
// Without a selection the move starts from the first tile. Other keys keep the selection.
TMainAction MoveMainSelection(TMainAction from, int key);

bool IsCaptureTile(TMainAction action);

// The main panel's border: 4 pixels, one more on screens wider than 1,800, 2,800 and 3,800
// device pixels, so that it stays visible on large monitors.
int MainPanelBorderWidth(int screenDeviceWidth);

// What the tile layout is computed from; sizes in logical pixels.
struct TMainTilesInput
{
    int Ppi = 96;
    int TopTileSize = 0; // the free and window tiles are squares of this side
    int BottomTileSize = 0; // the open-image and settings tiles
    int FooterHeight = 0;
    int BorderWidth = 4; // of the main panel
    // The height a tile's caption needs at a width; captions are at least two footer lines high
    // and grow for texts that wrap (long translations).
    std::function<int(TMainAction tile, int width)> LabelHeightForWidth;
    bool WarningVisible = false;
    // The notice's height for a width.
    std::function<int(int width)> WarningHeightForWidth;
};

// Where the tiles view puts everything, in the main panel's (= the window's) coordinates.
struct TMainTilesGeometry
{
    QRect Tiles[4];
    QRect Labels[4];
    QRect FreeOptions;
    QRect WindowOptions;
    QRect Warning; // empty when the notice is hidden
    QRect Footer;
    int WindowWidth = 0;
    int WindowHeight = 0;
    int Gap = 0;
    // The areas in which the pointer selects a tile: a top tile down to the bottom of its options
    // button, a bottom tile down to the bottom of its label.
    QRect HoverAreas[4];
};

TMainTilesGeometry LayoutMainTiles(const TMainTilesInput &input);

// Where the capture options view and the footer go, and the window size around them.
struct TCaptureOptionsWindowGeometry
{
    QRect View;
    QRect Footer;
    int WindowWidth = 0;
    int WindowHeight = 0;
};

TCaptureOptionsWindowGeometry LayoutCaptureOptionsWindow(
    int ppi, int borderWidth, int titleBottom, int viewHeight, int footerHeight);
