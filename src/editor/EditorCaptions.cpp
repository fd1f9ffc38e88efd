// SPDX-License-Identifier: MIT
#include "editor/EditorCaptions.h"

#include "drawing/GPGraphics.h"
#include "drawing/GPText.h"
#include "drawing/GPTextLayout.h"
#include "editor/CaptionInkOverhang.h"

#include <algorithm>
#include <cmath>

namespace {

// Encodes a switch for the state key as "-1" when set and "0" when not.
QString BoolText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

// A blank or whitespace-only caption keys as "0:" whatever its font, so restyling an empty caption
// leaves the key unchanged. Otherwise the length prefix marks where the text ends, so colons
// inside the text cannot shift the fields after it.
QString KeyPart(const QString &text, const TCaptionFont &font, bool rainbow)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0:");
    return QString::number(text.length()) + u':' + text + u':' + font.Name + u':'
        + QString::number(font.Height) + u':' + QString::number(font.Style) + u':'
        + QString::number(font.ColorNumber()) + u':' + BoolText(rainbow) + u':';
}

int CeilToInt(double value)
{
    return static_cast<int>(std::ceil(value));
}

// Pads and spaces of one layout, and the fitting of both texts to a result width.
struct TFitter
{
    TFitter(const TEditorCaptions::TTextHeight &textHeight, const QString &top,
        const QString &bottom, const TCaptionFont &topFont, const TCaptionFont &bottomFont)
        : TextHeight(textHeight)
        , Top(top)
        , Bottom(bottom)
        , TopFont(topFont)
        , BottomFont(bottomFont)
    {
    }

    // Held by reference: a TFitter must not outlive the Layout call that built it and the strings
    // and fonts it names.
    const TEditorCaptions::TTextHeight &TextHeight;
    const QString &Top, &Bottom;
    const TCaptionFont &TopFont, &BottomFont;
    // Vertical and side pads of each caption; in auto-adjust mode the side pads also include the
    // ink's sideways overhang.
    int VTop = 0, VBottom = 0, HTop = 0, HBottom = 0;
    QPoint OverTop, OverBottom;
    // Top0 and Bottom0 are the spaces above and below the frame block at the base size, and they
    // act as floors for TopSpace and BottomSpace. Band is the watermark strip's height, or 0.
    int Top0 = 0, Bottom0 = 0, Shadow = 0, GapBottom = 0, Band = 0;
    int TopSpace = 0, BottomSpace = 0;

    // Blank text needs no space. Otherwise the text wraps into the result width minus both side
    // pads, at least 1, and gains four pads plus the ink overhang above and below. Example: height
    // 40.2, pad 8, overhang 3 gives 41 + 32 + 6 = 79.
    int Measure(const QString &text, const TCaptionFont &font, int v, int side, int width,
        int overhangY) const
    {
        if (text.trimmed().isEmpty())
            return 0;
        const int box = std::max(1, width - 2 * side);
        return CeilToInt(TextHeight(text, font, box)) + 4 * v + 2 * overhangY;
    }

    // Sets both spaces for one trial width. Without bottom text only the shadow and the gap below
    // remain. With it, one VBottom is taken off the measure, because GapBottom already stands in
    // for the space under the text.
    void Fit(int width)
    {
        TopSpace = std::max(Top0, Measure(Top, TopFont, VTop, HTop, width, OverTop.y()));
        const int f = Bottom.trimmed().isEmpty()
            ? Shadow + GapBottom
            : Measure(Bottom, BottomFont, VBottom, HBottom, width, OverBottom.y()) + Shadow
                + GapBottom - VBottom;
        BottomSpace = std::max(Bottom0, f + Band);
    }
};

void DrawCaption(TGPGraphics &graphics, const QString &text, const TCaptionFont &font,
    const QRect &box, int resultWidth, const TGPStringFormat &format, const TGPBrush &brush)
{
    if (text.trimmed().isEmpty() || box.isEmpty())
        return;
    // Saving and restoring the state keeps this band's clip from narrowing the other caption's
    // drawing.
    const TGPGraphicsState state = graphics.Save();
    // Lines that do not fit the box are never drawn, but tall marks of the lines that do may
    // reach beyond it: the clip keeps them to the caption's band, clear of the frame.
    graphics.IntersectClip(TGPRectF {0, static_cast<float>(box.top()),
        static_cast<float>(resultWidth), static_cast<float>(box.height())});
    graphics.DrawString(text, font.ToGPFont(), TGPRectF::FromQt(QRectF(box)), &format, brush);
    graphics.Restore(state);
}

} // namespace

TEditorCaptions::TEditorCaptions()
{
    FBottomFont.Height = TCaptionFont::HeightForPoints(14);
    Clear();
}

void TEditorCaptions::Assign(const TEditorCaptions &source)
{
    *this = source;
}

void TEditorCaptions::Clear()
{
    FTopText.clear();
    FBottomText.clear();
    FAutoAdjust = true;
}

bool TEditorCaptions::HasText() const
{
    return !FTopText.trimmed().isEmpty() || !FBottomText.trimmed().isEmpty();
}

QString TEditorCaptions::StateKey() const
{
    if (!HasText())
        return {};
    return KeyPart(FTopText, FTopFont, FTopRainbow)
        + KeyPart(FBottomText, FBottomFont, FBottomRainbow) + BoolText(FAutoAdjust);
}

// Example: a 40-pixel font gets 10; any font of 31 pixels or less gets 8.
int TEditorCaptions::Pad(const TCaptionFont &font)
{
    const int h = font.PixelHeight();
    return h > 31 ? h / 4 : 8;
}

double TEditorCaptions::MeasureTextHeight(const QString &text, const TCaptionFont &font, int width)
{
    const TGPFont gpFont = font.ToGPFont();
    // Same flags and alignment as Draw uses, so a measured height matches the drawn lines. The
    // zero-height box leaves the height free.
    TGPStringFormat format(StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    format.SetAlignment(TGPStringAlignment::StringAlignmentCenter);
    const TGPTextLayout layout(text, gpFont, QRectF(0, 0, width, 0), &format);
    return layout.BoundingBox().height();
}

TCaptionLayout TEditorCaptions::Layout(QSize imageSize, QSize baseSize, int padding, int margin,
    int shadow, double ratio, QSize watermarkSize) const
{
    TCaptionInkOverhang overhang; // its cache lives for this one layout
    return Layout(imageSize, baseSize, padding, margin, shadow, ratio, watermarkSize,
        MeasureTextHeight, [&overhang](const QString &text, const TCaptionFont &font) {
            return overhang.Measure(text, font);
        });
}

TCaptionLayout TEditorCaptions::Layout(QSize imageSize, QSize baseSize, int padding, int margin,
    int shadow, double ratio, QSize watermarkSize, const TTextHeight &textHeight,
    const TInkOverhang &inkOverhang) const
{
    // Without text the result keeps the base size, with the image centred and the frame inset by
    // Margin on every side.
    TCaptionLayout result;
    result.Size = baseSize;
    result.ImageOrigin = QPoint(
        (baseSize.width() - imageSize.width()) / 2, (baseSize.height() - imageSize.height()) / 2);
    result.Frame = TCaptionLayout::Edges(
        margin, margin, baseSize.width() - margin, baseSize.height() - margin);
    if (!HasText())
        return result;

    TFitter fit(textHeight, FTopText, FBottomText, FTopFont, FBottomFont);
    fit.VTop = Pad(FTopFont);
    fit.VBottom = Pad(FBottomFont);
    fit.HTop = fit.VTop;
    fit.HBottom = fit.VBottom;
    const bool hasTop = !FTopText.trimmed().isEmpty();
    const bool hasBottom = !FBottomText.trimmed().isEmpty();
    QSize size = baseSize;
    // Only auto-adjust may widen the result. Each caption gets room for at least four line heights
    // plus its side pads, and a watermark gets its width plus 32. The band is the watermark height
    // plus 16.
    if (FAutoAdjust) {
        fit.OverTop = inkOverhang(FTopText, FTopFont);
        fit.OverBottom = inkOverhang(FBottomText, FBottomFont);
        fit.HTop += fit.OverTop.x();
        fit.HBottom += fit.OverBottom.x();
        if (hasTop)
            size.setWidth(std::max(size.width(), 2 * fit.HTop + 4 * FTopFont.PixelHeight()));
        if (hasBottom)
            size.setWidth(std::max(size.width(), 2 * fit.HBottom + 4 * FBottomFont.PixelHeight()));
        if (watermarkSize.height() > 0) {
            size.setWidth(std::max(size.width(), watermarkSize.width() + 32));
            fit.Band = watermarkSize.height() + 16;
        }
    }
    // Each pad is at most (width − 1) / 2, so the text box keeps at least one pixel of width.
    // Example: width 10 caps every pad at 4.
    const int most = std::max(0, (size.width() - 1) / 2);
    for (int *pad : {&fit.VTop, &fit.VBottom, &fit.HTop, &fit.HBottom})
        *pad = std::min(*pad, most);

    // The framed image: the screenshot with Padding above and below.
    const int block = 2 * padding + imageSize.height();
    fit.Top0 = result.ImageOrigin.y() - padding;
    fit.Bottom0 = size.height() - fit.Top0 - block;
    fit.Shadow = shadow;
    fit.GapBottom = fit.VBottom;
    if (FAutoAdjust) {
        // At least 16 pixels stay below the bottom text, or twice its pad when that is more.
        fit.GapBottom = hasBottom ? std::max(16, 2 * fit.VBottom) : 16;
        fit.Fit(size.width());
        size.setHeight(fit.TopSpace + block + fit.BottomSpace);
        if (ratio > 0) {
            // Text wraps into fewer lines as the result widens with its height, so the height
            // that fits is found by bisection rather than solved for.
            const int w0 = size.width();
            // The search finds the smallest height that holds the content at width max(w0, height
            // × ratio). This assumes a wider result never needs more height. Example: ratio 1.5
            // and w0 600 start the search at 400 or at the base height.
            int lo = std::max(baseSize.height(), CeilToInt(w0 / ratio));
            int hi = std::max(lo, size.height());
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                fit.Fit(std::max(w0, CeilToInt(mid * ratio)));
                if (mid < fit.TopSpace + block + fit.BottomSpace)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            size.setWidth(std::max(w0, CeilToInt(lo * ratio)));
            fit.Fit(size.width());
            // Spare height from rounding up to the ratio is split evenly; an odd pixel goes below.
            const int slack = lo - (fit.TopSpace + block + fit.BottomSpace);
            fit.TopSpace += slack / 2;
            fit.BottomSpace += slack - slack / 2;
            size.setHeight(lo);
        }
    } else {
        // Without auto-adjust the base layout's spaces are kept, and no watermark band is
        // reserved.
        fit.TopSpace = fit.Top0;
        fit.BottomSpace = fit.Bottom0;
        fit.Band = 0;
    }

    result.Size = size;
    // Centred; with an odd difference the extra pixel falls on the right.
    const int x0 = (size.width() - imageSize.width()) / 2;
    result.ImageOrigin = QPoint(x0, fit.TopSpace + padding);
    result.Frame = TCaptionLayout::Edges(
        x0 - padding, fit.TopSpace, x0 + imageSize.width() + padding, fit.TopSpace + block);
    // The top caption fills the space above the frame, less its pads.
    result.TopText = TCaptionLayout::Edges(
        fit.HTop, fit.VTop, size.width() - fit.HTop, fit.TopSpace - fit.VTop);
    result.BottomText
        = TCaptionLayout::Edges(fit.HBottom, fit.TopSpace + block + shadow + fit.VBottom,
            size.width() - fit.HBottom, size.height() - fit.GapBottom - fit.Band);
    // The watermark strip sits 16 pixels in from the sides and the bottom.
    if (fit.Band > 0)
        result.Watermark = TCaptionLayout::Edges(
            16, size.height() - fit.Band, size.width() - 16, size.height() - 16);
    return result;
}

void TEditorCaptions::Draw(TGPGraphics &graphics, const TCaptionLayout &layout,
    const TGPBrush &topBrush, const TGPBrush &bottomBrush) const
{
    if (!HasText())
        return;
    // Same flags as MeasureTextHeight. Vertical centring here also places the text within boxes
    // that Layout made taller than the text.
    TGPStringFormat format(StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    format.SetAlignment(TGPStringAlignment::StringAlignmentCenter);
    format.SetLineAlignment(TGPStringAlignment::StringAlignmentCenter);
    graphics.SetTextRenderingHint(TGPTextRenderingHint::TextRenderingHintAntiAliasGridFit);
    DrawCaption(
        graphics, FTopText, FTopFont, layout.TopText, layout.Size.width(), format, topBrush);
    DrawCaption(graphics, FBottomText, FBottomFont, layout.BottomText, layout.Size.width(), format,
        bottomBrush);
}
