// SPDX-License-Identifier: MIT
#pragma once

#include "editor/panels/PanelDialogs.h"
#include "editor/panels/SectionPanel.h"

#include <QColor>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class TEditorCaptions;
class TGlyphButton;
class TImageFrame;
class TSwatchFlow;
struct TCaptionFont;

// The settings of the caption tool: the top and bottom texts, their fonts and colours (four
// colours, the rainbow and a custom colour each) and whether the result grows to fit them.
//
// The panel edits a TEditorCaptions the window owns: every change the user makes is written into
// it before CaptionChanged tells the window, and Refill brings the controls back in line after
// the window changed the captions itself (undo, redo, reset, a new screenshot).
class TCaptionSettingsPanel : public TSectionPanel
{
    Q_OBJECT

public:
    static constexpr int CaptionColorCount = 4;

    explicit TCaptionSettingsPanel(QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    // The captions to edit (not owned; null detaches the panel). Refills the controls.
    void SetCaptions(TEditorCaptions *captions);
    TEditorCaptions *Captions() const { return FCaptions; }
    // Shows the captions' texts, switch, fonts and colours, raising no signal. A colour is marked
    // on the swatch already marked when that one still shows it, else on the first of the four
    // colours that equals it, else on the custom swatch, which takes the colour.
    void Refill();
    void FocusTopEdit();
    // A colour taken with the colour picker: both custom swatches take it and both captions use it.
    void ApplyPickedColor(const QColor &color);

    // The dialogs the panel opens; the program's own unless a test puts others in place.
    void SetColorDialog(TColorDialogFunc dialog) { FColorDialog = std::move(dialog); }
    void SetFontDialog(TFontDialogFunc dialog) { FFontDialog = std::move(dialog); }

    // Each caption's swatches (four colours, rainbow, custom) and the marked one.
    const QList<TImageFrame *> &CaptionTopColorPanels() const { return FTop.Panels; }
    const QList<TImageFrame *> &CaptionBottomColorPanels() const { return FBottom.Panels; }
    TImageFrame *CaptionTopColorSwatch() const { return FTop.Swatch; }
    TImageFrame *CaptionBottomColorSwatch() const { return FBottom.Swatch; }

Q_SIGNALS:
    // The panel wrote a change of the user into the captions. HadText: whether the captions had
    // text before it, which with their text now decides whether the change is one for the
    // edit history.
    void CaptionChanged(bool hadText);
    // A dialog the panel opened has closed, whatever the answer.
    void ModalDialogClosed();

private:
    enum class TSide
    {
        Top,
        Bottom
    };

    struct TCaptionControls
    {
        TSide Side = TSide::Top;
        QLabel *TextLabel = nullptr;
        QLineEdit *Edit = nullptr;
        QLabel *FontLabel = nullptr;
        TGlyphButton *FontButton = nullptr;
        QLabel *ColorLabel = nullptr;
        TSwatchFlow *ColorFlow = nullptr;
        QList<TImageFrame *> Panels;
        TImageFrame *Rainbow = nullptr;
        TImageFrame *Custom = nullptr;
        TImageFrame *Swatch = nullptr;
    };

    void BuildCaptionControls(TCaptionControls &controls, const QString &side);
    TCaptionFont Font(TSide side) const;
    void SetFont(TSide side, const TCaptionFont &font);
    void SetRainbow(TSide side, bool rainbow);
    bool Rainbow(TSide side) const;

    // Copies the texts and the switch into the captions and tells the window.
    void CaptionEdited();
    void ChooseCaptionFont(TCaptionControls &controls);
    void CaptionColorClick(TCaptionControls &controls, TImageFrame *swatch);
    void CaptionCustomColorClick(TCaptionControls &controls);
    void RefillSwatch(TCaptionControls &controls);
    static void RefreshSwatchMarks(const TCaptionControls &controls);
    void UpdateFontButtons();

    TEditorCaptions *FCaptions = nullptr;
    TCaptionControls FTop;
    TCaptionControls FBottom;
    QCheckBox *FAutoBackground;
    // Set while code fills the controls, so that their changes are not taken for the user's.
    bool FFilling = false;

    TColorDialogFunc FColorDialog = ChooseColorDialog;
    TFontDialogFunc FFontDialog = ChooseFontDialog;
};
