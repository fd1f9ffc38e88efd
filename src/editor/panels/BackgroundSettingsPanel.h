// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"
#include "editor/PictureOptionsEditing.h"
#include "editor/panels/PanelDialogs.h"
#include "editor/panels/SectionPanel.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QSlider;
class TGUIPanelHList;
class TImageFrame;
class TSwatchFlow;
struct TScreenshotDefaults;

// The Background Settings section of the editor's tool panel: sliders for the background band,
// the border, its corners and the shadow, the border colour swatches and the auto-crop switch.
//
// The sliders write their positions as text (the hidden fields a stored or typed value would
// also go through), kept consistent by CoupleSliders after every move; the window reads the
// options from Texts() with ReadPictureOptions when it rebuilds.
class TBackgroundSettingsPanel : public TSectionPanel
{
    Q_OBJECT

public:
    // The border colour swatches: four colours, then the rainbow and the custom one.
    static constexpr int PaddingColorCount = 4;

    explicit TBackgroundSettingsPanel(QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    // Fills every control from the defaults of a new screenshot without raising any signal: the
    // sliders and texts, the auto-crop switch, the custom swatch's colour and the marked border
    // swatch (the rainbow one, else the first colour swatch of the default colour, else the
    // custom one); the ratio becomes free. The caller rebuilds.
    void ApplyDefaults(const TScreenshotDefaults &defaults);

    TPictureOptionTexts Texts() const;
    TSliderValues SliderValues() const;
    bool AutoCrop() const;
    // Sets the switch without raising AutoCropChanged.
    void SetAutoCrop(bool checked);
    void SetAutoCropVisible(bool visible);
    // "width:height", or empty for a free ratio. Raises no signal.
    void SetRatioText(const QString &text);
    // Shift+click on the frame: the border grows by a page of its slider, starting over from
    // one page above the smallest width once it would pass the largest.
    void StepBorderWidth();

    // The dialog the custom swatch opens; the program's own unless a test puts another in place.
    void SetColorDialog(TColorDialogFunc dialog) { FColorDialog = std::move(dialog); }
    // The colour the colour picker holds, if any: the fourth swatch takes it when clicked.
    void SetPickedColorQuery(std::function<std::optional<QColor>()> query)
    {
        FPickedColorQuery = std::move(query);
    }

    // The border swatches in order (four colours, rainbow, custom) and the marked one.
    const QList<TImageFrame *> &PaddingColorPanels() const { return FPaddingColorPanels; }
    TImageFrame *PaddingColorSwatch() const { return FPaddingColorSwatch; }

Q_SIGNALS:
    // A slider moved; the texts are already coupled.
    void OptionsChanged();
    // The user chose a border colour swatch; Rainbow for the rainbow one.
    void BorderColorChosen(TColor color, bool rainbow);
    void AutoCropChanged();
    // A dialog the panel opened has closed, whatever the answer.
    void ModalDialogClosed();

private:
    struct TTrackRow
    {
        QSlider *Slider = nullptr;
        QLabel *Caption = nullptr;
        QLabel *Value = nullptr;
        TGUIPanelHList *Row = nullptr;
    };

    TTrackRow NewTrackRow(const QString &name, int maximum, TTrackBar bar);
    void TrackChange(TTrackBar bar);
    // Couples the sliders for the last one moved and writes their positions into the texts.
    void CoupleAndWrite();
    void SetSliderValues(const TSliderValues &values);
    void UpdateValueLabels();
    void ifrPaddingColor1Click(TImageFrame *swatch);
    void ifrPaddingColorCustomClick();
    void RefreshSwatchMarks();

    TTrackRow FTrackWidth;
    TTrackRow FTrackPadding;
    TTrackRow FTrackRounding;
    TTrackRow FTrackShadow;
    QLabel *FBorderColorLabel;
    TSwatchFlow *FBorderColorFlow;
    QList<TImageFrame *> FPaddingColorPanels;
    TImageFrame *FPaddingColorRainbow;
    TImageFrame *FPaddingColorCustom;
    TImageFrame *FPaddingColorSwatch = nullptr;
    QCheckBox *FAutoCrop;

    // The hidden fields the options are read from.
    QString FEdtBackground;
    QString FEdtShadow;
    QString FEdtPadding;
    QString FEdtRadius;
    QString FEdtRatio;
    TTrackBar FLastTrackBar = TTrackBar::None;
    // Set while code fills the controls, so that they raise nothing.
    bool FUI_EdtUpdLock = false;

    TColorDialogFunc FColorDialog = ChooseColorDialog;
    std::function<std::optional<QColor>()> FPickedColorQuery;
};
