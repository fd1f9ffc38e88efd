// SPDX-License-Identifier: MIT
#include "app/settings/EditorDefaultsPage.h"

#include "backgrounds/BackgroundNames.h"
#include "backgrounds/BackgroundThumbnails.h"
#include "controls/ImageFrame.h"
#include "editor/PictureOptionsEditing.h"
#include "editor/panels/Swatches.h"
#include "foundation/ColorScheme.h"
#include "foundation/Translate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Page margins and spacing in pixels, the same as on the screenshot defaults page.
constexpr int Margin = 16;
constexpr int Gap = 8;
// Background tiles are 70-pixel squares laid out four to a row, so position 5 in a group lands on
// row 1, column 1.
constexpr int TileSize = 70;
constexpr int TilesPerRow = 4;
// Border swatches are 30-pixel squares; the rainbow picture is drawn 10 pixels smaller, at 20.
constexpr int SwatchSize = 30;

// The fixed border colours.
const std::array<QColor, 4> BorderColors
    = {QColor(0x21, 0x21, 0x21), QColor(0xFF, 0x78, 0x48), QColor(0x25, 0xAD, 0x3A), QColor(0xC3, 0x90, 0x00)};
// Swatch slots: 0 to 3 hold BorderColors, 4 the rainbow and 5 the custom colour, six in all as
// SwatchCount says.
constexpr int RainbowSwatch = 4;
constexpr int CustomSwatch = 5;

// Object name and upper bound of one slider; its lower bound is always 0.
struct TTrackLook
{
    const char *Name;
    int Maximum;
};
// The four sliders in the order used everywhere on this page: background width, padding (the
// border width), corner radius, shadow size. FTracks, FTrackLabels, TrackBars and the value arrays
// in Fill, Read and TrackMoved all follow this order.
constexpr std::array<TTrackLook, 4> Tracks = {{{"trackDefaultBackgroundWidth", 150},
    {"trackDefaultPadding", 100}, {"trackDefaultCornerRadius", 100}, {"trackDefaultShadowSize", 50}}};
// Tells CoupleSliders which slider moved, by the same position as in Tracks.
constexpr std::array<TTrackBar, 4> TrackBars
    = {TTrackBar::Width, TTrackBar::Padding, TTrackBar::Rounding, TTrackBar::Shadow};

// Makes a word-wrapped label drawn in the palette's placeholder colour, used for the explanatory
// lines under a control.
QLabel *Hint(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

// Builds the page from top to bottom: redaction, the external editor box, the apply-or-not choice,
// both background groups, the selected-background line and the settings box. Strings and colours
// are set only at the end, once every widget they touch exists.
TEditorDefaultsPage::TEditorDefaultsPage(QWidget *parent)
    : QWidget(parent)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(Margin, Margin, Margin, Margin);
    page->setSpacing(Gap);

    chkAutoRedact = new QCheckBox(this);
    chkAutoRedact->setObjectName(QStringLiteral("chkAutoRedact"));
    lblAutoRedactHint = Hint(QStringLiteral("lblAutoRedactHint"), this);
    page->addWidget(chkAutoRedact);
    page->addWidget(lblAutoRedactHint);

    grpImageEditor = new QGroupBox(this);
    grpImageEditor->setObjectName(QStringLiteral("grpImageEditor"));
    auto *editor = new QVBoxLayout(grpImageEditor);
    lblImageEditorCaption = new QLabel(grpImageEditor);
    edtImageEditorCaption = new QLineEdit(grpImageEditor);
    edtImageEditorCaption->setObjectName(QStringLiteral("edtImageEditorCaption"));
    lblImageEditorCommand = new QLabel(grpImageEditor);
    edtImageEditorCommand = new QLineEdit(grpImageEditor);
    edtImageEditorCommand->setObjectName(QStringLiteral("edtImageEditorCommand"));
    lblImageEditorHint = Hint(QStringLiteral("lblImageEditorHint"), grpImageEditor);
    for (QWidget *control : {static_cast<QWidget *>(lblImageEditorCaption),
             static_cast<QWidget *>(edtImageEditorCaption), static_cast<QWidget *>(lblImageEditorCommand),
             static_cast<QWidget *>(edtImageEditorCommand), static_cast<QWidget *>(lblImageEditorHint)})
        editor->addWidget(control);
    page->addWidget(grpImageEditor);

    rdNoBackground = new QRadioButton(this);
    rdNoBackground->setObjectName(QStringLiteral("rdNoBackground"));
    rdApplyBackground = new QRadioButton(this);
    rdApplyBackground->setObjectName(QStringLiteral("rdApplyBackground"));
    page->addWidget(rdNoBackground);
    page->addWidget(rdApplyBackground);
    // Only the apply radio is watched: toggling one of the pair also toggles the other, so this
    // one connection sees each change.
    connect(rdApplyBackground, &QRadioButton::toggled, this, &TEditorDefaultsPage::UpdateBackgroundVisibility);

    // The fifteen dynamic and six static indexes together cover 0 to 20 once each, so every slot
    // of FBackgroundFrames gets a tile; UI_SetStrings, UI_ApplyColorScheme and SelectBackground
    // walk all 21 slots and rely on that. The cast holds because MakeBackgroundGroup builds a
    // QGroupBox.
    grpDynamic = static_cast<QGroupBox *>(
        MakeBackgroundGroup(QStringLiteral("grpDynamicBackgrounds"), {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    // MakeBackgroundGroup adds the hint label before any tile, and this keeps a pointer to it so
    // UI_SetStrings can fill it.
    lblDynamicHint = grpDynamic->findChild<QLabel *>();
    grpStatic = static_cast<QGroupBox *>(
        MakeBackgroundGroup(QStringLiteral("grpStaticBackgrounds"), {6, 7, 8, 9, 10, 11}));
    lblStaticHint = grpStatic->findChild<QLabel *>();
    lblSelectedBackground = new QLabel(this);
    lblSelectedBackground->setObjectName(QStringLiteral("lblSelectedBackground"));
    page->addWidget(grpDynamic);
    page->addWidget(grpStatic);
    page->addWidget(lblSelectedBackground);
    page->addWidget(MakeSettingsGroup());
    page->addStretch(1);
    UI_SetStrings();
    UI_ApplyColorScheme();
}

// Builds a titled box with a hint and a grid of tiles, filling rows of TilesPerRow in the order of
// Indexes. Each tile is stored at its background index, appended to FTileOrder in display order
// and filtered by eventFilter for the keyboard; a click selects its background and moves the focus
// to it.
QWidget *TEditorDefaultsPage::MakeBackgroundGroup(const QString &name, std::initializer_list<int> indexes)
{
    auto *group = new QGroupBox(this);
    group->setObjectName(name);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(Hint(name + QStringLiteral("Hint"), group));
    auto *grid = new QGridLayout;
    grid->setSpacing(Gap);
    int position = 0;
    for (const int index : indexes) {
        TImageFrame *tile = NewSwatch(QStringLiteral("ifrDefaultBg%1").arg(index), QSize(TileSize, TileSize), true, group);
        tile->setFocusPolicy(Qt::StrongFocus);
        tile->setCursor(Qt::PointingHandCursor);
        connect(tile, &TImageFrame::OnClick, this, [this, index, tile] {
            SelectBackground(index);
            tile->setFocus();
        });
        grid->addWidget(tile, position / TilesPerRow, position % TilesPerRow);
        tile->installEventFilter(this);
        FBackgroundFrames[size_t(index)] = tile;
        FTileOrder.append(index);
        ++position;
    }
    // The empty column past the last tile takes the spare width, so the tiles stay packed to the
    // left.
    grid->setColumnStretch(TilesPerRow, 1);
    layout->addLayout(grid);
    return group;
}

// Builds the box with the four sliders, each under its caption label, followed by the border
// swatches and the auto-crop box.
QWidget *TEditorDefaultsPage::MakeSettingsGroup()
{
    grpBackgroundSettings = new QGroupBox(this);
    grpBackgroundSettings->setObjectName(QStringLiteral("grpBackgroundSettings"));
    auto *layout = new QVBoxLayout(grpBackgroundSettings);
    for (size_t i = 0; i < Tracks.size(); ++i) {
        FTrackLabels[i] = new QLabel(grpBackgroundSettings);
        FTracks[i] = new QSlider(Qt::Horizontal, grpBackgroundSettings);
        FTracks[i]->setObjectName(QString::fromLatin1(Tracks[i].Name));
        FTracks[i]->setRange(0, Tracks[i].Maximum);
        // Copied as an int so the slot can hand TrackMoved the slider's position.
        const int which = int(i);
        connect(FTracks[i], &QSlider::valueChanged, this, [this, which] { TrackMoved(which); });
        layout->addWidget(FTrackLabels[i]);
        layout->addWidget(FTracks[i]);
        // The swatch row sits right under the second slider, the one that sets the border's width.
        if (i == 1) { // the border's colours follow its width
            lblBorderColor = new QLabel(grpBackgroundSettings);
            layout->addWidget(lblBorderColor);
            auto *row = new QHBoxLayout;
            for (int s = 0; s < SwatchCount; ++s) {
                // Object names number the swatches from 1, so slot 0 is named
                // ifrDefaultPaddingColor1.
                TImageFrame *swatch = NewSwatch(QStringLiteral("ifrDefaultPaddingColor%1").arg(s + 1),
                    QSize(SwatchSize, SwatchSize), true, grpBackgroundSettings);
                // Only the four fixed colours are painted here; the rainbow gets its picture in
                // UI_ApplyColorScheme, the custom swatch its colour in Fill or CustomSwatchClick.
                if (s < 4)
                    swatch->SetSolidColor(BorderColors[size_t(s)]);
                // Clicking the custom swatch opens the colour dialog first; any other swatch is
                // chosen at once.
                connect(swatch, &TImageFrame::OnClick, this, [this, s] {
                    if (s == CustomSwatch)
                        CustomSwatchClick();
                    else
                        SelectSwatch(s);
                });
                row->addWidget(swatch);
                swatch->installEventFilter(this);
                FPaddingColorFrames[size_t(s)] = swatch;
            }
            row->addStretch(1);
            layout->addLayout(row);
        }
    }
    chkDefaultAutoCrop = new QCheckBox(grpBackgroundSettings);
    chkDefaultAutoCrop->setObjectName(QStringLiteral("chkDefaultAutoCrop"));
    layout->addWidget(chkDefaultAutoCrop);
    return grpBackgroundSettings;
}

// Sets every caption, hint, title and tooltip in the current language.
void TEditorDefaultsPage::UI_SetStrings()
{
    chkAutoRedact->setText(Translate(QStringLiteral("Automatically redact sensitive text"), QStringLiteral("Capturo.settings-auto-redact")));
    lblAutoRedactHint->setText(Translate(QStringLiteral("Every new screenshot is read and e-mail addresses, card "
                                                        "numbers, phone numbers, keys and passwords are covered."),
        QStringLiteral("Capturo.settings-auto-redact-hint")));
    grpImageEditor->setTitle(Translate(QStringLiteral("External image editor"), QStringLiteral("Capturo.settings-image-editor")));
    lblImageEditorCaption->setText(Translate(QStringLiteral("Button caption:"), QStringLiteral("Capturo.settings-image-editor-caption")));
    lblImageEditorCommand->setText(Translate(QStringLiteral("Command line:"), QStringLiteral("Capturo.settings-image-editor-command")));
    lblImageEditorHint->setText(Translate(QStringLiteral("{file} stands for the screenshot's file. Leave both fields "
                                                         "empty to use the default editor."),
        QStringLiteral("Capturo.settings-image-editor-hint")));
    rdNoBackground->setText(Translate(QStringLiteral("Do not apply a background"), QStringLiteral("Capturo.settings-no-background")));
    rdApplyBackground->setText(Translate(QStringLiteral("Apply a background"), QStringLiteral("Capturo.settings-apply-background")));
    grpDynamic->setTitle(Translate(QStringLiteral("Dynamic backgrounds"), QStringLiteral("Capturo.dynamic-backgrounds")));
    lblDynamicHint->setText(Translate(QStringLiteral("Generated backgrounds with matching screenshot colors, colorful "
                                                     "glows, or glass effects."),
        QStringLiteral("Capturo.dynamic-backgrounds-hint")));
    grpStatic->setTitle(Translate(QStringLiteral("Static backgrounds"), QStringLiteral("Capturo.static-backgrounds")));
    lblStaticHint->setText(Translate(QStringLiteral("Static backgrounds are a collection of fixed background images "
                                                    "you can use."),
        QStringLiteral("Capturo.static-backgrounds-hint")));
    grpBackgroundSettings->setTitle(Translate(QStringLiteral("Background Settings"), QStringLiteral("Capturo.background-settings")));
    lblBorderColor->setText(Translate(QStringLiteral("Border color:"), QStringLiteral("Capturo.settings-border-color")));
    chkDefaultAutoCrop->setText(Translate(QStringLiteral("Auto crop"), QStringLiteral("Capturo.settings-auto-crop")));
    FPaddingColorFrames[RainbowSwatch]->setToolTip(Translate(QStringLiteral("Rainbow"), QStringLiteral("Capturo.arrow-color-rainbow")));
    FPaddingColorFrames[CustomSwatch]->setToolTip(Translate(QStringLiteral("Choose a custom border color..."),
        QStringLiteral("Capturo.border-color-custom")));
    for (int index = 0; index < BackgroundCount; ++index)
        FBackgroundFrames[size_t(index)]->setToolTip(BackgroundDisplayName(index));
    // The slider captions and the selected-background line are built from translated text too, so
    // both are rebuilt here.
    UpdateValueLabels();
    SelectBackground(FSelectedBackground);
}

// Restyles every tile and swatch for the current colour scheme, then redraws the background
// previews at 60 pixels, the tile size less 10.
void TEditorDefaultsPage::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    for (TImageFrame *tile : FBackgroundFrames) {
        ApplySwatchScheme(tile, palette);
    }
    for (TImageFrame *swatch : FPaddingColorFrames)
        ApplySwatchScheme(swatch, palette);
    for (int index = 0; index < BackgroundCount; ++index) {
        TImageFrame *tile = FBackgroundFrames[size_t(index)];
        const QImage preview = RenderSettingsThumbnail(index, TileSize - 10);
        // The plain colours show the colour itself.
        if (index >= 2 && index <= 5)
            tile->SetSolidColor(preview.pixelColor(0, 0));
        else
            tile->SetPicture(QPixmap::fromImage(preview));
    }
    // The rainbow picture is drawn for the screen's pixel ratio so it stays sharp on scaled
    // displays.
    FPaddingColorFrames[RainbowSwatch]->SetPicture(
        RainbowSwatchPicture(QSize(SwatchSize - 10, SwatchSize - 10), devicePixelRatioF()));
}

// Loads the stored values into the controls. FUpdatingDefaults stays set throughout, so TrackMoved
// does not couple the sliders while they are loaded one by one.
void TEditorDefaultsPage::Fill(const TWindowsSettings &settings, const QString &caption, const QString &command)
{
    FUpdatingDefaults = true;
    // Normalized on a copy, so the caller's settings are left as they are.
    TScreenshotDefaults defaults = settings.ScreenshotDefaults;
    defaults.Normalize();
    chkAutoRedact->setChecked(settings.AutoRedact);
    edtImageEditorCaption->setText(caption);
    edtImageEditorCommand->setText(command);
    rdApplyBackground->setChecked(defaults.ApplyBackground);
    rdNoBackground->setChecked(!defaults.ApplyBackground);
    // A stored index outside 0 to 20 is clamped first, for example 25 becomes 20 and -1 becomes 0,
    // because SelectBackground does not check it.
    SelectBackground(std::clamp(defaults.BackgroundIndex, 0, BackgroundCount - 1));
    const std::array<int, 4> values
        = {defaults.BackgroundWidth, defaults.Padding, defaults.CornerRadius, defaults.ShadowSize};
    // Signals are blocked so each setValue neither couples the others nor rewrites the labels;
    // UpdateValueLabels runs once further down.
    for (size_t i = 0; i < FTracks.size(); ++i) {
        const QSignalBlocker quiet(FTracks[i]);
        FTracks[i]->setValue(values[i]);
    }
    // The custom swatch always takes the stored colour, even when that colour also equals one of
    // the fixed swatches.
    const QColor border = FromTColor(TColor(defaults.PaddingColor));
    FCustomColor = border;
    FPaddingColorFrames[CustomSwatch]->SetSolidColor(border);
    // Chooses the swatch: the rainbow when that flag is set, else the first fixed colour exactly
    // equal to the stored one, else the custom swatch. A stored colour of FF7848 picks slot 1; a
    // colour matching none of the four picks slot 5.
    int swatch = CustomSwatch;
    if (defaults.PaddingRainbow)
        swatch = RainbowSwatch;
    else
        for (int s = 0; s < 4; ++s)
            if (BorderColors[size_t(s)] == border) {
                swatch = s;
                break;
            }
    SelectSwatch(swatch);
    chkDefaultAutoCrop->setChecked(defaults.AutoCrop);
    UpdateValueLabels();
    // Called directly because setChecked emits no toggled signal when the radio is already in that
    // state.
    UpdateBackgroundVisibility();
    FUpdatingDefaults = false;
}

// Writes the page's values into Values. A fixed swatch stores its own colour, while the rainbow
// and the custom swatch both store FCustomColor, so with the rainbow chosen the custom colour is
// still saved beside the rainbow flag.
void TEditorDefaultsPage::Read(TSettingsFormValues &values) const
{
    values.AutoRedact = chkAutoRedact->isChecked();
    values.EditorCaption = edtImageEditorCaption->text();
    values.EditorCommand = edtImageEditorCommand->text();
    TScreenshotDefaults &defaults = values.ScreenshotDefaults;
    defaults.ApplyBackground = rdApplyBackground->isChecked();
    defaults.BackgroundIndex = FSelectedBackground;
    defaults.BackgroundWidth = FTracks[0]->value();
    defaults.Padding = FTracks[1]->value();
    defaults.CornerRadius = FTracks[2]->value();
    defaults.ShadowSize = FTracks[3]->value();
    defaults.PaddingRainbow = FSelectedSwatch == RainbowSwatch;
    const QColor border = FSelectedSwatch < 4 ? BorderColors[size_t(FSelectedSwatch)] : FCustomColor;
    defaults.PaddingColor = int(ToTColor(border));
    defaults.AutoCrop = chkDefaultAutoCrop->isChecked();
}

// Only the editor command lives on this page; other fields are ignored.
void TEditorDefaultsPage::Focus(TSettingsField field)
{
    if (field == TSettingsField::EditorCommand)
        edtImageEditorCommand->setFocus();
}

// Marks the tile of Index as active, clears the borders of all others and names the choice in the
// label. Index is not range-checked here, so callers must pass 0 to 20.
void TEditorDefaultsPage::SelectBackground(int index)
{
    FSelectedBackground = index;
    for (int i = 0; i < BackgroundCount; ++i) {
        if (i == index)
            FBackgroundFrames[size_t(i)]->SetActive();
        else
            FBackgroundFrames[size_t(i)]->ClearBorders();
    }
    lblSelectedBackground->setText(
        Translate(QStringLiteral("Selected background: {1}"), QStringLiteral("Capturo.default-selected-background"))
            .replace(QStringLiteral("{1}"), BackgroundDisplayName(index)));
}

// Records the chosen swatch and gives only it the active border.
void TEditorDefaultsPage::SelectSwatch(int index)
{
    FSelectedSwatch = index;
    for (int s = 0; s < SwatchCount; ++s) {
        TImageFrame *swatch = FPaddingColorFrames[size_t(s)];
        // Only the chosen swatch takes the keyboard; the arrows move the choice.
        swatch->setFocusPolicy(s == index ? Qt::StrongFocus : Qt::NoFocus);
        if (s == index)
            swatch->SetActive();
        else
            swatch->ClearBorders();
    }
}

// Opens the colour dialog on the current custom colour. On cancel the earlier swatch is chosen
// again, which also takes back the focus policy eventFilter may have given the custom swatch; on
// success the custom swatch shows the new colour and becomes the choice.
void TEditorDefaultsPage::CustomSwatchClick()
{
    const std::optional<QColor> chosen = FColorDialog(this, FCustomColor);
    if (!chosen) {
        SelectSwatch(FSelectedSwatch);
        return;
    }
    FCustomColor = *chosen;
    FPaddingColorFrames[CustomSwatch]->SetSolidColor(*chosen);
    SelectSwatch(CustomSwatch);
}

// Runs when a slider moves: it does nothing while Fill loads values, otherwise CoupleSliders
// adjusts all four from the current values and the one that moved, and the results are written
// back.
void TEditorDefaultsPage::TrackMoved(int which)
{
    if (FUpdatingDefaults)
        return;
    const TSliderValues coupled = CoupleSliders(
        {FTracks[0]->value(), FTracks[1]->value(), FTracks[2]->value(), FTracks[3]->value()},
        TrackBars[size_t(which)]);
    const std::array<int, 4> values = {coupled.Width, coupled.Padding, coupled.Rounding, coupled.Shadow};
    for (size_t i = 0; i < FTracks.size(); ++i) {
        // Blocking keeps these writes from calling TrackMoved again for each slider.
        const QSignalBlocker quiet(FTracks[i]);
        FTracks[i]->setValue(values[i]);
    }
    UpdateValueLabels();
}

// Rebuilds each slider's caption with its value, giving text such as "Border width: 12 px".
void TEditorDefaultsPage::UpdateValueLabels()
{
    const std::array<QString, 4> captions = {
        Translate(QStringLiteral("Background size:"), QStringLiteral("Capturo.background-size")),
        Translate(QStringLiteral("Border width:"), QStringLiteral("Capturo.settings-border-width")),
        Translate(QStringLiteral("Corner rounding:"), QStringLiteral("Capturo.settings-corner-rounding")),
        Translate(QStringLiteral("Shadow size:"), QStringLiteral("Capturo.settings-shadow-size")),
    };
    for (size_t i = 0; i < FTracks.size(); ++i)
        FTrackLabels[i]->setText(captions[i] + u' ' + QString::number(FTracks[i]->value()) + QStringLiteral(" px"));
}

// Handles key presses on the swatches and tiles this page filters; every other event, and any key
// not handled below, goes on to the base class.
bool TEditorDefaultsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Return, Enter or Space act like a click on the focused item.
    const bool choose = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;

    // The border swatches: the arrows, Home and End move the choice, Enter or Space takes it.
    const auto swatch = std::find(FPaddingColorFrames.begin(), FPaddingColorFrames.end(), watched);
    if (swatch != FPaddingColorFrames.end()) {
        const int at = int(swatch - FPaddingColorFrames.begin());
        // Left or Up step back and Right or Down step forward, stopping at the ends: Left on slot
        // 0 stays on 0, Right on slot 5 stays on 5.
        int next = -1;
        if (key == Qt::Key_Left || key == Qt::Key_Up)
            next = std::max(0, at - 1);
        else if (key == Qt::Key_Right || key == Qt::Key_Down)
            next = std::min(SwatchCount - 1, at + 1);
        else if (key == Qt::Key_Home)
            next = 0;
        else if (key == Qt::Key_End)
            next = SwatchCount - 1;
        // The click goes through OnClick, so on the custom swatch Enter or Space opens the colour
        // dialog just as a mouse click does.
        if (choose) {
            Q_EMIT FPaddingColorFrames[size_t(at)]->OnClick();
            return true;
        }
        // Stepping to a fixed colour or the rainbow selects it at once and moves the focus with
        // it. A step that stays in place, such as Left on slot 0, reselects the same swatch and
        // still consumes the key.
        if (next >= 0 && next != CustomSwatch) {
            SelectSwatch(next);
            FPaddingColorFrames[size_t(next)]->setFocus();
            return true;
        }
        // SelectSwatch left this swatch at NoFocus, so its policy is opened here by hand before it
        // can take the focus.
        if (next == CustomSwatch) {
            // The custom colour asks first; only the focus moves there.
            FPaddingColorFrames[size_t(next)]->setFocusPolicy(Qt::StrongFocus);
            FPaddingColorFrames[size_t(next)]->setFocus();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

    // The background tiles: the arrows move through the grid, Enter or Space select.
    const auto tile = std::find(FBackgroundFrames.begin(), FBackgroundFrames.end(), watched);
    if (tile != FBackgroundFrames.end()) {
        const int index = int(tile - FBackgroundFrames.begin());
        if (choose) {
            SelectBackground(index);
            return true;
        }
        // Navigation works on display positions in FTileOrder, not on background indexes: index 12
        // is shown at position 6, so Right goes to position 7, index 13, and Down goes to position
        // 10, index 16. The arrows only move the focus; Enter or Space selects.
        const qsizetype at = FTileOrder.indexOf(index);
        qsizetype next = -1;
        if (key == Qt::Key_Left)
            next = at - 1;
        else if (key == Qt::Key_Right)
            next = at + 1;
        else if (key == Qt::Key_Up)
            next = at - TilesPerRow;
        else if (key == Qt::Key_Down)
            next = at + TilesPerRow;
        // A step past either end of the order is not consumed and goes on to the base class.
        if (next >= 0 && next < FTileOrder.size()) {
            FBackgroundFrames[size_t(FTileOrder[next])]->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Shows both background groups, the selected-background line and the settings box only while a
// background is applied.
void TEditorDefaultsPage::UpdateBackgroundVisibility()
{
    const bool apply = rdApplyBackground->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(grpDynamic), static_cast<QWidget *>(grpStatic),
             static_cast<QWidget *>(lblSelectedBackground), static_cast<QWidget *>(grpBackgroundSettings)})
        widget->setVisible(apply);
}
