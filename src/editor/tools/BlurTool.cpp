// SPDX-License-Identifier: MIT
#include "editor/tools/BlurTool.h"

#include "editor/BoxBlur.h"
#include "editor/EditorDocument.h"
#include "foundation/CapturoError.h"
#include "foundation/Translate.h"

#include <QPainter>

#include <algorithm>

// Blurs a dragged rectangle over several timer passes and keeps the result as one document edit.
// Press, Move and Release track the drag, and StartBlur copies the rendered picture and opens the
// edit. Each tick blurs the copy once more and paints it onto the gesture layer; the last tick
// commits the edit and calls Finished. A failing pass cancels the edit and rethrows, and the
// handler here turns that into a Failed call. While either lock is set, drag input and Reset are
// ignored.
TBlurTool::TBlurTool(IToolHost &host, QObject *parent)
    : QObject(parent)
    , TDrawingTool(host)
{
    // Exceptions are caught in the handler so that none is thrown through Qt's event loop.
    tmrBlur.setInterval(PassIntervalMs);
    connect(&tmrBlur, &QTimer::timeout, this, [this] {
        try {
            tmrBlurTimer();
        } catch (const std::exception &error) {
            // The pass has been undone already; the window says why the patch went away.
            if (Failed)
                Failed(error);
        }
    });
}

void TBlurTool::Press(QPoint point)
{
    if (Busy())
        return;
    // Both corners start at the press, so a click without movement gives an empty rectangle and no
    // blur.
    FDragStart = FDragEnd = point;
    FDragging = true;
}

void TBlurTool::Move(QPoint point)
{
    if (Busy() || !FDragging)
        return;
    FDragEnd = point;
    FHost.OverlayChanged();
}

void TBlurTool::Release()
{
    if (Busy() || !FDragging)
        return;
    // Read before FDragging is cleared, because BlurRect gives the drag corners only while
    // dragging. A drag from (10,10) to (20,15) gives (10,10)-(19,14).
    const QRect rect = BlurRect();
    FDragging = false;
    if (!rect.isEmpty())
        StartBlur(rect);
    FHost.OverlayChanged();
}

void TBlurTool::Reset()
{
    if (Busy())
        return;
    FDragging = false;
    FBlurRect = QRect();
}

QRect TBlurTool::BlurRect() const
{
    if (!FDragging)
        return FBlurRect;
    // The press and the pointer are opposite corners; the far edges lie outside.
    return QRect(QPoint(std::min(FDragStart.x(), FDragEnd.x()), std::min(FDragStart.y(), FDragEnd.y())),
        QPoint(std::max(FDragStart.x(), FDragEnd.x()) - 1, std::max(FDragStart.y(), FDragEnd.y()) - 1));
}

void TBlurTool::StartBlur(const QRect &rect)
{
    if (Busy())
        return;
    // No region means there is nothing to blur, so the frame is cleared and no edit is opened.
    const std::optional<TBlurRegion> region = BlurRegionFor(rect, FHost.ResultSize());
    if (!region) {
        FBlurRect = QRect();
        return;
    }
    FBlurRect = region->Rect;
    FBlurSize = region->Radius;
    const QImage picture = RenderPicture ? RenderPicture() : QImage();
    if (picture.isNull()) {
        FBlurRect = QRect();
        return;
    }
    FBlurImage = picture.copy(region->Extended).convertToFormat(QImage::Format_ARGB32);
    FBlurArea = region->AreaInImage;
    TEditorDocument &document = FHost.Document();
    // The edit opens before the first pass so that every pass has a gesture layer to draw on.
    document.BeginEdit(FHost.ImageOrigin(), FHost.ResultSize());
    FBlurLayerOrigin = FBlurRect.topLeft() + LayerOffset();
    FBlurLock1 = true;
    FBlurStep = 0;
    FHost.MarkUsed(Tool_Blur);
    tmrBlur.start();
}

void TBlurTool::tmrBlurTimer()
{
    TEditorDocument &document = FHost.Document();
    // A tick that comes after Cancel, during another pass, or after the edit has ended does
    // nothing.
    if (!FBlurLock1 || FBlurLock2 || !document.EditInProgress() || FBlurImage.isNull())
        return;
    FBlurLock2 = true;
    try {
        // Each pass blurs the same copy again, so the patch softens step by step until the last
        // pass.
        BoxBlur(FBlurImage, FBlurArea, FBlurSize);
        QImage *gesture = document.GestureLayer();
        const QRect patch(FBlurLayerOrigin, FBlurArea.size());
        if (gesture) {
            // Only the patch is ever on the gesture layer: replacing it is a new layer.
            QPainter painter(gesture);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(FBlurLayerOrigin, FBlurImage, FBlurArea);
        }
        document.ComposeGesture(patch);
        FHost.GestureChanged(patch);
        // The sixth tick, about 120 ms after release, stops the timer and commits the edit before
        // Finished is called.
        if (++FBlurStep >= PassCount) {
            tmrBlur.stop();
            FBlurLock1 = false;
            FBlurImage = QImage();
            FBlurRect = QRect();
            document.CommitEdit();
            if (Finished)
                Finished();
        }
    } catch (...) {
        // Any failure takes the whole patch away and rethrows to the timer's handler or to
        // FinishPasses' caller.
        FBlurLock2 = false;
        tmrBlur.stop();
        FBlurLock1 = false;
        FBlurImage = QImage();
        FBlurRect = QRect();
        document.CancelEdit();
        FHost.OverlayChanged();
        throw;
    }
    FBlurLock2 = false;
}

void TBlurTool::FinishPasses()
{
    // While a pass is executing, every tick would be refused by the guard in tmrBlurTimer and the
    // loop below would never end.
    if (FBlurLock2)
        throw ECapturoError(Translate(QStringLiteral("The blur operation is still running."),
            QStringLiteral("Capturo.blur-still-running")));
    // Each call runs one pass; the last one stops the timer and clears FBlurLock1, which ends the
    // loop.
    while (tmrBlur.isActive() && FBlurLock1)
        tmrBlurTimer();
}

void TBlurTool::Cancel()
{
    // Unlike Press and Reset, this also runs while Busy, so it can stop a blur in progress.
    FDragging = false;
    tmrBlur.stop();
    FBlurLock1 = false;
    FBlurLock2 = false;
    FBlurImage = QImage();
    FBlurRect = QRect();
}
