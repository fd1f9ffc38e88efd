// SPDX-License-Identifier: MIT
// The text operations of TGPGraphics, apart from the shapes and images.
#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPPathGradientBrush.h"
#include "drawing/GPTextLayout.h"

void TGPGraphics::DrawString(const QString &text, const TGPFont &font, const TGPRectF &layoutRect,
    const TGPStringFormat *format, const TGPBrush &brush)
{
    // The layout is built once in layout coordinates. UseWorld(false) puts the world transform on
    // the painter without the vector pixel offset, and save/restore keeps the clip and pen set
    // here from reaching later drawing.
    const TGPTextLayout layout(text, font, layoutRect.ToQt(), format);
    UseWorld(false);
    FPainter.save();
    // An empty clip rectangle means the layout is not clipped; otherwise it narrows the current
    // clip.
    if (!layout.ClipRect().isEmpty())
        FPainter.setClipRect(layout.ClipRect(), Qt::IntersectClip);
    if (dynamic_cast<const TGPPathGradientBrush *>(&brush)) {
        // That brush paints by itself, so the glyphs go to it as outlines.
        QPainterPath outline = layout.Outline();
        for (const QRectF &decoration : layout.Decorations())
            outline.addRect(decoration);
        brush.Fill(FPainter, outline);
    } else {
        const QBrush qtBrush = brush.ToQBrush();
        // The glyph runs are drawn with the pen, so a zero-width pen carries the brush; the runs
        // hold their own positions, hence the origin of zero.
        FPainter.setPen(QPen(qtBrush, 0));
        for (const QGlyphRun &run : layout.GlyphRuns())
            FPainter.drawGlyphRun(QPointF(0, 0), run);
        // Underline and strikeout rectangles are filled separately with the same brush.
        for (const QRectF &decoration : layout.Decorations())
            FPainter.fillRect(decoration, qtBrush);
    }
    FPainter.restore();
}

void TGPGraphics::DrawString(const QString &text, const TGPFont &font, TGPPointF origin,
    const TGPStringFormat *format, const TGPBrush &brush)
{
    DrawString(text, font, MakeRect(origin.X, origin.Y, 0.0f, 0.0f), format, brush);
}

TGPRectF TGPGraphics::MeasureString(const QString &text, const TGPFont &font,
    const TGPRectF &layoutRect, const TGPStringFormat *format, int *codepointsFitted,
    int *linesFilled) const
{
    const TGPTextLayout layout(text, font, layoutRect.ToQt(), format);
    // Counts are written only through the pointers that were given.
    if (codepointsFitted)
        *codepointsFitted = layout.CodepointsFitted();
    if (linesFilled)
        *linesFilled = layout.LinesFilled();
    return TGPRectF::FromQt(layout.BoundingBox());
}

std::vector<IGPRegion> TGPGraphics::MeasureCharacterRanges(const QString &text, const TGPFont &font,
    const TGPRectF &layoutRect, const TGPStringFormat &format) const
{
    const TGPTextLayout layout(text, font, layoutRect.ToQt(), &format);
    std::vector<IGPRegion> regions;
    // Regions come out in the order of the format's ranges, one for each.
    for (const TGPCharacterRange &range : format.GetMeasurableCharacterRanges())
        regions.push_back(std::make_shared<TGPRegion>(layout.RangeArea(range.First, range.Length)));
    return regions;
}
