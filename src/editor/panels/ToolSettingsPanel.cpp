// SPDX-License-Identifier: MIT
#include "editor/panels/ToolSettingsPanel.h"

#include "controls/ImageFrame.h"
#include "editor/panels/SwatchFlow.h"
#include "editor/panels/Swatches.h"
#include "editor/panels/ToolSizePreview.h"
#include "foundation/ColorScheme.h"
#include "foundation/Translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <array>
#include <cmath>

namespace {

// A 20-pixel colour square in a 30-pixel tile.
constexpr int SwatchTile = 30;

// Builds the settings panel of one drawing tool from a table, kept per kind, of names, default
// colours and slider ranges. It then keeps the chosen swatch, the tool colour and the preview dot
// in step. Swatch clicks go through Choose, which sets the colour, the rainbow flag and the dot
// and refreshes the marks. Slider moves go through UpdateSizeTexts, and each change by the user
// raises Changed. Construction and ResetColors choose the first swatch without a signal. This grey
// is the border of the custom swatch, which starts white.
const QColor CustomSwatchBorder(0x80, 0x80, 0x80);

// A slider's range and its starting value.
struct TTrackRange
{
    int Minimum;
    int Maximum;
    int Default;
};

// What tells the four panels apart, besides their texts.
struct TToolSettingsLook
{
    const char *PanelName;
    const char *SwatchPrefix;
    // The default colours of the four plain swatches, in order.
    std::array<QColor, TToolSettingsPanel::ToolColorCount> Colors;
    const char *TrackName;
    const char *SizeLabelName;
    const char *PreviewName;
    TTrackRange Size;
};

// The table is indexed by the kind's value, so its rows must stay in the enum's order: Doodle,
// Highlight, Arrow, Rectangle.
const TToolSettingsLook &LookOf(TToolSettingsKind kind)
{
    static const std::array<QColor, 4> drawingColors = {QColor(0x21, 0x21, 0x21),
        QColor(0xFF, 0x78, 0x48), QColor(0x25, 0xAD, 0x3A), QColor(0xC3, 0x90, 0x00)};
    // The three line tools share the drawing colours and a range of 1 to 15 that starts at 3. The
    // highlighter runs from 10 to 20 and starts at its largest size.
    static const std::array<TToolSettingsLook, 4> looks = {{
        {"pnlToolSettingsDoodle", "ifrBrushColor", drawingColors, "trackBrush", "lblBrushSize",
            "shpBrushPreview", {1, 15, 3}},
        {"pnlToolSettingsHighlight", "ifrHighlightColor",
            {QColor(0xEA, 0xEA, 0x6E), QColor(0xFF, 0x78, 0x48), QColor(0x25, 0xAD, 0x3A),
                QColor(0x3F, 0x3F, 0xEA)},
            "trackHighlight", "lblHighlightSize", "shpHighlightPreview", {10, 20, 20}},
        {"pnlToolSettingsArrow", "ifrArrowColor", drawingColors, "TrackArrow", "lblArrowWidth",
            "shpArrowPreview", {1, 15, 3}},
        {"pnlToolSettingsRectangle", "ifrRectangleColor", drawingColors, "TrackRectangle",
            "lblRectangleWidth", "shpRectanglePreview", {1, 15, 3}},
    }};
    return looks[static_cast<size_t>(kind)];
}

// The corner radius runs from 0 to 100 and starts at 10.
constexpr TTrackRange RadiusRange {0, 100, 10};

// Halves go to the even neighbour, as everywhere in the program's size arithmetic.
int RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which by default rounds halves to the even
    // neighbour: 4.5 becomes 4 and 7.5 becomes 8.
    return static_cast<int>(std::nearbyint(value));
}

QLabel *NewLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps characters in translated captions from being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QSlider *NewTrack(const QString &name, TTrackRange range, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // The range is set before the value, so the starting value is not clamped to the slider's
    // former range.
    slider->setRange(range.Minimum, range.Maximum);
    slider->setValue(range.Default);
    return slider;
}

// "Line width:" and the value: the space stays out of the translated part, as language files
// cannot hold a text's trailing white space.
QString SizeText(const QString &caption, int value)
{
    // For example, a caption and the value 3 give the caption, a space and "3 px".
    return caption + u' ' + QString::number(value) + QStringLiteral(" px");
}

} // namespace

TToolSettingsPanel::TToolSettingsPanel(TToolSettingsKind kind, QWidget *parent)
    : TSectionPanel(parent)
    , FKind(kind)
    , FColorFlow(new TSwatchFlow(QSize(SwatchTile, SwatchTile), this))
{
    const TToolSettingsLook &look = LookOf(kind);
    setObjectName(QString::fromLatin1(look.PanelName));

    const QSize tile(SwatchTile, SwatchTile);
    const QString prefix = QString::fromLatin1(look.SwatchPrefix);
    for (int i = 0; i < ToolColorCount; ++i) {
        // Swatches are named from the kind's prefix followed by 1 to 4, then Rainbow and Custom.
        TImageFrame *swatch = NewSwatch(prefix + QString::number(i + 1), tile, true, FColorFlow);
        swatch->SetSolidColor(look.Colors[size_t(i)]);
        FColorPanels.append(swatch);
    }
    FRainbowSwatch = NewSwatch(prefix + QStringLiteral("Rainbow"), tile, true, FColorFlow);
    FColorPanels.append(FRainbowSwatch);
    FCustomSwatch = NewSwatch(prefix + QStringLiteral("Custom"), tile, true, FColorFlow);
    FCustomSwatch->SetSolidColorBorder(CustomSwatchBorder);
    FCustomSwatch->SetSolidColor(Qt::white);
    FColorPanels.append(FCustomSwatch);
    // AddSwatch fixes each swatch at 30 by 30 and places it. The custom swatch opens the dialog;
    // every other swatch is chosen directly.
    for (TImageFrame *swatch : std::as_const(FColorPanels)) {
        FColorFlow->AddSwatch(swatch);
        if (swatch == FCustomSwatch)
            connect(swatch, &TImageFrame::OnClick, this, &TToolSettingsPanel::CustomColorClick);
        else
            connect(swatch, &TImageFrame::OnClick, this, [this, swatch] { ColorClick(swatch); });
    }

    // The size slider with its dot to the right.
    FSizeLabel = NewLabel(QString::fromLatin1(look.SizeLabelName), this);
    auto *sizeRow = new QWidget(this);
    auto *sizeLayout = new QHBoxLayout(sizeRow);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    FSizeTrack = NewTrack(QString::fromLatin1(look.TrackName), look.Size, sizeRow);
    FPreview = new TToolSizePreview(sizeRow);
    FPreview->setObjectName(QString::fromLatin1(look.PreviewName));
    // The slider takes all the spare width, and the preview keeps its fixed square.
    sizeLayout->addWidget(FSizeTrack, 1);
    sizeLayout->addWidget(FPreview);
    // NewTrack set the starting value before this connection, so construction raises no Changed.
    connect(FSizeTrack, &QSlider::valueChanged, this, [this] {
        UpdateSizeTexts();
        Q_EMIT Changed();
    });

    AddRow(FColorFlow);
    AddRow(FSizeLabel);
    AddRow(sizeRow);
    // Only the rectangle panel has the radius rows; for the other kinds FRadiusLabel and
    // FRadiusTrack stay null.
    if (kind == TToolSettingsKind::Rectangle) {
        FRadiusLabel = NewLabel(QStringLiteral("lblRectangleRadius"), this);
        FRadiusTrack = NewTrack(QStringLiteral("trackRectangleRadius"), RadiusRange, this);
        connect(FRadiusTrack, &QSlider::valueChanged, this, [this] {
            UpdateSizeTexts();
            Q_EMIT Changed();
        });
        AddRow(FRadiusLabel);
        AddRow(FRadiusTrack);
    }

    // The first swatch is chosen without Changed. Strings and colours are applied only after every
    // row exists, since both touch the rows.
    Choose(FColorPanels.first());
    UI_SetStrings();
    UI_ApplyColorScheme();
}

void TToolSettingsPanel::UI_SetStrings()
{
    const QString rainbow
        = Translate(QStringLiteral("Rainbow"), QStringLiteral("Capturo.arrow-color-rainbow"));
    QString custom;
    switch (FKind) {
    case TToolSettingsKind::Doodle:
        custom = Translate(QStringLiteral("Choose a custom pencil color..."),
            QStringLiteral("Capturo.brush-color-custom"));
        break;
    case TToolSettingsKind::Highlight:
        custom = Translate(QStringLiteral("Choose a custom highlight color..."),
            QStringLiteral("Capturo.highlight-color-custom"));
        break;
    case TToolSettingsKind::Arrow:
        custom = Translate(QStringLiteral("Choose a custom arrow color..."),
            QStringLiteral("Capturo.arrow-color-custom"));
        break;
    case TToolSettingsKind::Rectangle:
        custom = Translate(QStringLiteral("Choose a custom line color..."),
            QStringLiteral("Capturo.rectangle-color-custom"));
        break;
    }
    FRainbowSwatch->setToolTip(rainbow);
    FRainbowSwatch->setAccessibleName(rainbow);
    FCustomSwatch->setToolTip(custom);
    FCustomSwatch->setAccessibleName(custom);
    UpdateSizeTexts();
    // New texts can change the height of the rows, so the panel is laid out again.
    Relayout();
}

void TToolSettingsPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    for (TImageFrame *swatch : std::as_const(FColorPanels))
        ApplySwatchScheme(swatch, palette);
    // Drawn for the screen's pixel ratio, which a change of scheme is a good moment to follow.
    FRainbowSwatch->SetPicture(RainbowSwatchPicture(
        QSize(SwatchTile - 10, SwatchTile - 10), FRainbowSwatch->devicePixelRatioF()));
    // The square around the dot follows the panel's background.
    FPreview->SetBackground(palette.Background);
}

int TToolSettingsPanel::Size() const
{
    return FSizeTrack->value();
}

int TToolSettingsPanel::Radius() const
{
    return FRadiusTrack ? FRadiusTrack->value() : 0;
}

int TToolSettingsPanel::PreviewDiameter(int size) const
{
    // Worked sizes: Doodle 3 gives 8, Highlight 10 gives 19.8 rounded to 20, Arrow 4 gives 7.5
    // rounded to 8, and Rectangle 3 gives 3.
    switch (FKind) {
    case TToolSettingsKind::Doodle:
        return 2 * size + 2;
    case TToolSettingsKind::Highlight:
        return RoundHalfEven((size + 1) * 1.8);
    case TToolSettingsKind::Arrow:
        return RoundHalfEven((size + 1) * 1.5);
    case TToolSettingsKind::Rectangle:
        return size;
    }
    // This is reached only for a value outside the four kinds.
    return size;
}

void TToolSettingsPanel::ResetColors()
{
    Choose(FColorPanels.first());
}

void TToolSettingsPanel::ApplyPickedColor(const QColor &color)
{
    // Index 3 is the last of the four plain swatches, and its old colour is overwritten.
    TImageFrame *fourth = FColorPanels[ToolColorCount - 1];
    fourth->SetSolidColor(color);
    ColorClick(fourth);
}

void TToolSettingsPanel::ColorClick(TImageFrame *swatch)
{
    Choose(swatch);
    Q_EMIT Changed();
}

void TToolSettingsPanel::CustomColorClick()
{
    // The dialog opens with the custom swatch's current colour.
    const std::optional<QColor> color = FColorDialog(this, FCustomSwatch->SolidColor());
    // This is raised before the answer is checked, so a cancel is reported as well.
    Q_EMIT ModalDialogClosed();
    if (!color) {
        // The press marked the custom swatch; the choice stays with the one marked before.
        RefreshSwatchMarks();
        return;
    }
    FCustomSwatch->SetSolidColor(*color);
    ColorClick(FCustomSwatch);
}

void TToolSettingsPanel::Choose(TImageFrame *swatch)
{
    FSwatch = swatch;
    FRainbow = swatch == FRainbowSwatch;
    // The dot shows violet for the rainbow, and the tool keeps the dot's colour, opaque.
    QColor color = FRainbow ? RainbowPreviewColor : swatch->SolidColor();
    // Alpha is forced to 255, whatever alpha the swatch colour had.
    color.setAlpha(255);
    FColor = color;
    FPreview->SetDotColor(color);
    RefreshSwatchMarks();
}

void TToolSettingsPanel::RefreshSwatchMarks()
{
    // Only the chosen swatch carries the active border; every other swatch loses its borders.
    for (TImageFrame *swatch : std::as_const(FColorPanels)) {
        if (swatch == FSwatch)
            swatch->SetActive();
        else
            swatch->ClearBorders();
    }
}

void TToolSettingsPanel::UpdateSizeTexts()
{
    QString caption;
    switch (FKind) {
    case TToolSettingsKind::Doodle:
        caption = Translate(QStringLiteral("Pencil size:"), QStringLiteral("Capturo.brush-size"));
        break;
    case TToolSettingsKind::Highlight:
        caption = Translate(
            QStringLiteral("Highlighter size:"), QStringLiteral("Capturo.highlight-size"));
        break;
    case TToolSettingsKind::Arrow:
        caption = Translate(QStringLiteral("Arrow width:"), QStringLiteral("Capturo.arrow-width"));
        break;
    case TToolSettingsKind::Rectangle:
        caption
            = Translate(QStringLiteral("Line width:"), QStringLiteral("Capturo.rectangle-width"));
        break;
    }
    FSizeLabel->setText(SizeText(caption, FSizeTrack->value()));
    FSizeTrack->setAccessibleName(caption);
    // The dot follows the size slider; a move of the radius slider leaves its diameter as it was.
    FPreview->SetDiameter(PreviewDiameter(FSizeTrack->value()));
    // Only the rectangle panel has a radius track.
    if (FRadiusTrack) {
        const QString radius = Translate(
            QStringLiteral("Corner radius:"), QStringLiteral("Capturo.rectangle-radius"));
        FRadiusLabel->setText(SizeText(radius, FRadiusTrack->value()));
        FRadiusTrack->setAccessibleName(radius);
    }
}
