// SPDX-License-Identifier: MIT
#include "editor/EditorViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Half-open, like the layout's rectangles: the right and bottom edges belong to the neighbour.
bool Inside(const QRectF &r, double x, double y)
{
    // For a rectangle at x 0 with width 100, x 99.9 is inside and x 100 is not.
    return x >= r.left() && x < r.right() && y >= r.top() && y < r.bottom();
}

// Halves go to the even neighbour, as everywhere else in the editor's arithmetic.
int RoundEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even by default: 2.5 gives
    // 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QSize TEditorViewGeometry::ResultBaseSize(QSize displayedSize, const TPictureOptions &options)
{
    // With a screenshot of 800 x 400, a margin of 20 and a padding of 10, spacing is 30 and the
    // base is 860 x 460.
    const int spacing = options.Margin + options.Padding;
    int width = displayedSize.width() + 2 * spacing;
    int height = displayedSize.height() + 2 * spacing;
    const double ratio = options.Ratio;
    // A ratio of 0 or less means none is forced. For 16 : 9, 860 > 460 x 1.778 (817.8), so the
    // height becomes ceil(860 / 1.778), which is 484.
    if (ratio > 0) {
        if (width > height * ratio)
            height = static_cast<int>(std::ceil(width / ratio));
        else
            width = static_cast<int>(std::ceil(height * ratio));
    }
    return QSize(width, height);
}

TCaptionLayout TEditorViewGeometry::ResultLayout(const TEditorCaptions &captions,
    QSize displayedSize, const TPictureOptions &options, QSize watermarkSize)
{
    return captions.Layout(displayedSize, ResultBaseSize(displayedSize, options), options.Padding,
        options.Margin, options.ShadowSize, options.Ratio, watermarkSize);
}

QString TEditorViewGeometry::LayoutStateKey(bool autoCrop, bool noWatermark, QSize windowSize,
    QSize resultSize, const QString &captionStateKey)
{
    // Booleans as -1 and 0, the way the settings file writes them.
    auto flag = [](bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); };
    // With auto-crop on, the watermark shown, a window of 1200 x 800 and a result of 860 x 484,
    // the key starts "-1:0:1200:800:860:484:" and the caption key follows.
    return flag(autoCrop) + u':' + flag(noWatermark) + u':' + QString::number(windowSize.width())
        + u':' + QString::number(windowSize.height()) + u':' + QString::number(resultSize.width())
        + u':' + QString::number(resultSize.height()) + u':' + captionStateKey;
}

void TEditorViewGeometry::SetResult(
    QSize resultSize, const TCaptionLayout &layout, QSize displayedSize)
{
    FResultWidth = resultSize.width();
    FResultHeight = resultSize.height();
    FCaptionLayout = layout;
    FDisplayedSize = displayedSize;
}

void TEditorViewGeometry::UpdateViewGeometry(QSize paintBoxSize)
{
    if (FResultWidth <= 0 || FResultHeight <= 0)
        return;
    const double boxWidth = paintBoxSize.width();
    const double boxHeight = paintBoxSize.height();
    // The 1.0 bound means the result is never enlarged. A result of 2000 x 1000 in a box of 1000 x
    // 800 gets a scale of 0.5, is drawn at 1000 x 500 and is placed at (0, 150).
    FScale = std::min({boxWidth / FResultWidth, boxHeight / FResultHeight, 1.0});

    FDrawSize = QSizeF(FResultWidth * FScale, FResultHeight * FScale);
    FDrawOrigin = QPointF((boxWidth - FDrawSize.width()) / 2, (boxHeight - FDrawSize.height()) / 2);
    FDrawRect = QRectF(FDrawOrigin, FDrawSize);

    const QRect &frame = FCaptionLayout.Frame;
    // The edges are x + width rather than QRect::right(), which is one less, so the frame stays
    // half-open like the other rectangles.
    const double frameRight = frame.x() + frame.width();
    const double frameBottom = frame.y() + frame.height();
    FBorderRect = QRectF(
        QPointF(FDrawOrigin.x() + frame.x() * FScale, FDrawOrigin.y() + frame.y() * FScale),
        QPointF(FDrawOrigin.x() + frameRight * FScale, FDrawOrigin.y() + frameBottom * FScale));

    const QPoint &origin = FCaptionLayout.ImageOrigin;
    FImageRect = QRectF(
        QPointF(FDrawOrigin.x() + origin.x() * FScale, FDrawOrigin.y() + origin.y() * FScale),
        QPointF(FDrawOrigin.x() + (origin.x() + FDisplayedSize.width()) * FScale,
            FDrawOrigin.y() + (origin.y() + FDisplayedSize.height()) * FScale));
}

bool TEditorViewGeometry::ScreenToImage(
    double X, double Y, int &x, int &y, bool wholeResult, const TPictureOptions &options) const
{
    // Without a result or a usable scale it returns false and leaves x and y unchanged.
    if (!FResultImageGenerated || FResultWidth <= 0 || FResultHeight <= 0 || FScale <= 0)
        return false;
    bool inside;
    if (wholeResult) {
        inside = Inside(FDrawRect, X, Y);
    } else {
        const TCursorLocation location = CursorLocationAt(X, Y, options);
        inside = location == TCursorLocation::locPadding || location == TCursorLocation::locImage;
    }
    if (!inside)
        return false;
    // Clamping covers rounding up at the far edge. At a scale of 0.5, a point 999.9 pixels in maps
    // to 1999.8, rounds to 2000 and is clamped to 1999 for a result 2000 wide.
    x = std::clamp(RoundEven((X - FDrawOrigin.x()) / FScale), 0, FResultWidth - 1);
    y = std::clamp(RoundEven((Y - FDrawOrigin.y()) / FScale), 0, FResultHeight - 1);
    return true;
}

QRectF TEditorViewGeometry::ImageToScreen(const QRectF &rect) const
{
    return QRectF(FDrawOrigin.x() + FScale * rect.x(), FDrawOrigin.y() + FScale * rect.y(),
        FScale * rect.width(), FScale * rect.height());
}

QRect TEditorViewGeometry::ImageToScreen(const QRect &rect) const
{
    // The position and the size are rounded separately, so the right edge can differ by a pixel
    // from a rounded x + width.
    int left = RoundEven(FDrawOrigin.x() + FScale * rect.x());
    int top = RoundEven(FDrawOrigin.y() + FScale * rect.y());
    int width = RoundEven(FScale * rect.width());
    int height = RoundEven(FScale * rect.height());
    // A negative width moves the left edge back by it. Left 50 with width -20 becomes left 30 with
    // width 20.
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    return QRect(left, top, width, height);
}

TCursorLocation TEditorViewGeometry::CursorLocationAt(
    double X, double Y, const TPictureOptions &options) const
{
    // The checks are ordered: the screenshot wins, then anything outside the frame, and only then
    // the frame's padding or corners.
    if (Inside(FImageRect, X, Y))
        return TCursorLocation::locImage;

    if (!Inside(FBorderRect, X, Y)) {
        if (!Inside(FDrawRect, X, Y))
            return TCursorLocation::locOutside;
        if (options.ShadowSize <= 0)
            return TCursorLocation::locBackground;
        // The shadow band is measured in screen pixels so that it stays easy to hit when the
        // picture is shown shrunk.
        const double s = options.ShadowSize;
        // The shadow band is only tested outside the frame and inside the shown result. It reaches
        // ShadowSize pixels beyond the frame.
        const QRectF shadow = FBorderRect.adjusted(-s, -s, s, s);
        return Inside(shadow, X, Y) ? TCursorLocation::locShadow : TCursorLocation::locBackground;
    }

    if (options.CornerRadius < 1)
        return TCursorLocation::locPadding;
    // Small radii still get a corner zone large enough to grab with the pointer.
    const double e = std::max(options.CornerRadius, 20);
    const bool nearLeftOrRight = X < FBorderRect.left() + e || X >= FBorderRect.right() - e;
    const bool nearTopOrBottom = Y < FBorderRect.top() + e || Y >= FBorderRect.bottom() - e;
    // A corner needs both conditions, so a point near the left edge but halfway down is padding.
    return nearLeftOrRight && nearTopOrBottom ? TCursorLocation::locCorner
                                              : TCursorLocation::locPadding;
}
