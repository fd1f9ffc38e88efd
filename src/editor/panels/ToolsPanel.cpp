// SPDX-License-Identifier: MIT
#include "editor/panels/ToolsPanel.h"

#include "controls/ImageFrame.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/SwatchFlow.h"
#include "editor/panels/ToolSettingsPanel.h"
#include "foundation/ColorScheme.h"
#include "foundation/SvgIcon.h"
#include "foundation/Translate.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// Builds the editor's tool column: a wrapping flow of tiles for tools and actions, a tip label,
// and settings panels that start hidden. A tile click only reports which tile was pressed through
// TileClicked. SetActiveTool, ShowSettingsFor, SetTip and SetColorPickerVisible then mirror the
// tool state, and each of them calls Relayout when visibility or text changes. An event filter on
// the flow turns a click on the space beside the tiles into EmptyAreaClicked.
struct TTileLook
{
    // The tile's object name.
    const char *Name;
    // The icon name handed to SvgIconPixmap.
    const char *Icon;
    // A tool's tile keeps its mark while the tool is active; an action's tile only flashes.
    bool Tool;
};

// Both ToolTileIcon and the constructor index this table by the tile's enum value, so the entries
// must stay in TToolTile's order.
constexpr std::array<TTileLook, TToolsPanel::TileCount> TileLooks = {{
    {"ifrToolDoodle", "pencil", true},
    {"ifrToolHighlight", "highlighter", true},
    {"ifrToolText", "type", true},
    {"ifrToolCaption", "captions", true},
    {"ifrToolBlur", "droplets", true},
    {"ifrToolArrow", "move-up-right", true},
    {"ifrToolRectangle", "rectangle-horizontal", true},
    {"ifrToolPicker", "pipette", true},
    {"ifrToolSelect", "square-dashed", true},
    {"ifrToolMove", "move", true},
    {"ifrToolRedact", "eye-off", false},
    {"ifrToolTextSelect", "text-select", true},
    {"ifrToolUndo", "undo-2", false},
    {"ifrToolRedo", "redo-2", false},
    {"ifrToolReset", "eraser", false},
}};

} // namespace

QString ToolTileHint(TToolTile tile)
{
    switch (tile) {
    case TToolTile::Doodle:
        return Translate(
            QStringLiteral("Draw on the screenshot"), QStringLiteral("Capturo.tooltip-draw"));
    case TToolTile::Highlight:
        return Translate(QStringLiteral("Highlight parts of the screenshot"),
            QStringLiteral("Capturo.tooltip-highlight"));
    case TToolTile::Text:
        return Translate(
            QStringLiteral("Add text to the screenshot"), QStringLiteral("Capturo.tooltip-text"));
    case TToolTile::Caption:
        return Translate(QStringLiteral("Add text above or below the screenshot"),
            QStringLiteral("Capturo.tooltip-caption"));
    case TToolTile::Blur:
        return Translate(
            QStringLiteral("Blur parts of the screenshot"), QStringLiteral("Capturo.tooltip-blur"));
    case TToolTile::Arrow:
        return Translate(QStringLiteral("Add an arrow to the screenshot"),
            QStringLiteral("Capturo.tooltip-arrow"));
    case TToolTile::Rectangle:
        return Translate(QStringLiteral("Add a rectangle to the screenshot"),
            QStringLiteral("Capturo.tooltip-rectangle"));
    case TToolTile::Picker:
        return Translate(QStringLiteral("Pick a color from the screenshot"),
            QStringLiteral("Capturo.tooltip-picker"));
    case TToolTile::Select:
        return Translate(QStringLiteral("Select an area of the screenshot"),
            QStringLiteral("Capturo.tooltip-select"));
    case TToolTile::Move:
        return Translate(QStringLiteral("Move edits or a selected area"),
            QStringLiteral("Capturo.tooltip-move"));
    case TToolTile::Redact:
        return Translate(QStringLiteral("Automatically redact sensitive text"),
            QStringLiteral("Capturo.tooltip-redact"));
    case TToolTile::TextSelect:
        return Translate(QStringLiteral("Copy text from the screenshot"),
            QStringLiteral("Capturo.tooltip-text-select"));
    case TToolTile::Undo:
        // The shortcut stays outside the translated text, so every language shows the same keys.
        return Translate(
                   QStringLiteral("Undo the last edit"), QStringLiteral("Capturo.tooltip-undo"))
            + QStringLiteral(" (Ctrl+Z)");
    case TToolTile::Redo:
        return Translate(QStringLiteral("Redo the last undone edit"),
                   QStringLiteral("Capturo.tooltip-redo"))
            + QStringLiteral(" (Ctrl+Y / Ctrl+Shift+Z)");
    case TToolTile::Reset:
        return Translate(QStringLiteral("Clear all edits from the screenshot"),
            QStringLiteral("Capturo.tooltip-reset"));
    }
    // This is reached only for a value outside the enum.
    return {};
}

QString ToolTileIcon(TToolTile tile)
{
    // The tile's enum value indexes TileLooks, so the icon matches the tile built from the same
    // entry.
    return QString::fromLatin1(TileLooks[static_cast<size_t>(tile)].Icon);
}

namespace {

void SetTextColor(QLabel *label, const QColor &color)
{
    // The colour goes through the palette's WindowText role, which a label uses for its text.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

std::optional<TToolTile> TileOfTool(TInstrument tool)
{
    switch (tool) {
    // No tool marks no tile. The Redact, Undo, Redo and Reset tiles belong to no instrument, so no
    // tool maps to them.
    case Tool_None:
        return std::nullopt;
    case Tool_Doodle:
        return TToolTile::Doodle;
    case Tool_PickColor:
        return TToolTile::Picker;
    case Tool_Blur:
        return TToolTile::Blur;
    case Tool_Arrow:
        return TToolTile::Arrow;
    case Tool_Highlight:
        return TToolTile::Highlight;
    case Tool_TextSelect:
        return TToolTile::TextSelect;
    case Tool_Text:
        return TToolTile::Text;
    case Tool_Rectangle:
        return TToolTile::Rectangle;
    case Tool_Move:
        return TToolTile::Move;
    case Tool_Select:
        return TToolTile::Select;
    case Tool_Caption:
        return TToolTile::Caption;
    }
    // Any other value also marks no tile.
    return std::nullopt;
}

TToolsPanel::TToolsPanel(QWidget *parent)
    : TSectionPanel(parent)
    , FTileFlow(new TSwatchFlow(QSize(TileSize, TileSize), this))
    , FTipLabel(new QLabel(this))
    , FDoodleSettings(new TToolSettingsPanel(TToolSettingsKind::Doodle, this))
    , FHighlightSettings(new TToolSettingsPanel(TToolSettingsKind::Highlight, this))
    , FArrowSettings(new TToolSettingsPanel(TToolSettingsKind::Arrow, this))
    , FRectangleSettings(new TToolSettingsPanel(TToolSettingsKind::Rectangle, this))
    , FCaptionPanel(new TCaptionSettingsPanel(this))
    , FColorPicker(new TColorPickerPanel(this))
{
    setObjectName(QStringLiteral("pnlToolsContent"));
    FTileFlow->setObjectName(QStringLiteral("flowTools"));
    // The filter watches mouse presses and releases on the flow to find clicks beside the tiles.
    FTileFlow->installEventFilter(this);
    for (int i = 0; i < TileCount; ++i) {
        const TTileLook &look = TileLooks[size_t(i)];
        auto *tile = new TImageFrame(FTileFlow);
        tile->setObjectName(QString::fromLatin1(look.Name));
        // Tool tiles keep the active border. Action tiles (Redact, Undo, Redo and Reset) only
        // flash it.
        tile->SetStickyActiveBorder(look.Tool);
        tile->setCursor(Qt::PointingHandCursor);
        const auto which = static_cast<TToolTile>(i);
        // The loop index becomes the tile's TToolTile, so a click reports only which tile it was.
        connect(tile, &TImageFrame::OnClick, this, [this, which] { Q_EMIT TileClicked(which); });
        // AddSwatch fixes the tile at TileSize by TileSize and places it in the flow.
        FTileFlow->AddSwatch(tile);
        FTiles[size_t(i)] = tile;
    }

    FTipLabel->setObjectName(QStringLiteral("lblToolTip"));
    FTipLabel->setTextFormat(Qt::PlainText);
    // The tip starts hidden; SetTip shows it once it has text.
    FTipLabel->setVisible(false);

    AddRow(FTileFlow);
    AddRow(FTipLabel);
    for (QWidget *settings : {static_cast<QWidget *>(FDoodleSettings),
             static_cast<QWidget *>(FHighlightSettings), static_cast<QWidget *>(FArrowSettings),
             static_cast<QWidget *>(FRectangleSettings), static_cast<QWidget *>(FCaptionPanel),
             static_cast<QWidget *>(FColorPicker)}) {
        // Every settings panel starts hidden, and the panels sit under the tip in this fixed
        // order.
        settings->setVisible(false);
        AddRow(settings);
    }

    UI_SetStrings();
    UI_ApplyColorScheme();
}

void TToolsPanel::UI_SetStrings()
{
    for (int i = 0; i < TileCount; ++i) {
        const QString hint = ToolTileHint(static_cast<TToolTile>(i));
        FTiles[size_t(i)]->setToolTip(hint);
        FTiles[size_t(i)]->setAccessibleName(hint);
    }
    for (TToolSettingsPanel *settings :
        {FDoodleSettings, FHighlightSettings, FArrowSettings, FRectangleSettings})
        settings->UI_SetStrings();
    FCaptionPanel->UI_SetStrings();
    FColorPicker->UI_SetStrings();
    // The sub-panels' new texts can change their heights, so the whole column is laid out again.
    Relayout();
}

void TToolsPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    for (int i = 0; i < TileCount; ++i) {
        TImageFrame *tile = FTiles[size_t(i)];
        // Icons are drawn again in the current icon colour and for the tile's current pixel ratio.
        tile->SetPicture(SvgIconPixmap(ToolTileIcon(static_cast<TToolTile>(i)), IconColor(),
            IconSize, tile->devicePixelRatioF()));
        tile->SetColor(palette.Background);
        tile->SetFocusBorderColor(palette.Accent);
        tile->SetActiveBorderColor(palette.Accent);
    }
    SetTextColor(FTipLabel, palette.Muted);
    for (TToolSettingsPanel *settings :
        {FDoodleSettings, FHighlightSettings, FArrowSettings, FRectangleSettings})
        settings->UI_ApplyColorScheme();
    FCaptionPanel->UI_ApplyColorScheme();
    FColorPicker->UI_ApplyColorScheme();
}

void TToolsPanel::SetTileVisible(TToolTile tile, bool visible)
{
    TImageFrame *frame = Tile(tile);
    // If isHidden() differs from visible, the tile is already as asked, so nothing is done.
    if (frame->isHidden() != visible)
        return;
    frame->setVisible(visible);
    // The flow places its tiles again and announces its new height before the panel lays itself
    // out.
    FTileFlow->Arrange();
    FTileFlow->updateGeometry();
    Relayout();
}

void TToolsPanel::SetActiveTool(TInstrument tool)
{
    const std::optional<TToolTile> active = TileOfTool(tool);
    for (int i = 0; i < TileCount; ++i) {
        // Only the active tool's tile is marked; every other tile, the action tiles included,
        // loses its borders.
        if (active && static_cast<int>(*active) == i)
            FTiles[size_t(i)]->SetActive();
        else
            FTiles[size_t(i)]->ClearBorders();
    }
}

void TToolsPanel::SetTip(const QString &tip)
{
    // Work is skipped when the text is the same and the label is already hidden for empty text or
    // shown for other text.
    if (tip == FTipLabel->text() && FTipLabel->isHidden() == tip.isEmpty())
        return;
    FTipLabel->setText(tip);
    FTipLabel->setVisible(!tip.isEmpty());
    Relayout();
}

QString TToolsPanel::Tip() const
{
    return FTipLabel->text();
}

void TToolsPanel::ShowSettingsFor(TInstrument tool)
{
    // The colour picker is not in this list; only SetColorPickerVisible shows or hides it.
    const std::array<std::pair<QWidget *, TInstrument>, 5> panels = {{
        {FDoodleSettings, Tool_Doodle},
        {FHighlightSettings, Tool_Highlight},
        {FArrowSettings, Tool_Arrow},
        {FRectangleSettings, Tool_Rectangle},
        {FCaptionPanel, Tool_Caption},
    }};
    bool changed = false;
    for (const auto &[panel, owner] : panels) {
        // Tool_None, or any tool without a panel here, hides all five panels.
        const bool shown = owner == tool;
        if (panel->isHidden() == shown) {
            panel->setVisible(shown);
            changed = true;
        }
    }
    // Relayout runs only when at least one panel changed its visibility.
    if (changed)
        Relayout();
}

void TToolsPanel::ResetToolColors()
{
    for (TToolSettingsPanel *settings :
        {FDoodleSettings, FHighlightSettings, FArrowSettings, FRectangleSettings})
        settings->ResetColors();
    ShowSettingsFor(Tool_None);
    // After these steps the picker's texts are empty and the picker is hidden.
    FColorPicker->ClearTexts();
    SetColorPickerVisible(false);
}

void TToolsPanel::SetColorPickerVisible(bool visible)
{
    if (FColorPicker->isHidden() != visible)
        return;
    FColorPicker->setVisible(visible);
    Relayout();
}

void TToolsPanel::SetColorDialog(const TColorDialogFunc &dialog)
{
    for (TToolSettingsPanel *settings :
        {FDoodleSettings, FHighlightSettings, FArrowSettings, FRectangleSettings})
        settings->SetColorDialog(dialog);
    // The caption panel gets the same dialog as the four tool panels; the colour picker panel gets
    // none.
    FCaptionPanel->SetColorDialog(dialog);
}

bool TToolsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A tile passes its clicks on to the flow as well, so only a press and a release with no
    // tile under them are a click beside the tiles.
    if (watched == FTileFlow
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint point = mouse->position().toPoint();
        // childAt returns null where no tile is under the point, which covers the gaps beside and
        // after the tiles.
        const bool beside = mouse->button() == Qt::LeftButton && FTileFlow->rect().contains(point)
            && !FTileFlow->childAt(point);
        if (event->type() == QEvent::MouseButtonPress) {
            // Each press on the flow overwrites the previous record.
            FEmptyAreaPressed = beside;
        } else {
            // A click needs both the press and the release beside the tiles, each with the left
            // button. The record is cleared on every release.
            const bool click = FEmptyAreaPressed && beside;
            FEmptyAreaPressed = false;
            if (click)
                Q_EMIT EmptyAreaClicked();
        }
    }
    // Every event, whether a click or not, goes on to the base class's filter.
    return TSectionPanel::eventFilter(watched, event);
}
