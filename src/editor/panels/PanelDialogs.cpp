// SPDX-License-Identifier: MIT
#include "editor/panels/PanelDialogs.h"

#include <QColorDialog>
#include <QFontDialog>

std::optional<QColor> ChooseColorDialog(QWidget *parent, const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, parent);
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
