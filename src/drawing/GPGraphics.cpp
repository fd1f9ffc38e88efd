// SPDX-License-Identifier: MIT
#include "drawing/GPGraphics.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPImage.h"
#include "drawing/GPImageAttributes.h"
#include "drawing/GPMatrix.h"
#include "drawing/GPPen.h"
#include "drawing/GdipError.h"
#include "drawing/ShrunkImageCache.h"

#include <cmath>

// Keeps a shared reference to the image so its pixels outlive the painter; a null image throws
// before any painting starts.
TGPGraphics::TGPGraphics(const IGPImage &image)
    : FImage(image)
{
    if (!image)
        throw EGdipError(TGPStatus::InvalidParameter);
    Begin(&image->Pixels());
}

TGPGraphics::TGPGraphics(QPaintDevice *device)
{
    if (!device)
        throw EGdipError(TGPStatus::InvalidParameter);
    Begin(device);
}

TGPGraphics::~TGPGraphics()
{
    if (FPainter.isActive())
        FPainter.end();
}

void TGPGraphics::Begin(QPaintDevice *device)
{
    // A painter that cannot open throws GenericError; on success the default FState is pushed onto
    // it.
    if (!FPainter.begin(device))
        throw EGdipError(TGPStatus::GenericError);
    ApplyState();
}

void TGPGraphics::ApplyState()
{
    // Only the anti-alias smoothing modes and HighQuality turn on Qt's anti-aliasing; every other
    // mode draws aliased.
    const bool smooth = FState.Smoothing == TGPSmoothingMode::SmoothingModeAntiAlias
        || FState.Smoothing == TGPSmoothingMode::SmoothingModeAntiAlias8x8
        || FState.Smoothing == TGPSmoothingMode::SmoothingModeHighQuality;
    FPainter.setRenderHint(QPainter::Antialiasing, smooth);
    // Every interpolation mode but nearest neighbour smooths scaled images.
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform,
        FState.Interpolation != TGPInterpolationMode::InterpolationModeNearestNeighbor);
    // Only the one-bit text hints turn text anti-aliasing off.
    const bool bitmapText
        = FState.TextHint == TGPTextRenderingHint::TextRenderingHintSingleBitPerPixel
        || FState.TextHint == TGPTextRenderingHint::TextRenderingHintSingleBitPerPixelGridFit;
    FPainter.setRenderHint(QPainter::TextAntialiasing, !bitmapText);
    // SourceCopy replaces destination pixels, alpha included; every other value blends over them.
    FPainter.setCompositionMode(FState.Compositing == TGPCompositingMode::CompositingModeSourceCopy
            ? QPainter::CompositionMode_Source
            : QPainter::CompositionMode_SourceOver);
    // Clip first, since ApplyClip clears the world transform that UseWorld then sets back.
    ApplyClip();
    UseWorld(false);
}

void TGPGraphics::ApplyClip()
{
    // The clip is kept in device coordinates and Qt reads a clip path in current world
    // coordinates, so the world is cleared first; callers set it again with UseWorld.
    FPainter.setWorldTransform(QTransform());
    if (FState.ClipInfinite)
        FPainter.setClipping(false);
    else if (FState.ClipArea.isEmpty())
        FPainter.setClipRect(QRect(0, 0, 0, 0));
    else
        FPainter.setClipPath(FState.ClipArea);
}

// vector is true only around path fills and strokes; images and clip changes always get the plain
// World.
void TGPGraphics::UseWorld(bool vector)
{
    // Qt puts pixel centres on half coordinates; the default offset mode puts them on whole ones.
    // Without anti-aliasing Qt's fill rule already covers the same pixels.
    const bool centred = vector && FPainter.testRenderHint(QPainter::Antialiasing)
        && FState.PixelOffset != TGPPixelOffsetMode::PixelOffsetModeHalf
        && FState.PixelOffset != TGPPixelOffsetMode::PixelOffsetModeHighQuality;
    // An anti-aliased horizontal 1-pixel line at y = 2 ends up at 2.5, covering pixel row 2 alone
    // instead of half of rows 1 and 2.
    FPainter.setWorldTransform(
        centred ? FState.World * QTransform::fromTranslate(0.5, 0.5) : FState.World);
}

void TGPGraphics::Clear(TGPColor color)
{
    // save and restore return the transform and composition mode; the clip stays in force, so only
    // the clipped area is replaced, alpha included, in device pixels.
    FPainter.save();
    FPainter.setWorldTransform(QTransform());
    FPainter.setCompositionMode(QPainter::CompositionMode_Source);
    FPainter.fillRect(QRect(0, 0, FPainter.device()->width(), FPainter.device()->height()),
        QColor::fromRgba(color));
    FPainter.restore();
}

TGPGraphicsState TGPGraphics::Save()
{
    // Ids count up from FNextState; the whole FState is copied.
    const TGPGraphicsState id = FNextState++;
    FSaved.emplace_back(id, FState);
    return id;
}

void TGPGraphics::Restore(TGPGraphicsState state)
{
    // Searches from the newest save; restoring an id drops it and every later save, so Save a,
    // Save b, Restore(a) leaves neither. An unknown or already dropped id changes nothing.
    for (size_t i = FSaved.size(); i-- > 0;) {
        if (FSaved[i].first == state) {
            FState = FSaved[i].second;
            FSaved.resize(i);
            ApplyState();
            return;
        }
    }
}

void TGPGraphics::SetSmoothingMode(TGPSmoothingMode mode)
{
    // Each mode setter stores the mode and re-applies the whole state, clip included, to the
    // painter at once.
    FState.Smoothing = mode;
    ApplyState();
}

void TGPGraphics::SetInterpolationMode(TGPInterpolationMode mode)
{
    FState.Interpolation = mode;
    ApplyState();
}

void TGPGraphics::SetCompositingMode(TGPCompositingMode mode)
{
    FState.Compositing = mode;
    ApplyState();
}

void TGPGraphics::SetTextRenderingHint(TGPTextRenderingHint hint)
{
    FState.TextHint = hint;
    ApplyState();
}

void TGPGraphics::SetTextContrast(unsigned contrast)
{
    if (contrast > 12)
        throw EGdipError(TGPStatus::InvalidParameter);
    FState.TextContrast = contrast;
}

void TGPGraphics::SetPageUnit(TGPUnit unit)
{
    // UnitWorld is invalid as a page unit; of the rest only Pixel and Display are accepted, and
    // the value is only stored.
    if (unit == TGPUnit::UnitWorld)
        throw EGdipError(TGPStatus::InvalidParameter);
    if (unit != TGPUnit::UnitPixel && unit != TGPUnit::UnitDisplay)
        throw EGdipError(TGPStatus::NotImplemented);
    FState.PageUnit = unit;
}

float TGPGraphics::GetDpiX() const
{
    return float(FPainter.device()->logicalDpiX());
}
float TGPGraphics::GetDpiY() const
{
    return float(FPainter.device()->logicalDpiY());
}

void TGPGraphics::TranslateTransform(float dx, float dy, TGPMatrixOrder order)
{
    // Transform calls only change FState.World; the painter picks it up at the next draw, since
    // each draw calls UseWorld.
    FState.World = TGPMatrix::Combine(FState.World, QTransform::fromTranslate(dx, dy), order);
}

void TGPGraphics::ScaleTransform(float sx, float sy, TGPMatrixOrder order)
{
    FState.World = TGPMatrix::Combine(FState.World, QTransform::fromScale(sx, sy), order);
}

void TGPGraphics::RotateTransform(float degrees, TGPMatrixOrder order)
{
    FState.World = TGPMatrix::Combine(FState.World, QTransform().rotate(degrees), order);
}

void TGPGraphics::MultiplyTransform(const TGPMatrix &matrix, TGPMatrixOrder order)
{
    FState.World = TGPMatrix::Combine(FState.World, matrix.ToQt(), order);
}

void TGPGraphics::SetTransform(const TGPMatrix &matrix)
{
    // A singular matrix is refused; GetClip maps the clip back through World.inverted().
    if (!matrix.IsInvertible())
        throw EGdipError(TGPStatus::InvalidParameter);
    FState.World = matrix.ToQt();
}

void TGPGraphics::ResetTransform()
{
    FState.World.reset();
}

IGPMatrix TGPGraphics::GetTransform() const
{
    return std::make_shared<TGPMatrix>(FState.World);
}

void TGPGraphics::CombineClip(const TGPRegion &device, TGPCombineMode mode)
{
    // A default TGPRegion counts as infinite here, as SetClip with an infinite region shows; a
    // finite current clip replaces it before mode is applied.
    TGPRegion clip;
    if (!FState.ClipInfinite)
        clip.CombineRegion(TGPRegion(FState.ClipArea), TGPCombineMode::CombineModeReplace);
    clip.CombineRegion(device, mode);
    FState.ClipInfinite = clip.IsInfinite();
    // The clip is stored in device coordinates, so later world changes do not move it.
    FState.ClipArea = FState.ClipInfinite ? QPainterPath() : clip.ToQt();
    ApplyClip();
    UseWorld(false);
}

void TGPGraphics::SetClip(const TGPRectF &rect, TGPCombineMode mode)
{
    QPainterPath path;
    // Normalised so a rectangle with negative width or height clips the same area, then mapped by
    // World into device coordinates.
    path.addRect(rect.ToQt().normalized());
    CombineClip(TGPRegion(FState.World.map(path)), mode);
}

void TGPGraphics::SetClip(const TGPGraphicsPath &path, TGPCombineMode mode)
{
    CombineClip(TGPRegion(FState.World.map(path.ToQt())), mode);
}

void TGPGraphics::SetClip(const TGPRegion &region, TGPCombineMode mode)
{
    // An infinite region is passed on as infinite instead of being mapped.
    if (region.IsInfinite())
        CombineClip(TGPRegion(), mode);
    else
        CombineClip(TGPRegion(FState.World.map(region.ToQt())), mode);
}

void TGPGraphics::ResetClip()
{
    FState.ClipInfinite = true;
    FState.ClipArea = QPainterPath();
    ApplyClip();
    UseWorld(false);
}

IGPRegion TGPGraphics::GetClip() const
{
    if (FState.ClipInfinite)
        return TGPRegion::Create();
    // Mapped back through the current World: a clip set to (0, 0, 10, 10) under identity, then
    // TranslateTransform(5, 0), reads back as (-5, 0, 10, 10).
    return std::make_shared<TGPRegion>(FState.World.inverted().map(FState.ClipArea));
}

TGPRectF TGPGraphics::GetClipBounds() const
{
    return GetClip()->GetBounds();
}

void TGPGraphics::Fill(const TGPBrush &brush, const QPainterPath &path)
{
    // Path drawing runs with the half-pixel shift where it applies, then the plain World is
    // restored so images and clips never inherit it.
    UseWorld(true);
    brush.Fill(FPainter, path);
    UseWorld(false);
}

void TGPGraphics::Stroke(const TGPPen &pen, const QPainterPath &path)
{
    UseWorld(true);
    // Pens whose NeedsOutline is true are drawn by filling their outline path with the pen's brush
    // through that brush's own Fill; the rest stroke through a Qt pen.
    if (pen.NeedsOutline())
        pen.GetBrush()->Fill(FPainter, pen.Outline(path));
    else
        FPainter.strokePath(path, pen.ToQPen());
    UseWorld(false);
}

void TGPGraphics::FillPath(const TGPBrush &brush, const TGPGraphicsPath &path)
{
    Fill(brush, path.ToQt());
}

void TGPGraphics::DrawPath(const TGPPen &pen, const TGPGraphicsPath &path)
{
    Stroke(pen, path.ToQt());
}

void TGPGraphics::FillRegion(const TGPBrush &brush, const TGPRegion &region)
{
    Fill(brush, region.ToQt());
}

void TGPGraphics::FillRectangle(const TGPBrush &brush, const TGPRectF &rect)
{
    QPainterPath path;
    path.addRect(rect.ToQt());
    Fill(brush, path);
}

void TGPGraphics::FillRectangle(const TGPBrush &brush, const TGPRect &rect)
{
    FillRectangle(brush, MakeRectF(rect));
}

void TGPGraphics::FillEllipse(const TGPBrush &brush, const TGPRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect.ToQt());
    Fill(brush, path);
}

void TGPGraphics::FillPolygon(
    const TGPBrush &brush, const std::vector<TGPPointF> &points, TGPFillMode fillMode)
{
    TGPGraphicsPath path(fillMode);
    path.AddPolygon(points);
    Fill(brush, path.ToQt());
}

void TGPGraphics::DrawRectangle(const TGPPen &pen, const TGPRectF &rect)
{
    QPainterPath path;
    path.addRect(rect.ToQt());
    Stroke(pen, path);
}

void TGPGraphics::DrawEllipse(const TGPPen &pen, const TGPRectF &rect)
{
    QPainterPath path;
    path.addEllipse(rect.ToQt());
    Stroke(pen, path);
}

void TGPGraphics::DrawPolygon(const TGPPen &pen, const std::vector<TGPPointF> &points)
{
    TGPGraphicsPath path;
    path.AddPolygon(points);
    Stroke(pen, path.ToQt());
}

void TGPGraphics::DrawLine(const TGPPen &pen, float x1, float y1, float x2, float y2)
{
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    Stroke(pen, path);
}

void TGPGraphics::DrawLines(const TGPPen &pen, const std::vector<TGPPointF> &points)
{
    if (points.size() < 2)
        throw EGdipError(TGPStatus::InvalidParameter);
    TGPGraphicsPath path;
    path.AddLines(points);
    Stroke(pen, path.ToQt());
}

void TGPGraphics::DrawBezier(
    const TGPPen &pen, TGPPointF p1, TGPPointF p2, TGPPointF p3, TGPPointF p4)
{
    TGPGraphicsPath path;
    path.AddBezier(p1, p2, p3, p4);
    Stroke(pen, path.ToQt());
}

void TGPGraphics::DrawArc(
    const TGPPen &pen, const TGPRectF &box, float startAngle, float sweepAngle)
{
    TGPGraphicsPath path;
    path.AddArc(box, startAngle, sweepAngle);
    Stroke(pen, path.ToQt());
}

void TGPGraphics::DrawImage(const TGPImage &image, float x, float y)
{
    // Draws the whole image at its pixel size with its top left at (x, y).
    DrawImage(image, MakeRect(x, y, float(image.GetWidth()), float(image.GetHeight())));
}

void TGPGraphics::DrawImage(const TGPImage &image, const TGPRectF &destRect)
{
    DrawImage(
        image, destRect, MakeRect(0.0f, 0.0f, float(image.GetWidth()), float(image.GetHeight())));
}

void TGPGraphics::DrawImage(const TGPImage &image, const TGPRect &destRect, const TGPRect &srcRect,
    TGPUnit srcUnit, const TGPImageAttributes *attributes)
{
    DrawImage(image, MakeRectF(destRect), MakeRectF(srcRect), srcUnit, attributes);
}

void TGPGraphics::DrawImage(const TGPImage &image, TGPPoint point, const TGPRect &srcRect)
{
    // The destination takes the source part's size, so the part is drawn unscaled before the world
    // transform.
    DrawImage(image, MakeRect(point.X, point.Y, srcRect.Width, srcRect.Height), srcRect);
}

void TGPGraphics::DrawImage(const TGPImage &image, const TGPRectF &destRect,
    const TGPRectF &srcRect, TGPUnit srcUnit, const TGPImageAttributes *attributes)
{
    DrawImage(image.ToQImage(), destRect, srcRect, srcUnit, attributes);
}

void TGPGraphics::DrawImage(const QImage &image, const TGPRectF &destRect, const TGPRectF &srcRect,
    TGPUnit srcUnit, const TGPImageAttributes *attributes)
{
    // Only pixel source units are supported; a zero or negative source width or height throws.
    if (srcUnit != TGPUnit::UnitPixel)
        throw EGdipError(TGPStatus::NotImplemented);
    if (srcRect.Width <= 0 || srcRect.Height <= 0)
        throw EGdipError(TGPStatus::InvalidParameter);
    QImage source = image;
    QRectF from = srcRect.ToQt();
    const bool recoloured = attributes && attributes->HasColorMatrix();
    if (recoloured) {
        // Only the part drawn goes through the matrix.
        const QRect covered = from.toAlignedRect().intersected(source.rect());
        source = attributes->Apply(source.copy(covered));
        from.translate(-covered.topLeft());
    }
    UseWorld(false);
    const QRectF device = FState.World.mapRect(destRect.ToQt());
    const bool axisAligned = FState.World.type() <= QTransform::TxScale;
    const bool highQuality
        = FState.Interpolation == TGPInterpolationMode::InterpolationModeHighQualityBicubic
        || FState.Interpolation == TGPInterpolationMode::InterpolationModeHighQuality
        || FState.Interpolation == TGPInterpolationMode::InterpolationModeHighQualityBilinear;
    // Rounded device size; the averaged path below runs only when this shrinks the source on some
    // axis, the source rectangle is whole pixels and World is a scale or translation.
    const QSize target = device.size().toSize();
    if (highQuality && axisAligned && target.width() > 0 && target.height() > 0
        && (target.width() < from.width() || target.height() < from.height())
        && from == from.toAlignedRect()) {
        // Qt's painter samples when it shrinks; averaging first keeps fine detail readable. A
        // recoloured part is new on every call and not worth keeping.
        const QImage scaled = recoloured
            ? source.copy(from.toRect())
                  .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            // The caller's own image object: only it knows whether a painter is open on it.
            : TShrunkImageCache::Shared().Shrink(image, from.toRect(), target);
        // The shrunk image already has device size, so it is drawn under an identity transform at
        // the mapped top left, then World is put back.
        FPainter.setWorldTransform(QTransform());
        FPainter.drawImage(QRectF(device.topLeft(), QSizeF(target)), scaled);
        UseWorld(false);
        return;
    }
    // Otherwise Qt maps from onto destRect under World, with smoothing per the interpolation mode
    // set in ApplyState.
    FPainter.drawImage(destRect.ToQt(), source, from);
}
