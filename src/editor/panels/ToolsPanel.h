// SPDX-License-Identifier: MIT
#pragma once

#include "editor/Instrument.h"
#include "editor/panels/PanelDialogs.h"
#include "editor/panels/SectionPanel.h"

#include <QString>

#include <array>
#include <optional>

class QLabel;
class TCaptionSettingsPanel;
class TColorPickerPanel;
class TImageFrame;
class TSwatchFlow;
class TToolSettingsPanel;

// The tiles of the Tools section, in the order they are shown.
enum class TToolTile
{
    Doodle,
    Highlight,
    Text,
    Caption,
    Blur,
    Arrow,
    Rectangle,
    Picker,
    Select,
    Move,
    Redact,
    TextSelect,
    Undo,
    Redo,
    Reset,
};

// The tile that stands for a tool; none for Tool_None.
std::optional<TToolTile> TileOfTool(TInstrument tool);
// The tile's hint, translated, and the name of its icon; shared with the tiles elsewhere that
// start the same tools.
QString ToolTileHint(TToolTile tile);
QString ToolTileIcon(TToolTile tile);

// The contents of the Tools section of the editor's tool panel: the tool tiles wrapping in rows,
// the tip for the active tool, and under them the settings of the active tool (freehand,
// highlight, arrow, rectangle or caption).
//
// The panel shows what the window tells it and reports clicks; choosing tools is the window's.
class TToolsPanel : public TSectionPanel
{
    Q_OBJECT

public:
    static constexpr int TileCount = 15;
    static constexpr int TileSize = 44;
    static constexpr int IconSize = 28;

    explicit TToolsPanel(QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    TImageFrame *Tile(TToolTile tile) const { return FTiles[static_cast<size_t>(tile)]; }
    // A hidden tile leaves no gap; the tiles after it move up.
    void SetTileVisible(TToolTile tile, bool visible);
    // Marks the tile of Tool and clears every other; Tool_None clears all.
    void SetActiveTool(TInstrument tool);

    // The hint under the tiles; hidden while empty.
    void SetTip(const QString &tip);
    QString Tip() const;

    // Shows the settings of Tool and hides every other; no settings for tools without them.
    void ShowSettingsFor(TInstrument tool);
    // Every drawing tool back to its first colour without the rainbow; all settings and the
    // colour picker's panel hidden, its texts cleared.
    void ResetToolColors();
    // The colour picker's panel, shown while the picker holds a colour.
    TColorPickerPanel *ColorPicker() const { return FColorPicker; }
    void SetColorPickerVisible(bool visible);

    TToolSettingsPanel *DoodleSettings() const { return FDoodleSettings; }
    TToolSettingsPanel *HighlightSettings() const { return FHighlightSettings; }
    TToolSettingsPanel *ArrowSettings() const { return FArrowSettings; }
    TToolSettingsPanel *RectangleSettings() const { return FRectangleSettings; }
    TCaptionSettingsPanel *CaptionPanel() const { return FCaptionPanel; }

    // The colour dialog of every settings panel's custom swatch; for tests.
    void SetColorDialog(const TColorDialogFunc &dialog);

Q_SIGNALS:
    void TileClicked(TToolTile tile);
    // A click on the tile area beside the tiles.
    void EmptyAreaClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TSwatchFlow *FTileFlow;
    std::array<TImageFrame *, TileCount> FTiles {};
    QLabel *FTipLabel;
    TToolSettingsPanel *FDoodleSettings;
    TToolSettingsPanel *FHighlightSettings;
    TToolSettingsPanel *FArrowSettings;
    TToolSettingsPanel *FRectangleSettings;
    TCaptionSettingsPanel *FCaptionPanel;
    TColorPickerPanel *FColorPicker;
    // The left button went down on the tile area beside the tiles.
    bool FEmptyAreaPressed = false;
};
