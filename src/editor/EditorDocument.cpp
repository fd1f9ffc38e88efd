// SPDX-License-Identifier: MIT
#include "editor/EditorDocument.h"

#include "editor/CaptureColors.h"
#include "editor/EditorAnnotations.h"
#include "foundation/Translate.h"

#include <QPainter>

#include <new>
#include <utility>
#include <stdexcept>

namespace {

// Draws the annotations in list order onto a new premultiplied layer covering Extent (source
// space). Plain source-over, no scaling: the layer shows the edits exactly as committed.
QImage ComposeAnnotations(const TEditorAnnotations &annotations, const QRect &extent)
{
    QImage layer(extent.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return layer;
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const TEditorAnnotation &annotation : annotations) {
        if (annotation.HasBitmap())
            annotation.Bitmap->Draw(painter, annotation.Origin - extent.topLeft());
    }
    return layer;
}

QRect LayerRect(const QImage *layer, const QPoint &origin)
{
    return layer ? QRect(origin, layer->size()) : QRect(origin, QSize(0, 0));
}

} // namespace

TEditorImageColors TEditorDocument::SetImage(const QImage &bitmap, const QColor &backgroundColor,
    bool alreadySaved, const TEditorCleanState &clean)
{
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        throw std::invalid_argument(
            Translate("Cannot edit an empty screenshot.", "Capturo.empty-screenshot")
                .toStdString());

    NewDocument();
    FDocumentSaved = false;
    FCropOrigin = QPoint(0, 0);

    // Captures are opaque: whatever alpha the picture brought is not part of the screenshot.
    FSourceBitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    if (FSourceBitmap.constBits() == bitmap.constBits())
        FSourceBitmap.detach();
    // Qt answers an allocation it cannot make with a null image rather than an exception.
    if (FSourceBitmap.isNull())
        throw std::bad_alloc();
    FShapePalette = AnalyzeScreenshotPalette(FSourceBitmap);
    FBackgroundColor = backgroundColor;
    FSourceBitmapSet = true;
    FAutoSavePending = !alreadySaved;
    FAutoRedactPending = true;

    TEditorImageColors colors;
    colors.Corners = ReadCornerColors(FSourceBitmap);
    colors.SwatchColors = PickSwatchColors(FSourceBitmap, colors.Corners);

    // Only a border that runs all the way round is cropped: matching corners are the cheap sign
    // of one, and ComputeAutoCrop then finds how far in it reaches.
    if (const std::optional<QColor> uniform = UniformCornerColor(colors.Corners)) {
        FAutoColor = *uniform;
        TAutoCrop crop = ComputeAutoCrop(FSourceBitmap, *uniform);
        FUserBitmap = std::move(crop.Bitmap);
        FCropOrigin = crop.CropOrigin;
    } else {
        FAutoColor = FBackgroundColor;
        // Shared, not copied: neither is ever painted on, and a copy would detach by itself.
        FUserBitmap = FSourceBitmap;
    }
    if (FUserBitmap.isNull()) {
        FSourceBitmap = QImage();
        FSourceBitmapSet = false;
        throw std::bad_alloc();
    }

    MarkClean(clean);
    FDocumentSaved = alreadySaved;
    return colors;
}

void TEditorDocument::NewDocument()
{
    ++FDocumentRevision;
    CancelEdit();
    FDrawingLayer.reset();
    FAnnotations.clear();
    FLayerOrigin = QPoint(-LayerMargin, -LayerMargin);
    Notify(OnEditActionsChanged);
}

void TEditorDocument::ResetDocument()
{
    NewDocument();
    FCleanAnnotations.clear();
    FDocumentSaved = false;
    FSourceBitmapSet = false;
    FAutoSavePending = false;
    FAutoRedactPending = false;
    FSourceBitmap = QImage();
    FShapePalette = TShapeBackgroundPalette();
    FUserBitmap = QImage();
    FCropOrigin = QPoint(0, 0);
}

void TEditorDocument::BeginEdit(const QPoint &imageOrigin, const QSize &resultSize)
{
    if (FEditInProgress)
        return;
    // The whole result in source space, so a gesture may also paint on the frame and the band.
    const QRect result(DisplayedOrigin() - imageOrigin, resultSize);
    const QRect current = FDrawingLayer ? LayerRect(FDrawingLayer.get(), FLayerOrigin)
                                        : QRect(QPoint(-LayerMargin, -LayerMargin),
                                            QPoint(FSourceBitmap.width() + LayerMargin - 1,
                                                FSourceBitmap.height() + LayerMargin - 1));
    const QRect extent = result.united(current);

    auto composite = std::make_shared<const QImage>(ComposeAnnotations(FAnnotations, extent));

    FEditBaseDrawingImage = FDrawingLayer;
    FEditBaseAnnotations = FAnnotations;
    FEditBaseOrigin = FLayerOrigin;

    FLayerOrigin = extent.topLeft();
    FEditComposite = composite;
    FWorkingLayer = std::make_shared<QImage>(*composite);
    FDrawingLayer = FWorkingLayer;
    FGestureLayer = NewGestureLayer();
    FGestureTouched = QRegion();
    FGestureEverywhere = false;

    FEditInProgress = true;
    Notify(OnRequestRebuild);
}

void TEditorDocument::ComposeGesture()
{
    FGestureEverywhere = true;
    RebuildDrawingLayer();
    if (!FDrawingLayer || !FGestureLayer)
        return;
    FEditComposite = FDrawingLayer;
    FWorkingLayer = std::make_shared<QImage>(*FDrawingLayer);
    {
        QPainter painter(FWorkingLayer.get());
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(0, 0), *FGestureLayer);
    }
    FDrawingLayer = FWorkingLayer;
}

void TEditorDocument::ComposeGesture(const QRect &touched)
{
    // Only while the layer of this edit is still private to it: then the part the gesture
    // touched is all that can have changed, and a stroke costs its dabs, not the whole layer.
    if (!FEditInProgress || FMoveIndex >= 0 || !FWorkingLayer || !FEditComposite || !FGestureLayer
        || FDrawingLayer != FWorkingLayer || FWorkingLayer->size() != FGestureLayer->size()) {
        ComposeGesture();
        return;
    }
    const QRect area = touched.intersected(FWorkingLayer->rect());
    if (area.isEmpty())
        return;
    FGestureTouched += area;
    QPainter painter(FWorkingLayer.get());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), *FEditComposite, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(area.topLeft(), *FGestureLayer, area);
}

void TEditorDocument::CommitEdit()
{
    if (!FEditInProgress)
        return;
    if (FMoveIndex < 0) {
        TEditorAnnotation annotation {nullptr, FLayerOrigin};
        if (FGestureLayer) {
            // Only where the gesture painted, when every composition said where that was.
            const QRegion painted = FGestureEverywhere || FGestureTouched.isEmpty()
                ? QRegion(FGestureLayer->rect())
                : FGestureTouched;
            annotation = AnnotationFromLayer(*FGestureLayer, FLayerOrigin, painted);
        }
        if (!annotation.HasBitmap()) {
            CancelEdit();
            return;
        }
        FAnnotations.append(std::move(annotation));
    } else if (FMoveIndex >= FAnnotations.size()
        || FAnnotations.at(FMoveIndex).Origin == FMoveOrigin) {
        CancelEdit();
        return;
    }

    if (OnRecordEdit)
        OnRecordEdit({{FEditBaseOrigin, FEditBaseDrawingImage ? FEditBaseDrawingImage->size() : QSize()},
            FEditBaseAnnotations});

    ReleaseEditBase();
    FMoveIndex = -1;
    FEditInProgress = false;
    Notify(OnRequestRebuild);
}

void TEditorDocument::CancelEdit()
{
    Notify(OnEditCancelled);
    if (FEditInProgress) {
        FDrawingLayer = FEditBaseDrawingImage;
        FLayerOrigin = FEditBaseOrigin;
        FAnnotations = FEditBaseAnnotations;
    }
    ReleaseEditBase();
    FMoveIndex = -1;
    FMoveHover = -1;
    FEditInProgress = false;
    FHighlightLayer.reset();
    FHighlightDirty = false;
    Notify(OnEditActionsChanged);
}

void TEditorDocument::RebuildDrawingLayer()
{
    QRect extent = LayerRect(FDrawingLayer.get(), FLayerOrigin);
    for (const TEditorAnnotation &annotation : FAnnotations)
        extent = extent.united(annotation.Rect());
    if (extent.isEmpty()) {
        // Nothing to show and nothing to cover: no layer, as in a new document.
        FDrawingLayer.reset();
        return;
    }
    FLayerOrigin = extent.topLeft();
    FDrawingLayer = std::make_shared<const QImage>(ComposeAnnotations(FAnnotations, extent));
    FWorkingLayer.reset();
}

std::unique_ptr<QImage> TEditorDocument::NewGestureLayer() const
{
    const QSize size = FDrawingLayer ? FDrawingLayer->size() : QSize();
    auto layer = std::make_unique<QImage>(size, QImage::Format_ARGB32);
    layer->fill(Qt::transparent);
    return layer;
}

void TEditorDocument::SetMove(int index, const QPoint &moveStart)
{
    FMoveIndex = index;
    FMoveStart = moveStart;
    FMoveOrigin
        = index >= 0 && index < FAnnotations.size() ? FAnnotations.at(index).Origin : QPoint();
}

void TEditorDocument::MoveAnnotationTo(const QPoint &origin)
{
    if (FMoveIndex < 0 || FMoveIndex >= FAnnotations.size())
        return;
    // A new record, not a write into the old one: the edit base and the history still hold the
    // old place.
    TEditorAnnotation moved = FAnnotations.at(FMoveIndex);
    moved.Origin = origin;
    FAnnotations[FMoveIndex] = moved;
}

void TEditorDocument::RedrawChangedEdits(QImage &layer, const TEditorAnnotations &previous) const
{
    // Below the first edit that differs, both lists draw the same pixels.
    qsizetype same = 0;
    while (same < previous.size() && same < FAnnotations.size() && previous.at(same) == FAnnotations.at(same))
        ++same;
    QRegion changed;
    for (const TEditorAnnotations *list : {&previous, &FAnnotations})
        for (qsizetype i = same; i < list->size(); ++i)
            if (const TEditorAnnotation &edit = list->at(i); edit.HasBitmap())
                changed += edit.Bitmap->InkedRegion(edit.Origin - FLayerOrigin);
    if (changed.isEmpty())
        return;
    QPainter painter(&layer);
    for (const QRect &part : changed) {
        painter.setClipRect(part);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(part, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const TEditorAnnotation &edit : FAnnotations)
            if (edit.HasBitmap() && edit.Rect().translated(-FLayerOrigin).intersects(part))
                edit.Bitmap->Draw(painter, edit.Origin - FLayerOrigin, part);
    }
}

TEditorLayerPlace TEditorDocument::LayerPlace() const
{
    return {FLayerOrigin, FDrawingLayer ? FDrawingLayer->size() : QSize()};
}

void TEditorDocument::RestoreEdits(const TEditorLayerPlace &layer, TEditorAnnotations edits)
{
    const TEditorAnnotations previous = std::exchange(FAnnotations, std::move(edits));
    const TEditorLayerPlace before = LayerPlace();
    FLayerOrigin = layer.Origin;
    FWorkingLayer.reset();
    if (!layer.HasLayer()) {
        FDrawingLayer.reset();
        return;
    }
    // A layer in the same place that nothing else holds is drawn again where the edits differ
    // only: an undo or redo costs the edit it takes away or brings back.
    if (FDrawingLayer && FDrawingLayer.use_count() == 1 && before == layer) {
        RedrawChangedEdits(*std::const_pointer_cast<QImage>(FDrawingLayer), previous);
        return;
    }
    QImage composed = ComposeAnnotations(FAnnotations, layer.Rect());
    if (composed.isNull())
        throw std::bad_alloc();
    FDrawingLayer = std::make_shared<const QImage>(std::move(composed));
}

void TEditorDocument::MarkClean(const TEditorCleanState &current)
{
    FCleanAnnotations = FAnnotations;
    FClean = current;
}

bool TEditorDocument::HasUnsavedChanges(
    const TEditorCleanState &current, const TEditorPendingInput &input) const
{
    if (!FSourceBitmapSet)
        return false;
    if (!(current.PictureOptions == FClean.PictureOptions))
        return true;
    if (current.AutoCrop != FClean.AutoCrop || current.NoWatermark != FClean.NoWatermark)
        return true;
    if (current.CaptionState != FClean.CaptionState)
        return true;
    // Identity, not pixels: an undo back to the saved edits restores the very same bitmaps.
    if (FAnnotations != FCleanAnnotations)
        return true;
    if (input.TextEditing && !input.TextEditorText.trimmed().isEmpty())
        return true;
    // A stroke still being drawn is work in hand; an open text box or a drag counts only by what
    // it would add, which the checks above already cover.
    return FEditInProgress && !input.TextEditing && FMoveIndex < 0
        && (input.ButtonDown || input.BlurTimerRunning);
}

bool TEditorDocument::NeedsClosePrompt(
    bool noConfirmations, const TEditorCleanState &current, const TEditorPendingInput &input) const
{
    if (noConfirmations || !FSourceBitmapSet)
        return false;
    return !FDocumentSaved || HasUnsavedChanges(current, input);
}

void TEditorDocument::ReleaseEditBase()
{
    // The layer may be kept by an undo step from now on: it is never written into again.
    FWorkingLayer.reset();
    FEditComposite.reset();
    FEditBaseDrawingImage.reset();
    FEditBaseOrigin = QPoint();
    FEditBaseAnnotations.clear();
    FGestureLayer.reset();
    FGestureTouched = QRegion();
    FGestureEverywhere = false;
}
