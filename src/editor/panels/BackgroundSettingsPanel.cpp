// SPDX-License-Identifier: MIT
#include "editor/panels/BackgroundSettingsPanel.h"

#include "controls/GUIPanelHList.h"
#include "controls/ImageFrame.h"
#include "controls/PanelListControl.h"
#include "editor/panels/SwatchFlow.h"
#include "editor/panels/Swatches.h"
#include "foundation/ColorScheme.h"
#include "foundation/SettingsRecords.h"
#include "foundation/Translate.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// A 20-pixel colour square in a 30-pixel tile.
constexpr int SwatchTile = 30;

// These colours are in swatch order. ApplyDefaults compares the default colour with them exactly
// to pick the marked swatch.
const std::array<QColor, TBackgroundSettingsPanel::PaddingColorCount> PaddingColors
    = {QColor(33, 33, 33), QColor(255, 120, 72), QColor(37, 173, 58), QColor(195, 144, 0)};
// The grey outline is set once here; UI_ApplyColorScheme does not set it again.
const QColor CustomSwatchBorder(0x80, 0x80, 0x80);

QLabel *NewLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The slider maxima are 150 for width, 100 for border and rounding, and 50 for shadow.
TBackgroundSettingsPanel::TBackgroundSettingsPanel(QWidget *parent)
    : TSectionPanel(parent)
    , FTrackWidth(NewTrackRow(QStringLiteral("trackWidth"), 150, TTrackBar::Width))
    , FTrackPadding(NewTrackRow(QStringLiteral("trackPadding"), 100, TTrackBar::Padding))
    , FTrackRounding(NewTrackRow(QStringLiteral("trackRounding"), 100, TTrackBar::Rounding))
    , FTrackShadow(NewTrackRow(QStringLiteral("trackShadow"), 50, TTrackBar::Shadow))
    , FBorderColorLabel(NewLabel(QStringLiteral("lblBorderColor"), this))
    , FBorderColorFlow(new TSwatchFlow(QSize(SwatchTile, SwatchTile), this))
    , FAutoCrop(new QCheckBox(this))
{
    setObjectName(QStringLiteral("pnlBackgroundSettings"));
    const QSize tile(SwatchTile, SwatchTile);
    // FPaddingColorPanels ends up as colours 0..3, the rainbow at 4 and the custom swatch at 5.
    // ifrPaddingColor1Click relies on index PaddingColorCount - 1 being the fourth colour swatch.
    for (int i = 0; i < PaddingColorCount; ++i) {
        TImageFrame *swatch = NewSwatch(
            QStringLiteral("ifrPaddingColor%1").arg(i + 1), tile, true, FBorderColorFlow);
        swatch->SetSolidColor(PaddingColors[i]);
        FPaddingColorPanels.append(swatch);
    }
    FPaddingColorRainbow
        = NewSwatch(QStringLiteral("ifrPaddingColorRainbow"), tile, true, FBorderColorFlow);
    FPaddingColorPanels.append(FPaddingColorRainbow);
    FPaddingColorCustom
        = NewSwatch(QStringLiteral("ifrPaddingColorCustom"), tile, true, FBorderColorFlow);
    FPaddingColorCustom->SetSolidColorBorder(CustomSwatchBorder);
    FPaddingColorPanels.append(FPaddingColorCustom);
    for (TImageFrame *swatch : std::as_const(FPaddingColorPanels)) {
        FBorderColorFlow->AddSwatch(swatch);
        // The custom swatch first asks for a colour through the dialog; every other swatch goes
        // straight to ifrPaddingColor1Click.
        if (swatch == FPaddingColorCustom)
            connect(swatch, &TImageFrame::OnClick, this,
                &TBackgroundSettingsPanel::ifrPaddingColorCustomClick);
        else
            connect(swatch, &TImageFrame::OnClick, this,
                [this, swatch] { ifrPaddingColor1Click(swatch); });
    }

    FAutoCrop->setObjectName(QStringLiteral("chkAutoCrop"));
    // A click, not a change: filling the switch from code must not look like the user's choice.
    connect(FAutoCrop, &QCheckBox::clicked, this, &TBackgroundSettingsPanel::AutoCropChanged);

    for (QWidget *row :
        {static_cast<QWidget *>(FTrackWidth.Row), static_cast<QWidget *>(FTrackWidth.Slider),
            static_cast<QWidget *>(FTrackPadding.Row), static_cast<QWidget *>(FTrackPadding.Slider),
            static_cast<QWidget *>(FBorderColorLabel), static_cast<QWidget *>(FBorderColorFlow),
            static_cast<QWidget *>(FTrackRounding.Row),
            static_cast<QWidget *>(FTrackRounding.Slider), static_cast<QWidget *>(FTrackShadow.Row),
            static_cast<QWidget *>(FTrackShadow.Slider), static_cast<QWidget *>(FAutoCrop)})
        AddRow(row);

    // ApplyDefaults fills the sliders, value labels and texts before the captions exist.
    // UI_SetStrings then sizes the rows with both.
    ApplyDefaults(TScreenshotDefaults::Defaults());
    UI_SetStrings();
    UI_ApplyColorScheme();
}

TBackgroundSettingsPanel::TTrackRow TBackgroundSettingsPanel::NewTrackRow(
    const QString &name, int maximum, TTrackBar bar)
{
    TTrackRow track;
    // The caption and the position share a line above the slider.
    track.Row = new TGUIPanelHList(this);
    track.Row->SetMarginLeft(0);
    track.Row->SetMarginTop(0);
    track.Row->SetMarginHorizontal(4);
    // With tags 1 and 2, sorting by tag puts the caption before the value.
    track.Row->SetSortByTags(true);
    track.Row->SetAutoSizeW(true);
    track.Row->SetAutoSizeH(true);
    track.Caption = NewLabel(QStringLiteral("lbl") + name, track.Row);
    SetControlTag(track.Caption, 1);
    track.Value = NewLabel(QStringLiteral("lbl") + name + QStringLiteral("Value"), track.Row);
    SetControlTag(track.Value, 2);
    track.Slider = new QSlider(Qt::Horizontal, this);
    track.Slider->setObjectName(name);
    track.Slider->setRange(0, maximum);
    // Each slider passes its own bar, so CoupleSliders knows which one moved.
    connect(track.Slider, &QSlider::valueChanged, this, [this, bar] { TrackChange(bar); });
    return track;
}

void TBackgroundSettingsPanel::StepBorderWidth()
{
    QSlider *slider = FTrackPadding.Slider;
    const int page = 10;
    int value = slider->value() + page;
    // With a maximum of 100: 90 steps to 100, and 100 would become 110, so it wraps to 0 + 10 =
    // 10. The same wrap applies from 95.
    if (value > slider->maximum())
        value = slider->minimum() + page;
    // As if the user had moved it: the coupling runs and the window hears of it.
    slider->setValue(value);
}

void TBackgroundSettingsPanel::UI_SetStrings()
{
    FTrackWidth.Caption->setText(
        Translate(QStringLiteral("Background size:"), QStringLiteral("Capturo.background-size")));
    FTrackPadding.Caption->setText(
        Translate(QStringLiteral("Border width:"), QStringLiteral("Capturo.border-width")));
    FTrackRounding.Caption->setText(
        Translate(QStringLiteral("Corner rounding:"), QStringLiteral("Capturo.corner-rounding")));
    // The label reads "Shadow: " with its space; language files cannot hold a text's trailing
    // white space, so the space stays out of the translated part.
    FTrackShadow.Caption->setText(
        Translate(QStringLiteral("Shadow:"), QStringLiteral("Capturo.shadow")) + u' ');
    for (const TTrackRow *track : {&FTrackWidth, &FTrackPadding, &FTrackRounding, &FTrackShadow})
        track->Slider->setAccessibleName(track->Caption->text().trimmed());
    FBorderColorLabel->setText(
        Translate(QStringLiteral("Border color:"), QStringLiteral("Capturo.border-color")));
    FPaddingColorRainbow->setToolTip(
        Translate(QStringLiteral("Rainbow"), QStringLiteral("Capturo.arrow-color-rainbow")));
    FPaddingColorCustom->setToolTip(Translate(QStringLiteral("Choose a custom border color..."),
        QStringLiteral("Capturo.border-color-custom")));
    FAutoCrop->setText(Translate(QStringLiteral("Auto crop"), QStringLiteral("Capturo.auto-crop")));
    for (TTrackRow *track : {&FTrackWidth, &FTrackPadding, &FTrackRounding, &FTrackShadow})
        track->Row->AdjustControls(true);
    Relayout();
}

void TBackgroundSettingsPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    for (TImageFrame *swatch : std::as_const(FPaddingColorPanels))
        ApplySwatchScheme(swatch, palette);
    // Drawn for the screen's pixel ratio, which a change of scheme is a good moment to follow.
    FPaddingColorRainbow->SetPicture(RainbowSwatchPicture(
        QSize(SwatchTile - 10, SwatchTile - 10), FPaddingColorRainbow->devicePixelRatioF()));
}

void TBackgroundSettingsPanel::ApplyDefaults(const TScreenshotDefaults &defaults)
{
    const TPictureOptions options = DefaultPictureOptions(defaults);
    // The lock makes TrackChange ignore anything raised while the controls are filled.
    FUI_EdtUpdLock = true;
    SetSliderValues({options.Margin, options.Padding, options.CornerRadius, options.ShadowSize});
    {
        const QSignalBlocker blocker(FAutoCrop);
        FAutoCrop->setChecked(defaults.AutoCrop);
    }
    const QColor color = FromTColor(options.PaddingColor);
    // The custom swatch takes the default colour even when a preset matches it, so it offers that
    // colour later.
    FPaddingColorCustom->SetSolidColor(color);
    if (options.PaddingRainbow) {
        FPaddingColorSwatch = FPaddingColorRainbow;
    } else {
        FPaddingColorSwatch = FPaddingColorCustom;
        for (int i = 0; i < PaddingColorCount; ++i) {
            // Equality is exact. A default one unit off a preset leaves the custom swatch marked.
            if (FPaddingColorPanels[i]->SolidColor() == color) {
                FPaddingColorSwatch = FPaddingColorPanels[i];
                break;
            }
        }
    }
    RefreshSwatchMarks();
    // The ratio becomes free, and the empty text is what Texts() returns for it.
    FEdtRatio.clear();
    FUI_EdtUpdLock = false;
    // Called after unlocking, with FLastTrackBar as it stands (None until a slider has moved). It
    // corrects the sliders and writes the texts, but emits no signal.
    CoupleAndWrite();
}

TPictureOptionTexts TBackgroundSettingsPanel::Texts() const
{
    return {FEdtBackground, FEdtPadding, FEdtRadius, FEdtShadow, FEdtRatio};
}

TSliderValues TBackgroundSettingsPanel::SliderValues() const
{
    return {FTrackWidth.Slider->value(), FTrackPadding.Slider->value(),
        FTrackRounding.Slider->value(), FTrackShadow.Slider->value()};
}

bool TBackgroundSettingsPanel::AutoCrop() const
{
    return FAutoCrop->isChecked();
}

void TBackgroundSettingsPanel::SetAutoCrop(bool checked)
{
    const QSignalBlocker blocker(FAutoCrop);
    FAutoCrop->setChecked(checked);
}

void TBackgroundSettingsPanel::SetAutoCropVisible(bool visible)
{
    // This returns when the switch already is as asked: for visible = true and not hidden, false
    // != true holds. So Relayout runs only on a real change.
    if (FAutoCrop->isHidden() != visible)
        return;
    FAutoCrop->setVisible(visible);
    Relayout();
}

void TBackgroundSettingsPanel::SetRatioText(const QString &text)
{
    FEdtRatio = text;
}

void TBackgroundSettingsPanel::TrackChange(TTrackBar bar)
{
    if (FUI_EdtUpdLock)
        return;
    // The bar is remembered, so a later ApplyDefaults couples for the same slider.
    FLastTrackBar = bar;
    CoupleAndWrite();
    Q_EMIT OptionsChanged();
}

void TBackgroundSettingsPanel::CoupleAndWrite()
{
    // The current positions are read, CoupleSliders adjusts them for the moved bar, and the result
    // goes back to the sliders and the texts.
    const TSliderValues values = CoupleSliders(SliderValues(), FLastTrackBar);
    SetSliderValues(values);
    FEdtBackground = QString::number(values.Width);
    FEdtShadow = QString::number(values.Shadow);
    FEdtPadding = QString::number(values.Padding);
    FEdtRadius = QString::number(values.Rounding);
}

void TBackgroundSettingsPanel::SetSliderValues(const TSliderValues &values)
{
    const std::array<std::pair<QSlider *, int>, 4> positions
        = {{{FTrackWidth.Slider, values.Width}, {FTrackPadding.Slider, values.Padding},
            {FTrackRounding.Slider, values.Rounding}, {FTrackShadow.Slider, values.Shadow}}};
    for (const auto &[slider, value] : positions) {
        // The slider the user holds must not hear its own correction as another move.
        const QSignalBlocker blocker(slider);
        slider->setValue(value);
    }
    UpdateValueLabels();
}

void TBackgroundSettingsPanel::UpdateValueLabels()
{
    for (TTrackRow *track : {&FTrackWidth, &FTrackPadding, &FTrackRounding, &FTrackShadow}) {
        // For example, a position of 40 reads "40 px".
        track->Value->setText(QString::number(track->Slider->value()) + QStringLiteral(" px"));
        // A label does not tell its list when a new text changes its size.
        track->Row->AdjustControls(false);
    }
}

void TBackgroundSettingsPanel::ifrPaddingColor1Click(TImageFrame *swatch)
{
    // Only the fourth colour swatch takes the picked colour, and only when a query is set and
    // returns one; otherwise it keeps its colour.
    if (swatch == FPaddingColorPanels[PaddingColorCount - 1] && FPickedColorQuery) {
        if (const std::optional<QColor> picked = FPickedColorQuery())
            swatch->SetSolidColor(*picked);
    }
    FPaddingColorSwatch = swatch;
    RefreshSwatchMarks();
    // For the rainbow swatch, the flag is true and the colour is whatever that swatch holds as its
    // solid colour.
    Q_EMIT BorderColorChosen(ToTColor(swatch->SolidColor()), swatch == FPaddingColorRainbow);
}

void TBackgroundSettingsPanel::ifrPaddingColorCustomClick()
{
    // The dialog starts at the custom swatch's colour. ModalDialogClosed is raised before the
    // answer is looked at, whether it was accepted or cancelled.
    const std::optional<QColor> color = FColorDialog(this, FPaddingColorCustom->SolidColor());
    Q_EMIT ModalDialogClosed();
    if (!color) {
        // The press marked the custom swatch; the choice stays with the one marked before.
        RefreshSwatchMarks();
        return;
    }
    FPaddingColorCustom->SetSolidColor(*color);
    // An accepted colour takes the same path as a click on a preset, so it is marked and
    // BorderColorChosen is raised.
    ifrPaddingColor1Click(FPaddingColorCustom);
}

void TBackgroundSettingsPanel::RefreshSwatchMarks()
{
    // Only FPaddingColorSwatch is marked; while it is null, every swatch is cleared.
    for (TImageFrame *swatch : std::as_const(FPaddingColorPanels)) {
        if (swatch == FPaddingColorSwatch)
            swatch->SetActive();
        else
            swatch->ClearBorders();
    }
}
