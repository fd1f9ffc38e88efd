// SPDX-License-Identifier: MIT
#include "editor/EditorEditActions.h"

#include "editor/EditorCaptions.h"
#include "editor/EditorDocument.h"
#include "editor/EditorHistory.h"

bool TEditorEditActions::CanUndo() const
{
    return FDocument.EditInProgress() || FHistory.CanUndo();
}

bool TEditorEditActions::CanRedo() const
{
    return !FDocument.EditInProgress() && !IsButtonDown() && FHistory.CanRedo();
}

bool TEditorEditActions::CanReset() const
{
    return FDocument.EditInProgress() || FDocument.DrawingLayer() || FCaptions.HasText();
}

void TEditorEditActions::Restored()
{
    if (CaptionsRestored)
        CaptionsRestored();
    if (PictureChanged)
        PictureChanged();
}

void TEditorEditActions::Undo()
{
    if (FDocument.EditInProgress() || IsButtonDown()) {
        FDocument.CancelEdit();
        if (CancelGesture)
            CancelGesture();
        return;
    }
    std::shared_ptr<const QImage> layer = FDocument.SharedDrawingLayer();
    QPoint origin = FDocument.LayerOrigin();
    TEditorAnnotations edits = FDocument.Annotations();
    if (FHistory.Undo(layer, origin, edits, &FCaptions)) {
        FDocument.RestoreEdits(layer, origin, edits);
        Restored();
    }
}

void TEditorEditActions::Redo()
{
    if (FDocument.EditInProgress() || IsButtonDown())
        return;
    std::shared_ptr<const QImage> layer = FDocument.SharedDrawingLayer();
    QPoint origin = FDocument.LayerOrigin();
    TEditorAnnotations edits = FDocument.Annotations();
    if (FHistory.Redo(layer, origin, edits, &FCaptions)) {
        FDocument.RestoreEdits(layer, origin, edits);
        Restored();
    }
}

void TEditorEditActions::Reset()
{
    FDocument.CancelEdit();
    if (CancelGesture)
        CancelGesture();
    // With nothing to clear the history stays as it is: Redo must not bring back an empty reset.
    if (!FDocument.DrawingLayer() && !FCaptions.HasText())
        return;
    std::shared_ptr<const QImage> layer = FDocument.SharedDrawingLayer();
    TEditorAnnotations edits = FDocument.Annotations();
    FHistory.ClearEdits(layer, FDocument.LayerOrigin(), edits, &FCaptions);
    FDocument.RestoreEdits(layer, FDocument.LayerOrigin(), edits);
    Restored();
}
