// SPDX-License-Identifier: MIT
#pragma once

#include "controls/BorderedPanel.h"

#include <QSize>

class QCheckBox;
class TCaptureOptionsView;
class TMainTilesView;
class TMainTitleBar;

// The bordered panel that fills the main window: the title bar, and either the tiles or the
// capture options view, with the footer under them. It lays them out and tells the window the
// size they need.
class TMainPanel : public TBorderedPanel
{
    Q_OBJECT

public:
    // Qt's logical pixels are 96-DPI pixels; the screen's scale is applied by Qt itself.
    static constexpr int LayoutPpi = 96;

    explicit TMainPanel(QWidget *form);

    TMainTitleBar *TitleBar() const { return FTitleBar; }
    TMainTilesView *Tiles() const { return FTiles; }
    TCaptureOptionsView *OptionsView() const { return FOptionsView; }
    QCheckBox *SmartWindowSelection() const { return FSmartWindowSelection; }

    void UI_SetStrings(bool footerEnabled);
    void UI_ApplyColorScheme();
    // Shows the options view in place of the tiles, or the tiles (with the WebP notice when
    // WebP files cannot be read).
    void ShowView(bool captureOptions, bool webPMissing);
    // Lays out what is shown and returns the window size it needs.
    QSize Layout(bool footerVisible);

private:
    QSize LayoutTiles();
    QSize LayoutCaptureOptions();
    void PlaceTitleBar(int windowWidth);

    TMainTitleBar *FTitleBar;
    TMainTilesView *FTiles;
    TCaptureOptionsView *FOptionsView;
    QCheckBox *FSmartWindowSelection; // chkV2: never shown, always on
    bool FCaptureOptionsShown = false;
};
