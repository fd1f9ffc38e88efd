// SPDX-License-Identifier: MIT
#pragma once

#include "editor/panels/PanelDialogs.h"
#include "editor/panels/SectionPanel.h"

#include <QColor>
#include <QList>

class QLabel;
class QSlider;
class TImageFrame;
class TSwatchFlow;
class TToolSizePreview;

// The drawing tools that have colour and size settings.
enum class TToolSettingsKind
{
    Doodle,
    Highlight,
    Arrow,
    Rectangle
};

// The settings of one drawing tool, shown under the tool tiles while the tool is active: four
// colour swatches, the rainbow and a custom colour, a size slider with a dot that previews the
// size, and for rectangles a corner-radius slider.
//
// The panel holds the tool's colour and sizes; the window reads them when it draws.
class TToolSettingsPanel : public TSectionPanel
{
    Q_OBJECT

public:
    // The colour swatches; then come the rainbow and the custom one.
    static constexpr int ToolColorCount = 4;
    // The dot's colour while the rainbow is chosen.
    static inline const QColor RainbowPreviewColor = QColor(0xB0, 0x00, 0xFF);

    explicit TToolSettingsPanel(TToolSettingsKind kind, QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    TToolSettingsKind Kind() const { return FKind; }
    // The tool's opaque colour: the chosen swatch's, violet while the rainbow is chosen.
    QColor Color() const { return FColor; }
    bool Rainbow() const { return FRainbow; }
    // The freehand or highlight radius, or the arrow or rectangle line width.
    int Size() const;
    // The rectangle's corner radius; 0 for the other tools.
    int Radius() const;
    // The size preview dot's diameter for a size.
    int PreviewDiameter(int size) const;

    // Back to the first swatch without the rainbow. Raises no signal.
    void ResetColors();
    // A colour taken with the colour picker: the fourth swatch takes it and is chosen.
    void ApplyPickedColor(const QColor &color);

    // The dialog the custom swatch opens; the program's own unless a test puts another in place.
    void SetColorDialog(TColorDialogFunc dialog) { FColorDialog = std::move(dialog); }

    // The swatches in order (four colours, rainbow, custom) and the chosen one.
    const QList<TImageFrame *> &ColorPanels() const { return FColorPanels; }
    TImageFrame *ColorSwatch() const { return FSwatch; }
    QSlider *SizeTrack() const { return FSizeTrack; }
    // Null but for rectangles.
    QSlider *RadiusTrack() const { return FRadiusTrack; }
    TToolSizePreview *Preview() const { return FPreview; }

Q_SIGNALS:
    // The user chose another colour or moved a slider.
    void Changed();
    // A dialog the panel opened has closed, whatever the answer.
    void ModalDialogClosed();

private:
    void ColorClick(TImageFrame *swatch);
    void CustomColorClick();
    // Takes the swatch as the chosen one: marks, colour, rainbow flag and the dot.
    void Choose(TImageFrame *swatch);
    void RefreshSwatchMarks();
    void UpdateSizeTexts();

    TToolSettingsKind FKind;
    TSwatchFlow *FColorFlow;
    QList<TImageFrame *> FColorPanels;
    TImageFrame *FRainbowSwatch = nullptr;
    TImageFrame *FCustomSwatch = nullptr;
    TImageFrame *FSwatch = nullptr;
    QLabel *FSizeLabel;
    QSlider *FSizeTrack;
    TToolSizePreview *FPreview;
    QLabel *FRadiusLabel = nullptr;
    QSlider *FRadiusTrack = nullptr;

    QColor FColor;
    bool FRainbow = false;

    TColorDialogFunc FColorDialog = ChooseColorDialog;
};
