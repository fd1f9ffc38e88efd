// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPRegion.h"
#include "drawing/GdipTypes.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <memory>
#include <vector>

class QPaintDevice;

using TGPGraphicsState = quint32;

// A drawing surface on a bitmap or on any Qt paint device.
//
// Coordinates go through the world transform. With the default pixel offset mode, integer
// coordinates name pixel centres, so a one-pixel line at y = 5 covers row 5 alone; with
// PixelOffsetModeHalf (or HighQuality) they name pixel corners, as Qt does. Images and text are
// always placed on pixel corners, which keeps unscaled images sharp. The clip is kept in device
// coordinates: moving the world afterwards does not move it.
class TGPGraphics : public TGdiplusBase
{
public:
    // Raises InvalidParameter for a missing image. The surface keeps the image alive.
    explicit TGPGraphics(const IGPImage &image);
    // A surface on a device the caller keeps alive (a widget being painted, a pixmap).
    explicit TGPGraphics(QPaintDevice *device);
    static IGPGraphics FromImage(const IGPImage &image)
    {
        return std::make_shared<TGPGraphics>(image);
    }
    ~TGPGraphics() override;

    // Fills the clip area of the surface with color, replacing what was there.
    void Clear(TGPColor color);
    void Flush() { }
    TGPGraphicsState Save();
    // Back to the state of that Save; states saved after it are dropped. Unknown states are
    // ignored.
    void Restore(TGPGraphicsState state);

    void SetSmoothingMode(TGPSmoothingMode mode);
    TGPSmoothingMode GetSmoothingMode() const { return FState.Smoothing; }
    void SetInterpolationMode(TGPInterpolationMode mode);
    TGPInterpolationMode GetInterpolationMode() const { return FState.Interpolation; }
    void SetPixelOffsetMode(TGPPixelOffsetMode mode) { FState.PixelOffset = mode; }
    TGPPixelOffsetMode GetPixelOffsetMode() const { return FState.PixelOffset; }
    void SetCompositingMode(TGPCompositingMode mode);
    TGPCompositingMode GetCompositingMode() const { return FState.Compositing; }
    void SetCompositingQuality(TGPCompositingQuality quality) { FState.Quality = quality; }
    TGPCompositingQuality GetCompositingQuality() const { return FState.Quality; }
    void SetTextRenderingHint(TGPTextRenderingHint hint);
    TGPTextRenderingHint GetTextRenderingHint() const { return FState.TextHint; }
    // Accepted and kept; Qt's glyph rendering has no contrast setting.
    void SetTextContrast(unsigned contrast);
    unsigned GetTextContrast() const { return FState.TextContrast; }
    // Only pixel units are supported (Display means pixels on screens); others raise
    // NotImplemented.
    void SetPageUnit(TGPUnit unit);
    TGPUnit GetPageUnit() const { return FState.PageUnit; }
    float GetDpiX() const;
    float GetDpiY() const;

    void TranslateTransform(
        float dx, float dy, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void ScaleTransform(
        float sx, float sy, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void RotateTransform(float degrees, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    void MultiplyTransform(
        const TGPMatrix &matrix, TGPMatrixOrder order = TGPMatrixOrder::MatrixOrderPrepend);
    // Raises InvalidParameter for a matrix that cannot be inverted.
    void SetTransform(const TGPMatrix &matrix);
    void ResetTransform();
    IGPMatrix GetTransform() const;

    void SetClip(const TGPRectF &rect, TGPCombineMode mode = TGPCombineMode::CombineModeReplace);
    void SetClip(
        const TGPGraphicsPath &path, TGPCombineMode mode = TGPCombineMode::CombineModeReplace);
    void SetClip(const TGPRegion &region, TGPCombineMode mode = TGPCombineMode::CombineModeReplace);
    void IntersectClip(const TGPRectF &rect)
    {
        SetClip(rect, TGPCombineMode::CombineModeIntersect);
    }
    void ExcludeClip(const TGPRectF &rect) { SetClip(rect, TGPCombineMode::CombineModeExclude); }
    void ResetClip();
    // The clip in world coordinates.
    IGPRegion GetClip() const;
    TGPRectF GetClipBounds() const;
    bool IsClipEmpty() const { return !FState.ClipInfinite && FState.ClipArea.isEmpty(); }

    void FillPath(const TGPBrush &brush, const TGPGraphicsPath &path);
    void DrawPath(const TGPPen &pen, const TGPGraphicsPath &path);
    void FillRegion(const TGPBrush &brush, const TGPRegion &region);
    void FillRectangle(const TGPBrush &brush, const TGPRectF &rect);
    void FillRectangle(const TGPBrush &brush, const TGPRect &rect);
    void FillEllipse(const TGPBrush &brush, const TGPRectF &rect);
    void FillPolygon(const TGPBrush &brush, const std::vector<TGPPointF> &points,
        TGPFillMode fillMode = TGPFillMode::FillModeAlternate);
    void DrawRectangle(const TGPPen &pen, const TGPRectF &rect);
    void DrawEllipse(const TGPPen &pen, const TGPRectF &rect);
    void DrawPolygon(const TGPPen &pen, const std::vector<TGPPointF> &points);
    void DrawLine(const TGPPen &pen, float x1, float y1, float x2, float y2);
    void DrawLines(const TGPPen &pen, const std::vector<TGPPointF> &points);
    void DrawBezier(const TGPPen &pen, TGPPointF p1, TGPPointF p2, TGPPointF p3, TGPPointF p4);
    void DrawArc(const TGPPen &pen, const TGPRectF &box, float startAngle, float sweepAngle);

    void DrawImage(const TGPImage &image, float x, float y);
    void DrawImage(const TGPImage &image, const TGPRectF &destRect);
    // The source rectangle is in pixels of the image (srcUnit must be UnitPixel).
    void DrawImage(const TGPImage &image, const TGPRectF &destRect, const TGPRectF &srcRect,
        TGPUnit srcUnit = TGPUnit::UnitPixel, const TGPImageAttributes *attributes = nullptr);
    void DrawImage(const TGPImage &image, const TGPRect &destRect, const TGPRect &srcRect,
        TGPUnit srcUnit = TGPUnit::UnitPixel, const TGPImageAttributes *attributes = nullptr);
    void DrawImage(const TGPImage &image, TGPPoint point, const TGPRect &srcRect);
    // A Qt image drawn from its own pixels, as a bitmap made from it would be drawn. High-quality
    // shrinking keeps its last results (see TShrunkImageCache): drawing an unchanged picture
    // at the same size again is a plain blit.
    void DrawImage(const QImage &image, const TGPRectF &destRect, const TGPRectF &srcRect,
        TGPUnit srcUnit = TGPUnit::UnitPixel, const TGPImageAttributes *attributes = nullptr);

    void DrawString(const QString &text, const TGPFont &font, const TGPRectF &layoutRect,
        const TGPStringFormat *format, const TGPBrush &brush);
    void DrawString(const QString &text, const TGPFont &font, TGPPointF origin,
        const TGPStringFormat *format, const TGPBrush &brush);
    TGPRectF MeasureString(const QString &text, const TGPFont &font, const TGPRectF &layoutRect,
        const TGPStringFormat *format = nullptr, int *codepointsFitted = nullptr,
        int *linesFilled = nullptr) const;
    // One region per measurable character range of the format, in world coordinates.
    std::vector<IGPRegion> MeasureCharacterRanges(const QString &text, const TGPFont &font,
        const TGPRectF &layoutRect, const TGPStringFormat &format) const;

    QPainter &Painter() { return FPainter; }

private:
    struct TState
    {
        QTransform World;
        QPainterPath ClipArea; // device coordinates
        bool ClipInfinite = true;
        TGPSmoothingMode Smoothing = TGPSmoothingMode::SmoothingModeNone;
        TGPInterpolationMode Interpolation = TGPInterpolationMode::InterpolationModeBilinear;
        TGPPixelOffsetMode PixelOffset = TGPPixelOffsetMode::PixelOffsetModeNone;
        TGPCompositingMode Compositing = TGPCompositingMode::CompositingModeSourceOver;
        TGPCompositingQuality Quality = TGPCompositingQuality::CompositingQualityDefault;
        TGPTextRenderingHint TextHint = TGPTextRenderingHint::TextRenderingHintSystemDefault;
        unsigned TextContrast = 4;
        TGPUnit PageUnit = TGPUnit::UnitDisplay;
    };

    void Begin(QPaintDevice *device);
    void ApplyState();
    void ApplyClip();
    // Puts the world transform on the painter, with the pixel offset for vector drawing.
    void UseWorld(bool vector);
    void CombineClip(const TGPRegion &device, TGPCombineMode mode);
    void Fill(const TGPBrush &brush, const QPainterPath &path);
    void Stroke(const TGPPen &pen, const QPainterPath &path);

    IGPImage FImage;
    QPainter FPainter;
    TState FState;
    std::vector<std::pair<TGPGraphicsState, TState>> FSaved;
    TGPGraphicsState FNextState = 1;
};
