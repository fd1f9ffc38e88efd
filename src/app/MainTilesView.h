// SPDX-License-Identifier: MIT
#pragma once

#include "MainWindowLayout.h"

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

class QWidget;
class TClickLabel;
class TGlyphButton;
class TImageFrame;
class TOVZWarningBox;
struct TColorPalette;

// The main window's tiles: the four image tiles in a 2 x 2 grid with their captions, the options
// buttons of the two capture tiles, the WebP notice and the version footer; their layout, the
// selected tile, and the hover tracking that selects a tile under the pointer.
class TMainTilesView : public QObject
{
    Q_OBJECT

public:
    static constexpr int HoverIntervalMs = 75;

    // The controls are created on Panel (the main panel) so that they share its coordinates.
    explicit TMainTilesView(QWidget *panel);

    TImageFrame *Tile(TMainAction action) const { return FTiles[action]; }
    TClickLabel *Label(TMainAction action) const { return FLabels[action]; }
    TGlyphButton *FreeOptionsButton() const { return FFreeOptions; }
    TGlyphButton *WindowOptionsButton() const { return FWindowOptions; }
    TGlyphButton *OptionsButton(TMainAction action) const;
    TOVZWarningBox *WebPWarning() const { return FWarning; }
    TClickLabel *Footer() const { return FFooter; }
    // The tile a control belongs to (the tile itself, its caption or its options button).
    TMainAction TileOf(const QObject *control) const;

    void UI_SetStrings(bool footerEnabled);
    void UI_ApplyColorScheme(const TColorPalette &palette, bool dark, int ppi);

    // Shows the tiles and captions (the options view hides them), the notice only with the tiles.
    void SetTilesVisible(bool tilesVisible, bool warningVisible);
    bool TilesVisible() const { return FTilesVisible; }
    void SetFooterVisible(bool visible);
    // The footer is underlined while the pointer is over it; the layout keeps that.
    void SetFooterUnderlined(bool underlined);
    bool FooterUnderlined() const { return FFooterUnderlined; }
    // Applies the tile style and layout; returns the window size it needs.
    TMainTilesGeometry Layout(int ppi, int borderWidth);
    // The footer on its own, for the options view: centred in Bounds, with a smaller font.
    void PlaceFooter(const QRect &bounds, int pixelSize);
    int FooterHeight() const;
    const TMainTilesGeometry &Geometry() const { return FGeometry; }

    TMainAction Selected() const { return FSelected; }
    QPoint SelectionMousePos() const { return FSelectionMousePos; }
    bool KeyboardNavigation() const { return FKeyboardNavigation; }
    void SetKeyboardNavigation(bool on);
    // Marks a tile as selected and focuses it when asked; no-op while the tiles are hidden.
    void SelectMainAction(TMainAction action, bool focus);
    // Forgets the selection, the focus and the keyboard navigation.
    void ResetMainSelection();

    // Whether hover tracking may act now (window shown, not minimised, tiles shown, no capture).
    void SetTrackingAllowed(std::function<bool()> allowed)
    {
        FTrackingAllowed = std::move(allowed);
    }
    void StartHoverTracking();
    void StopHoverTracking();
    bool IsHoverTracking() const { return FHoverTimer.isActive(); }
    void HideOptionsButtons();
    // One step of the hover tracking with the pointer at Pos (panel coordinates).
    void TrackPointer(QPoint pos);

Q_SIGNALS:
    // A tile or its caption was clicked, with the modifier keys held at the click.
    void TileClicked(TMainAction action, Qt::KeyboardModifiers modifiers);
    void OptionsClicked(TMainAction action);
    // The selected tile changed (or was cleared).
    void SelectionChanged(TMainAction action);
    void WarningClicked();
    void FooterClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void HoverTick();
    void LabelEntered(TMainAction action);
    void LabelLeft(TMainAction action);
    void UpdateOptionsButtons(QPoint pos);
    QPoint PointerPos() const;

    QWidget *FPanel;
    TImageFrame *FTiles[4] = {};
    TClickLabel *FLabels[4] = {};
    TGlyphButton *FFreeOptions = nullptr;
    TGlyphButton *FWindowOptions = nullptr;
    TOVZWarningBox *FWarning = nullptr;
    TClickLabel *FFooter = nullptr;
    TMainTilesGeometry FGeometry;
    QTimer FHoverTimer;
    std::function<bool()> FTrackingAllowed;
    TMainAction FSelected = maNone;
    QPoint FSelectionMousePos;
    Qt::KeyboardModifiers FClickModifiers;
    bool FKeyboardNavigation = false;
    bool FTilesVisible = true;
    bool FWarningVisible = false;
    bool FFooterVisible = true;
    bool FFooterUnderlined = false;
    int FPpi = 96;
};
