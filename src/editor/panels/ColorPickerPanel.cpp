// SPDX-License-Identifier: MIT
#include "editor/panels/ColorPickerPanel.h"

#include "controls/ImageFrame.h"
#include "editor/ColorCodes.h"
#include "editor/panels/SwatchFlow.h"
#include "editor/panels/Swatches.h"
#include "foundation/ColorScheme.h"
#include "foundation/SvgIcon.h"
#include "foundation/Translate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A 22-pixel colour square in a 32-pixel tile.
constexpr int SwatchTile = 32;
// Each "use with" tile is 36 pixels with a 22-pixel tool icon. The copy buttons are swatch-sized
// 32-pixel tiles with an 18-pixel icon.
constexpr int UseWithTileSize = 36;
constexpr int UseWithIcon = 22;
constexpr int CopyIcon = 18;

QLabel *NewLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A read-only code box with its copy button to the right.
QWidget *CodeRow(QLineEdit *&edit, TImageFrame *&copy, const QString &editName,
    const QString &copyName, QWidget *parent)
{
    // Hands the edit and the copy button back through the reference parameters. The zero margins
    // keep the row flush with the panel's other rows.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(row);
    edit->setObjectName(editName);
    edit->setReadOnly(true);
    copy = NewSwatch(copyName, QSize(SwatchTile, SwatchTile), false, row);
    copy->setCursor(Qt::PointingHandCursor);
    // A stretch of 1 gives the edit all spare width, while the copy button keeps its tile size.
    layout->addWidget(edit, 1);
    layout->addWidget(copy);
    return row;
}

} // namespace

TColorPickerPanel::TColorPickerPanel(QWidget *parent)
    : TSectionPanel(parent)
    , FColorLabel(NewLabel(QStringLiteral("lblColorPicked"), this))
    , FComplementingLabel(NewLabel(QStringLiteral("lblColorAlt"), this))
    , FHexLabel(NewLabel(QStringLiteral("lblPickColorHex"), this))
    , FRgbLabel(NewLabel(QStringLiteral("lblPickColorRGB"), this))
    , FUseWithLabel(NewLabel(QStringLiteral("lblUseColorWith"), this))
    , FPickedFlow(new TSwatchFlow(QSize(SwatchTile, SwatchTile), this))
    , FComplementingFlow(new TSwatchFlow(QSize(SwatchTile, SwatchTile), this))
    , FUseWithFlow(new TSwatchFlow(QSize(UseWithTileSize, UseWithTileSize), this))
{
    setObjectName(QStringLiteral("vlistColorPicker"));
    const QSize tile(SwatchTile, SwatchTile);
    const QStringList names {QStringLiteral("ifrColorPicked"), QStringLiteral("ifrColorAlt1"),
        QStringLiteral("ifrColorAlt2"), QStringLiteral("ifrColorAlt3")};
    // The first name goes into FPickedFlow while the list is still empty, and the other three into
    // FComplementingFlow. So FPickedColorPanels[0] is the picked colour and 1 to 3 are its
    // complements, all black until a pick.
    for (const QString &name : names) {
        TSwatchFlow *flow = FPickedColorPanels.isEmpty() ? FPickedFlow : FComplementingFlow;
        TImageFrame *swatch = NewSwatch(name, tile, true, flow);
        swatch->SetSolidColor(Qt::black);
        flow->AddSwatch(swatch);
        connect(swatch, &TImageFrame::OnClick, this, [this, swatch] { ChooseSwatch(swatch); });
        FPickedColorPanels.append(swatch);
    }
    QWidget *hexRow = CodeRow(FHexEdit, FCopyHex, QStringLiteral("edtPickColorHex"),
        QStringLiteral("ifrCopy1"), this);
    QWidget *rgbRow = CodeRow(FRgbEdit, FCopyRgb, QStringLiteral("edtPickColorRGB"),
        QStringLiteral("ifrCopy2"), this);
    // Copies whatever the edit holds at click time, which is empty text after ClearTexts.
    connect(FCopyHex, &TImageFrame::OnClick, this, [this] { CopyText(HexText()); });
    connect(FCopyRgb, &TImageFrame::OnClick, this, [this] { CopyText(RgbText()); });

    const QStringList tileNames {QStringLiteral("ifrSubDoodle"), QStringLiteral("ifrSubHighlight"),
        QStringLiteral("ifrSubText"), QStringLiteral("ifrSubArrow"),
        QStringLiteral("ifrSubRectangle"), QStringLiteral("ifrSubCaption")};
    // tileNames is indexed in step with UseWithTiles, so the two must keep the same order and
    // length.
    for (size_t i = 0; i < UseWithTiles.size(); ++i) {
        TImageFrame *useWith = NewSwatch(
            tileNames[qsizetype(i)], QSize(UseWithTileSize, UseWithTileSize), false, FUseWithFlow);
        useWith->setCursor(Qt::PointingHandCursor);
        const TToolTile which = UseWithTiles[i];
        connect(useWith, &TImageFrame::OnClick, this, [this, which] { Q_EMIT UseWith(which); });
        FUseWithFlow->AddSwatch(useWith);
        FUseWith[i] = useWith;
    }

    // The rows appear in this order, top to bottom.
    AddRow(FColorLabel);
    AddRow(FPickedFlow);
    AddRow(FComplementingLabel);
    AddRow(FComplementingFlow);
    AddRow(FHexLabel);
    AddRow(hexRow);
    AddRow(FRgbLabel);
    AddRow(rgbRow);
    AddRow(FUseWithLabel);
    AddRow(FUseWithFlow);

    UI_SetStrings();
    UI_ApplyColorScheme();
}

void TColorPickerPanel::UI_SetStrings()
{
    FColorLabel->setText(Translate(QStringLiteral("Color:"), QStringLiteral("Capturo.color")));
    FComplementingLabel->setText(Translate(
        QStringLiteral("Complementing colors:"), QStringLiteral("Capturo.complementing-color")));
    FHexLabel->setText(Translate(QStringLiteral("Hex code:"), QStringLiteral("Capturo.hex-color")));
    FRgbLabel->setText(Translate(QStringLiteral("RGB code:"), QStringLiteral("Capturo.rgb-color")));
    FUseWithLabel->setText(Translate(
        QStringLiteral("Use this color with:"), QStringLiteral("Capturo.use-this-color-with")));
    FCopyHex->setToolTip(Translate(QStringLiteral("Copy the color code to Clipboard"),
        QStringLiteral("Capturo.copy-color-code")));
    FCopyRgb->setToolTip(Translate(QStringLiteral("Copy the color RGB values to Clipboard"),
        QStringLiteral("Capturo.copy-rgb-values")));
    for (TImageFrame *button : {FCopyHex, FCopyRgb})
        button->setAccessibleName(button->toolTip());
    for (size_t i = 0; i < UseWithTiles.size(); ++i) {
        const QString hint = ToolTileHint(UseWithTiles[i]);
        FUseWith[i]->setToolTip(hint);
        FUseWith[i]->setAccessibleName(hint);
    }
    Relayout();
}

void TColorPickerPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    for (TImageFrame *swatch : std::as_const(FPickedColorPanels))
        ApplySwatchScheme(swatch, palette);
    for (TImageFrame *button : {FCopyHex, FCopyRgb}) {
        ApplySwatchScheme(button, palette);
        button->SetPicture(
            SvgIconPixmap(QStringLiteral("copy"), IconColor(), CopyIcon, button->devicePixelRatioF()));
    }
    for (size_t i = 0; i < UseWithTiles.size(); ++i) {
        ApplySwatchScheme(FUseWith[i], palette);
        // The icons are redrawn here in IconColor, so a scheme change recolours them at the
        // widget's device pixel ratio.
        FUseWith[i]->SetPicture(SvgIconPixmap(ToolTileIcon(UseWithTiles[i]), IconColor(),
            UseWithIcon, FUseWith[i]->devicePixelRatioF()));
    }
}

void TColorPickerPanel::ShowPick(QRgb argb)
{
    // The codes are built from the full value, alpha included, while the swatch below takes only
    // red, green and blue, so it is opaque.
    FHexEdit->setText(HexColorCode(argb));
    FRgbEdit->setText(RgbColorCode(argb));
    const QColor picked(qRed(argb), qGreen(argb), qBlue(argb));
    FPickedColorPanels[0]->SetSolidColor(picked);
    const std::array<QColor, 3> complementing = ComplementingColors(picked);
    for (size_t i = 0; i < complementing.size(); ++i)
        FPickedColorPanels[qsizetype(i) + 1]->SetSolidColor(complementing[i]);
    // A new pick always marks the picked colour's own swatch, whichever was marked before.
    MarkOnly(FPickedColorPanels[0]);
    FCurPickedColor = picked;
}

void TColorPickerPanel::ChooseSwatch(TImageFrame *swatch)
{
    MarkOnly(swatch);
    // The alpha byte is cleared: a swatch showing 0x21, 0x21, 0x21 gives rgb() 0xFF212121, masked
    // to 0x00212121.
    const QRgb color = swatch->SolidColor().rgb() & 0x00FFFFFF;
    FHexEdit->setText(HexColorCode(color));
    FRgbEdit->setText(RgbColorCode(color));
    // The current colour keeps the swatch's QColor as it is.
    FCurPickedColor = swatch->SolidColor();
}

void TColorPickerPanel::ClearTexts()
{
    FHexEdit->clear();
    FRgbEdit->clear();
}

void TColorPickerPanel::ClearHexText()
{
    // HasPick reads only the hex text, so this makes it false while the RGB text stays.
    FHexEdit->clear();
}

QString TColorPickerPanel::HexText() const
{
    return FHexEdit->text();
}

QString TColorPickerPanel::RgbText() const
{
    return FRgbEdit->text();
}

bool TColorPickerPanel::HasSelectedText() const
{
    return FHexEdit->hasSelectedText() || FRgbEdit->hasSelectedText();
}

TImageFrame *TColorPickerPanel::UseWithTile(TToolTile tile) const
{
    // A linear search over the six tiles. A tool not in UseWithTiles gives nullptr.
    for (size_t i = 0; i < UseWithTiles.size(); ++i) {
        if (UseWithTiles[i] == tile)
            return FUseWith[i];
    }
    return nullptr;
}

void TColorPickerPanel::MarkOnly(TImageFrame *swatch)
{
    // Marks only the swatch passed in. One that is not among the four clears every mark.
    for (TImageFrame *other : std::as_const(FPickedColorPanels)) {
        if (other == swatch)
            other->SetActive();
        else
            other->ClearBorders();
    }
}

void TColorPickerPanel::CopyText(const QString &text)
{
    // This writes to the system clipboard that QGuiApplication exposes.
    QGuiApplication::clipboard()->setText(text);
}
