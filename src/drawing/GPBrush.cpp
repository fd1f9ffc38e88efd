// SPDX-License-Identifier: MIT
#include "drawing/GPBrush.h"

#include "drawing/GPImage.h"
#include "drawing/GPMatrix.h"
#include "drawing/GdipError.h"

#include <QPainter>

#include <cmath>

namespace {

// count is the colour or factor count: at least two, equal to the position count, first exactly 0,
// last exactly 1, never falling. {0, 0.5, 0.5, 1} passes as a hard step; {0, 0.7, 0.3, 1} fails.
bool ValidPositions(const std::vector<float> &positions, size_t count)
{
    if (count < 2 || positions.size() != count || positions.front() != 0.0f
        || positions.back() != 1.0f)
        return false;
    for (size_t i = 1; i < count; ++i) {
        if (positions[i] < positions[i - 1])
            return false;
    }
    return true;
}

} // namespace

TGPColor LerpGPColor(TGPColor a, TGPColor b, float t)
{
    // Each channel separately with rounding: halfway between alpha 0 and 255 gives 127.5, rounded
    // to 128.
    auto mix = [t](int x, int y) { return quint8(std::lround(x + (y - x) * double(t))); };
    return MakeColor(mix(GetAlpha(a), GetAlpha(b)), mix(GetRed(a), GetRed(b)),
        mix(GetGreen(a), GetGreen(b)), mix(GetBlue(a), GetBlue(b)));
}

TGPColorBlend::TGPColorBlend(std::vector<TGPColor> colors, std::vector<float> positions)
    : FColors(std::move(colors))
    , FPositions(std::move(positions))
{
    if (!ValidPositions(FPositions, FColors.size()))
        throw EGdipError(TGPStatus::InvalidParameter);
}

TGPBlend::TGPBlend(std::vector<float> factors, std::vector<float> positions)
    : FFactors(std::move(factors))
    , FPositions(std::move(positions))
{
    if (!ValidPositions(FPositions, FFactors.size()))
        throw EGdipError(TGPStatus::InvalidParameter);
}

IGPBlend TGPBlend::SigmaBell(float focus, float scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        throw EGdipError(TGPStatus::InvalidParameter);
    // Each flank is a normal cumulative curve squeezed into its side of the focus.
    constexpr int Steps = 32;
    // With k = 2 sqrt 2, erf((x - 0.5) k) is the normal cumulative curve at 4(x - 0.5) sigma, so x
    // 0..1 spans -2..+2 sigma; rise rescales it to 0, 0.5 and 1 at x = 0, 0.5 and 1.
    const double k = 2.0 * std::sqrt(2.0);
    auto rise = [k](double x) {
        return (std::erf((x - 0.5) * k) + std::erf(0.5 * k)) / (2.0 * std::erf(0.5 * k));
    };
    std::vector<float> factors, positions;
    // 33 points rising from 0 to focus; with focus 0 they all sit at position 0 with factor scale,
    // which the validator allows.
    for (int i = 0; i <= Steps; ++i) {
        const double x = double(i) / Steps;
        positions.push_back(float(x * focus));
        factors.push_back(float(scale * (focus > 0 ? rise(x) : 1.0)));
    }
    // 32 more points falling from focus to 1, starting after focus so the peak is not listed
    // twice; 65 in all.
    for (int i = 1; i <= Steps; ++i) {
        const double x = double(i) / Steps;
        positions.push_back(float(focus + x * (1 - focus)));
        factors.push_back(float(scale * (focus < 1 ? rise(1 - x) : 1.0)));
    }
    // Forces the exact 1 the validator demands, since focus + (1 - focus) may round off in float.
    positions.back() = 1.0f;
    return std::make_shared<TGPBlend>(std::move(factors), std::move(positions));
}

IGPBlend TGPBlend::Triangular(float focus, float scale)
{
    if (focus < 0 || focus > 1 || scale < 0 || scale > 1)
        throw EGdipError(TGPStatus::InvalidParameter);
    // Positions {0, focus, 1}: focus 0.5, scale 1 gives factors {0, 1, 0}. At focus 0 or 1 the
    // repeated end position keeps scale, so there is no jump.
    std::vector<float> factors {focus > 0 ? 0.0f : scale, scale, focus < 1 ? 0.0f : scale};
    return std::make_shared<TGPBlend>(std::move(factors), std::vector<float> {0.0f, focus, 1.0f});
}

float TGPBlend::FactorAt(float position) const
{
    // Clamps outside the list, else interpolates in the first segment ending at or after position:
    // {0, 0.5, 1} with factors {0, 1, 0} gives 0.5 at 0.25. A zero-width segment returns its later
    // factor.
    if (position <= FPositions.front())
        return FFactors.front();
    for (size_t i = 1; i < FPositions.size(); ++i) {
        if (position <= FPositions[i]) {
            const float span = FPositions[i] - FPositions[i - 1];
            const float t = span > 0 ? (position - FPositions[i - 1]) / span : 1.0f;
            return FFactors[i - 1] + (FFactors[i] - FFactors[i - 1]) * t;
        }
    }
    return FFactors.back();
}

void TGPBrush::Fill(QPainter &painter, const QPainterPath &shape) const
{
    painter.fillPath(shape, ToQBrush());
}

void TGPBrush::SetTransform(const TGPMatrix &matrix)
{
    // A singular matrix is refused here; the Multiply, Translate, Scale and Rotate calls do not
    // check.
    if (!matrix.IsInvertible())
        throw EGdipError(TGPStatus::InvalidParameter);
    FTransform = matrix.ToQt();
}

IGPMatrix TGPBrush::GetTransform() const
{
    return std::make_shared<TGPMatrix>(FTransform);
}

void TGPBrush::MultiplyTransform(const TGPMatrix &matrix, TGPMatrixOrder order)
{
    FTransform = TGPMatrix::Combine(FTransform, matrix.ToQt(), order);
}

void TGPBrush::TranslateTransform(float dx, float dy, TGPMatrixOrder order)
{
    FTransform = TGPMatrix::Combine(FTransform, QTransform::fromTranslate(dx, dy), order);
}

void TGPBrush::ScaleTransform(float sx, float sy, TGPMatrixOrder order)
{
    FTransform = TGPMatrix::Combine(FTransform, QTransform::fromScale(sx, sy), order);
}

void TGPBrush::RotateTransform(float degrees, TGPMatrixOrder order)
{
    FTransform = TGPMatrix::Combine(FTransform, QTransform().rotate(degrees), order);
}

// FTransform does not affect a solid colour, so it is not set on the Qt brush.
QBrush TGPSolidBrush::ToQBrush() const
{
    return QBrush(QColor::fromRgba(FColor));
}

TGPHatchBrush::TGPHatchBrush(TGPHatchStyle style, TGPColor foreColor, TGPColor backColor)
    : FStyle(style)
    , FForeColor(foreColor)
    , FBackColor(backColor)
{
}

QBrush TGPHatchBrush::ToQBrush() const
{
    // Indexed by the enum's value, so TGPHatchStyle's first six values must follow this order.
    static constexpr Qt::BrushStyle Styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::BDiagPattern,
        Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(QColor::fromRgba(FForeColor), Styles[int(FStyle)]);
}

void TGPHatchBrush::Fill(QPainter &painter, const QPainterPath &shape) const
{
    // Qt's pattern brush paints only the foreground lines, so the back colour is laid under them
    // first.
    painter.fillPath(shape, QColor::fromRgba(FBackColor));
    painter.fillPath(shape, ToQBrush());
}

TGPTextureBrush::TGPTextureBrush(const TGPImage &image, TGPWrapMode wrapMode)
    // A deep copy: a converted image of the same format would share the bitmap's pixels.
    : FImage(image.ToQImage().convertToFormat(QImage::Format_ARGB32_Premultiplied).copy())
    , FWrapMode(wrapMode)
{
    if (FImage.isNull())
        throw EGdipError(TGPStatus::InvalidParameter);
}

QImage TGPTextureBrush::WrapTile(const QImage &image, TGPWrapMode mode)
{
    const bool flipX
        = mode == TGPWrapMode::WrapModeTileFlipX || mode == TGPWrapMode::WrapModeTileFlipXY;
    const bool flipY
        = mode == TGPWrapMode::WrapModeTileFlipY || mode == TGPWrapMode::WrapModeTileFlipXY;
    // Tile and Clamp both return the image as it is; Clamp is cut to one copy in Fill.
    if (!flipX && !flipY)
        return image;
    const int w = image.width(), h = image.height();
    // A 10x8 image with FlipXY becomes a 20x16 tile: original top left, mirrored across to the
    // right, down below, and both ways bottom right.
    QImage tile(w * (flipX ? 2 : 1), h * (flipY ? 2 : 1), QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    // Source mode copies each pixel, alpha included, instead of blending it over the transparent
    // fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image);
    if (flipX)
        p.drawImage(w, 0, image.mirrored(true, false));
    if (flipY)
        p.drawImage(0, h, image.mirrored(false, true));
    if (flipX && flipY)
        p.drawImage(w, h, image.mirrored(true, true));
    return tile;
}

QBrush TGPTextureBrush::ToQBrush() const
{
    QBrush brush(WrapTile(FImage, FWrapMode));
    brush.setTransform(FTransform);
    return brush;
}

void TGPTextureBrush::Fill(QPainter &painter, const QPainterPath &shape) const
{
    if (FWrapMode != TGPWrapMode::WrapModeClamp) {
        TGPBrush::Fill(painter, shape);
        return;
    }
    // Clamp paints the image once; the plane around it stays untouched.
    QPainterPath once;
    once.addRect(QRectF(FImage.rect()));
    // The image rectangle is mapped by the brush transform, so the single copy lands where the
    // tiled brush would put its first tile.
    painter.fillPath(shape.intersected(FTransform.map(once)), ToQBrush());
}
