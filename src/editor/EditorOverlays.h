// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;
class TEditorViewGeometry;

// What is drawn over the picture rather than on it, in result space.
struct TEditorOverlays
{
    // The blur rectangle while it is dragged or its passes run; empty otherwise.
    QRect BlurRect;
    // The area selection as it is shown (being drawn, moved or in place); empty without one.
    QRect Selection;
    // The edit under the Move tool (hovered or being moved); empty without one.
    QRect MoveFrame;
    QColor MoveFrameColor;
};

// Paints the overlays onto the paint box, whose painter is in logical pixels, at the device
// pixel ratio the view is laid out for. The selection dims the rest of the picture and gets a
// dashed white outline; the edit under the Move tool a dashed frame three pixels out; the blur
// rectangle a red frame.
void PaintEditorOverlays(QPainter &painter, const TEditorViewGeometry &geometry, QSize resultSize,
    const TEditorOverlays &overlays, qreal devicePixelRatio);
