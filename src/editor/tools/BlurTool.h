// SPDX-License-Identifier: MIT
#pragma once

#include "editor/tools/DrawingTool.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

// The blur: the user drags a rectangle; on release the picture as shown inside it is blurred in
// six visible passes, 20 ms apart, and the blurred patch becomes one edit. While the passes run
// the rest of the editor waits for them.
class TBlurTool : public QObject, public TDrawingTool
{
    Q_OBJECT

public:
    static constexpr int PassIntervalMs = 20;
    static constexpr int PassCount = 6;

    explicit TBlurTool(IToolHost &host, QObject *parent = nullptr);

    // The picture as the user sees it, at full resolution (screenshot, frame, edits, captions,
    // watermark).
    std::function<QImage()> RenderPicture;
    // The passes ended with the patch committed.
    std::function<void()> Finished;
    // A pass failed: the patch was taken away again and the user should hear why.
    std::function<void(const std::exception &error)> Failed;

    void Press(QPoint point) override;
    void Move(QPoint point) override;
    void Release() override;
    void Reset() override;

    // Blurs Rect (result space) as the release does.
    void StartBlur(const QRect &rect);
    // One pass; the last one commits the patch.
    void tmrBlurTimer();
    // Runs the passes still to come at once (before output). Throws ECapturoError when a pass is
    // executing at this very moment.
    void FinishPasses();
    // Stops everything without a trace; the document's edit is cancelled by the caller.
    void Cancel();

    bool PassesPending() const { return FBlurLock1; }
    bool PassExecuting() const { return FBlurLock2; }
    bool Busy() const { return FBlurLock1 || FBlurLock2; }
    // The passes are still to come: the patch is work the user has not got yet.
    bool TimerRunning() const { return tmrBlur.isActive(); }
    // The rectangle being dragged or blurred (result space), framed in red while shown.
    QRect BlurRect() const;
    int BlurSize() const { return FBlurSize; }

private:
    QTimer tmrBlur;
    // While dragging: the press and the pointer; afterwards the rectangle being blurred.
    QPoint FDragStart;
    QPoint FDragEnd;
    bool FDragging = false;
    QRect FBlurRect;
    int FBlurSize = 1;
    int FBlurStep = 0;
    QImage FBlurImage;
    QRect FBlurArea;
    QPoint FBlurLayerOrigin;
    bool FBlurLock1 = false;
    bool FBlurLock2 = false;
};
