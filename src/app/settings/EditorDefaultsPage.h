// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings/SettingsFormValues.h"
#include "editor/panels/PanelDialogs.h"

#include <QWidget>

#include <QList>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class TImageFrame;

// The settings dialog's "Editor defaults" page: automatic redaction, the external image editor,
// and the frame every new screenshot gets (background, band, border, corners, shadow, crop).
class TEditorDefaultsPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BackgroundCount = 21;
    static constexpr int SwatchCount = 6; // four colours, rainbow, custom

    explicit TEditorDefaultsPage(QWidget *parent = nullptr);

    void UI_SetStrings();
    void UI_ApplyColorScheme();
    // Caption and Command: the external editor as it is shown (detected or chosen).
    void Fill(const TWindowsSettings &settings, const QString &caption, const QString &command);
    void Read(TSettingsFormValues &values) const;
    void Focus(TSettingsField field);

    // The colour dialog of the custom swatch; the program's own unless a test puts another.
    void SetColorDialog(TColorDialogFunc dialog) { FColorDialog = std::move(dialog); }

    TImageFrame *BackgroundTile(int index) const { return FBackgroundFrames[size_t(index)]; }
    TImageFrame *Swatch(int index) const { return FPaddingColorFrames[size_t(index)]; }
    QSlider *WidthTrack() const { return FTracks[0]; }
    QSlider *PaddingTrack() const { return FTracks[1]; }
    QSlider *RadiusTrack() const { return FTracks[2]; }
    QSlider *ShadowTrack() const { return FTracks[3]; }
    QLineEdit *EditorCommand() const { return edtImageEditorCommand; }
    QLineEdit *EditorCaption() const { return edtImageEditorCaption; }
    QRadioButton *NoBackground() const { return rdNoBackground; }
    QLabel *SelectedBackgroundLabel() const { return lblSelectedBackground; }
    int SelectedBackground() const { return FSelectedBackground; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *MakeBackgroundGroup(const QString &name, std::initializer_list<int> indexes);
    QWidget *MakeSettingsGroup();
    void SelectBackground(int index);
    void SelectSwatch(int index);
    void CustomSwatchClick();
    void TrackMoved(int which);
    void UpdateBackgroundVisibility();
    void UpdateValueLabels();

    QCheckBox *chkAutoRedact;
    QLabel *lblAutoRedactHint;
    QGroupBox *grpImageEditor;
    QLabel *lblImageEditorCaption;
    QLineEdit *edtImageEditorCaption;
    QLabel *lblImageEditorCommand;
    QLineEdit *edtImageEditorCommand;
    QLabel *lblImageEditorHint;
    QRadioButton *rdNoBackground;
    QRadioButton *rdApplyBackground;
    QGroupBox *grpDynamic;
    QLabel *lblDynamicHint;
    QGroupBox *grpStatic;
    QLabel *lblStaticHint;
    QLabel *lblSelectedBackground;
    QGroupBox *grpBackgroundSettings;
    std::array<QLabel *, 4> FTrackLabels {};
    std::array<QSlider *, 4> FTracks {};
    QLabel *lblBorderColor;
    QCheckBox *chkDefaultAutoCrop;

    std::array<TImageFrame *, BackgroundCount> FBackgroundFrames {};
    // The tiles' indexes in the order they are shown, dynamic then static.
    QList<int> FTileOrder;
    std::array<TImageFrame *, SwatchCount> FPaddingColorFrames {};
    int FSelectedBackground = 16;
    int FSelectedSwatch = 0;
    QColor FCustomColor = Qt::white;
    bool FUpdatingDefaults = false;
    TColorDialogFunc FColorDialog = ChooseColorDialog;
};
