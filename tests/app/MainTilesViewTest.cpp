// SPDX-License-Identifier: MIT
#include "app/MainTilesView.h"
#include "controls/ClickLabel.h"
#include "controls/ImageFrame.h"
#include "controls/WarningBox.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Each test gets a freshly shown panel whose size comes from the tile geometry at 96 PPI, and a
// tracking gate that reads Allowed at every call.
class MainTilesViewTest : public ::testing::Test
{
protected:
    MainTilesViewTest()
    {
        Tiles.UI_SetStrings(true);
        Tiles.UI_ApplyColorScheme(CurrentPalette(), false, 96);
        const TMainTilesGeometry g = Tiles.Layout(96, 4);
        // The panel takes the size Layout returns, so every tile, caption and options button lies
        // inside it.
        Panel.resize(g.WindowWidth, g.WindowHeight);
        // The panel must be shown: QWidget::isVisible is false for any child of a hidden parent,
        // so the options button checks below would all read false without it.
        Panel.show();
        // The lambda reads Allowed each time it is asked rather than once, so a test can flip
        // Allowed halfway through and the next TrackPointer sees the new value.
        Tiles.SetTrackingAllowed([this] { return Allowed; });
    }

    // Taken from the live geometry, so the point is the middle of the tile as currently laid out
    // and falls inside that tile's hover area.
    QPoint Centre(TMainAction tile) const { return Tiles.Geometry().Tiles[tile].center(); }

    QWidget Panel;
    TMainTilesView Tiles {&Panel};
    bool Allowed = true;
};

TEST_F(MainTilesViewTest, PointerSelectsTheTileUnderItAndShowsItsOptionsButton)
{
    // Only the options button of the selected tile is expected to be visible; the other stays
    // hidden.
    Tiles.TrackPointer(Centre(maFree));
    EXPECT_EQ(Tiles.Selected(), maFree);
    EXPECT_TRUE(Tiles.FreeOptionsButton()->isVisible());
    EXPECT_FALSE(Tiles.WindowOptionsButton()->isVisible());

    // Down to the options button: still the free tile's hover area.
    Tiles.TrackPointer(Tiles.Geometry().FreeOptions.center());
    EXPECT_EQ(Tiles.Selected(), maFree);
    EXPECT_TRUE(Tiles.FreeOptionsButton()->isVisible());

    // Moving to another tile moves the active border and the options button with it, so exactly
    // one tile is active at a time.
    Tiles.TrackPointer(Centre(maWindow));
    EXPECT_EQ(Tiles.Selected(), maWindow);
    EXPECT_TRUE(Tiles.Tile(maWindow)->Active());
    EXPECT_FALSE(Tiles.Tile(maFree)->Active());
    EXPECT_FALSE(Tiles.FreeOptionsButton()->isVisible());
    EXPECT_TRUE(Tiles.WindowOptionsButton()->isVisible());

    // The settings tile has no options button of its own, so once it is selected neither button
    // shows.
    Tiles.TrackPointer(Centre(maSettings));
    EXPECT_EQ(Tiles.Selected(), maSettings);
    EXPECT_FALSE(Tiles.WindowOptionsButton()->isVisible());
}

TEST_F(MainTilesViewTest, AStillPointerLeavesTheKeyboardSelectionAlone)
{
    Tiles.TrackPointer(Centre(maFree));
    Tiles.SetKeyboardNavigation(true);
    Tiles.SelectMainAction(maWindow, false);
    // SelectionMousePos is the point recorded with the keyboard selection; tracking that same
    // point is no movement, so the keyboard keeps the selection.
    const QPoint still = Tiles.SelectionMousePos();
    Tiles.TrackPointer(still);
    EXPECT_EQ(Tiles.Selected(), maWindow);
    EXPECT_TRUE(Tiles.KeyboardNavigation());
    EXPECT_TRUE(Tiles.WindowOptionsButton()->isVisible()) << "it follows the keyboard selection";

    // Any other position counts as a real move: the pointer selects its tile and keyboard
    // navigation switches off.
    Tiles.TrackPointer(Centre(maOpenImage));
    EXPECT_EQ(Tiles.Selected(), maOpenImage);
    EXPECT_FALSE(Tiles.KeyboardNavigation()) << "a moving pointer takes over";
}

TEST_F(MainTilesViewTest, NothingIsTrackedWhileTrackingIsNotAllowed)
{
    Tiles.TrackPointer(Centre(maFree));
    // After the gate closes, the earlier selection stays at maFree while its options button is
    // expected to be hidden.
    Allowed = false;
    Tiles.TrackPointer(Centre(maWindow));
    EXPECT_EQ(Tiles.Selected(), maFree);
    EXPECT_FALSE(Tiles.FreeOptionsButton()->isVisible());
}

TEST_F(MainTilesViewTest, EnteringACaptionSelectsItsTileAndShowsItsOptionsButton)
{
    // The enter position is local to the caption and arbitrary; only the arrival of the event on
    // the label matters.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(Tiles.Label(maWindow), &enter);
    EXPECT_EQ(Tiles.Selected(), maWindow);
    EXPECT_TRUE(Tiles.WindowOptionsButton()->isVisible());
    EXPECT_TRUE(Tiles.IsHoverTracking());
}

TEST_F(MainTilesViewTest, CaptionsAndTilesReportClicksWithTheirModifiers)
{
    // QSignalSpy keeps each emission as a list of its arguments: [n][0] is the tile and [n][1] the
    // modifiers of the n-th click.
    QSignalSpy clicks(&Tiles, &TMainTilesView::TileClicked);
    // One click lands on a caption and one on a tile, each with a different modifier, so the
    // modifiers cannot be mixed up between the two.
    QTest::mouseClick(Tiles.Label(maOpenImage), Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseClick(Tiles.Tile(maFree), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0][0].value<TMainAction>(), maOpenImage);
    EXPECT_EQ(clicks[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(clicks[1][0].value<TMainAction>(), maFree);
    EXPECT_EQ(clicks[1][1].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
}

TEST_F(MainTilesViewTest, ResettingForgetsTheSelectionAndItsBorders)
{
    Tiles.SetKeyboardNavigation(true);
    Tiles.SelectMainAction(maSettings, true);
    // The reset clears a keyboard selection and its borders together, leaving no tile active and
    // no selection at all.
    Tiles.ResetMainSelection();
    EXPECT_EQ(Tiles.Selected(), maNone);
    EXPECT_FALSE(Tiles.KeyboardNavigation());
    for (const TMainAction tile : {maFree, maWindow, maOpenImage, maSettings})
        EXPECT_FALSE(Tiles.Tile(tile)->Active());
}

TEST_F(MainTilesViewTest, HiddenTilesCannotBeSelected)
{
    // With the tiles and the WebP warning hidden, a selection request is refused and the selection
    // stays maNone.
    Tiles.SetTilesVisible(false, false);
    Tiles.SelectMainAction(maFree, false);
    EXPECT_EQ(Tiles.Selected(), maNone);
    EXPECT_FALSE(Tiles.Tile(maFree)->isVisible());
    EXPECT_FALSE(Tiles.WebPWarning()->isVisible());
}

TEST_F(MainTilesViewTest, TileControlsMapToTheirTile)
{
    // TileOf maps a tile's caption and its options button to that tile; the footer and a null
    // pointer map to maNone.
    EXPECT_EQ(Tiles.TileOf(Tiles.Label(maSettings)), maSettings);
    EXPECT_EQ(Tiles.TileOf(Tiles.WindowOptionsButton()), maWindow);
    EXPECT_EQ(Tiles.TileOf(Tiles.Footer()), maNone);
    EXPECT_EQ(Tiles.TileOf(nullptr), maNone);
}

} // namespace
