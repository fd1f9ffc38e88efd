// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/PictureOptions.h"
#include "editor/CaptionLayout.h"
#include "editor/CursorLocation.h"
#include "editor/EditorCaptions.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// Where the framed result is shown in the paint box and how screen points map onto it. Kept free
// of widgets so that every tool's hit testing can be checked with plain numbers.
//
// The view fits the result into the paint box and never enlarges it; there is no user zoom. The
// screen rectangles are half-open like the layout's: a point on the right or bottom edge is
// already outside.
class TEditorViewGeometry
{
public:
    // The result size before the captions are laid out: the displayed screenshot with the margin
    // and border on every side, widened or heightened to the forced width : height when one is set.
    static QSize ResultBaseSize(QSize displayedSize, const TPictureOptions &options);
    // The whole result's layout, captions and watermark band included; its Size is the result's.
    static TCaptionLayout ResultLayout(const TEditorCaptions &captions, QSize displayedSize,
        const TPictureOptions &options, QSize watermarkSize);
    // Everything besides the picture options that decides whether the result must be laid out
    // and composed again. The window size is part of it so that a resize always rebuilds.
    static QString LayoutStateKey(bool autoCrop, bool noWatermark, QSize windowSize,
        QSize resultSize, const QString &captionStateKey);

    // What the last layout build produced: the result's final size, its layout and the size of the
    // screenshot inside it. The view is not touched until UpdateViewGeometry.
    void SetResult(QSize resultSize, const TCaptionLayout &layout, QSize displayedSize);
    // Whether a composed result image exists; without one nothing maps onto it.
    void SetResultImageGenerated(bool generated) { FResultImageGenerated = generated; }

    // Scale, origin and the three screen rectangles for a paint box of the given size. Left alone
    // while the result has no area, so the last usable view stays in place.
    void UpdateViewGeometry(QSize paintBoxSize);

    // The result pixel under a screen point. With wholeResult any point on the shown result
    // counts and maps to the nearest pixel; otherwise only the frame and the screenshot do.
    bool ScreenToImage(
        double X, double Y, int &x, int &y, bool wholeResult, const TPictureOptions &options) const;
    // A result-space rectangle on screen, exactly and rounded to whole pixels (normalised, so a
    // rectangle given with a negative width or height comes back with a positive one).
    QRectF ImageToScreen(const QRectF &rect) const;
    QRect ImageToScreen(const QRect &rect) const;

    TCursorLocation CursorLocationAt(double X, double Y, const TPictureOptions &options) const;

    int ResultWidth() const { return FResultWidth; }
    int ResultHeight() const { return FResultHeight; }
    double Scale() const { return FScale; }
    QPointF DrawOrigin() const { return FDrawOrigin; }
    QSizeF DrawSize() const { return FDrawSize; }
    QRectF DrawRect() const { return FDrawRect; }
    QRectF BorderRect() const { return FBorderRect; }
    QRectF ImageRect() const { return FImageRect; }

private:
    int FResultWidth = 0;
    int FResultHeight = 0;
    TCaptionLayout FCaptionLayout;
    QSize FDisplayedSize;
    bool FResultImageGenerated = false;

    double FScale = 0;
    QPointF FDrawOrigin;
    QSizeF FDrawSize;
    QRectF FDrawRect;
    QRectF FBorderRect;
    QRectF FImageRect;
};
