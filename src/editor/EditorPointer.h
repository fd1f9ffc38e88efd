// SPDX-License-Identifier: MIT
#pragma once

#include "editor/CursorLocation.h"
#include "editor/Instrument.h"
#include "editor/tools/ToolHost.h"

#include <QPoint>
#include <QPointF>

#include <map>
#include <memory>

class TBlurTool;
class TDrawingTool;
class TEditorAreaSelection;

// What the pointer handling needs from the window beyond what a tool does.
class IEditorPointerHost : public IToolHost
{
public:
    virtual TInstrument Instrument() const = 0;
    // Maps a paint-box point (device pixels) to a result pixel; WholeResult accepts any point on
    // the result, else only the frame and the screenshot.
    virtual bool MapPoint(QPointF devicePoint, QPoint &resultPoint, bool wholeResult) const = 0;
    virtual TCursorLocation LocationAt(QPointF devicePoint) const = 0;
    // No press is taken now: no document, blur passes or an output command running.
    virtual bool InputBlocked() const = 0;
    // Before a gesture: a text in progress is finished, a pending edit cancelled and the view
    // brought up to date, so the mapping is current.
    virtual void PrepareGesture() = 0;
    virtual void GestureFinished() = 0;
    virtual void SetPointerCursor(Qt::CursorShape shape) = 0;
    // Shift+click on the frame with no tool: the next border width.
    virtual void StepBorderWidth() = 0;
    // The colour picker's press: the colour of that result pixel as the user sees it.
    virtual void PickColor(QPoint resultPoint) = 0;

    // The area selection and the move of earlier edits.
    virtual TEditorAreaSelection &Selection() = 0;
    // A paint-box point (device pixels) as a result point, neither checked nor clamped.
    virtual QPoint UnclampedPoint(QPointF devicePoint) const = 0;
    virtual double ViewScale() const = 0;
    // The selection or the hovered edit changed: the overlay must be painted again.
    virtual void SelectionChanged() = 0;
    // Before the selection tools: pending text and blur work is brought to an end.
    virtual void FinishPendingEdits() = 0;
    // The Text tool's press: a text starts at a result point.
    virtual void BeginText(QPoint resultPoint) = 0;
};

// Routes the paint box's pointer input to the active tool: the press starts a gesture of that
// tool, moves feed it while the button is held, the release ends it. A gesture whose button was
// released elsewhere, or whose tool changed meanwhile, is cancelled without a trace.
class TEditorPointer
{
public:
    explicit TEditorPointer(IEditorPointerHost &host);
    ~TEditorPointer();

    void MouseDown(QPointF devicePoint, Qt::MouseButton button);
    void MouseMove(QPointF devicePoint, Qt::MouseButtons buttons);
    void MouseUp(QPointF devicePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    bool MouseDownActive() const { return FMouseDown; }
    TBlurTool &Blur() const { return *FBlur; }
    // Cancels a selection drag or move under way.
    void CancelSelectionGesture();
    TInstrument GestureInstrument() const { return FGestureInstrument; }
    TCursorLocation LastCursorLocation() const { return FLastCursorLocation; }
    // Stops the gesture's own state after the document's edit was cancelled.
    void CancelGesture();

private:
    static bool NeedsWholeResult(TInstrument tool);
    bool SelectionPress(QPointF devicePoint);
    bool SelectionMove(QPointF devicePoint, Qt::MouseButtons buttons);
    bool SelectionRelease(QPointF devicePoint);
    void AnnotationHover(QPointF devicePoint);
    void BeginAnnotationMove(QPoint resultPoint);
    void UpdateAnnotationMove(QPoint resultPoint);
    // A result point in source space, where edits keep their places.
    QPoint SourcePoint(QPoint resultPoint) const;
    TDrawingTool *ToolFor(TInstrument tool) const;

    IEditorPointerHost &FHost;
    std::map<TInstrument, std::unique_ptr<TDrawingTool>> FTools;
    TBlurTool *FBlur = nullptr;
    bool FMouseDown = false;
    TInstrument FGestureInstrument = Tool_None;
    TCursorLocation FLastCursorLocation = TCursorLocation::locNone;
};
