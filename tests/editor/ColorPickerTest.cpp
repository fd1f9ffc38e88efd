// SPDX-License-Identifier: MIT
// The colour picker of the editor window: what a press reads, the codes and complementing
// colours it shows, and the tools and the border it hands the colour to.
#include "EditorWindowFixture.h"
#include "controls/ImageFrame.h"
#include "editor/ColorCodes.h"
#include "editor/EditorToolPanel.h"
#include "editor/panels/BackgroundSettingsPanel.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/Swatches.h"
#include "editor/panels/ToolSettingsPanel.h"
#include "editor/panels/ToolsPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

// HexColorCode writes AARRGGBB in upper case, and RgbColorCode writes decimal r, g, b without
// alpha. Every case fits per-channel complements of |c-255|, |c-85| and |c-170|. For example, 200
// gives 55, 115 and 30, and the mixed colour (0,100,255) gives (85,15,170) for the second.
TEST(ColorCodesTest, CodesAndComplementingColours)
{
    EXPECT_EQ(HexColorCode(qRgba(0x33, 0x66, 0xCC, 0xFF)), QStringLiteral("FF3366CC"));
    EXPECT_EQ(HexColorCode(qRgba(0x0A, 0x0B, 0x0C, 0x00)), QStringLiteral("000A0B0C"));
    EXPECT_EQ(RgbColorCode(qRgb(51, 102, 204)), QStringLiteral("51, 102, 204"));
    const struct
    {
        int Channel;
        std::array<int, 3> Complementing;
    } cases[] = {{0, {255, 85, 170}}, {200, {55, 115, 30}}, {85, {170, 0, 85}}, {255, {0, 170, 85}}};
    for (const auto &c : cases) {
        const std::array<QColor, 3> colors
            = ComplementingColors(QColor(c.Channel, c.Channel, c.Channel));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(colors[i], QColor(c.Complementing[i], c.Complementing[i], c.Complementing[i]))
                << "channel " << c.Channel << ", colour " << i;
    }
    // Each channel on its own.
    EXPECT_EQ(ComplementingColors(QColor(0, 100, 255))[1], QColor(85, 15, 170));
}

class ColorPickerTest : public TEditorWindowTest
{
protected:
    TColorPickerPanel *Picker() const { return Form->ToolPanel()->Tools()->ColorPicker(); }

    // A click is a press holding the left button, then a release with no buttons, both at the
    // screen point of an image point.
    void Click(QPoint image)
    {
        Send(QEvent::MouseButtonPress, ScreenOfImage(image), Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, ScreenOfImage(image), Qt::LeftButton, Qt::NoButton);
    }
};

// A press shows the pixel's hex with alpha forced to FF, its RGB code, and the pixel in swatch 0,
// marked, with its three complements in swatches 1 to 3. The first use also clears the tool tip.
TEST_F(ColorPickerTest, PressReadsThePixelWithItsCodesAndComplementingColours)
{
    Form->SetTool(Tool_PickColor);
    EXPECT_FALSE(Picker()->isVisibleTo(Form.get())) << "nothing picked yet";
    EXPECT_FALSE(Form->ToolPanel()->Tools()->Tip().isEmpty()) << "the tip until it is used";

    const QRgb seen = Capture().pixel(40, 30);
    Click({40, 30});
    EXPECT_EQ(Picker()->HexText(), HexColorCode(seen | 0xFF000000));
    EXPECT_TRUE(Picker()->HexText().startsWith(QStringLiteral("FF")));
    EXPECT_EQ(Picker()->RgbText(), RgbColorCode(seen));
    EXPECT_EQ(Picker()->CurrentColor(), QColor(seen));
    const QList<TImageFrame *> &swatches = Picker()->PickedColorPanels();
    EXPECT_EQ(swatches[0]->SolidColor(), QColor(seen));
    EXPECT_TRUE(swatches[0]->Active());
    const std::array<QColor, 3> complementing = ComplementingColors(QColor(seen));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(swatches[i + 1]->SolidColor(), complementing[size_t(i)]);
    EXPECT_TRUE(Picker()->isVisibleTo(Form.get()));
    EXPECT_TRUE(Form->ToolPanel()->Tools()->Tip().isEmpty()) << "the tip goes once used";
}

TEST_F(ColorPickerTest, PicksWhatIsDrawnAndNothingBesideThePicture)
{
    Form->SetTool(Tool_Doodle);
    Drag({{20, 50}, {60, 50}});
    Form->SetTool(Tool_PickColor);
    Click({40, 50});
    EXPECT_EQ(Picker()->HexText(), QStringLiteral("FF212121")) << "the stroke, as drawn";

    // The band around the frame is not the picture: the press there picks nothing.
    const QString before = Picker()->HexText();
    Send(QEvent::MouseButtonPress, ScreenOf({2, 2}), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, ScreenOf({2, 2}), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Picker()->HexText(), before);
}

// A complement swatch reports its colour with a 00 alpha prefix, unlike a pressed pixel's FF. It
// becomes the current colour and takes the mark from swatch 0.
TEST_F(ColorPickerTest, SwatchClickGivesItsColourWithoutAlpha)
{
    Form->SetTool(Tool_PickColor);
    Click({10, 10});
    TImageFrame *inverse = Picker()->PickedColorPanels()[1];
    Picker()->ChooseSwatch(inverse);
    const QColor color = inverse->SolidColor();
    EXPECT_EQ(Picker()->HexText(), QStringLiteral("00") + HexColorCode(color.rgb()).mid(2));
    EXPECT_EQ(Picker()->RgbText(), RgbColorCode(color.rgb()));
    EXPECT_EQ(Picker()->CurrentColor(), color);
    EXPECT_TRUE(inverse->Active());
    EXPECT_FALSE(Picker()->PickedColorPanels()[0]->Active());
}

TEST_F(ColorPickerTest, CopyButtonsPutTheCodesOnTheClipboard)
{
    Form->SetTool(Tool_PickColor);
    Click({70, 20});
    Q_EMIT Picker()->CopyHexButton()->OnClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Picker()->HexText());
    Q_EMIT Picker()->CopyRgbButton()->OnClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Picker()->RgbText());
}

// Each tile switches to its tool, hands over the picked colour as that tool's fourth swatch, and
// hides the picker. The caption tile instead colours both caption fonts.
TEST_F(ColorPickerTest, UseWithTilesStartTheirToolWithThePickedColour)
{
    TToolsPanel *tools = Form->ToolPanel()->Tools();
    const struct
    {
        TToolTile Tile;
        TInstrument Tool;
        TToolSettingsPanel *Settings;
    } cases[] = {
        {TToolTile::Doodle, Tool_Doodle, tools->DoodleSettings()},
        {TToolTile::Highlight, Tool_Highlight, tools->HighlightSettings()},
        {TToolTile::Arrow, Tool_Arrow, tools->ArrowSettings()},
        {TToolTile::Rectangle, Tool_Rectangle, tools->RectangleSettings()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Tool));
        Form->SetTool(Tool_PickColor);
        Click({30, 70});
        const QColor picked = Picker()->CurrentColor();
        Q_EMIT Picker()->UseWithTile(c.Tile)->OnClick();
        EXPECT_EQ(Form->Tool(), c.Tool);
        EXPECT_EQ(c.Settings->Color(), picked);
        EXPECT_EQ(c.Settings->ColorSwatch(), c.Settings->ColorPanels()[3]) << "the fourth swatch";
        EXPECT_FALSE(Picker()->isVisibleTo(Form.get()));
    }

    Form->SetTool(Tool_PickColor);
    Click({90, 40});
    const QColor picked = Picker()->CurrentColor();
    Q_EMIT Picker()->UseWithTile(TToolTile::Caption)->OnClick();
    EXPECT_EQ(Form->Tool(), Tool_Caption);
    EXPECT_EQ(Form->Captions().TopFont().Color, picked);
    EXPECT_EQ(Form->Captions().BottomFont().Color, picked);
}

// Choosing Doodle, Blur or Highlight from the tools panel drops the pick and hides the picker. The
// fourth border swatch shows the pick when clicked.
TEST_F(ColorPickerTest, FreehandAndBlurPutThePickAwayAndTheFourthBorderSwatchTakesIt)
{
    for (const TToolTile tile : {TToolTile::Doodle, TToolTile::Blur, TToolTile::Highlight}) {
        Form->SetTool(Tool_PickColor);
        Click({50, 50});
        ASSERT_TRUE(Picker()->HasPick());
        Q_EMIT Form->ToolPanel()->Tools()->Tile(tile)->OnClick();
        EXPECT_TRUE(Picker()->HexText().isEmpty()) << int(tile);
        EXPECT_FALSE(Picker()->isVisibleTo(Form.get())) << int(tile);
    }

    Form->SetTool(Tool_PickColor);
    Click({50, 50});
    const QColor picked = Picker()->CurrentColor();
    TImageFrame *fourth = Form->BackgroundSettingsPanel()->PaddingColorPanels()[3];
    Q_EMIT fourth->OnClick();
    EXPECT_EQ(fourth->SolidColor(), picked);
    // The redraw timer's handler is called directly so the picture options hold the new padding
    // colour without waiting for the timer.
    Form->tmrRedrawTimer();
    EXPECT_EQ(Form->PictureOptions().PaddingColor, ToTColor(picked));
}

// ShowPick with alpha 0x80 gives hex 80102030 and the decimal code 16, 32, 48, while CurrentColor
// is the opaque colour.
TEST_F(ColorPickerTest, APixelThatIsNotOpaqueGivesItsAlphaInTheCode)
{
    // The framed result is opaque everywhere; a pick of a translucent pixel still keeps the
    // alpha in front.
    Picker()->ShowPick(qRgba(0x10, 0x20, 0x30, 0x80));
    EXPECT_EQ(Picker()->HexText(), QStringLiteral("80102030"));
    EXPECT_EQ(Picker()->RgbText(), QStringLiteral("16, 32, 48"));
    EXPECT_EQ(Picker()->CurrentColor(), QColor(0x10, 0x20, 0x30));
}

} // namespace
