// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/PictureOptions.h"
#include "backgrounds/ResultComposition.h"
#include "editor/EditorViewGeometry.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>

class ECapturoError;
class QPainter;

// The error a picture too large for memory is refused with.
ECapturoError OutOfMemoryError();
class TEditorCaptions;
class TEditorDocument;

// Everything the framed result is built from at one rebuild.
struct TRebuildInput
{
    const TEditorDocument *Document = nullptr;
    const TEditorCaptions *Captions = nullptr;
    TPictureOptions Options;
    bool NoWatermark = false;
    // The editor window's size: a resize always rebuilds.
    QSize WindowSize;
    // The paint box in device pixels, where the result is shown.
    QSize PaintBoxSize;
    QString WatermarkText;
    // The fills of the solid backgrounds: white and the three picture colours.
    std::array<QColor, 4> SolidColors;
};

// The framed result of the document and how it is shown: the layout, the composed result
// image, the watermark overlay, the view geometry and the paint caches. Holds no widget; the
// paint box hands it a painter.
//
// The result is composed only when the picture options or the layout key change. What a paint
// shows (the result with the drawing layer and the watermark, shrunk to the view) is kept as
// well, so a repaint with nothing changed is a plain copy to the screen; an edit or a new view
// size makes it again.
class TEditorView
{
public:
    // Lays the result out and composes it again when something that shapes it changed. Returns
    // whether it did. Nothing happens without a loaded document.
    bool RebuildLayout(const TRebuildInput &input);
    // The next rebuild happens whatever the key says (a new picture was loaded).
    void ForgetLastBuild();
    // Drops the result and the caches: the window holds no document any more.
    void Reset();
    // The view for a paint box of this many device pixels.
    void UpdateViewGeometry(QSize paintBoxSize);
    // The drawing layer or the highlight changed: what a paint shows must be made again.
    void InvalidateComposite() { FCompositeValid = false; }
    // The same when the drawing layer changed only inside ResultRect (result space): while a
    // gesture runs only that part is composed and shrunk again.
    void InvalidateComposite(const QRect &resultRect);
    // Where ResultRect (result space) lies in the paint box, in logical pixels, rounded outwards.
    QRect PaintBoxRect(const QRect &resultRect, qreal devicePixelRatio) const;

    const TEditorViewGeometry &Geometry() const { return FGeometry; }
    const TCaptionLayout &CaptionLayout() const { return FCaptionLayout; }
    int Spacing() const { return FSpacing; }
    bool ResultImageGenerated() const { return FResultImageGenerated; }
    const QImage &ResultImage() const { return FResultImage; }
    const QImage &OverlayImage() const { return FOverlayImage; }
    QRectF OverlayRect() const { return FOverlayRect; }
    const TPictureOptions &LastBuildOptions() const { return FLastBuildOptions; }

    // The result with the document's drawing layer on top and, when asked, the watermark, drawn
    // onto a result-sized painter. Without captions the result is composed once more without them.
    void RenderComposite(
        QPainter &painter, const TEditorDocument &document, bool withWatermark, bool withCaptions);
    // The picture as the user sees it, at full resolution; Smooth asks for high-quality
    // resampling and anti-aliasing where anything is scaled or drawn.
    QImage RenderToBitmap(
        const TEditorDocument &document, bool smooth, bool withWatermark, bool withCaptions);
    // What saving, copying and sharing write: the whole result, or the part of it inside
    // Selection when one is given. Throws ECapturoError when the selection misses the result.
    QImage BuildOutputImage(const TEditorDocument &document, const QRect *selection = nullptr);

    // Paints the view into a paint box of PaintRect (logical pixels) at DevicePixelRatio: the
    // checkerboard, then the result shrunk to fit. Only Exposed needs painting (all of
    // PaintRect when empty).
    void Paint(QPainter &painter, const QRect &paintRect, qreal devicePixelRatio,
        const TEditorDocument &document, const QRect &exposed = {});

    // The 16 x 16 pattern of the checkerboard's 8-pixel squares, made once.
    static const QPixmap &CheckerTile();

private:
    // Everything the result's pixels are made from.
    struct TComposeKey
    {
        TPictureOptions Options;
        TCaptionLayout Layout;
        QString CaptionState;
        qint64 Displayed = 0;
        std::array<QColor, 4> SolidColors;
        bool Watermark = false;
        QString WatermarkText;
        bool operator==(const TComposeKey &other) const = default;
    };

    void ComposeWithCaptions(QImage &surface, bool withCaptions) const;
    void RenderWatermarkOverlay(const TRebuildInput &input);
    const QImage &ShownImage(const TEditorDocument &document, QSize target);
    void UpdateDirtyPart(const TEditorDocument &document);

    TEditorViewGeometry FGeometry;
    TCaptionLayout FCaptionLayout;
    int FSpacing = 0;
    TComposeInput FComposeInput;
    const TEditorCaptions *FCaptions = nullptr;

    QImage FResultImage;
    bool FResultImageGenerated = false;
    QImage FOverlayImage;
    QRectF FOverlayRect;

    TPictureOptions FLastBuildOptions;
    QString FLastBuildState;
    TComposeKey FLastComposeKey;
    bool FBuilt = false;

    // What the last paint showed, composed and shrunk; made again only when invalid.
    QImage FPaintImage;
    bool FCompositeValid = false;
    QRect FDirtyRect;
    QImage FShownImage;
    QSize FShownSize;
    bool FShownValid = false;
};
