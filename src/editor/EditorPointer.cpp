// SPDX-License-Identifier: MIT
#include "editor/EditorPointer.h"

#include "editor/EditorDocument.h"
#include "editor/tools/DoodleTool.h"
#include "editor/tools/HighlightTool.h"
#include "editor/tools/ShapeTool.h"

TEditorPointer::TEditorPointer(IEditorPointerHost &host)
    : FHost(host)
{
    FTools[Tool_Doodle] = std::make_unique<TDoodleTool>(host);
    FTools[Tool_Highlight] = std::make_unique<THighlightTool>(host);
    FTools[Tool_Arrow] = std::make_unique<TArrowTool>(host);
    FTools[Tool_Rectangle] = std::make_unique<TRectangleTool>(host);
}

TEditorPointer::~TEditorPointer() = default;

bool TEditorPointer::NeedsWholeResult(TInstrument tool)
{
    // These may start or end beside the screenshot and the frame, on the band around them.
    return tool == Tool_Arrow || tool == Tool_Text || tool == Tool_Rectangle || tool == Tool_Move;
}

TDrawingTool *TEditorPointer::ToolFor(TInstrument tool) const
{
    const auto found = FTools.find(tool);
    return found == FTools.end() ? nullptr : found->second.get();
}

void TEditorPointer::MouseDown(QPointF devicePoint, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || FHost.InputBlocked())
        return;
    FHost.PrepareGesture();
    FLastCursorLocation = FHost.LocationAt(devicePoint);
    const TInstrument tool = FHost.Instrument();
    if (tool == Tool_Caption)
        return;
    QPoint point;
    if (!FHost.MapPoint(devicePoint, point, NeedsWholeResult(tool)))
        return;
    FGestureInstrument = tool;
    FMouseDown = true;
    if (TDrawingTool *drawing = ToolFor(tool)) {
        drawing->Reset();
        drawing->Press(point);
    }
    FHost.GestureFinished();
}

void TEditorPointer::MouseMove(QPointF devicePoint, Qt::MouseButtons buttons)
{
    const TInstrument tool = FHost.Instrument();
    QPoint point;
    const bool mapped = FHost.MapPoint(devicePoint, point, NeedsWholeResult(tool));
    FHost.SetPointerCursor(!mapped || tool == Tool_None || tool == Tool_Caption
            ? Qt::ArrowCursor
            : Qt::CrossCursor);
    if (!FMouseDown || FHost.InputBlocked())
        return;
    if (!(buttons & Qt::LeftButton) || tool != FGestureInstrument) {
        // The button came up outside the window, or the tool changed under the gesture.
        FHost.Document().CancelEdit();
        CancelGesture();
        FHost.GestureFinished();
        return;
    }
    TDrawingTool *drawing = ToolFor(FGestureInstrument);
    if (!drawing)
        return;
    if (mapped)
        drawing->Move(point);
    else
        drawing->MoveUnmapped();
}

void TEditorPointer::MouseUp(
    QPointF devicePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button != Qt::LeftButton || !FMouseDown)
        return;
    if (FHost.Instrument() != FGestureInstrument) {
        FHost.Document().CancelEdit();
        CancelGesture();
        FHost.GestureFinished();
        return;
    }
    // The release point counts as the last move of the gesture.
    MouseMove(devicePoint, Qt::LeftButton);
    FMouseDown = false;
    if (FGestureInstrument == Tool_None) {
        if (modifiers == Qt::ShiftModifier && FLastCursorLocation == TCursorLocation::locPadding)
            FHost.StepBorderWidth();
    } else if (TDrawingTool *drawing = ToolFor(FGestureInstrument)) {
        drawing->Release();
    }
    FLastCursorLocation = TCursorLocation::locNone;
    FHost.GestureFinished();
}

void TEditorPointer::CancelGesture()
{
    FMouseDown = false;
    for (const auto &[tool, drawing] : FTools)
        drawing->Reset();
    FLastCursorLocation = TCursorLocation::locNone;
}
