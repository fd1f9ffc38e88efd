// SPDX-License-Identifier: MIT
#include "editor/panels/CaptionSettingsPanel.h"

#include "controls/ImageFrame.h"
#include "editor/CaptionFont.h"
#include "editor/EditorCaptions.h"
#include "editor/panels/SwatchFlow.h"
#include "editor/panels/Swatches.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"
#include "foundation/Translate.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A 20-pixel colour square in a 30-pixel tile.
constexpr int SwatchTile = 30;

// The fixed colours offered for each caption, in swatch order. BuildCaptionControls gives swatch i
// colour i, so Panels[0] to Panels[CaptionColorCount - 1] match this array index for index, and
// RefillSwatch relies on that when it searches them.
const std::array<QColor, TCaptionSettingsPanel::CaptionColorCount> CaptionColors
    = {QColor(0x21, 0x21, 0x21), QColor(0xFF, 0x78, 0x48), QColor(0x25, 0xAD, 0x3A),
        QColor(0xC3, 0x90, 0x00)};
// Drawn around the custom swatch's square so that it stands apart from the fixed colours.
const QColor CustomSwatchBorder(0x80, 0x80, 0x80);

bool SameColor(const QColor &a, const QColor &b)
{
    // QColor::rgb() is always opaque, so alpha and the colour spec are ignored. An HSV colour and
    // an RGB colour with the same red, green and blue count as the same here, though QColor's
    // operator== would not.
    return a.rgb() == b.rgb();
}

QLabel *NewLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so a translated label is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString FontButtonText(const TCaptionFont &font)
{
    // For example, the name "Arial" at 12 points gives "Arial, 12".
    return font.Name + QStringLiteral(", ") + QString::number(font.SizeInPoints());
}

QFont DialogFont(const TCaptionFont &font)
{
    QFont result(font.Name);
    // Held at one point or more, because QFont does not accept a point size of zero or less.
    result.setPointSize(std::max(1, font.SizeInPoints()));
    result.setBold((font.Style & TCaptionFont::StyleBold) != 0);
    result.setItalic((font.Style & TCaptionFont::StyleItalic) != 0);
    result.setUnderline((font.Style & TCaptionFont::StyleUnderline) != 0);
    result.setStrikeOut((font.Style & TCaptionFont::StyleStrikeout) != 0);
    return result;
}

// The chosen family, size and weight; the colour and the underline and strike-out effects stay
// the caption's, which the font dialog does not offer here.
TCaptionFont ChosenFont(const TCaptionFont &current, const QFont &chosen)
{
    // Starting from the current font keeps every field the dialog does not supply, the colour
    // among them.
    TCaptionFont font = current;
    font.Name = chosen.family();
    // The same sizes for captions and texts.
    if (const int height = ChosenFontHeight(chosen); height != 0)
        font.Height = height;
    // Only underline and strike-out survive from the current style; bold and italic come from the
    // dialog. For example, a current Bold|Underline with a chosen font that is neither bold nor
    // italic gives Underline.
    const int effects
        = current.Style & (TCaptionFont::StyleUnderline | TCaptionFont::StyleStrikeout);
    font.Style = effects | (chosen.bold() ? TCaptionFont::StyleBold : 0)
        | (chosen.italic() ? TCaptionFont::StyleItalic : 0);
    return font;
}

} // namespace

TCaptionSettingsPanel::TCaptionSettingsPanel(QWidget *parent)
    : TSectionPanel(parent)
    , FAutoBackground(new QCheckBox(this))
{
    setObjectName(QStringLiteral("pnlToolSettingsCaption"));
    // Side tells Font, SetFont, Rainbow and SetRainbow which caption a set of controls belongs to.
    FTop.Side = TSide::Top;
    FBottom.Side = TSide::Bottom;
    BuildCaptionControls(FTop, QStringLiteral("Top"));
    BuildCaptionControls(FBottom, QStringLiteral("Bottom"));
    FAutoBackground->setObjectName(QStringLiteral("chkCaptionAutoBackground"));
    FAutoBackground->setChecked(true);
    // The switch has no handler of its own: CaptionEdited rereads both texts and the switch on
    // every change.
    connect(FAutoBackground, &QCheckBox::toggled, this, &TCaptionSettingsPanel::CaptionEdited);

    // Rows are grouped by property (texts, fonts, colours) with the top and bottom controls
    // together, and the switch comes last.
    for (QWidget *row : {static_cast<QWidget *>(FTop.TextLabel), static_cast<QWidget *>(FTop.Edit),
             static_cast<QWidget *>(FBottom.TextLabel), static_cast<QWidget *>(FBottom.Edit),
             static_cast<QWidget *>(FTop.FontLabel), static_cast<QWidget *>(FTop.FontButton),
             static_cast<QWidget *>(FBottom.FontLabel), static_cast<QWidget *>(FBottom.FontButton),
             static_cast<QWidget *>(FTop.ColorLabel), static_cast<QWidget *>(FTop.ColorFlow),
             static_cast<QWidget *>(FBottom.ColorLabel), static_cast<QWidget *>(FBottom.ColorFlow),
             static_cast<QWidget *>(FAutoBackground)})
        AddRow(row);
    // The keyboard follows the rows, not the order the controls were made in.
    setTabOrder(FTop.Edit, FBottom.Edit);
    setTabOrder(FBottom.Edit, FTop.FontButton);
    setTabOrder(FTop.FontButton, FBottom.FontButton);
    setTabOrder(FBottom.FontButton, FAutoBackground);

    // Until the window hands over its captions the panel shows a fresh caption's look.
    const TCaptionFont font;
    // Each custom swatch takes the default font's colour, and the first fixed swatch is marked
    // whatever that colour is; Refill marks the real choice once captions arrive.
    for (TCaptionControls *controls : {&FTop, &FBottom}) {
        controls->Custom->SetSolidColor(font.Color);
        controls->Swatch = controls->Panels.first();
        RefreshSwatchMarks(*controls);
    }
    // UI_SetStrings also fills the font buttons, from default captions because none are set yet.
    UI_SetStrings();
    UI_ApplyColorScheme();
}

// Object names join a prefix, "Caption" and the side: "Top" gives "edtCaptionTop" and
// "ifrCaptionTopColor1". The lambdas capture controls by reference, so it must be FTop or FBottom,
// which live as long as the panel.
void TCaptionSettingsPanel::BuildCaptionControls(TCaptionControls &controls, const QString &side)
{
    const QString prefix = QStringLiteral("Caption") + side;
    controls.TextLabel = NewLabel(QStringLiteral("lbl") + prefix, this);
    controls.Edit = new QLineEdit(this);
    controls.Edit->setObjectName(QStringLiteral("edt") + prefix);
    controls.Edit->setAlignment(Qt::AlignCenter);
    // Each keystroke writes both texts into the captions through CaptionEdited.
    connect(controls.Edit, &QLineEdit::textChanged, this, &TCaptionSettingsPanel::CaptionEdited);

    controls.FontLabel = NewLabel(QStringLiteral("lbl") + prefix + QStringLiteral("Font"), this);
    controls.FontButton = new TGlyphButton(QString(), this);
    controls.FontButton->setObjectName(QStringLiteral("btn") + prefix + QStringLiteral("Font"));
    // Not auto-default, so the button does not take the Enter key as a dialog's default button
    // would.
    controls.FontButton->setAutoDefault(false);
    connect(controls.FontButton, &QAbstractButton::clicked, this,
        [this, &controls] { ChooseCaptionFont(controls); });

    controls.ColorLabel = NewLabel(QStringLiteral("lbl") + prefix + QStringLiteral("Color"), this);
    controls.ColorFlow = new TSwatchFlow(QSize(SwatchTile, SwatchTile), this);
    const QSize tile(SwatchTile, SwatchTile);
    const QString swatchName = QStringLiteral("ifr") + prefix + QStringLiteral("Color");
    // Panels ends up as the fixed colours at indices 0 to 3, the rainbow at 4 and the custom
    // swatch at 5. The object names are numbered from 1.
    for (int i = 0; i < CaptionColorCount; ++i) {
        TImageFrame *swatch
            = NewSwatch(swatchName + QString::number(i + 1), tile, true, controls.ColorFlow);
        swatch->SetSolidColor(CaptionColors[i]);
        controls.Panels.append(swatch);
    }
    controls.Rainbow
        = NewSwatch(swatchName + QStringLiteral("Rainbow"), tile, true, controls.ColorFlow);
    controls.Panels.append(controls.Rainbow);
    controls.Custom
        = NewSwatch(swatchName + QStringLiteral("Custom"), tile, true, controls.ColorFlow);
    controls.Custom->SetSolidColorBorder(CustomSwatchBorder);
    controls.Panels.append(controls.Custom);
    // The custom swatch opens a colour dialog first; every other swatch, the rainbow included,
    // goes straight to CaptionColorClick.
    for (TImageFrame *swatch : std::as_const(controls.Panels)) {
        controls.ColorFlow->AddSwatch(swatch);
        if (swatch == controls.Custom)
            connect(swatch, &TImageFrame::OnClick, this,
                [this, &controls] { CaptionCustomColorClick(controls); });
        else
            connect(swatch, &TImageFrame::OnClick, this,
                [this, &controls, swatch] { CaptionColorClick(controls, swatch); });
    }
}

void TCaptionSettingsPanel::UI_SetStrings()
{
    FTop.TextLabel->setText(
        Translate(QStringLiteral("Top text:"), QStringLiteral("Capturo.caption-top")));
    FBottom.TextLabel->setText(
        Translate(QStringLiteral("Bottom text:"), QStringLiteral("Capturo.caption-bottom")));
    FTop.FontLabel->setText(
        Translate(QStringLiteral("Top font:"), QStringLiteral("Capturo.caption-top-font")));
    FBottom.FontLabel->setText(
        Translate(QStringLiteral("Bottom font:"), QStringLiteral("Capturo.caption-bottom-font")));
    FTop.ColorLabel->setText(
        Translate(QStringLiteral("Top font color:"), QStringLiteral("Capturo.caption-top-color")));
    FBottom.ColorLabel->setText(Translate(
        QStringLiteral("Bottom font color:"), QStringLiteral("Capturo.caption-bottom-color")));
    const QString rainbow
        = Translate(QStringLiteral("Rainbow"), QStringLiteral("Capturo.arrow-color-rainbow"));
    const QString custom = Translate(QStringLiteral("Choose a custom font color..."),
        QStringLiteral("Capturo.caption-color-custom"));
    for (TCaptionControls *controls : {&FTop, &FBottom}) {
        // This has to come after the labels are set, since the accessible names copy their
        // translated text.
        controls->Edit->setAccessibleName(controls->TextLabel->text());
        controls->FontButton->setAccessibleName(controls->FontLabel->text());
        controls->Rainbow->setToolTip(rainbow);
        controls->Custom->setToolTip(custom);
    }
    FAutoBackground->setText(Translate(QStringLiteral("Automatically adjust background"),
        QStringLiteral("Capturo.caption-auto-background")));
    // The label widths may change with the language, so the rows are laid out again.
    UpdateFontButtons();
    Relayout();
}

void TCaptionSettingsPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    for (TCaptionControls *controls : {&FTop, &FBottom}) {
        for (TImageFrame *swatch : std::as_const(controls->Panels))
            ApplySwatchScheme(swatch, palette);
        // The rainbow is a picture, not a solid colour. It is 30 - 10 = 20 pixels square, like the
        // other swatches' colour squares, and is drawn at the widget's device pixel ratio.
        controls->Rainbow->SetPicture(RainbowSwatchPicture(
            QSize(SwatchTile - 10, SwatchTile - 10), controls->Rainbow->devicePixelRatioF()));
    }
}

void TCaptionSettingsPanel::SetCaptions(TEditorCaptions *captions)
{
    FCaptions = captions;
    // A null pointer leaves the controls showing what they last showed, because Refill returns at
    // once.
    Refill();
}

void TCaptionSettingsPanel::Refill()
{
    if (!FCaptions)
        return;
    // While FFilling is set, the textChanged and toggled signals reach CaptionEdited but do
    // nothing, so the window gets no CaptionChanged for the panel's own updates.
    FFilling = true;
    // Setting an unchanged text would still move the cursor to the end.
    if (FTop.Edit->text() != FCaptions->TopText())
        FTop.Edit->setText(FCaptions->TopText());
    if (FBottom.Edit->text() != FCaptions->BottomText())
        FBottom.Edit->setText(FCaptions->BottomText());
    FAutoBackground->setChecked(FCaptions->AutoAdjust());
    UpdateFontButtons();
    RefillSwatch(FTop);
    RefillSwatch(FBottom);
    FFilling = false;
}

void TCaptionSettingsPanel::FocusTopEdit()
{
    FTop.Edit->setFocus(Qt::OtherFocusReason);
}

void TCaptionSettingsPanel::ApplyPickedColor(const QColor &color)
{
    if (!FCaptions)
        return;
    // This is sampled before either font changes. The whole change raises one CaptionChanged, and
    // CaptionEdited is not called, so the texts and the switch are not reread.
    const bool hadText = FCaptions->HasText();
    for (TCaptionControls *controls : {&FTop, &FBottom}) {
        controls->Custom->SetSolidColor(color);
        controls->Swatch = controls->Custom;
        // A picked colour always ends rainbow mode on both sides.
        SetRainbow(controls->Side, false);
        TCaptionFont font = Font(controls->Side);
        font.Color = color;
        SetFont(controls->Side, font);
        RefreshSwatchMarks(*controls);
    }
    Q_EMIT CaptionChanged(hadText);
}

TCaptionFont TCaptionSettingsPanel::Font(TSide side) const
{
    // Font, SetFont, Rainbow and SetRainbow dereference FCaptions unchecked; each caller returns
    // early when it is null.
    return side == TSide::Top ? FCaptions->TopFont() : FCaptions->BottomFont();
}

void TCaptionSettingsPanel::SetFont(TSide side, const TCaptionFont &font)
{
    if (side == TSide::Top)
        FCaptions->SetTopFont(font);
    else
        FCaptions->SetBottomFont(font);
}

bool TCaptionSettingsPanel::Rainbow(TSide side) const
{
    return side == TSide::Top ? FCaptions->TopRainbow() : FCaptions->BottomRainbow();
}

void TCaptionSettingsPanel::SetRainbow(TSide side, bool rainbow)
{
    if (side == TSide::Top)
        FCaptions->SetTopRainbow(rainbow);
    else
        FCaptions->SetBottomRainbow(rainbow);
}

void TCaptionSettingsPanel::CaptionEdited()
{
    if (FFilling || !FCaptions)
        return;
    // This is read before the texts are overwritten. If both edits were empty and the user types
    // "A", hadText is false, and the captions now have text. The method also runs after a font or
    // colour change was written, so the texts are rewritten unchanged and the signal still fires.
    const bool hadText = FCaptions->HasText();
    FCaptions->SetTopText(FTop.Edit->text());
    FCaptions->SetBottomText(FBottom.Edit->text());
    FCaptions->SetAutoAdjust(FAutoBackground->isChecked());
    Q_EMIT CaptionChanged(hadText);
}

void TCaptionSettingsPanel::ChooseCaptionFont(TCaptionControls &controls)
{
    if (!FCaptions)
        return;
    const TCaptionFont current = Font(controls.Side);
    const std::optional<QFont> chosen = FFontDialog(this, DialogFont(current));
    // This fires whether the dialog was accepted or cancelled. On cancel, the caption's font is
    // left as it was.
    Q_EMIT ModalDialogClosed();
    if (!chosen)
        return;
    SetFont(controls.Side, ChosenFont(current, *chosen));
    // The button shows the new name and size before CaptionChanged goes out.
    UpdateFontButtons();
    CaptionEdited();
}

void TCaptionSettingsPanel::CaptionColorClick(TCaptionControls &controls, TImageFrame *swatch)
{
    if (!FCaptions)
        return;
    controls.Swatch = swatch;
    const bool rainbow = swatch == controls.Rainbow;
    SetRainbow(controls.Side, rainbow);
    // Choosing the rainbow leaves the font's stored colour as it was, and sets only the rainbow
    // flag.
    if (!rainbow) {
        TCaptionFont font = Font(controls.Side);
        font.Color = swatch->SolidColor();
        SetFont(controls.Side, font);
    }
    RefreshSwatchMarks(controls);
    CaptionEdited();
}

void TCaptionSettingsPanel::CaptionCustomColorClick(TCaptionControls &controls)
{
    if (!FCaptions)
        return;
    // The dialog starts from the custom swatch's current colour.
    const std::optional<QColor> color = FColorDialog(this, controls.Custom->SolidColor());
    Q_EMIT ModalDialogClosed();
    if (!color) {
        // The press marked the custom swatch; the choice stays with the one marked before.
        RefreshSwatchMarks(controls);
        return;
    }
    controls.Custom->SetSolidColor(*color);
    // Once it takes the colour, the custom swatch is handled exactly like a click on any other
    // swatch.
    CaptionColorClick(controls, controls.Custom);
}

void TCaptionSettingsPanel::RefillSwatch(TCaptionControls &controls)
{
    // In rainbow mode the colour is not used; the rainbow swatch is marked and the custom swatch
    // is left alone.
    const QColor color = Font(controls.Side).Color;
    if (Rainbow(controls.Side)) {
        controls.Swatch = controls.Rainbow;
    } else if (!controls.Swatch || controls.Swatch == controls.Rainbow
        || !SameColor(controls.Swatch->SolidColor(), color)) {
        // The custom swatch takes the colour even when a fixed colour then matches it. For
        // example, 0x25AD3A is written into the custom swatch, and then Panels[2] is found and
        // marked.
        controls.Custom->SetSolidColor(color);
        controls.Swatch = controls.Custom;
        for (int i = 0; i < CaptionColorCount; ++i) {
            if (SameColor(controls.Panels[i]->SolidColor(), color)) {
                controls.Swatch = controls.Panels[i];
                break;
            }
        }
    }
    RefreshSwatchMarks(controls);
}

void TCaptionSettingsPanel::RefreshSwatchMarks(const TCaptionControls &controls)
{
    // At most one swatch is marked. A null Swatch, or one not in Panels, clears them all.
    for (TImageFrame *swatch : controls.Panels) {
        if (swatch == controls.Swatch)
            swatch->SetActive();
        else
            swatch->ClearBorders();
    }
}

void TCaptionSettingsPanel::UpdateFontButtons()
{
    // Without captions, a default-constructed TEditorCaptions supplies the fonts, so the buttons
    // have text from the constructor on.
    const TEditorCaptions fresh;
    const TEditorCaptions &captions = FCaptions ? *FCaptions : fresh;
    FTop.FontButton->setText(FontButtonText(captions.TopFont()));
    FBottom.FontButton->setText(FontButtonText(captions.BottomFont()));
}
