// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

// What a freehand or highlight stroke remembers between two dabs: where the previous dab was
// (in result space) and how far along the rainbow the stroke has come.
struct TBrushStroke
{
    // The stroke's length that fills one run of the rainbow; the colours then run back, so the
    // pattern repeats every two runs.
    static constexpr double RainbowRun = 240;
    static constexpr double RainbowPeriod = 2 * RainbowRun;

    QPoint LastPos {-1, -1}; // x = -1: no previous dab
    double RainbowDistance = 0; // kept in [0, RainbowPeriod)

    bool HasLast() const { return LastPos.x() != -1; }
    // The next dab starts the stroke anew: it joins nothing and the rainbow starts at red.
    void Restart()
    {
        LastPos = QPoint(-1, -1);
        RainbowDistance = 0;
    }
    // The pointer left the picture: the next dab starts apart, the rainbow keeps its phase.
    void Lift() { LastPos = QPoint(-1, -1); }
};

// One dab of a freehand or highlight stroke: a disc of diameter 2 x Radius at Point (result
// space; LayerOffset takes it into the layer), joined to the previous dab by a band as wide as
// the disc when the pointer skipped pixels. A rainbow stroke keeps its colours running along the
// stroke from dab to dab. Nothing is drawn when Point is the previous dab's point.
// Returns the layer pixels it may have changed (empty when it drew nothing).
QRect BrushDab(QImage &layer, QPoint layerOffset, const QColor &color, int radius, QPoint point,
    bool rainbow, TBrushStroke &stroke);

// True when an arrow between the two points is long enough to be drawn and kept.
bool ArrowLongEnough(QPointF start, QPointF end);

// An arrow from Start to End (layer space) with round ends, a line Width wide and a filled head
// 5 x Width long at End; a rainbow arrow runs from red at the tail to the tip. Arrows of
// |dx| + |dy| up to 5 pixels are not drawn. Returns the pixels it may have changed.
QRect DrawArrow(
    QImage &surface, QPointF start, QPointF end, int width, const QColor &color, bool rainbow);

// True when the rectangle between the two corners is large enough to be drawn and kept.
bool RectangleLargeEnough(QPoint a, QPoint b);

// The outline of the rectangle between corners A and B (layer space, any order), LineWidth wide
// with mitred corners, its corners rounded with Radius (at most half the shorter side, so a
// large radius gives a stadium). A rainbow outline runs from the top-left to the bottom-right
// corner. Rectangles of width or height up to 1 are not drawn. Returns the pixels it may have
// changed.
QRect DrawRoundedRectangle(QImage &surface, QPoint a, QPoint b, int lineWidth, int radius,
    const QColor &color, bool rainbow);

// The share of opacity a highlight stroke keeps.
inline constexpr double HighlightOpacity = 0.3;

// Shows the highlight stroke on the gesture layer: the gesture is cleared and the highlight,
// painted opaque, is laid on it at 30 % opacity. Overlapping dabs of the stroke thus never
// darken each other, and folding again after more dabs gives the same result as folding once.
// Both images have the same size.
void FoldHighlight(const QImage &highlight, QImage &gesture);
// The same for the part of the layers inside Area only.
void FoldHighlight(const QImage &highlight, QImage &gesture, const QRect &area);
