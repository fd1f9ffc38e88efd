// SPDX-License-Identifier: MIT
#include "backgrounds/WatermarkOverlay.h"

#include "backgrounds/WatermarkOutline.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPGraphicsPath.h"
#include "drawing/GPText.h"

#include <QColor>
#include <QSizeF>

#include <algorithm>

namespace {

// The smallest em size measured; when even the next one does not fit, the search ends here.
constexpr int SmallestEmSize = 4;
// Distance of the watermark from the result's edges when it sits in the band.
constexpr int CornerDistance = 8;
constexpr quint8 WatermarkAlpha = 88;

QSizeF AvailableBox(const TWatermarkPlacement &placement)
{
    if (!placement.Band.isEmpty())
        return QSizeF(placement.Band.size());
    return QSizeF(
        (placement.ResultSize.width() - 2.0 * placement.Spacing) * placement.RelativeWidth,
        (placement.ResultSize.height() - 2.0 * placement.Spacing) * placement.RelativeHeight);
}

QPoint TopLeft(const TWatermarkPlacement &placement, QSize overlay)
{
    const QRect &band = placement.Band;
    if (!band.isEmpty())
        return QPoint(
            band.x() + band.width() - overlay.width(), band.y() + band.height() - overlay.height());
    const QSize result = placement.ResultSize;
    // Close to the result's corner when the band holds the text (allowing it to reach 8 pixels
    // into the border); a narrower band cannot, and the text moves onto the screenshot's corner.
    const int inset
        = placement.Margin + CornerDistance > overlay.height() ? CornerDistance : placement.Spacing;
    return QPoint(
        result.width() - overlay.width() - inset, result.height() - overlay.height() - inset);
}

// The mean brightness (0..255) of a 3 x 3 grid of the result's pixels over Area; mid grey
// without a result to look at.
int BrightnessUnder(const QImage &result, const QRect &area)
{
    if (result.isNull() || result.width() < 1 || result.height() < 1)
        return 128;
    qint64 sum = 0;
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            const int x = qRound(area.x() + (k + 0.5) * area.width() / 3.0);
            const int y = qRound(area.y() + (j + 0.5) * area.height() / 3.0);
            const QColor c = result.pixelColor(
                std::clamp(x, 0, result.width() - 1), std::clamp(y, 0, result.height() - 1));
            sum += 299 * c.red() + 587 * c.green() + 114 * c.blue();
        }
    }
    return int(sum / 9000);
}

QImage DrawOutline(const QString &text, int emSize, QSize size, TGPColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    TGPGraphics graphics(&image);
    graphics.SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
    graphics.SetSmoothingMode(TGPSmoothingMode::SmoothingModeAntiAlias8x8);
    graphics.SetTextRenderingHint(TGPTextRenderingHint::TextRenderingHintAntiAliasGridFit);
    graphics.SetPixelOffsetMode(TGPPixelOffsetMode::PixelOffsetModeHighQuality);
    TGPGraphicsPath outline;
    outline.AddString(
        text, WatermarkFontFamily(), FontStyleRegular, float(emSize), MakePoint(0.0f, 0.0f));
    graphics.FillPath(TGPSolidBrush(color), outline);
    return image;
}

} // namespace

TWatermarkOverlay RenderWatermark(const QString &text, const TWatermarkPlacement &placement)
{
    TWatermarkOverlay overlay;
    if (text.isEmpty()) // a build without a web address: nothing to stamp
        return overlay;
    const QSizeF box = AvailableBox(placement);
    // The largest em size whose outline fits; each try measures the next size up.
    int emSize = SmallestEmSize;
    QRect bounds;
    for (;;) {
        bounds = WatermarkOutlineBounds(text, float(emSize + 1));
        if (bounds.width() > box.width() || bounds.height() > box.height())
            break;
        if (++emSize == MaxWatermarkEmSize)
            break;
    }
    overlay.FontSize = emSize;
    overlay.TextBounds = bounds;
    // The outline's offsets from (0, 0) are kept on the far sides too, so the text sits in
    // the middle of its picture.
    const QSize size(2 * bounds.x() + bounds.width(), 2 * bounds.y() + bounds.height());
    if (emSize < MinWatermarkEmSize || size.width() <= 0 || size.height() <= 0)
        return overlay;

    const QRect rect(TopLeft(placement, size), size);
    const TGPColor color = BrightnessUnder(placement.Result, rect) < 128
        ? MakeColor(WatermarkAlpha, 255, 255, 255)
        : MakeColor(WatermarkAlpha, 0, 0, 0);
    overlay.Image = DrawOutline(text, emSize, size, color);
    overlay.Rect = QRectF(rect);
    return overlay;
}
