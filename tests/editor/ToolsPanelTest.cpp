// SPDX-License-Identifier: MIT
#include "editor/panels/ToolsPanel.h"

#include "controls/ImageFrame.h"
#include "editor/EditorCaptions.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "editor/panels/ToolSettingsPanel.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every tile in the order the panel lays them out, with its object name and tooltip; the tests
// walk this order for layout and click checks.
const struct
{
    TToolTile Tile;
    const char *Name;
    const char *Hint;
} TileCases[] = {
    {TToolTile::Doodle, "ifrToolDoodle", "Draw on the screenshot"},
    {TToolTile::Highlight, "ifrToolHighlight", "Highlight parts of the screenshot"},
    {TToolTile::Text, "ifrToolText", "Add text to the screenshot"},
    {TToolTile::Caption, "ifrToolCaption", "Add text above or below the screenshot"},
    {TToolTile::Blur, "ifrToolBlur", "Blur parts of the screenshot"},
    {TToolTile::Arrow, "ifrToolArrow", "Add an arrow to the screenshot"},
    {TToolTile::Rectangle, "ifrToolRectangle", "Add a rectangle to the screenshot"},
    {TToolTile::Picker, "ifrToolPicker", "Pick a color from the screenshot"},
    {TToolTile::Select, "ifrToolSelect", "Select an area of the screenshot"},
    {TToolTile::Move, "ifrToolMove", "Move edits or a selected area"},
    {TToolTile::Redact, "ifrToolRedact", "Automatically redact sensitive text"},
    {TToolTile::TextSelect, "ifrToolTextSelect", "Copy text from the screenshot"},
    {TToolTile::Undo, "ifrToolUndo", "Undo the last edit (Ctrl+Z)"},
    {TToolTile::Redo, "ifrToolRedo", "Redo the last undone edit (Ctrl+Y / Ctrl+Shift+Z)"},
    {TToolTile::Reset, "ifrToolReset", "Clear all edits from the screenshot"},
};

// A shown panel as wide as the editor's tool column.
struct TPanelFixture
{
    // Sized to its height at width 300 and shown, so the tiles are laid out and take clicks.
    TPanelFixture()
    {
        Panel.resize(300, Panel.heightForWidth(300));
        Panel.show();
    }
    // Used after showing a settings panel, which changes the height needed at width 300: the panel
    // is resized again and AdjustControls(true) run before the new settings' swatches are clicked.
    void Resize()
    {
        Panel.resize(300, Panel.heightForWidth(300));
        Panel.AdjustControls(true);
    }
    // Object names of the tiles drawn as active, in TileCases order.
    QStringList MarkedTiles() const
    {
        QStringList names;
        for (const auto &c : TileCases)
            if (Panel.Tile(c.Tile)->Active())
                names.append(c.Name);
        return names;
    }
    // isHidden reads each settings panel's own hidden flag, so the result does not depend on
    // whether its parent is shown.
    QStringList ShownSettings() const
    {
        QStringList names;
        for (QWidget *panel : {static_cast<QWidget *>(Panel.DoodleSettings()),
                 static_cast<QWidget *>(Panel.HighlightSettings()),
                 static_cast<QWidget *>(Panel.ArrowSettings()),
                 static_cast<QWidget *>(Panel.RectangleSettings()),
                 static_cast<QWidget *>(Panel.CaptionPanel())})
            if (!panel->isHidden())
                names.append(panel->objectName());
        return names;
    }

    TToolsPanel Panel;
};

} // namespace

TEST(ToolsPanelTest, TheTilesComeInOrderWithTheirHints)
{
    TPanelFixture fixture;
    // Starts left of any tile, so the first tile passes the ordering check wherever it sits.
    QPoint previous(-1, 0);
    for (const auto &c : TileCases) {
        TImageFrame *tile = fixture.Panel.Tile(c.Tile);
        ASSERT_NE(tile, nullptr) << c.Name;
        EXPECT_EQ(tile->objectName(), QLatin1String(c.Name));
        EXPECT_EQ(fixture.Panel.findChild<TImageFrame *>(QLatin1String(c.Name)), tile);
        EXPECT_EQ(tile->toolTip(), QLatin1String(c.Hint)) << c.Name;
        // Each tile has a picture.
        EXPECT_FALSE(tile->Picture().isNull()) << c.Name;
        // Left to right, row under row.
        const QPoint place = tile->pos();
        EXPECT_TRUE(
            place.y() > previous.y() || (place.y() == previous.y() && place.x() > previous.x()))
            << c.Name;
        previous = place;
    }
    // The last tile sits below the first row, and its right edge, mapped into the panel, stays
    // within the 300 pixels.
    const QRect last = fixture.Panel.Tile(TToolTile::Reset)->geometry();
    EXPECT_GT(last.y(), 0) << "fifteen tiles wrap in a 300-pixel column";
    EXPECT_LE(
        fixture.Panel.Tile(TToolTile::Reset)->mapTo(&fixture.Panel, QPoint(last.width(), 0)).x(),
        300);
}

TEST(ToolsPanelTest, ATileClickReportsItsTile)
{
    TPanelFixture fixture;
    QList<TToolTile> clicked;
    // The lambda collects tiles in click order, to compare with TileCases' order.
    QObject::connect(
        &fixture.Panel, &TToolsPanel::TileClicked, [&](TToolTile tile) { clicked.append(tile); });
    QSignalSpy empty(&fixture.Panel, &TToolsPanel::EmptyAreaClicked);
    QList<TToolTile> expected;
    for (const auto &c : TileCases) {
        QTest::mouseClick(fixture.Panel.Tile(c.Tile), Qt::LeftButton);
        expected.append(c.Tile);
    }
    EXPECT_EQ(clicked, expected);
    // Clicks on tiles never count as clicks on the empty area.
    EXPECT_EQ(empty.count(), 0);
}

TEST(ToolsPanelTest, AClickBesideTheTilesIsReported)
{
    TPanelFixture fixture;
    QSignalSpy empty(&fixture.Panel, &TToolsPanel::EmptyAreaClicked);
    QSignalSpy tiles(&fixture.Panel, &TToolsPanel::TileClicked);
    TImageFrame *last = fixture.Panel.Tile(TToolTile::Reset);
    // The tiles share one parent; the clicks go to it at a point no tile covers.
    QWidget *flow = last->parentWidget();
    // Ten pixels right of and below the last tile's top-right corner.
    const QPoint beside = last->geometry().topRight() + QPoint(10, 10);
    // These asserts stop the test if the layout leaves no empty room there.
    ASSERT_TRUE(flow->rect().contains(beside));
    ASSERT_EQ(flow->childAt(beside), nullptr);
    QTest::mouseClick(flow, Qt::LeftButton, {}, beside);
    EXPECT_EQ(empty.count(), 1);
    QTest::mouseClick(flow, Qt::RightButton, {}, beside);
    EXPECT_EQ(empty.count(), 1) << "the left button only";
    // Neither click is taken as a tile click.
    EXPECT_EQ(tiles.count(), 0);
}

TEST(ToolsPanelTest, TheActiveToolsTileAloneIsMarked)
{
    const struct
    {
        TInstrument Tool;
        const char *Tile;
    } cases[] = {
        {Tool_Doodle, "ifrToolDoodle"},
        {Tool_PickColor, "ifrToolPicker"},
        {Tool_Blur, "ifrToolBlur"},
        {Tool_Arrow, "ifrToolArrow"},
        {Tool_Highlight, "ifrToolHighlight"},
        {Tool_TextSelect, "ifrToolTextSelect"},
        {Tool_Text, "ifrToolText"},
        {Tool_Rectangle, "ifrToolRectangle"},
        {Tool_Move, "ifrToolMove"},
        {Tool_Select, "ifrToolSelect"},
        {Tool_Caption, "ifrToolCaption"},
        {Tool_None, nullptr},
    };
    TPanelFixture fixture;
    // A click marks the tile it was on; the window's choice then decides.
    QTest::mouseClick(fixture.Panel.Tile(TToolTile::Blur), Qt::LeftButton);
    for (const auto &c : cases) {
        fixture.Panel.SetActiveTool(c.Tool);
        EXPECT_EQ(fixture.MarkedTiles(), c.Tile ? QStringList {c.Tile} : QStringList {}) << c.Tool;
    }
}

TEST(ToolsPanelTest, ActionTilesOnlyFlashWhenClicked)
{
    TPanelFixture fixture;
    // Undo, Redo, Reset and Redact act rather than select, so none stays marked after its click.
    for (TToolTile tile : {TToolTile::Undo, TToolTile::Redo, TToolTile::Reset, TToolTile::Redact}) {
        QTest::mouseClick(fixture.Panel.Tile(tile), Qt::LeftButton);
        EXPECT_FALSE(fixture.Panel.Tile(tile)->Active()) << int(tile);
    }
    // A tool tile, by contrast, stays marked.
    QTest::mouseClick(fixture.Panel.Tile(TToolTile::Arrow), Qt::LeftButton);
    EXPECT_TRUE(fixture.Panel.Tile(TToolTile::Arrow)->Active());
}

TEST(ToolsPanelTest, AHiddenTileLeavesNoGap)
{
    TPanelFixture fixture;
    // Where Move sits while shown.
    const QPoint movePlace = fixture.Panel.Tile(TToolTile::Move)->pos();
    fixture.Panel.SetTileVisible(TToolTile::Move, false);
    EXPECT_TRUE(fixture.Panel.Tile(TToolTile::Move)->isHidden());
    // Redact, the next tile in order, moves up into Move's place.
    EXPECT_EQ(fixture.Panel.Tile(TToolTile::Redact)->pos(), movePlace);
    fixture.Panel.SetTileVisible(TToolTile::Move, true);
    EXPECT_FALSE(fixture.Panel.Tile(TToolTile::Move)->isHidden());
    // Shown again, Move returns to its old place.
    EXPECT_EQ(fixture.Panel.Tile(TToolTile::Move)->pos(), movePlace);
}

TEST(ToolsPanelTest, TheTipShowsOnlyWithText)
{
    TPanelFixture fixture;
    auto *label = fixture.Panel.findChild<QLabel *>(QStringLiteral("lblToolTip"));
    ASSERT_NE(label, nullptr);
    // Hidden while the tip is empty.
    EXPECT_TRUE(label->isHidden());
    // Panel height at width 300 without a tip, to compare against.
    const int plain = fixture.Panel.heightForWidth(300);
    fixture.Panel.SetTip(
        QStringLiteral("Tip: This tool allows you to draw an arrow to the screenshot."));
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(fixture.Panel.Tip(), label->text());
    // The tip adds to the height the panel asks for.
    EXPECT_GT(fixture.Panel.heightForWidth(300), plain);
    EXPECT_GT(fixture.Panel.heightForWidth(150), fixture.Panel.heightForWidth(300))
        << "a narrower column wraps tiles and tip into more lines";
    fixture.Panel.SetTip(QString());
    EXPECT_TRUE(label->isHidden());
    // Clearing the tip hides it and gives back the original height.
    EXPECT_EQ(fixture.Panel.heightForWidth(300), plain);
}

TEST(ToolsPanelTest, EachToolShowsItsOwnSettings)
{
    const struct
    {
        TInstrument Tool;
        const char *Settings;
    } cases[] = {
        {Tool_Doodle, "pnlToolSettingsDoodle"},
        {Tool_Highlight, "pnlToolSettingsHighlight"},
        {Tool_Arrow, "pnlToolSettingsArrow"},
        {Tool_Rectangle, "pnlToolSettingsRectangle"},
        {Tool_Caption, "pnlToolSettingsCaption"},
        {Tool_Blur, nullptr},
        {Tool_Text, nullptr},
        {Tool_PickColor, nullptr},
        {Tool_Select, nullptr},
        {Tool_Move, nullptr},
        {Tool_TextSelect, nullptr},
        {Tool_None, nullptr},
    };
    TPanelFixture fixture;
    // No settings show before a tool is chosen.
    EXPECT_EQ(fixture.ShownSettings(), QStringList {});
    const int plain = fixture.Panel.heightForWidth(300);
    for (const auto &c : cases) {
        // Each call replaces the previous settings panel, so at most one shows.
        fixture.Panel.ShowSettingsFor(c.Tool);
        EXPECT_EQ(fixture.ShownSettings(), c.Settings ? QStringList {c.Settings} : QStringList {})
            << c.Tool;
        // Shown settings add height; tools without settings leave it at the plain height.
        if (c.Settings)
            EXPECT_GT(fixture.Panel.heightForWidth(300), plain) << c.Settings;
        else
            EXPECT_EQ(fixture.Panel.heightForWidth(300), plain) << c.Tool;
    }
}

TEST(ToolsPanelTest, ResettingToolColoursUndoesAChosenColour)
{
    TPanelFixture fixture;
    // The doodle settings are shown and laid out before their swatch is clicked.
    fixture.Panel.ShowSettingsFor(Tool_Doodle);
    fixture.Resize();
    QTest::mouseClick(
        fixture.Panel.findChild<TImageFrame *>(QStringLiteral("ifrBrushColor2")), Qt::LeftButton);
    // Swatch 2's colour.
    ASSERT_EQ(fixture.Panel.DoodleSettings()->Color(), QColor(0xFF, 0x78, 0x48));
    fixture.Panel.ShowSettingsFor(Tool_Highlight);
    fixture.Resize();
    QTest::mouseClick(
        fixture.Panel.findChild<TImageFrame *>(QStringLiteral("ifrHighlightColorRainbow")),
        Qt::LeftButton);
    ASSERT_TRUE(fixture.Panel.HighlightSettings()->Rainbow());

    // One call resets both panels and also hides the settings.
    fixture.Panel.ResetToolColors();
    EXPECT_EQ(fixture.Panel.DoodleSettings()->Color(), QColor(0x21, 0x21, 0x21));
    EXPECT_TRUE(fixture.Panel.findChild<TImageFrame *>(QStringLiteral("ifrBrushColor1"))->Active());
    EXPECT_FALSE(
        fixture.Panel.findChild<TImageFrame *>(QStringLiteral("ifrBrushColor2"))->Active());
    EXPECT_FALSE(fixture.Panel.HighlightSettings()->Rainbow());
    EXPECT_EQ(fixture.Panel.HighlightSettings()->Color(), QColor(0xEA, 0xEA, 0x6E));
    EXPECT_EQ(fixture.ShownSettings(), QStringList {});
}

TEST(ToolsPanelTest, EveryCustomSwatchUsesTheGivenDialog)
{
    TPanelFixture fixture;
    int asked = 0;
    // One dialog function for the whole panel; each call is counted and answers (1, 2, 3).
    fixture.Panel.SetColorDialog([&](QWidget *, const QColor &) {
        ++asked;
        return std::optional<QColor>(QColor(1, 2, 3));
    });
    const struct
    {
        TInstrument Tool;
        const char *Swatch;
        // The settings panel that should receive the answer.
        TToolSettingsPanel *Settings;
    } cases[] = {
        {Tool_Doodle, "ifrBrushColorCustom", fixture.Panel.DoodleSettings()},
        {Tool_Highlight, "ifrHighlightColorCustom", fixture.Panel.HighlightSettings()},
        {Tool_Arrow, "ifrArrowColorCustom", fixture.Panel.ArrowSettings()},
        {Tool_Rectangle, "ifrRectangleColorCustom", fixture.Panel.RectangleSettings()},
    };
    // Each tool's settings are shown and laid out before its custom swatch is clicked.
    for (const auto &c : cases) {
        fixture.Panel.ShowSettingsFor(c.Tool);
        fixture.Resize();
        QTest::mouseClick(
            fixture.Panel.findChild<TImageFrame *>(QLatin1String(c.Swatch)), Qt::LeftButton);
        EXPECT_EQ(c.Settings->Color(), QColor(1, 2, 3)) << c.Swatch;
    }
    TEditorCaptions captions;
    // The caption panel works on this captions object, whose top font receives the picked colour.
    fixture.Panel.CaptionPanel()->SetCaptions(&captions);
    fixture.Panel.ShowSettingsFor(Tool_Caption);
    fixture.Resize();
    // The last of the top caption colour swatches asks the same dialog.
    QTest::mouseClick(fixture.Panel.CaptionPanel()->CaptionTopColorPanels().last(), Qt::LeftButton);
    EXPECT_EQ(captions.TopFont().Color, QColor(1, 2, 3));
    // Four tool panels and the caption panel: five dialogs.
    EXPECT_EQ(asked, 5);
}
