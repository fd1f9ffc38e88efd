// SPDX-License-Identifier: MIT
#include "editor/EditorPointer.h"

#include "editor/AreaSelection.h"
#include "editor/EditorAnnotations.h"
#include "editor/EditorDocument.h"
#include "editor/tools/BlurTool.h"
#include "editor/tools/DoodleTool.h"
#include "editor/tools/HighlightTool.h"
#include "editor/tools/ShapeTool.h"

#include <algorithm>

// Creates one drawing tool per drawing instrument, all sharing the host. The map owns every tool
// for the pointer's whole life, and the constructor is the only shown code that fills it.
TEditorPointer::TEditorPointer(IEditorPointerHost &host)
    : FHost(host)
{
    FTools[Tool_Doodle] = std::make_unique<TDoodleTool>(host);
    FTools[Tool_Highlight] = std::make_unique<THighlightTool>(host);
    FTools[Tool_Arrow] = std::make_unique<TArrowTool>(host);
    FTools[Tool_Rectangle] = std::make_unique<TRectangleTool>(host);
    // The raw pointer is taken before the move. Afterwards the local is empty, but the object
    // lives on in the map, so FBlur stays valid as long as FTools holds it.
    auto blur = std::make_unique<TBlurTool>(host);
    FBlur = blur.get();
    FTools[Tool_Blur] = std::move(blur);
}

TEditorPointer::~TEditorPointer() = default;

// The result is passed as MapPoint's wholeResult. For every other tool, a press on the band around
// the frame maps to nothing and starts no gesture.
bool TEditorPointer::NeedsWholeResult(TInstrument tool)
{
    // These may start or end beside the screenshot and the frame, on the band around them.
    return tool == Tool_Arrow || tool == Tool_Text || tool == Tool_Rectangle || tool == Tool_Move;
}

// Returns null for instruments without a drawing tool, such as Text, Move, PickColor or None, so
// each caller checks the result before use.
TDrawingTool *TEditorPointer::ToolFor(TInstrument tool) const
{
    const auto found = FTools.find(tool);
    return found == FTools.end() ? nullptr : found->second.get();
}

void TEditorPointer::MouseDown(QPointF devicePoint, Qt::MouseButton button)
{
    // Only a left press starts anything, and none starts while the host blocks input.
    if (button != Qt::LeftButton || FHost.InputBlocked())
        return;
    // Select presses, and Move presses while a selection is active, are handled by the selection
    // and never reach edits or tools.
    if (SelectionPress(devicePoint))
        return;
    // This must come before LocationAt and MapPoint, because it brings the view up to date and the
    // mapping has to be current.
    FHost.PrepareGesture();
    // Recorded for every tool, so that MouseUp can recognise a Shift+click on the padding made
    // with no tool.
    FLastCursorLocation = FHost.LocationAt(devicePoint);
    const TInstrument tool = FHost.Instrument();
    // Caption starts no gesture. FMouseDown stays false, so the later moves and the release ignore
    // it.
    if (tool == Tool_Caption)
        return;
    QPoint point;
    // A press outside the area the tool accepts starts nothing.
    if (!FHost.MapPoint(devicePoint, point, NeedsWholeResult(tool)))
        return;
    // Text is handed to the host and never sets FMouseDown, so no move or release of this press
    // reaches a tool.
    if (tool == Tool_Text) {
        FHost.BeginText(point);
        return;
    }
    FGestureInstrument = tool;
    FMouseDown = true;
    // With Move, the gesture counts as held even when BeginAnnotationMove finds no edit under the
    // point.
    if (tool == Tool_Move) {
        BeginAnnotationMove(point);
        return;
    }
    // PickColor has no drawing tool. The press picks the colour, and the gesture then runs on
    // without a tool until the release.
    if (tool == Tool_PickColor)
        FHost.PickColor(point);
    if (TDrawingTool *drawing = ToolFor(tool)) {
        // Reset clears whatever an earlier gesture left in the tool, so the new Press starts from
        // a clean state.
        drawing->Reset();
        drawing->Press(point);
    }
    FHost.GestureFinished();
}

void TEditorPointer::MouseMove(QPointF devicePoint, Qt::MouseButtons buttons)
{
    // Selection handling takes the whole move when it applies, including the cursor.
    if (SelectionMove(devicePoint, buttons))
        return;
    const TInstrument tool = FHost.Instrument();
    QPoint point;
    // The point is mapped on every move, pressed or not, because the cursor shape depends on it.
    const bool mapped = FHost.MapPoint(devicePoint, point, NeedsWholeResult(tool));
    if (tool == Tool_Move) {
        // Hover is updated only while no button is held, so the hovered index stays the edit being
        // dragged.
        if (!FMouseDown)
            AnnotationHover(devicePoint);
        // MoveHover() of -1 means no edit is under the pointer.
        const bool overEdit = FMouseDown || FHost.Document().MoveHover() >= 0;
        FHost.SetPointerCursor(overEdit ? Qt::SizeAllCursor : Qt::ArrowCursor);
    } else if (tool == Tool_Text && mapped) {
        FHost.SetPointerCursor(Qt::IBeamCursor);
    } else {
        // Arrow outside the accepted area and for None and Caption; cross for every tool that
        // draws.
        FHost.SetPointerCursor(!mapped || tool == Tool_None || tool == Tool_Caption
                ? Qt::ArrowCursor
                : Qt::CrossCursor);
    }
    // While input is blocked, moves are dropped but the gesture stays open.
    if (!FMouseDown || FHost.InputBlocked())
        return;
    // The document's edit is cancelled before the pointer's own state, which is the order
    // CancelGesture expects.
    if (!(buttons & Qt::LeftButton) || tool != FGestureInstrument) {
        // The button came up outside the window, or the tool changed under the gesture.
        FHost.Document().CancelEdit();
        CancelGesture();
        FHost.GestureFinished();
        return;
    }
    if (FGestureInstrument == Tool_Move) {
        // Unmapped moves are skipped, so the edit stays at the last mapped place.
        if (mapped)
            UpdateAnnotationMove(point);
        return;
    }
    TDrawingTool *drawing = ToolFor(FGestureInstrument);
    if (!drawing)
        return;
    // MoveUnmapped tells the tool that the pointer left the accepted area, without giving it a
    // point.
    if (mapped)
        drawing->Move(point);
    else
        drawing->MoveUnmapped();
}

void TEditorPointer::MouseUp(
    QPointF devicePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // A release that ends a selection drag or move is taken before anything else.
    if (button == Qt::LeftButton && SelectionRelease(devicePoint))
        return;
    if (button != Qt::LeftButton || !FMouseDown)
        return;
    // The tool changed between the last move and the release, so the gesture is dropped instead of
    // finished.
    if (FHost.Instrument() != FGestureInstrument) {
        FHost.Document().CancelEdit();
        CancelGesture();
        FHost.GestureFinished();
        return;
    }
    // The release point counts as the last move of the gesture.
    MouseMove(devicePoint, Qt::LeftButton);
    // Cleared only after the final MouseMove, which feeds nothing while FMouseDown is false.
    FMouseDown = false;
    if (FGestureInstrument == Tool_None) {
        // Modifiers must be exactly Shift, so Ctrl+Shift does nothing. The press must also have
        // mapped, because that is what set FMouseDown.
        if (modifiers == Qt::ShiftModifier && FLastCursorLocation == TCursorLocation::locPadding)
            FHost.StepBorderWidth();
    } else if (FGestureInstrument == Tool_Move) {
        // Commits the edit that BeginAnnotationMove opened with BeginEdit.
        FHost.Document().CommitEdit();
    } else if (TDrawingTool *drawing = ToolFor(FGestureInstrument)) {
        drawing->Release();
    }
    // Cleared so that the next release cannot reuse this press's location.
    FLastCursorLocation = TCursorLocation::locNone;
    FHost.GestureFinished();
}

// Resets every tool, not only the gesture's own tool. It leaves the document alone (the caller
// cancels its edit first) and keeps FGestureInstrument as it was.
void TEditorPointer::CancelGesture()
{
    FMouseDown = false;
    for (const auto &[tool, drawing] : FTools)
        drawing->Reset();
    FLastCursorLocation = TCursorLocation::locNone;
}

void TEditorPointer::CancelSelectionGesture()
{
    TEditorAreaSelection &selection = FHost.Selection();
    // Does nothing when no drag or move is under way, so no repaint is requested.
    if (!selection.Dragging() && !selection.Moving())
        return;
    selection.CancelDrag();
    FHost.SelectionChanged();
}

// Returns true whenever the tool is Select, or Move with an active selection, even when the point
// does not map. For example, a Move press outside the selection's bounds starts nothing, yet it is
// still swallowed.
bool TEditorPointer::SelectionPress(QPointF devicePoint)
{
    const TInstrument tool = FHost.Instrument();
    TEditorAreaSelection &selection = FHost.Selection();
    if (tool != Tool_Select && !(tool == Tool_Move && selection.Active()))
        return false;
    // Pending text and blur work is finished before the selection changes.
    FHost.FinishPendingEdits();
    QPoint point;
    if (FHost.MapPoint(devicePoint, point, true)) {
        if (tool == Tool_Select) {
            selection.BeginDrag(point);
        } else if (selection.Bounds().contains(point)) {
            // The hovered edit is cleared, so the overlay does not show it while the selection
            // moves.
            FHost.Document().SetMoveHover(-1);
            selection.BeginMove(point);
            FHost.SetPointerCursor(Qt::SizeAllCursor);
        }
        FHost.SelectionChanged();
    }
    return true;
}

bool TEditorPointer::SelectionMove(QPointF devicePoint, Qt::MouseButtons buttons)
{
    const TInstrument tool = FHost.Instrument();
    TEditorAreaSelection &selection = FHost.Selection();
    if (tool != Tool_Select && !(tool == Tool_Move && selection.Active()))
        return false;
    QPoint point;
    const bool mapped = FHost.MapPoint(devicePoint, point, true);
    const QSize result = FHost.ResultSize();
    // The selection changes only during a drag or move; a plain hover just sets the cursor below.
    if (selection.Dragging() || selection.Moving()) {
        // The button came up outside the window, so the drag or move is cancelled.
        if (!(buttons & Qt::LeftButton)) {
            CancelSelectionGesture();
            return true;
        }
        // Beyond the picture the rectangle still follows, clamped to the result's edges.
        const QPoint unclamped = FHost.UnclampedPoint(devicePoint);
        // Both updates receive the result size to clamp against.
        if (selection.Dragging())
            selection.UpdateDrag(unclamped, result);
        else
            selection.UpdateMove(unclamped, result);
        FHost.SelectionChanged();
    }
    // Select shows a cross over the picture or while dragging. Move shows the move shape over the
    // selection or while moving it.
    if (tool == Tool_Select)
        FHost.SetPointerCursor(mapped || selection.Dragging() ? Qt::CrossCursor : Qt::ArrowCursor);
    else
        FHost.SetPointerCursor(selection.Moving() || (mapped && selection.Bounds().contains(point))
                ? Qt::SizeAllCursor
                : Qt::ArrowCursor);
    return true;
}

// Keyed on the selection's state rather than on the tool, so a release still ends a drag whose
// tool changed.
bool TEditorPointer::SelectionRelease(QPointF devicePoint)
{
    TEditorAreaSelection &selection = FHost.Selection();
    if (!selection.Dragging() && !selection.Moving())
        return false;
    // A last move with the button reported held, so it updates the selection instead of cancelling
    // the gesture.
    SelectionMove(devicePoint, Qt::LeftButton);
    if (selection.Dragging())
        selection.EndDrag();
    else
        selection.EndMove();
    FHost.SelectionChanged();
    FHost.GestureFinished();
    return true;
}

// Example: result point (10,20), image-to-layer offset (-5,0) and layer origin (100,50) give
// source point (105,70).
QPoint TEditorPointer::SourcePoint(QPoint resultPoint) const
{
    const TEditorDocument &document = FHost.Document();
    return resultPoint + document.ImageToLayerOffset(FHost.ImageOrigin()) + document.LayerOrigin();
}

void TEditorPointer::AnnotationHover(QPointF devicePoint)
{
    TEditorDocument &document = FHost.Document();
    QPoint point;
    int index = -1;
    // An unmapped point hovers nothing (-1). The hit-test tolerance follows the view scale.
    if (FHost.MapPoint(devicePoint, point, true))
        index = HitTestAnnotations(
            document.Annotations(), SourcePoint(point), HitTestTolerance(FHost.ViewScale()));
    // A repaint is requested only when the hovered edit actually changes.
    if (index != document.MoveHover()) {
        document.SetMoveHover(index);
        FHost.SelectionChanged();
    }
}

void TEditorPointer::BeginAnnotationMove(QPoint resultPoint)
{
    TEditorDocument &document = FHost.Document();
    const QPoint source = SourcePoint(resultPoint);
    const int index
        = HitTestAnnotations(document.Annotations(), source, HitTestTolerance(FHost.ViewScale()));
    // A miss leaves the document untouched, but the caller's gesture stays open.
    if (index < 0)
        return;
    // BeginEdit must come before SetMove, which records the hit edit and the source point where
    // the drag started.
    document.BeginEdit(FHost.ImageOrigin(), FHost.ResultSize());
    document.SetMove(index, source);
    document.SetMoveHover(index);
    FGestureInstrument = Tool_Move;
    FMouseDown = true;
    FHost.SetPointerCursor(Qt::SizeAllCursor);
    FHost.GestureFinished();
}

void TEditorPointer::UpdateAnnotationMove(QPoint resultPoint)
{
    TEditorDocument &document = FHost.Document();
    const QSize result = FHost.ResultSize();
    // Clamped to the result's pixels. For a result 800 wide, x stays within 0..799.
    const QPoint clamped(std::clamp(resultPoint.x(), 0, result.width() - 1),
        std::clamp(resultPoint.y(), 0, result.height() - 1));
    // The edit moves by the pointer's offset from the drag start. For example, a start at (50,50),
    // an edit origin of (40,40) and the pointer at (60,55) give a new origin of (50,45).
    const QPoint origin = document.MoveOrigin() + (SourcePoint(clamped) - document.MoveStart());
    const int index = document.MoveIndex();
    // A bad index, or an origin that did not change, skips the rebuild and the notification.
    if (index < 0 || index >= document.Annotations().size()
        || document.Annotations().at(index).Origin == origin)
        return;
    document.MoveAnnotationTo(origin);
    document.RebuildDrawingLayer();
    FHost.GestureChanged(QRect());
}
