// SPDX-License-Identifier: MIT
#include "editor/panels/PanelDialogs.h"

#include <QColorDialog>
#include <QFontDialog>

#include <algorithm>
#include <cmath>

// Wraps Qt's standard colour and font dialogs so that a cancelled dialog comes back as nullopt. It
// also turns a chosen font into the negative pixel height the text and caption fonts store,
// clamped to a usable point range.
std::optional<QColor> ChooseColorDialog(QWidget *parent, const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, parent);
    // A cancelled colour dialog returns an invalid colour, so validity is the only sign of a
    // cancel here.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QFont> ChooseFontDialog(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QFont> ChooseTextFontDialog(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont font
        = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::ScalableFonts);
    if (!ok)
        return std::nullopt;
    return font;
}

int ChosenFontHeight(const QFont &chosen)
{
    constexpr double MinimumPoints = 1;
    constexpr double MaximumPoints = 200;
    double points = chosen.pointSizeF();
    // A font set by pixel size has no point size, so the pixels are turned into points first: 16
    // pixels become 16 * 72 / 96 = 12 points.
    if (points <= 0 && chosen.pixelSize() > 0)
        points = chosen.pixelSize() * 72.0 / 96.0;
    if (points <= 0)
        return 0;
    // For example, 500 points clamp to 200, which gives lround(266.67) = 267 and a result of -267.
    // A 12-point font gives -16.
    points = std::clamp(points, MinimumPoints, MaximumPoints);
    return -std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}
