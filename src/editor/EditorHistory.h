// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorAnnotation.h"
#include "editor/EditorCaptions.h"
#include "editor/EditorLayerPlace.h"

#include <QList>
#include <QPoint>

#include <memory>

// A frozen copy of the captions, kept by the history steps that must put captions back.
class TEditorCaptionSnapshot
{
public:
    explicit TEditorCaptionSnapshot(const TEditorCaptions &source);

    void Restore(TEditorCaptions &target) const;
    const TEditorCaptions &State() const { return FState; }

private:
    TEditorCaptions FState;
};

// Undo, redo and reset of the editor, kept as whole document states rather than operations.
//
// A state is the drawing layer's place, the annotation list and, for the steps that involve
// captions, a copy of them. Annotation bitmaps are never drawn into once made, so a state shares
// them by reference and costs only a small list; the memory bound is therefore counted over the
// distinct bitmaps that only the history keeps alive (those the live document shows cost the
// history nothing).
//
// Both stacks are bounded together, by entry count and by that memory estimate. Trimming never
// goes below two entries in total: a single edit larger than the whole budget must still be
// undoable, or the user's last step would vanish the moment it was made.
class TEditorHistory
{
public:

    // What the editor creates its history with.
    static constexpr int EditorMaxEntries = 32;
    static constexpr qint64 EditorMaxBytes = 128 * 1024 * 1024;

    // One document state: the drawing layer's place (no layer before the first edit), the
    // annotations (the list copied, the bitmaps shared) and, only when this step has to restore
    // them, the captions.
    struct TEditorSnapshot
    {
        TEditorSnapshot(const TEditorLayerPlace &layer, const TEditorAnnotations &annotations,
            const TEditorCaptions *captions = nullptr);

        TEditorLayerPlace Layer;
        TEditorAnnotations Annotations;
        std::shared_ptr<const TEditorCaptionSnapshot> Captions;
    };

    // Limits below 1 become 1.
    TEditorHistory(int maxEntries, qint64 maxBytes);

    void Clear();
    bool CanUndo() const { return !FUndo.isEmpty(); }
    bool CanRedo() const { return !FRedo.isEmpty(); }
    int UndoCount() const { return FUndo.size(); }
    int RedoCount() const { return FRedo.size(); }
    int MaxEntries() const { return FMaxEntries; }
    qint64 MaxBytes() const { return FMaxBytes; }

    // The state before a committed edit becomes the newest undo step; redo is forgotten. Live is
    // what the document shows after the edit.
    void RecordEdit(const TEditorLayerPlace &previous, const TEditorAnnotations &annotations,
        const TEditorAnnotations &live);

    // Swaps the given current state with the newest undo step (the nearest redo step). Captions
    // are put back only when that step carries them and Captions is given; the current captions
    // are then kept with the step pushed the other way, so the swap can be reversed. False when
    // there is nothing to undo (redo), and nothing changes.
    bool Undo(TEditorLayerPlace &layer, TEditorAnnotations &annotations, TEditorCaptions *captions);
    bool Redo(TEditorLayerPlace &layer, TEditorAnnotations &annotations, TEditorCaptions *captions);

    // Reset: the current state, captions included, becomes the only step, on the redo side, so a
    // reset can be taken back; then the layer, the annotations and the captions are emptied. The
    // layer's origin stays where it is.
    void ClearEdits(TEditorLayerPlace &layer, TEditorAnnotations &annotations, TEditorCaptions *captions);

    // The user changed the caption text. No step may bring older captions back over what was just
    // typed: redo is forgotten, the caption copies are dropped from the undo steps, and steps that
    // existed only for their captions (no layer in them nor in the current state) disappear.
    void CaptionsChanged(bool currentHasLayer);

    // The bytes of the distinct annotation bitmaps the steps keep alive that Live (what the
    // document shows) does not hold as well.
    qint64 EstimatedBytes(const TEditorAnnotations &live = {}) const;

private:
    bool Swap(QList<TEditorSnapshot> &from, QList<TEditorSnapshot> &to, TEditorLayerPlace &layer,
        TEditorAnnotations &annotations, TEditorCaptions *captions);
    void Trim(const TEditorAnnotations &live);

    QList<TEditorSnapshot> FUndo; // oldest first
    QList<TEditorSnapshot> FRedo; // farthest first, the next redo last
    int FMaxEntries;
    qint64 FMaxBytes;
};
