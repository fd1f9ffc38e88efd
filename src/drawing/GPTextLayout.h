// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPText.h"

#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QTextLayout>

#include <memory>

// Lays text out the way drawing, measuring and text outlines share it: wrapped at words inside
// the layout box, aligned by the string format, lines cut by the line limit. Layout happens on a
// fixed 96-DPI device so that sizes do not depend on the surface that later shows the text.
class TGPTextLayout
{
public:
    // A layout box with zero width (or height) leaves that direction unbounded; alignment is
    // then taken relative to the box's position.
    TGPTextLayout(const QString &text, const TGPFont &font, const QRectF &layoutRect,
        const TGPStringFormat *format);

    // The measured box: the lines shown, padded as the format asks, placed in the layout box.
    QRectF BoundingBox() const { return FBounds; }
    int LinesFilled() const { return FLinesShown; }
    int CodepointsFitted() const { return FCodepointsFitted; }
    // Where the text must be clipped, empty when it need not be.
    QRectF ClipRect() const { return FClip; }
    // Glyphs of the shown lines, in the coordinates of the layout box.
    QList<QGlyphRun> GlyphRuns() const;
    QPainterPath Outline() const;
    // Boxes covered by characters [first, first + length) of the original text.
    QPainterPath RangeArea(int first, int length) const;
    // Underlines for the hot-key prefix, the decorations Qt leaves to the painter of glyph runs.
    QList<QRectF> Decorations() const { return FDecorations; }

    static const QPaintDevice *LayoutDevice();

private:
    std::unique_ptr<QTextLayout> FLayout;
    QPointF FOrigin;
    QRectF FBounds;
    QRectF FClip;
    int FLinesShown = 0;
    int FCodepointsFitted = 0;
    QList<int> FSourceIndex; // index in the original text of each laid-out character
    QList<QRectF> FDecorations;
};
