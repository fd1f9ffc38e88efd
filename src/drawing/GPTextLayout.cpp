// SPDX-License-Identifier: MIT
#include "drawing/GPTextLayout.h"

#include <QImage>
#include <QTextOption>

#include <cmath>

namespace {

// The line width used when no box width is given. No-wrap is set in that case too, so lines break
// only at line breaks in the text.
constexpr qreal UnboundedWidth = 1e6;

} // namespace

// A single shared 1×1 image set to 3780 dots per metre (3780 × 0.0254 ≈ 96 DPI). Text is therefore
// measured at the resolution TGPFont::ToQFont assumes.
const QPaintDevice *TGPTextLayout::LayoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780); // 96 DPI
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

TGPTextLayout::TGPTextLayout(const QString &text, const TGPFont &font, const QRectF &layoutRect,
    const TGPStringFormat *format)
{
    // A null format falls back to a default-constructed one: no flags, near alignment, no prefix
    // handling.
    static const TGPStringFormat defaultFormat;
    if (!format)
        format = &defaultFormat;
    const int flags = format->GetFormatFlags();

    // The hot-key prefix: "&&" is a literal ampersand, "&x" marks x.
    QString shown;
    int marked = -1;
    // With prefix handling on, "&&Save &As" shows "&Save As" and marks index 6 ('A'). FSourceIndex
    // records each shown character's source index, so 'A' maps to 8. Only the first marker counts,
    // and a lone final '&' stays as text.
    for (int i = 0; i < text.size(); ++i) {
        if (format->GetHotkeyPrefix() != TGPHotkeyPrefix::HotkeyPrefixNone && text[i] == u'&'
            && i + 1 < text.size()) {
            ++i;
            if (text[i] != u'&' && marked < 0)
                marked = int(shown.size());
        }
        shown += text[i];
        FSourceIndex.append(i);
    }
    // The extra entry equal to the text length lets RangeArea map a position at the end of the
    // text.
    FSourceIndex.append(int(text.size()));

    FLayout = std::make_unique<QTextLayout>(
        shown, font.ToQFont(), const_cast<QPaintDevice *>(LayoutDevice()));
    QTextOption option;
    // Lines do not wrap when no-wrap is set or when there is no box width.
    option.setWrapMode((flags & StringFormatFlagsNoWrap) || layoutRect.width() <= 0
            ? QTextOption::NoWrap
            : QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (flags & StringFormatFlagsMeasureTrailingSpaces)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    // Lines are placed by hand below, so Qt lays every line out from its left end.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(
        flags & StringFormatFlagsDirectionRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    FLayout->setTextOption(option);

    const qreal em = font.GetPixelSize();
    // The default format pads each side by a sixth of the em, so a 16-pixel em gives about 2.67
    // pixels.
    const qreal padding = format->IsTypographic() ? 0.0 : em / 6.0;
    // Both paddings come out of the box width, and the result is floored at 0.
    const qreal lineWidth = qMax<qreal>(0.0, layoutRect.width() - 2 * padding);
    const bool lineLimit = flags & StringFormatFlagsLineLimit;

    FLayout->setCacheEnabled(true);
    FLayout->beginLayout();
    qreal y = 0;
    qreal widest = 0;
    for (;;) {
        QTextLine line = FLayout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(layoutRect.width() > 0 ? lineWidth : UnboundedWidth);
        line.setPosition(QPointF(0, y));
        const qreal bottom = y + line.height();
        // With the line limit only whole lines show; without it a cut last line shows too.
        if (layoutRect.height() > 0
            && (lineLimit ? bottom > layoutRect.height() + 0.01
                          : FLinesShown > 0 && y >= layoutRect.height()))
            break;
        // The trailing-spaces flag measures the full advance, spaces included, instead of the
        // inked text width.
        widest = qMax(widest,
            (flags & StringFormatFlagsMeasureTrailingSpaces) ? line.horizontalAdvance()
                                                             : line.naturalTextWidth());
        y = bottom;
        ++FLinesShown;
        // Counts the shown characters up to the end of the last accepted line.
        FCodepointsFitted = line.textStart() + line.textLength();
    }
    FLayout->endLayout();

    qreal textHeight = y;
    // Without the line limit, a cut last line is counted only up to the bottom of the box.
    if (layoutRect.height() > 0 && !lineLimit)
        textHeight = qMin(textHeight, layoutRect.height());
    const qreal boxWidth = widest + 2 * padding;

    // Near gives 0, centre half the leftover room, and far all of it. The result goes negative
    // when the text is larger than the room, so centred overflow spills out equally on both sides.
    auto offset = [](TGPStringAlignment a, qreal room, qreal size) {
        switch (a) {
        case TGPStringAlignment::StringAlignmentCenter:
            return (room - size) / 2;
        case TGPStringAlignment::StringAlignmentFar:
            return room - size;
        default:
            return 0.0;
        }
    };
    // With no box the room is 0. Centred text of width 100 then gets boxX = layoutRect.x() - 50,
    // placing the box's centre on the given point.
    const qreal roomW = layoutRect.width() > 0 ? layoutRect.width() : 0.0;
    const qreal roomH = layoutRect.height() > 0 ? layoutRect.height() : 0.0;
    const qreal boxX = layoutRect.x() + offset(format->GetAlignment(), roomW, boxWidth);
    // Vertical alignment uses the full height of the accepted lines, not the clamped textHeight.
    const qreal boxY = layoutRect.y() + offset(format->GetLineAlignment(), roomH, y);
    FBounds = QRectF(boxX, boxY, boxWidth, textHeight);
    // The origin is the padded left edge of the box. Without a box width it is moved after the
    // loop to follow the aligned box.
    FOrigin = QPointF(layoutRect.x() + padding, boxY);

    // Every line is aligned on its own inside the box; without a box, inside the widest line.
    for (int i = 0; i < FLinesShown; ++i) {
        QTextLine line = FLayout->lineAt(i);
        const qreal room = layoutRect.width() > 0 ? lineWidth : widest;
        line.setPosition(QPointF(
            offset(format->GetAlignment(), room, line.naturalTextWidth()), line.position().y()));
    }
    // Without a box width, the aligned box may lie left of layoutRect.x(), so the glyphs start
    // inside the box instead.
    if (layoutRect.width() <= 0)
        FOrigin.setX(boxX + padding);

    // A clip is set only when both box sides are positive and the no-clip flag is off.
    if (!(flags & StringFormatFlagsNoClip) && layoutRect.width() > 0 && layoutRect.height() > 0)
        FClip = layoutRect;

    // Underlines the marked character from its cursor position to the next one; qMin and abs cover
    // right-to-left text. The thickness is em / 14 rounded, at least 1: a 16-pixel em gives 1, a
    // 42-pixel em gives 3.
    if (marked >= 0 && format->GetHotkeyPrefix() == TGPHotkeyPrefix::HotkeyPrefixShow) {
        const QTextLine line = FLayout->lineForTextPosition(marked);
        if (line.isValid() && line.lineNumber() < FLinesShown) {
            const qreal x1 = line.cursorToX(marked);
            const qreal x2 = line.cursorToX(marked + 1);
            const qreal thickness = qMax<qreal>(1.0, std::round(em / 14.0));
            FDecorations.append(QRectF(FOrigin.x() + line.x() + qMin(x1, x2),
                FOrigin.y() + line.y() + line.ascent() + thickness, std::abs(x2 - x1), thickness));
        }
    }
}

// Qt places glyphs relative to the layout. Shifting them by FOrigin gives absolute positions, and
// lines cut by the box height are left out.
QList<QGlyphRun> TGPTextLayout::GlyphRuns() const
{
    QList<QGlyphRun> runs;
    for (int i = 0; i < FLinesShown; ++i) {
        const QTextLine line = FLayout->lineAt(i);
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p += FOrigin;
            run.setPositions(positions);
            runs.append(run);
        }
    }
    return runs;
}

// Builds the path from each glyph's outline, moved to that glyph's absolute position.
QPainterPath TGPTextLayout::Outline() const
{
    QPainterPath path;
    for (const QGlyphRun &run : GlyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (int i = 0; i < indexes.size(); ++i)
            path.addPath(run.rawFont().pathForGlyph(indexes[i]).translated(positions[i]));
    }
    return path;
}

// shownIndex returns the first shown index whose source index is at least source. Using the
// example above, source 8 ('A') and source 7 (its '&') both map to 6. The search stops at the
// final entry, so positions past the end map to the shown length.
QPainterPath TGPTextLayout::RangeArea(int first, int length) const
{
    // Map positions of the original text to the shown text (the prefix removes characters).
    auto shownIndex = [this](int source) {
        int i = 0;
        while (i < FSourceIndex.size() - 1 && FSourceIndex[i] < source)
            ++i;
        return i;
    };
    const int from = shownIndex(first);
    const int to = shownIndex(first + length);
    QPainterPath area;
    // Adds one rectangle per shown line for the part of the range on that line. simplified merges
    // the rectangles into a single area.
    for (int i = 0; i < FLinesShown && from < to; ++i) {
        const QTextLine line = FLayout->lineAt(i);
        const int start = qMax(from, line.textStart());
        const int end = qMin(to, line.textStart() + line.textLength());
        if (start >= end)
            continue;
        const qreal x1 = line.cursorToX(start);
        const qreal x2 = line.cursorToX(end);
        area.addRect(QRectF(FOrigin.x() + line.x() + qMin(x1, x2), FOrigin.y() + line.y(),
            std::abs(x2 - x1), line.height()));
    }
    return area.simplified();
}
