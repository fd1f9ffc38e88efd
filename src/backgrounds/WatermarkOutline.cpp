// SPDX-License-Identifier: MIT
#include "backgrounds/WatermarkOutline.h"

#include "drawing/GPGraphicsPath.h"
#include "drawing/GPText.h"
#include "drawing/GdipError.h"

#include <algorithm>
#include <cmath>

namespace {

// The em size the caption layout plans with; the watermark itself may be drawn a little
// smaller or larger to fit its box.
constexpr float MeasureEmSize = 10.0f;

} // namespace

IGPFontFamily WatermarkFontFamily()
{
    for (const char *name : {"Verdana", "DejaVu Sans"}) {
        try {
            return std::make_shared<TGPFontFamily>(QString::fromLatin1(name));
        } catch (const EGdipError &) {
            // not installed: try the next one
        }
    }
    return TGPFontFamily::GenericSansSerif();
}

QRect WatermarkOutlineBounds(const QString &text, float emSize)
{
    TGPGraphicsPath path;
    path.AddString(text, WatermarkFontFamily(), FontStyleRegular, emSize, MakePoint(0.0f, 0.0f));
    const TGPRectF bounds = path.GetBounds();
    // Outward to whole pixels, so the anti-aliased edge of the outline stays inside.
    const int left = int(std::floor(bounds.X));
    const int top = int(std::floor(bounds.Y));
    const int right = int(std::ceil(bounds.X + bounds.Width));
    const int bottom = int(std::ceil(bounds.Y + bounds.Height));
    return QRect(left, top, right - left, bottom - top);
}

QSize MeasureWatermark(
    bool captionsAutoAdjust, bool captionHasText, bool watermarkVisible, const QString &text)
{
    if (!captionsAutoAdjust || !captionHasText || !watermarkVisible || text.isEmpty())
        return QSize(0, 0);
    const QRect bounds = WatermarkOutlineBounds(text, MeasureEmSize);
    return QSize(std::max(0, 2 * bounds.x() + bounds.width()),
        std::max(0, 2 * bounds.y() + bounds.height()));
}
