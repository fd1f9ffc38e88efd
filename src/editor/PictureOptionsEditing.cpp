// SPDX-License-Identifier: MIT
#include "editor/PictureOptionsEditing.h"

#include "foundation/SettingsRecords.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

int IntegerOr(const QString &text, int fallback)
{
    // Reads a trimmed integer; empty text, a decimal or an out-of-range number falls back.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// A decimal number with "." as the separator whatever the desktop's locale; 0 when the text is
// none (infinities and NaN included, which no ratio can use).
double DecimalOrZero(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

TSliderValues CoupleSliders(TSliderValues values, TTrackBar lastMoved)
{
    // Each pair is settled on its own: with Width 10 and Shadow 15, moving Shadow raises Width to
    // 15, while any other last move lowers Shadow to 10.
    if (values.Width < values.Shadow) {
        if (lastMoved == TTrackBar::Shadow)
            values.Width = values.Shadow;
        else
            values.Shadow = values.Width;
    }
    if (values.Padding < values.Rounding) {
        if (lastMoved == TTrackBar::Rounding)
            values.Padding = values.Rounding;
        else
            values.Rounding = values.Padding;
    }
    return values;
}

float ParseRatio(const QString &text)
{
    // Exactly one colon is needed: "16:9:1" and "16" are both free (0).
    const QStringList parts = text.split(u':');
    if (parts.size() != 2)
        return 0;
    const double a = DecimalOrZero(parts[0]);
    const double b = DecimalOrZero(parts[1]);
    if (a == 0 || b == 0)
        return 0;
    // "16:9" gives about 1.78; "1:10" is clamped to 0.25, and a negative side also ends at 0.25.
    return static_cast<float>(std::clamp(a / b, 0.25, 4.0));
}

bool ReadPictureOptions(
    const TPictureOptionTexts &texts, QSize displayedSize, TPictureOptions &options)
{
    // Starts from the current options, so the fields no text feeds (background, border colour,
    // rainbow) are kept.
    TPictureOptions read = options;
    // Unreadable texts fall back to 30 for the band and 3 for the border; negative numbers become
    // 0.
    read.Margin = std::max(0, IntegerOr(texts.Background, 30));
    read.Padding = std::max(0, IntegerOr(texts.Padding, 3));
    const int shorterSide = std::min(displayedSize.width(), displayedSize.height());
    // With a 300×200 displayed shot and a border of 3, the radius may reach 103; an empty size
    // still allows the border width.
    read.CornerRadius
        = std::clamp(IntegerOr(texts.Radius, 3), 0, std::max(0, shorterSide / 2 + read.Padding));
    // The shadow is clamped after the band is read, so a smaller band pulls the shadow down with
    // it.
    read.ShadowSize = std::clamp(IntegerOr(texts.Shadow, 3), 0, read.Margin);
    read.Ratio = ParseRatio(texts.Ratio);
    // When nothing differs, Options is left untouched and the caller can skip the redraw.
    if (read == options)
        return false;
    options = read;
    return true;
}

TPictureOptions DefaultPictureOptions(const TScreenshotDefaults &defaults)
{
    TPictureOptions options;
    // Without the default background the band, border, corners and shadow all start at 0; the
    // background index and border colour are still taken.
    const bool framed = defaults.ApplyBackground;
    options.Margin = framed ? defaults.BackgroundWidth : 0;
    options.Padding = framed ? defaults.Padding : 0;
    options.CornerRadius = framed ? defaults.CornerRadius : 0;
    options.ShadowSize = framed ? defaults.ShadowSize : 0;
    options.bgImageIndex = defaults.BackgroundIndex;
    options.PaddingColor = static_cast<TColor>(defaults.PaddingColor);
    // The rainbow switch is stored as -1 when on and 0 when off.
    options.PaddingRainbow = defaults.PaddingRainbow ? -1 : 0;
    options.Ratio = 0;
    return options;
}
