// SPDX-License-Identifier: MIT
#pragma once

#include "redacteval/EvalRandom.h"
#include "redacteval/SceneCanvas.h"

#include <QRectF>

// The furniture of a desktop screenshot: wallpaper, the top bar, window frames, icons, buttons
// and fields. Captions go through the canvas like every other text, so they are ordinary words
// of the truth.
namespace UiParts {

// Draws the wallpaper, the top bar and the frame of one application window (maximised or
// floating); returns the window's client area.
QRectF Desktop(TSceneCanvas &canvas, TEvalRandom &r, const QString &title);

// Shapes that stand for icons: 0 gear, 1 envelope, 2 magnifier, 3 bell, 4 folder, 5 person,
// 6 menu lines, 7 star, 8 lock, 9 paper clip, 10 chevron, 11 plus.
constexpr int IconShapes = 12;
void Icon(TSceneCanvas &canvas, const QRectF &box, int shape, QColor colour);

void Button(TSceneCanvas &canvas, const QRectF &box, const QString &caption, bool primary);
void Field(TSceneCanvas &canvas, const QRectF &box, bool focused = false);
void Toggle(TSceneCanvas &canvas, const QRectF &box, bool on);
void CheckBox(TSceneCanvas &canvas, const QRectF &box, bool checked);
// A round picture with initials (drawn as a word).
void Avatar(TSceneCanvas &canvas, const QRectF &box, const QString &name);
void Separator(TSceneCanvas &canvas, QPointF from, QPointF to);

} // namespace UiParts
