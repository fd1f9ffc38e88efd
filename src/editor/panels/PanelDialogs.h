// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>

#include <functional>
#include <optional>

class QWidget;

// The colour and font dialogs the panels open. A panel holds them as functions so that a test
// can answer in place of the user; nullopt means the user cancelled.
using TColorDialogFunc
    = std::function<std::optional<QColor>(QWidget *parent, const QColor &initial)>;
using TFontDialogFunc = std::function<std::optional<QFont>(QWidget *parent, const QFont &initial)>;

// Any colour, the dialog opened with the swatch's colour.
std::optional<QColor> ChooseColorDialog(QWidget *parent, const QColor &initial);
std::optional<QFont> ChooseFontDialog(QWidget *parent, const QFont &initial);
// For text drawn into the picture: scalable families only, with the underline and strike-out
// effects. The dialog lists installed families alone, so the chosen one exists; the caller keeps
// the size within its own limits, which the dialog cannot enforce.
std::optional<QFont> ChooseTextFontDialog(QWidget *parent, const QFont &initial);

// The character height (negative, in pixels at 96 DPI, as the text and caption fonts store it) of
// a font a dialog chose, kept between 1 and 200 points: a text of thousands of points would need
// a picture far larger than memory, and every rebuild would fail. 0 when the font has no size.
int ChosenFontHeight(const QFont &chosen);
