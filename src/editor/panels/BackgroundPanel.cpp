// SPDX-License-Identifier: MIT
#include "editor/panels/BackgroundPanel.h"

#include "backgrounds/BackgroundNames.h"
#include "controls/ImageFrame.h"
#include "controls/PanelListControl.h"
#include "editor/panels/SwatchFlow.h"
#include "editor/panels/Swatches.h"
#include "foundation/ColorScheme.h"
#include "foundation/Translate.h"

#include <QLabel>

#include <cmath>

namespace {

// A preview of 38 pixels in a 48-pixel tile: six tiles to a row of the tool column.
constexpr int PreviewSize = 38;
// 38 + 2 * 5 = 48 pixels per tile, so six tiles take 288 pixels.
constexpr int TileSize = PreviewSize + 2 * 5;

constexpr int FirstStaticIndex = 6;
constexpr int StaticCount = 6;

// Static indices are 6 to 11: IsStatic(5) and IsStatic(12) are false, and IsStatic(6) and
// IsStatic(11) are true.
bool IsStatic(int index)
{
    return index >= FirstStaticIndex && index < FirstStaticIndex + StaticCount;
}

QString SwatchName(int index)
{
    // The table is in background-index order, and each entry becomes the object name of that
    // swatch. Index is not range-checked, so callers pass 0 to BackgroundCount - 1.
    static const char *const names[] = {"ifrBg1", "ifrBg2", "ifrBg3", "ifrBg4", "ifrBg5", "ifrBg6",
        "ifrBg7", "ifrBg8", "ifrBg9", "ifrBg10", "ifrBg11", "ifrBg12", "ifrBgShapes",
        "ifrBgGlowSoft", "ifrBgGlowVivid", "ifrBgRainbowHalo", "ifrBgRainbowAurora",
        "ifrBgRainbowPrism", "ifrBgSpectrumEdge", "ifrBgGlass", "ifrBgLiquidGlass"};
    // Adding a background to BackgroundCount without adding its name here stops the build.
    static_assert(std::size(names) == TBackgroundPanel::BackgroundCount);
    return QString::fromLatin1(names[index]);
}

QString SwatchHint(int index)
{
    // The first swatch is the background a plain screenshot gets; its hint says it is chosen for
    // the picture rather than naming the gradient.
    if (index == 0)
        return Translate(
            QStringLiteral("Automatic"), QStringLiteral("Capturo.background-automatic"));
    // Swatch 12 also gets a fixed hint in place of BackgroundDisplayName.
    if (index == 12)
        return Translate(QStringLiteral("Matching shapes"),
            QStringLiteral("Capturo.background-matching-shapes"));
    return BackgroundDisplayName(index);
}

QLabel *NewLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so a translated string that contains markup characters shows exactly as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetTextColor(QLabel *label, const QColor &color)
{
    // The label's palette is copied, changed and set back, so only WindowText differs from the
    // label's other colours.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

TBackgroundPanel::TBackgroundPanel(QWidget *parent)
    : TSectionPanel(parent)
    , FDynamicHeading(NewLabel(QStringLiteral("lblDynamicBackgrounds"), this))
    , FDynamicInfo(NewLabel(QStringLiteral("lblDynamicBackgroundsInfo"), this))
    , FDynamicFlow(new TSwatchFlow(QSize(TileSize, TileSize), this))
    , FStaticHeading(NewLabel(QStringLiteral("lblStaticBackgrounds"), this))
    , FStaticInfo(NewLabel(QStringLiteral("lblStaticBackgroundsInfo"), this))
    , FStaticFlow(new TSwatchFlow(QSize(TileSize, TileSize), this))
{
    setObjectName(QStringLiteral("pnlBackground"));
    QFont headingFont = FDynamicHeading->font();
    headingFont.setBold(true);
    FDynamicHeading->setFont(headingFont);
    FStaticHeading->setFont(headingFont);

    // Each group shows its swatches in index order: the generated backgrounds are 0..5 and
    // 12..20, the fixed images 6..11.
    for (int index = 0; index < BackgroundCount; ++index) {
        // Swatches go to different groups but are appended to FBgImgList in loop order, so
        // FBgImgList[i] is always background i.
        TSwatchFlow *group = IsStatic(index) ? FStaticFlow : FDynamicFlow;
        TImageFrame *swatch = NewSwatch(SwatchName(index), QSize(TileSize, TileSize), false, group);
        // The tag is the background index. ifrBg1Click reads it back, so one handler serves all 21
        // swatches.
        SetControlTag(swatch, index);
        connect(swatch, &TImageFrame::OnClick, this, [this, swatch] { ifrBg1Click(swatch); });
        group->AddSwatch(swatch);
        FBgImgList.append(swatch);
    }

    // The rows appear top to bottom: dynamic heading, info and swatches, then the same three for
    // the static group.
    for (QWidget *row :
        {static_cast<QWidget *>(FDynamicHeading), static_cast<QWidget *>(FDynamicInfo),
            static_cast<QWidget *>(FDynamicFlow), static_cast<QWidget *>(FStaticHeading),
            static_cast<QWidget *>(FStaticInfo), static_cast<QWidget *>(FStaticFlow)})
        AddRow(row);

    UI_SetStrings();
    UI_ApplyColorScheme();
}

void TBackgroundPanel::UI_SetStrings()
{
    FDynamicHeading->setText(Translate(
        QStringLiteral("Dynamic backgrounds"), QStringLiteral("Capturo.dynamic-backgrounds")));
    FDynamicInfo->setText(Translate(QStringLiteral("Generated backgrounds with matching screenshot "
                                                   "colors, colorful glows, or glass effects."),
        QStringLiteral("Capturo.dynamic-backgrounds-info")));
    FStaticHeading->setText(Translate(
        QStringLiteral("Static backgrounds"), QStringLiteral("Capturo.static-backgrounds")));
    FStaticInfo->setText(Translate(QStringLiteral("Static backgrounds are a collection of fixed "
                                                  "background images you can use."),
        QStringLiteral("Capturo.static-backgrounds-info")));
    for (int index = 0; index < BackgroundCount; ++index) {
        const QString hint = SwatchHint(index);
        // The hint serves as both the tooltip and the name given to accessibility tools.
        FBgImgList[index]->setToolTip(hint);
        FBgImgList[index]->setAccessibleName(hint);
    }
    // New texts can change the rows' heights, so the rows are laid out again.
    Relayout();
}

void TBackgroundPanel::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    SetTextColor(FDynamicInfo, palette.Muted);
    SetTextColor(FStaticInfo, palette.Muted);
    // The general swatch scheme goes first, and the outline of the solid swatches is set after it.
    for (TImageFrame *swatch : std::as_const(FBgImgList))
        ApplySwatchScheme(swatch, palette);
    // A thin outline keeps the white background visible on a light panel.
    for (int i = 0; i < SolidCount; ++i)
        FBgImgList[FirstSolidIndex + i]->SetSolidColorBorder(palette.ControlBorder);
}

void TBackgroundPanel::SetSolidColors(const std::array<QColor, SolidCount> &colors)
{
    // colors[0] goes to swatch 2 and colors[3] to swatch 5.
    for (int i = 0; i < SolidCount; ++i)
        FBgImgList[FirstSolidIndex + i]->SetSolidColor(colors[i]);
}

void TBackgroundPanel::SetThumbnail(int index, const QImage &image)
{
    // An out-of-range index or a null image changes nothing.
    if (index < 0 || index >= BackgroundCount || image.isNull())
        return;
    // Whatever its pixel size, the preview fills the same logical square.
    QPixmap picture = QPixmap::fromImage(image);
    // The ratio is width / 38, so a 76-pixel image gets ratio 2 and fills 38 logical pixels. Only
    // the width is used, so a non-square image keeps its own aspect.
    picture.setDevicePixelRatio(static_cast<qreal>(image.width()) / PreviewSize);
    FBgImgList[index]->SetPicture(picture);
}

int TBackgroundPanel::IconSize() const
{
    // For example, a ratio of 1.5 gives 57, and 1.25 gives 47.5, which lround makes 48.
    return static_cast<int>(std::lround(PreviewSize * devicePixelRatioF()));
}

void TBackgroundPanel::SetActiveIndex(int index)
{
    // Any index outside 0..20, -1 included, matches no swatch, so every border is cleared.
    for (int i = 0; i < BackgroundCount; ++i) {
        if (i == index)
            FBgImgList[i]->SetActive();
        else
            FBgImgList[i]->ClearBorders();
    }
}

int TBackgroundPanel::ActiveIndex() const
{
    // Returns the first active swatch in index order.
    for (int i = 0; i < BackgroundCount; ++i) {
        if (FBgImgList[i]->Active())
            return i;
    }
    return -1;
}

void TBackgroundPanel::ifrBg1Click(TImageFrame *swatch)
{
    const int index = ControlTag(swatch);
    // The swatch is marked before the signal, so a receiver already sees ActiveIndex() equal to
    // Index.
    SetActiveIndex(index);
    Q_EMIT BackgroundClicked(index);
}
