// SPDX-License-Identifier: MIT
#include "drawing/GPLinearGradientBrush.h"

#include "drawing/GdipError.h"

#include <QLinearGradient>

TGPLinearGradientBrush::TGPLinearGradientBrush(
    const TGPRectF &rect, TGPColor color1, TGPColor color2, TGPLinearGradientMode mode)
    : FRect(rect)
    , FColor1(color1)
    , FColor2(color2)
{
    // A rectangle of zero width or height cannot be stretched onto, so it is rejected.
    if (rect.Width == 0 || rect.Height == 0)
        throw EGdipError(TGPStatus::InvalidParameter);
    // The gradient is laid out in the unit square and stretched onto the rectangle, which keeps
    // the diagonal modes' isolines through the other corners.
    FBase = QTransform::fromScale(rect.Width, rect.Height)
        * QTransform::fromTranslate(rect.X, rect.Y);
    // Start and end are corners of the unit square. For a 100 x 50 rectangle at (10, 20),
    // ForwardDiagonal runs from (10, 20) to (110, 70).
    switch (mode) {
    case TGPLinearGradientMode::LinearGradientModeHorizontal:
        FStart = {0, 0}, FEnd = {1, 0};
        break;
    case TGPLinearGradientMode::LinearGradientModeVertical:
        FStart = {0, 0}, FEnd = {0, 1};
        // Only the vertical mode counts as running along y; the diagonal modes are treated like
        // horizontal when the flip wrap modes are chosen.
        FAlongY = true;
        break;
    case TGPLinearGradientMode::LinearGradientModeForwardDiagonal:
        FStart = {0, 0}, FEnd = {1, 1};
        break;
    case TGPLinearGradientMode::LinearGradientModeBackwardDiagonal:
        FStart = {1, 0}, FEnd = {0, 1};
        break;
    }
}

TGPLinearGradientBrush::TGPLinearGradientBrush(
    TGPPointF point1, TGPPointF point2, TGPColor color1, TGPColor color2)
    : FStart(point1.ToQt())
    , FEnd(point2.ToQt())
    , FColor1(color1)
    , FColor2(color2)
{
    // Equal points give no direction. FBase stays the identity here, so the points are already in
    // plane coordinates.
    if (FStart == FEnd)
        throw EGdipError(TGPStatus::InvalidParameter);
    // The rectangle is normalised from the two points. A horizontal line, such as (0, 0) to (10,
    // 0), gives it zero height.
    FRect = TGPRectF::FromQt(QRectF(FStart, FEnd).normalized());
}

void TGPLinearGradientBrush::SetLinearColors(TGPColor color1, TGPColor color2)
{
    FColor1 = color1;
    FColor2 = color2;
    // Any preset is dropped, but FBlend is kept, because its factors mix the two colours set here.
    FPreset.reset();
}

void TGPLinearGradientBrush::SetInterpolationColors(const IGPColorBlend &blend)
{
    if (!blend)
        throw EGdipError(TGPStatus::InvalidParameter);
    FPreset = blend;
    // A preset and a blend exclude each other; setting either one clears the other.
    FBlend.reset();
}

void TGPLinearGradientBrush::SetBlend(const IGPBlend &blend)
{
    if (!blend)
        throw EGdipError(TGPStatus::InvalidParameter);
    FBlend = blend;
    FPreset.reset();
}

void TGPLinearGradientBrush::SetBlendBellShape(float focus, float scale)
{
    // This builds a blend and goes through SetBlend, so it also clears any preset.
    SetBlend(TGPBlend::SigmaBell(focus, scale));
}

void TGPLinearGradientBrush::SetBlendTriangularShape(float focus, float scale)
{
    SetBlend(TGPBlend::Triangular(focus, scale));
}

void TGPLinearGradientBrush::SetWrapMode(TGPWrapMode mode)
{
    // Only ToQBrush reads the stored mode.
    if (mode == TGPWrapMode::WrapModeClamp)
        throw EGdipError(TGPStatus::InvalidParameter);
    FWrapMode = mode;
}

QBrush TGPLinearGradientBrush::ToQBrush() const
{
    QLinearGradient gradient(FStart, FEnd);
    // Colours mix straight (not premultiplied): a fade to transparent black also darkens.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    QGradientStops stops;
    if (FPreset) {
        // Preset positions and colours become stops directly, one stop for each colour.
        for (size_t i = 0; i < FPreset->Colors().size(); ++i)
            stops.append({FPreset->Positions()[i], QColor::fromRgba(FPreset->Colors()[i])});
    } else if (FBlend) {
        // Each factor mixes from FColor1 towards FColor2, so a factor of 0.5 at position 0.3 puts
        // the half-way colour at 0.3.
        for (size_t i = 0; i < FBlend->Factors().size(); ++i)
            stops.append({FBlend->Positions()[i],
                QColor::fromRgba(LerpGPColor(FColor1, FColor2, FBlend->Factors()[i]))});
    } else {
        stops = {{0.0, QColor::fromRgba(FColor1)}, {1.0, QColor::fromRgba(FColor2)}};
    }
    // Qt keeps only the last of stops at one position; nudge repeats so a hard edge survives.
    for (int i = 1; i < stops.size(); ++i) {
        // Repeated positions 0.5 and 0.5 become 0.5 and 0.500001. Because of the cap at 1.0,
        // repeats at 1.0 stay equal.
        if (stops[i].first <= stops[i - 1].first)
            stops[i].first = qMin(1.0, stops[i - 1].first + 1e-6);
    }
    gradient.setStops(stops);

    // Flipping across the gradient's own axis mirrors it; flipping the other way changes
    // nothing along a straight gradient.
    bool mirrored = FWrapMode == TGPWrapMode::WrapModeTileFlipXY;
    // A horizontal gradient reflects under TileFlipX and repeats under TileFlipY; a vertical
    // gradient does the reverse.
    if (FWrapMode == TGPWrapMode::WrapModeTileFlipX)
        mirrored = !FAlongY;
    if (FWrapMode == TGPWrapMode::WrapModeTileFlipY)
        mirrored = FAlongY;
    gradient.setSpread(mirrored ? QGradient::ReflectSpread : QGradient::RepeatSpread);

    QBrush brush(gradient);
    // FBase maps the gradient onto its rectangle first, and FTransform is applied after it.
    brush.setTransform(FBase * FTransform);
    return brush;
}
