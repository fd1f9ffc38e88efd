// SPDX-License-Identifier: MIT
#include "editor/EditorEditActions.h"

#include "editor/EditorCaptions.h"
#include "editor/EditorDocument.h"
#include "editor/EditorHistory.h"

bool TEditorEditActions::CanUndo() const
{
    // Undo stays offered during an edit even with an empty history, because Undo then cancels that
    // edit instead of stepping back.
    return FDocument.EditInProgress() || FHistory.CanUndo();
}

bool TEditorEditActions::CanRedo() const
{
    // The same conditions that make Redo return early (an edit or a held button) withhold it here,
    // so a shown Redo always acts.
    return !FDocument.EditInProgress() && !IsButtonDown() && FHistory.CanRedo();
}

bool TEditorEditActions::CanReset() const
{
    return FDocument.EditInProgress() || FDocument.DrawingLayer() || FCaptions.HasText();
}

// Each callback is optional; the captions' controls are refilled before the picture is asked to
// rebuild.
void TEditorEditActions::Restored()
{
    if (CaptionsRestored)
        CaptionsRestored();
    if (PictureChanged)
        PictureChanged();
}

void TEditorEditActions::Undo()
{
    // During a gesture only that gesture is cancelled and the history is left untouched, so the
    // next Undo steps back through it.
    if (FDocument.EditInProgress() || IsButtonDown()) {
        FDocument.CancelEdit();
        if (CancelGesture)
            CancelGesture();
        return;
    }
    TEditorLayerPlace layer = FDocument.LayerPlace();
    TEditorAnnotations edits = FDocument.Annotations();
    // The history rewrites layer, edits and captions in place; only on true are they put back into
    // the document.
    if (FHistory.Undo(layer, edits, &FCaptions)) {
        FDocument.RestoreEdits(layer, edits);
        Restored();
    }
}

void TEditorEditActions::Redo()
{
    if (FDocument.EditInProgress() || IsButtonDown())
        return;
    TEditorLayerPlace layer = FDocument.LayerPlace();
    TEditorAnnotations edits = FDocument.Annotations();
    if (FHistory.Redo(layer, edits, &FCaptions)) {
        FDocument.RestoreEdits(layer, edits);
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
    TEditorLayerPlace layer = FDocument.LayerPlace();
    TEditorAnnotations edits = FDocument.Annotations();
    FHistory.ClearEdits(layer, edits, &FCaptions);
    FDocument.RestoreEdits(layer, edits);
    Restored();
}
