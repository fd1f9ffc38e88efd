// SPDX-License-Identifier: MIT
#include "editor/EditorView.h"

#include "backgrounds/RainbowBrush.h"
#include "backgrounds/WatermarkOutline.h"
#include "backgrounds/WatermarkOverlay.h"
#include "backgrounds/WatermarkRule.h"
#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "editor/EditorCaptions.h"
#include "editor/EditorDocument.h"
#include "foundation/CapturoError.h"
#include "foundation/Translate.h"

#include <QPainter>

namespace {

// The result, the paint cache and RenderToBitmap's bitmap all use this premultiplied format.
// BuildOutputImage uses plain ARGB32 instead.
constexpr QImage::Format ResultFormat = QImage::Format_ARGB32_Premultiplied;

// A rainbow runs horizontally from x 0 to the result's width. A solid colour is forced to alpha
// 255, so the caption colour's own alpha is ignored.
IGPBrush CaptionBrush(bool rainbow, const QColor &color, int resultWidth)
{
    if (rainbow)
        return MakeRainbowBrush({0, 0}, {float(resultWidth), 0});
    return TGPSolidBrush::Create(MakeColor(255, color.red(), color.green(), color.blue()));
}

} // namespace

// RebuildLayout and BuildOutputImage both throw this error when an image cannot be allocated.
ECapturoError OutOfMemoryError()
{
    return ECapturoError(Translate(QStringLiteral("Not enough memory to show this screenshot."),
        QStringLiteral("Capturo.result-out-of-memory")));
}

// Works in two stages. The layout key plus the options decide whether anything runs at all. The
// compose key then decides whether the result's pixels are composed again. The layout and the view
// geometry are refreshed before the second check, so a plain resize still moves and scales the
// view.
bool TEditorView::RebuildLayout(const TRebuildInput &input)
{
    const TEditorDocument &document = *input.Document;
    // Returns false without touching any state.
    if (!document.SourceBitmapSet())
        return false;
    const TEditorCaptions &captions = *input.Captions;
    // The result size in the key comes from FGeometry, so it is the size of the previous build,
    // not the one this call is about to compute.
    const QString key = TEditorViewGeometry::LayoutStateKey(document.AutoCrop(), input.NoWatermark,
        input.WindowSize, QSize(FGeometry.ResultWidth(), FGeometry.ResultHeight()),
        captions.StateKey());
    if (FBuilt && input.Options == FLastBuildOptions && key == FLastBuildState)
        return false;

    const TPictureOptions &options = input.Options;
    const QImage &displayed = document.DisplayedBitmap();
    // With a margin of 20 and a padding of 10 the spacing is 30. The watermark placement uses it
    // later.
    FSpacing = options.Margin + options.Padding;
    const bool watermarkVisible = WatermarkVisible(
        input.NoWatermark, options.Margin, captions.AutoAdjust(), captions.HasText());
    const QSize watermarkSize = MeasureWatermark(
        captions.AutoAdjust(), captions.HasText(), watermarkVisible, input.WatermarkText);
    FCaptionLayout = TEditorViewGeometry::ResultLayout(
        captions, displayed.size(), options, watermarkSize);
    // The geometry needs the new layout, so SetResult has to come after ResultLayout and before
    // UpdateViewGeometry.
    FGeometry.SetResult(FCaptionLayout.Size, FCaptionLayout, displayed.size());
    FGeometry.UpdateViewGeometry(input.PaintBoxSize);

    // Later compose and composite calls read the captions through this pointer, so the captions
    // object has to stay alive while this view draws.
    FCaptions = &captions;
    // Resizing the window changes the key but not a pixel of the result: keep it then.
    const TComposeKey composeKey {options, FCaptionLayout, captions.StateKey(), displayed.cacheKey(),
        input.SolidColors, watermarkVisible, input.WatermarkText};
    // The pixels are unchanged, so the paint caches stay valid. ShownImage notices a new view size
    // by itself because it compares the target size.
    if (FResultImageGenerated && composeKey == FLastComposeKey) {
        FLastBuildOptions = options;
        FLastBuildState = key;
        FBuilt = true;
        return true;
    }
    FComposeInput.Options = options;
    FComposeInput.ResultSize = FCaptionLayout.Size;
    FComposeInput.Frame = FCaptionLayout.Frame;
    FComposeInput.ImageOrigin = FCaptionLayout.ImageOrigin;
    FComposeInput.Displayed = displayed;
    FComposeInput.SolidColors = input.SolidColors;
    // FComposeInput is kept so ComposeWithCaptions can compose again later, for example without
    // captions, without a rebuild.
    FComposeInput.ShapePalette = document.ShapePalette();

    // Cleared before composing, so a watermark that is now hidden leaves no overlay behind.
    FOverlayImage = QImage();
    FOverlayRect = QRectF();
    FResultImage = QImage(FCaptionLayout.Size, ResultFormat);
    if (FResultImage.isNull())
        throw OutOfMemoryError();
    ComposeWithCaptions(FResultImage, true);
    FResultImageGenerated = true;
    FGeometry.SetResultImageGenerated(true);
    // The overlay is rendered after the result because its placement reads FResultImage.
    if (watermarkVisible)
        RenderWatermarkOverlay(input);

    // The result changed, so both the composite and the shrunk copy have to be made again on the
    // next paint.
    FCompositeValid = false;
    FShownValid = false;
    FLastComposeKey = composeKey;
    FLastBuildOptions = options;
    FLastBuildState = key;
    FBuilt = true;
    return true;
}

// Clears only the keys. The images stay, so painting can go on until the next rebuild replaces
// them.
void TEditorView::ForgetLastBuild()
{
    FBuilt = false;
    FLastBuildState.clear();
    FLastComposeKey = TComposeKey();
}

void TEditorView::Reset()
{
    ForgetLastBuild();
    FResultImage = QImage();
    FResultImageGenerated = false;
    FGeometry.SetResultImageGenerated(false);
    FOverlayImage = QImage();
    FOverlayRect = QRectF();
    FComposeInput = TComposeInput();
    FCaptions = nullptr;
    FPaintImage = QImage();
    FShownImage = QImage();
    FCompositeValid = false;
    FShownValid = false;
}

void TEditorView::UpdateViewGeometry(QSize paintBoxSize)
{
    FGeometry.UpdateViewGeometry(paintBoxSize);
}

// ComposeResult fills the whole surface from FComposeInput. The captions are then drawn on top
// with anti-aliasing and bicubic interpolation, and only when they are wanted and have text.
void TEditorView::ComposeWithCaptions(QImage &surface, bool withCaptions) const
{
    ComposeResult(surface, FComposeInput);
    if (!withCaptions || !FCaptions || !FCaptions->HasText())
        return;
    TGPGraphics graphics(&surface);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias);
    graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
    const int width = surface.width();
    // There are two brushes because the top and bottom captions each have their own rainbow flag
    // and colour.
    const IGPBrush top
        = CaptionBrush(FCaptions->TopRainbow(), FCaptions->TopFont().Color, width);
    const IGPBrush bottom
        = CaptionBrush(FCaptions->BottomRainbow(), FCaptions->BottomFont().Color, width);
    FCaptions->Draw(graphics, FCaptionLayout, *top, *bottom);
}

void TEditorView::RenderWatermarkOverlay(const TRebuildInput &input)
{
    TWatermarkPlacement placement;
    placement.Result = FResultImage;
    placement.ResultSize = FResultImage.size();
    placement.Spacing = FSpacing;
    placement.Margin = input.Options.Margin;
    placement.Band = FCaptionLayout.Watermark;
    const TWatermarkOverlay overlay = RenderWatermark(input.WatermarkText, placement);
    FOverlayImage = overlay.Image;
    FOverlayRect = overlay.Rect;
}

void TEditorView::RenderComposite(
    QPainter &painter, const TEditorDocument &document, bool withWatermark, bool withCaptions)
{
    if (FResultImage.isNull())
        return;
    QImage base = FResultImage;
    // Leaving the captions out means composing a whole fresh result. That happens only when there
    // are caption texts to leave out; otherwise the stored result is used as it is.
    if (!withCaptions && FCaptions && FCaptions->HasText()) {
        base = QImage(FResultImage.size(), ResultFormat);
        ComposeWithCaptions(base, false);
    }
    // Source mode copies the result's pixels, transparent ones included, over whatever is under
    // them. SourceOver then blends the drawing layer and the watermark on top.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, base);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (const QImage *layer = document.DrawingLayer())
        painter.drawImage(-document.ImageToLayerOffset(FCaptionLayout.ImageOrigin), *layer);
    if (withWatermark && !FOverlayImage.isNull())
        painter.drawImage(FOverlayRect, FOverlayImage);
}

QImage TEditorView::RenderToBitmap(
    const TEditorDocument &document, bool smooth, bool withWatermark, bool withCaptions)
{
    // Unlike BuildOutputImage, an allocation failure here returns a null image instead of
    // throwing.
    QImage bitmap(FResultImage.size(), ResultFormat);
    if (bitmap.isNull())
        return bitmap;
    // Whatever the result leaves transparent must read as transparent, not as old memory.
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    RenderComposite(painter, document, withWatermark, withCaptions);
    return bitmap;
}

QImage TEditorView::BuildOutputImage(const TEditorDocument &document, const QRect *selection)
{
    // The selection is clipped to the result. For a result of 800 x 600 and a selection at (700,
    // 500) of 200 x 200, the output is (700, 500) of 100 x 100.
    QRect output(QPoint(0, 0), FResultImage.size());
    if (selection) {
        output = output.intersected(*selection);
        if (output.isEmpty())
            throw ECapturoError(Translate(
                QStringLiteral("The selected area is outside the screenshot. Select another area "
                               "or cancel the selection."),
                QStringLiteral("Capturo.selection-outside-image")));
    }
    // The output is written non-premultiplied, unlike the caches.
    QImage bitmap(output.size(), QImage::Format_ARGB32);
    if (bitmap.isNull())
        throw OutOfMemoryError();
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    // The translation puts the selection's top-left corner at the bitmap's origin, so only that
    // part lands on the bitmap.
    painter.translate(-output.topLeft());
    RenderComposite(painter, document, true, true);
    return bitmap;
}

void TEditorView::InvalidateComposite(const QRect &resultRect)
{
    // While the composite is invalid, a full redraw is coming anyway, so there is nothing to
    // collect. Otherwise the dirty parts are united and clipped to the paint cache.
    if (FCompositeValid)
        FDirtyRect |= resultRect.intersected(FPaintImage.rect());
}

QRect TEditorView::PaintBoxRect(const QRect &resultRect, qreal devicePixelRatio) const
{
    const QRectF device = FGeometry.ImageToScreen(QRectF(resultRect));
    const QRectF logical(device.topLeft() / devicePixelRatio, device.size() / devicePixelRatio);
    // Rounds outwards plus one pixel for anti-aliased edges. At a ratio of 2, a device rectangle
    // (10, 10, 5, 5) becomes (5, 5, 2.5, 2.5), aligns to (5, 5, 3, 3) and ends as (4, 4, 5, 5).
    return logical.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void TEditorView::UpdateDirtyPart(const TEditorDocument &document)
{
    const QRect dirty = FDirtyRect;
    // The dirty area is taken and reset before painting, so later invalidations start a fresh
    // area.
    FDirtyRect = QRect();
    {
        // The painter is scoped so it ends before FPaintImage is read to shrink it.
        QPainter painter(&FPaintImage);
        painter.setClipRect(dirty);
        RenderComposite(painter, document, true, true);
    }
    // Skips when the shown copy is stale or missing (it will be remade whole) or the same size
    // (the paint cache is shown directly).
    if (!FShownValid || FShownImage.isNull() || FShownImage.size() == FPaintImage.size())
        return;
    // Shrinks the changed part onto the kept picture. Bilinear, which is a little less exact than
    // the averaging shrink of the whole picture; the next full rebuild (at the latest when the
    // gesture ends) replaces it.
    const double sx = double(FShownImage.width()) / FPaintImage.width();
    const double sy = double(FShownImage.height()) / FPaintImage.height();
    // With a paint cache 1000 wide and a shown image 500 wide, sx is 0.5, so a dirty strip at x
    // 100 of width 40 lands at x 50 with width 20.
    const QRectF target(dirty.x() * sx, dirty.y() * sy, dirty.width() * sx, dirty.height() * sy);
    QPainter painter(&FShownImage);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRect(target.toAlignedRect().adjusted(-1, -1, 1, 1));
    painter.scale(sx, sy);
    // The source is widened by 2 pixels so bilinear sampling at the strip's edges reads real
    // neighbours; the clip keeps the spill out.
    const QRect source = dirty.adjusted(-2, -2, 2, 2).intersected(FPaintImage.rect());
    painter.drawImage(source.topLeft(), FPaintImage, source);
}

const QImage &TEditorView::ShownImage(const TEditorDocument &document, QSize target)
{
    // The dirty part is patched first. A full rebuild below, if one is needed, would redraw it
    // anyway.
    if (FCompositeValid && !FDirtyRect.isEmpty())
        UpdateDirtyPart(document);
    if (!FCompositeValid) {
        FDirtyRect = QRect();
        if (FPaintImage.size() != FResultImage.size())
            FPaintImage = QImage(FResultImage.size(), ResultFormat);
        QPainter painter(&FPaintImage);
        RenderComposite(painter, document, true, true);
        FCompositeValid = true;
        FShownValid = false;
    }
    // At a scale of 1 no shrunk copy is made and the paint cache is shown as it is.
    if (target == FPaintImage.size())
        return FPaintImage;
    if (!FShownValid || FShownSize != target) {
        // Averaging while shrinking keeps small text of the screenshot readable; Qt's painter
        // would only sample.
        FShownImage = FPaintImage.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        FShownSize = target;
        FShownValid = true;
    }
    return FShownImage;
}

void TEditorView::Paint(QPainter &painter, const QRect &paintRect, qreal devicePixelRatio,
    const TEditorDocument &document, const QRect &exposed)
{
    if (paintRect.isEmpty())
        return;
    if (!exposed.isEmpty())
        painter.setClipRect(exposed);
    painter.drawTiledPixmap(paintRect, CheckerTile());
    if (FResultImage.isNull() || !FResultImageGenerated)
        return;
    // The geometry is in device pixels, so a capture is shown pixel for pixel on a HiDPI screen.
    const QRectF draw = FGeometry.DrawRect();
    // At least 1 x 1, so a tiny view never asks for an empty scaled image.
    const QSize size(qMax(1, qRound(draw.width())), qMax(1, qRound(draw.height())));
    const QImage &shown = ShownImage(document, size);
    painter.save();
    // Draw is in device pixels, so the painter is scaled down by the ratio. Rounding the origin
    // puts the image on whole device pixels.
    painter.scale(1 / devicePixelRatio, 1 / devicePixelRatio);
    painter.drawImage(QPointF(qRound(draw.x()), qRound(draw.y())), shown);
    painter.restore();
}

const QPixmap &TEditorView::CheckerTile()
{
    // The static lambda runs only once, on the first call.
    static const QPixmap tile = [] {
        QImage image(16, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.setPixel(x, y, (x / 8 + y / 8) % 2 == 0 ? 0xFFFFFFFF : 0xFFCCCCCC);
        return QPixmap::fromImage(image);
    }();
    return tile;
}
