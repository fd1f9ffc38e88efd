// SPDX-License-Identifier: MIT
#include "editor/EditorHistory.h"

#include <algorithm>
#include <unordered_set>

TEditorCaptionSnapshot::TEditorCaptionSnapshot(const TEditorCaptions &source)
{
    FState.Assign(source);
}

void TEditorCaptionSnapshot::Restore(TEditorCaptions &target) const
{
    target.Assign(FState);
}

// A caption copy is made only when a pointer is given. A step built without one holds null, which
// Swap and CaptionsChanged read as a step that does not restore captions.
TEditorHistory::TEditorSnapshot::TEditorSnapshot(const TEditorLayerPlace &layer,
    const TEditorAnnotations &annotations, const TEditorCaptions *captions)
    : Layer(layer)
    , Annotations(annotations)
    , Captions(captions ? std::make_shared<const TEditorCaptionSnapshot>(*captions) : nullptr)
{
}

TEditorHistory::TEditorHistory(int maxEntries, qint64 maxBytes)
    : FMaxEntries(std::max(1, maxEntries))
    , FMaxBytes(std::max<qint64>(1, maxBytes))
{
}

void TEditorHistory::Clear()
{
    FUndo.clear();
    FRedo.clear();
}

void TEditorHistory::RecordEdit(
    const TEditorLayerPlace &previous, const TEditorAnnotations &annotations, const TEditorAnnotations &live)
{
    // Trim gets the live annotations, so bitmaps the document still shows are not charged to the
    // history.
    FUndo.append(TEditorSnapshot(previous, annotations));
    FRedo.clear();
    Trim(live);
}

bool TEditorHistory::Undo(TEditorLayerPlace &layer, TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    return Swap(FUndo, FRedo, layer, annotations, captions);
}

bool TEditorHistory::Redo(TEditorLayerPlace &layer, TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    return Swap(FRedo, FUndo, layer, annotations, captions);
}

bool TEditorHistory::Swap(QList<TEditorSnapshot> &from, QList<TEditorSnapshot> &to, TEditorLayerPlace &layer,
    TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    if (from.isEmpty())
        return false;
    // The step is copied, so it stays usable after the current state is pushed and until from is
    // shortened.
    const TEditorSnapshot step = from.last();
    // The current captions travel with the pushed step only when this step replaces them;
    // otherwise reversing the swap would put back captions the user has changed since.
    const TEditorCaptions *keptCaptions = step.Captions ? captions : nullptr;
    // The current state is pushed before layer and annotations are overwritten, because they are
    // the caller's own objects.
    to.append(TEditorSnapshot(layer, annotations, keptCaptions));

    layer = step.Layer;
    annotations = step.Annotations;
    // If the step carries no captions, the caller's captions stay as they are. If the caller gives
    // no captions, nothing is restored and the pushed step keeps none either.
    if (step.Captions && captions)
        step.Captions->Restore(*captions);

    from.removeLast();
    // After the swap, the restored annotations are what the document shows, so they serve as the
    // live set for the byte estimate.
    Trim(annotations);
    return true;
}

void TEditorHistory::ClearEdits(TEditorLayerPlace &layer, TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    // The snapshot is taken before Clear so the state, with a caption copy when captions are
    // given, survives as the single redo step. No Trim follows, because a single entry is never
    // trimmed.
    TEditorSnapshot before(layer, annotations, captions);
    Clear();
    FRedo.append(std::move(before));

    // An empty size makes HasLayer false.
    layer.Size = QSize();
    annotations.clear();
    if (captions)
        captions->Clear();
}

void TEditorHistory::CaptionsChanged(bool currentHasLayer)
{
    FRedo.clear();
    // The loop walks from the newest step backwards, so removeAt never shifts an index still to be
    // visited.
    for (qsizetype i = FUndo.size() - 1; i >= 0; --i) {
        TEditorSnapshot &step = FUndo[i];
        if (!step.Captions)
            continue;
        // A step is kept without its captions when it or the current state has a layer, because it
        // still changes the layer. A step with neither would change nothing once its captions are
        // gone, so it is removed.
        if (currentHasLayer || step.Layer.HasLayer())
            step.Captions = nullptr;
        else
            FUndo.removeAt(i);
    }
}

qint64 TEditorHistory::EstimatedBytes(const TEditorAnnotations &live) const
{
    // The set is seeded with the live bitmaps so they are never counted. The same set makes a
    // bitmap shared by several steps count once: three steps holding one 4 MB bitmap add 4 MB, or
    // nothing if the live list holds it too.
    std::unordered_set<const TInkedPixels *> counted;
    for (const TEditorAnnotation &annotation : live)
        counted.insert(annotation.Bitmap.get());
    qint64 bytes = 0;
    for (const QList<TEditorSnapshot> *stack : {&FUndo, &FRedo}) {
        for (const TEditorSnapshot &step : *stack) {
            for (const TEditorAnnotation &annotation : step.Annotations)
                if (annotation.HasBitmap() && counted.insert(annotation.Bitmap.get()).second)
                    bytes += annotation.Bytes();
        }
    }
    return bytes;
}

void TEditorHistory::Trim(const TEditorAnnotations &live)
{
    for (;;) {
        // Example: with a limit of 32, 30 undo and 3 redo steps make 33 entries, so the oldest
        // undo step goes and the loop checks again. The byte estimate is recomputed on every pass,
        // because dropping a step can free a bitmap only it held.
        const qsizetype entries = FUndo.size() + FRedo.size();
        if (entries < 2)
            return;
        if (entries <= FMaxEntries && EstimatedBytes(live) <= FMaxBytes)
            return;
        // Dropping the oldest undo step loses the least, unless that would leave nothing to undo
        // while a long redo run could give up its far end instead.
        if (FUndo.size() <= 1 && FRedo.size() > 1)
            FRedo.removeFirst();
        else
            FUndo.removeFirst();
    }
}
