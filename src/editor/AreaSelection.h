// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The part of the result the user selected for output, and the gestures that draw and move it.
// All rectangles are in result pixels and half-open: a rectangle reaching the result's width
// covers its last column. An empty Bounds means no selection.
//
// Drawing and moving work on their own rectangles and touch Bounds only when they end, so a
// cancelled gesture leaves the selection exactly as it was.
class TEditorAreaSelection
{
public:
    // Starts drawing a new rectangle at Point; the old selection stays until the drag ends with
    // an area.
    void BeginDrag(const QPoint &point);
    // The rectangle from the start to Point, Point held inside the result (its edges included).
    void UpdateDrag(const QPoint &point, const QSize &imageSize);
    // A drag that drew an area becomes the selection; a plain click keeps the old one.
    void EndDrag();

    // Starts moving the selection; does nothing without one.
    void BeginMove(const QPoint &point);
    // The selection shifted by Point minus the start, kept whole inside the result.
    void UpdateMove(const QPoint &point, const QSize &imageSize);
    void EndMove();

    // Stops a drag or a move without changing the selection.
    void CancelDrag();
    // No selection and no gesture.
    void Clear();

    bool Active() const { return !FBounds.isEmpty(); }
    bool Dragging() const { return FDragging; }
    bool Moving() const { return FMoving; }
    const QRect &Bounds() const { return FBounds; }
    // What to show: the moved rectangle while moving, the drawn one while a drag has an area,
    // else the selection.
    QRect PreviewBounds() const;

private:
    QRect FBounds;
    QRect FDragBounds;
    QRect FMoveBounds;
    QPoint FStart;
    bool FDragging = false;
    bool FMoving = false;
};

// The part of a result of ResultSize that output takes: all of it, or only what the active
// selection covers; empty when the selection lies wholly outside (the result may have shrunk
// since it was drawn).
QRect OutputRect(QSize resultSize, const TEditorAreaSelection &selection);
