// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/PictureOptions.h"
#include "backgrounds/ShapePalette.h"
#include "editor/EditorAnnotation.h"
#include "editor/EditorLayerPlace.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// What the window holds beside the document that still decides whether the user would lose
// work: the framing, the crop and watermark switches and the captions. The document records it
// when the picture counts as saved and compares it later.
struct TEditorCleanState
{
    TPictureOptions PictureOptions;
    bool AutoCrop = true;
    bool NoWatermark = false;
    QString CaptionState;

    bool operator==(const TEditorCleanState &other) const = default;
};

// Input the window is in the middle of taking: unfinished work the user would lose on closing
// even though no edit has been committed yet.
struct TEditorPendingInput
{
    // The text box is open (its text, trimmed, is what counts).
    bool TextEditing = false;
    QString TextEditorText;
    // A pointer button is held or the blur passes are still running.
    bool ButtonDown = false;
    bool BlurTimerRunning = false;
};

// The edit an undo step returns to: where the drawing layer sat and the edits it showed.
struct TEditorEditBase
{
    TEditorLayerPlace Layer;
    TEditorAnnotations Annotations;
};

// What loading a capture found out for the window's background swatches.
struct TEditorImageColors
{
    // Top-left, top-right, bottom-left, bottom-right.
    std::array<QColor, 4> Corners;
    // The picture colours for background swatches 4, 5 and 6 (swatch 3 is white).
    std::array<QColor, 3> SwatchColors;
};

// One screenshot being edited, without any widget: the capture, its automatically cropped copy,
// the committed edits, the layers an edit in progress is painted on, and the saved state.
//
// Every edit ends as pixels. A gesture paints on a transparent layer that covers the whole
// result; committing trims what it painted into one annotation. The drawing layer is only ever a
// cache recomposed from the annotations, so undo, moves and the crop switch never have to patch
// pixels in place.
//
// The window drives it: it supplies the result geometry and its own clean state, and is told
// through the callbacks when it must rebuild the view, refresh its edit actions or record an undo
// step.
class TEditorDocument
{
public:
    // A new document's drawing layer reaches this far beyond the capture on every side, so the
    // first strokes near the edge are not cut off before the result geometry is known.
    static constexpr int LayerMargin = 105;

    // The view must be rebuilt (the redraw timer started).
    std::function<void()> OnRequestRebuild;
    // Undo, redo, reset and move may have changed their state; the view needs a repaint.
    std::function<void()> OnEditActionsChanged;
    // The pending edit was abandoned: whatever fed it (blur passes, a text box) stops too.
    std::function<void()> OnEditCancelled;
    // A committed edit: the state before it, for the undo history.
    std::function<void(const TEditorEditBase &base)> OnRecordEdit;

    // Loads a capture: a copy of Bitmap, its uniform border cropped away when all four corners
    // share a colour, the revision bumped and the edits cleared. Clean is the window's state that
    // the new picture counts as saved with. Throws std::invalid_argument with "Cannot edit an
    // empty screenshot." for an empty Bitmap, before anything changes.
    TEditorImageColors SetImage(const QImage &bitmap, const QColor &backgroundColor,
        bool alreadySaved, const TEditorCleanState &clean);
    // Forgets the edits of the current picture and starts a new revision.
    void NewDocument();
    // Back to no document at all: the edits, the bitmaps and the saved state are gone.
    void ResetDocument();

    bool SourceBitmapSet() const { return FSourceBitmapSet; }
    const QImage &SourceBitmap() const { return FSourceBitmap; }
    // The colours and shapes of the whole screenshot (uncropped) the generated backgrounds use.
    const TShapeBackgroundPalette &ShapePalette() const { return FShapePalette; }
    const QImage &UserBitmap() const { return FUserBitmap; }
    QPoint CropOrigin() const { return FCropOrigin; }
    QColor BackgroundColor() const { return FBackgroundColor; }
    QColor AutoColor() const { return FAutoColor; }
    int DocumentRevision() const { return FDocumentRevision; }
    bool AutoSavePending() const { return FAutoSavePending; }
    void SetAutoSavePending(bool value) { FAutoSavePending = value; }
    bool AutoRedactPending() const { return FAutoRedactPending; }
    void SetAutoRedactPending(bool value) { FAutoRedactPending = value; }

    // The Auto crop switch: which bitmap is shown and where source space starts in it.
    bool AutoCrop() const { return FAutoCrop; }
    void SetAutoCrop(bool value) { FAutoCrop = value; }
    const QImage &DisplayedBitmap() const { return FAutoCrop ? FUserBitmap : FSourceBitmap; }
    // The source position of the displayed bitmap's pixel (0,0).
    QPoint DisplayedOrigin() const { return FAutoCrop ? FCropOrigin : QPoint(0, 0); }
    // Added to a result point it gives the layer point; ImageOrigin is where the displayed
    // bitmap's top-left lies in the result.
    QPoint ImageToLayerOffset(const QPoint &imageOrigin) const
    {
        return DisplayedOrigin() - FLayerOrigin - imageOrigin;
    }

    const TEditorAnnotations &Annotations() const { return FAnnotations; }
    const QImage *DrawingLayer() const { return FDrawingLayer.get(); }
    QPoint LayerOrigin() const { return FLayerOrigin; }
    // Where the drawing layer lies and how large it is, as an undo step keeps it.
    TEditorLayerPlace LayerPlace() const;
    // The transparent layer the current gesture paints on; null while no edit is pending.
    QImage *GestureLayer() { return FGestureLayer.get(); }
    QImage *HighlightLayer() { return FHighlightLayer.get(); }
    void SetHighlightLayer(std::unique_ptr<QImage> layer) { FHighlightLayer = std::move(layer); }
    bool HighlightDirty() const { return FHighlightDirty; }
    void SetHighlightDirty(bool value) { FHighlightDirty = value; }
    bool EditInProgress() const { return FEditInProgress; }

    // Starts a pending edit whose layer covers the whole result (ImageOrigin and ResultSize as
    // the view laid them out), the current layer and, in a new document, the margin around the
    // capture. Does nothing while an edit is pending.
    void BeginEdit(const QPoint &imageOrigin, const QSize &resultSize);
    // Shows the gesture so far: the annotations with the gesture layer on top.
    void ComposeGesture();
    // The same when the gesture changed only inside Touched (layer space).
    void ComposeGesture(const QRect &touched);
    // Ends the pending edit as one annotation and one undo step; an edit that left nothing
    // visible, or a move that ended where it began, is cancelled instead and leaves no trace.
    void CommitEdit();
    // Abandons the pending edit and restores the layer and edits from before it.
    void CancelEdit();
    // Recomposes the drawing layer from the annotations, growing it to cover all of them.
    void RebuildDrawingLayer();
    // A fresh transparent layer of the drawing layer's size.
    std::unique_ptr<QImage> NewGestureLayer() const;

    // The Move tool's edit: which annotation is dragged and where it started. A move is a pending
    // edit whose annotation changes place rather than a gesture that paints.
    int MoveIndex() const { return FMoveIndex; }
    int MoveHover() const { return FMoveHover; }
    void SetMoveHover(int index) { FMoveHover = index; }
    QPoint MoveStart() const { return FMoveStart; }
    QPoint MoveOrigin() const { return FMoveOrigin; }
    void SetMove(int index, const QPoint &moveStart);
    // Puts the moved annotation at Origin (source space); the bitmap stays the same object.
    void MoveAnnotationTo(const QPoint &origin);

    // Puts back the edits an undo, redo or reset step returns to, and draws the drawing layer
    // again from them where the step had one.
    void RestoreEdits(const TEditorLayerPlace &layer, TEditorAnnotations edits);

    bool DocumentSaved() const { return FDocumentSaved; }
    void SetDocumentSaved(bool value) { FDocumentSaved = value; }
    // Records Current as the saved state together with the present edits.
    void MarkClean(const TEditorCleanState &current);
    const TEditorCleanState &CleanState() const { return FClean; }
    const TEditorAnnotations &CleanAnnotations() const { return FCleanAnnotations; }
    // Whether the window's Current state, the edits or the Input under way differ from what was
    // saved. False while no document is loaded.
    bool HasUnsavedChanges(
        const TEditorCleanState &current, const TEditorPendingInput &input = {}) const;
    // Whether closing must ask first: unless confirmations are switched off, a loaded document
    // that was never saved always asks, a saved one only when it changed since.
    bool NeedsClosePrompt(bool noConfirmations, const TEditorCleanState &current,
        const TEditorPendingInput &input = {}) const;

private:
    void ReleaseEditBase();
    // Draws Layer (the drawing layer) again where the edits shown differ from Previous.
    void RedrawChangedEdits(QImage &layer, const TEditorAnnotations &previous) const;
    void Notify(const std::function<void()> &callback) const
    {
        if (callback)
            callback();
    }

    QImage FSourceBitmap;
    TShapeBackgroundPalette FShapePalette;
    QImage FUserBitmap;
    QPoint FCropOrigin;
    QColor FBackgroundColor = QColor(0xFF, 0xFF, 0xFF);
    QColor FAutoColor = QColor(0xFF, 0xFF, 0xFF);
    bool FSourceBitmapSet = false;
    bool FAutoCrop = true;
    bool FAutoSavePending = false;
    bool FAutoRedactPending = false;

    TEditorAnnotations FAnnotations;
    // Shared, so that an undo snapshot can keep the layer it replaced without a copy.
    std::shared_ptr<const QImage> FDrawingLayer;
    QPoint FLayerOrigin = QPoint(-LayerMargin, -LayerMargin);
    std::unique_ptr<QImage> FGestureLayer;
    // Where the gesture has painted so far (layer space), as its compositions reported it; a
    // composition of the whole layer makes it all of it (FGestureEverywhere).
    QRegion FGestureTouched;
    bool FGestureEverywhere = false;
    // While an edit is pending: the annotations as the edit found them, and the layer shown,
    // which is that plus the gesture and belongs to the edit alone until it ends.
    std::shared_ptr<const QImage> FEditComposite;
    std::shared_ptr<QImage> FWorkingLayer;
    std::unique_ptr<QImage> FHighlightLayer;
    bool FHighlightDirty = false;

    bool FEditInProgress = false;
    std::shared_ptr<const QImage> FEditBaseDrawingImage;
    QPoint FEditBaseOrigin;
    TEditorAnnotations FEditBaseAnnotations;

    int FMoveIndex = -1;
    int FMoveHover = -1;
    QPoint FMoveStart;
    QPoint FMoveOrigin;

    int FDocumentRevision = 0;
    bool FDocumentSaved = false;
    TEditorAnnotations FCleanAnnotations;
    TEditorCleanState FClean;
};
