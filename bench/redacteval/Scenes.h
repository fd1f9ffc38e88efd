// SPDX-License-Identifier: MIT
#pragma once

#include "redacteval/EvalRandom.h"
#include "redacteval/SampleText.h"
#include "redacteval/SceneCanvas.h"

#include <QRectF>

// The kinds of screenshot the set holds. Each draws a whole desktop with one application window
// and records every word it draws on the canvas.
namespace Scenes {

void Settings(TSceneCanvas &canvas, TEvalRandom &r);
void Chat(TSceneCanvas &canvas, TEvalRandom &r);
void Terminal(TSceneCanvas &canvas, TEvalRandom &r);
void Checkout(TSceneCanvas &canvas, TEvalRandom &r);
void Mail(TSceneCanvas &canvas, TEvalRandom &r);
void Editor(TSceneCanvas &canvas, TEvalRandom &r);
void Licence(TSceneCanvas &canvas, TEvalRandom &r);

// Shared by the scenes.

// A label and its value as runs: the label's words are ordinary, the value is one sensitive
// value of the kind, inside double quotes when the value is quoted.
QList<TTextRun> LabelledRuns(const SampleText::TLabelledValue &value, const QString &kind,
    QColor labelColour = {}, QColor valueColour = {});

// A serial number after its label (none for the self-describing SN form).
QList<TTextRun> SerialRuns(
    const SampleText::TLabelledSerial &serial, QColor labelColour = {}, QColor valueColour = {});

// A rounded panel a shade off the window colour, with a border.
void Card(TSceneCanvas &canvas, const QRectF &box);

} // namespace Scenes
