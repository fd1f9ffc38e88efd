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

TEditorHistory::TEditorSnapshot::TEditorSnapshot(TBitmap bitmap, const QPoint &origin,
    const TEditorAnnotations &annotations, const TEditorCaptions *captions)
    : Bitmap(std::move(bitmap))
    , Origin(origin)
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
    TBitmap previous, const QPoint &origin, const TEditorAnnotations &annotations)
{
    FUndo.append(TEditorSnapshot(std::move(previous), origin, annotations));
    FRedo.clear();
    Trim();
}

bool TEditorHistory::Undo(
    TBitmap &current, QPoint &origin, TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    return Swap(FUndo, FRedo, current, origin, annotations, captions);
}

bool TEditorHistory::Redo(
    TBitmap &current, QPoint &origin, TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    return Swap(FRedo, FUndo, current, origin, annotations, captions);
}

bool TEditorHistory::Undo(TBitmap &current, QPoint &origin)
{
    TEditorAnnotations scratch;
    return Undo(current, origin, scratch, nullptr);
}

bool TEditorHistory::Redo(TBitmap &current, QPoint &origin)
{
    TEditorAnnotations scratch;
    return Redo(current, origin, scratch, nullptr);
}

bool TEditorHistory::Swap(QList<TEditorSnapshot> &from, QList<TEditorSnapshot> &to,
    TBitmap &current, QPoint &origin, TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    if (from.isEmpty())
        return false;
    const TEditorSnapshot step = from.last();
    // The current captions travel with the pushed step only when this step replaces them;
    // otherwise reversing the swap would put back captions the user has changed since.
    const TEditorCaptions *keptCaptions = step.Captions ? captions : nullptr;
    to.append(TEditorSnapshot(current, origin, annotations, keptCaptions));

    current = step.Bitmap;
    origin = step.Origin;
    annotations = step.Annotations;
    if (step.Captions && captions)
        step.Captions->Restore(*captions);

    from.removeLast();
    Trim();
    return true;
}

void TEditorHistory::ClearEdits(TBitmap &current, const QPoint &origin,
    TEditorAnnotations &annotations, TEditorCaptions *captions)
{
    TEditorSnapshot before(current, origin, annotations, captions);
    Clear();
    FRedo.append(std::move(before));

    current = nullptr;
    annotations.clear();
    if (captions)
        captions->Clear();
}

void TEditorHistory::CaptionsChanged(const TBitmap &current)
{
    FRedo.clear();
    for (qsizetype i = FUndo.size() - 1; i >= 0; --i) {
        TEditorSnapshot &step = FUndo[i];
        if (!step.Captions)
            continue;
        if (current || step.Bitmap)
            step.Captions = nullptr;
        else
            FUndo.removeAt(i);
    }
}

qint64 TEditorHistory::EstimatedBytes() const
{
    std::unordered_set<const QImage *> counted;
    qint64 bytes = 0;
    const auto count = [&](const TBitmap &bitmap) {
        if (bitmap && counted.insert(bitmap.get()).second)
            bytes += qint64(bitmap->width()) * bitmap->height() * 4;
    };
    for (const QList<TEditorSnapshot> *stack : {&FUndo, &FRedo}) {
        for (const TEditorSnapshot &step : *stack) {
            count(step.Bitmap);
            for (const TEditorAnnotation &annotation : step.Annotations)
                count(annotation.Bitmap);
        }
    }
    return bytes;
}

void TEditorHistory::Trim()
{
    for (;;) {
        const qsizetype entries = FUndo.size() + FRedo.size();
        if (entries < 2)
            return;
        if (entries <= FMaxEntries && EstimatedBytes() <= FMaxBytes)
            return;
        // Dropping the oldest undo step loses the least, unless that would leave nothing to undo
        // while a long redo run could give up its far end instead.
        if (FUndo.size() <= 1 && FRedo.size() > 1)
            FRedo.removeFirst();
        else
            FUndo.removeFirst();
    }
}
