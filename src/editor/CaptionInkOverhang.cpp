// SPDX-License-Identifier: MIT
#include "editor/CaptionInkOverhang.h"

#include "drawing/GPTextLayout.h"

#include <QChar>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool IsMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

int CeilToInt(double value)
{
    return static_cast<int>(std::ceil(value));
}

struct TInk
{
    int Left = -1, Right = -1, Top = -1, Bottom = -1;
    bool Found() const { return Left >= 0; }
};

// The canvas is never made whole: a margin of 8192 pixels on every side of a large cluster would
// be gigabytes, while a strip of 512 columns stays a few tens of megabytes at most. Only the part
// of the canvas that the glyphs' boxes cover can hold ink, so strips and rows outside it are not
// rendered at all; a shaper that gives up stacking many marks leaves a wide margin empty.
TInk ScanInk(const QList<QGlyphRun> &runs, double scale, int width, int height, int mx, int my,
    int stripLimit)
{
    QRectF glyphs;
    for (const QGlyphRun &run : runs)
        glyphs |= run.boundingRect();
    const QRectF area = QRectF(mx + glyphs.x() * scale, my + glyphs.y() * scale,
        glyphs.width() * scale, glyphs.height() * scale)
                            .adjusted(-2, -2, 2, 2); // anti-aliasing reaches past the box
    const int firstColumn = std::max(0, static_cast<int>(std::floor(area.left())));
    const int lastColumn = std::min(width - 1, static_cast<int>(std::ceil(area.right())));
    const int firstRow = std::max(0, static_cast<int>(std::floor(area.top())));
    const int lastRow = std::min(height - 1, static_cast<int>(std::ceil(area.bottom())));
    TInk ink;
    if (runs.isEmpty() || firstColumn > lastColumn || firstRow > lastRow)
        return ink;
    const int rows = lastRow - firstRow + 1;
    for (int offset = 0; offset < width; offset += stripLimit) {
        const int stripWidth = std::min(stripLimit, width - offset);
        if (offset + stripWidth <= firstColumn || offset > lastColumn)
            continue;
        QImage strip(stripWidth, rows, QImage::Format_ARGB32_Premultiplied);
        // Cleared transparent, not white, so that alpha alone tells ink from background.
        strip.fill(Qt::transparent);
        {
            QPainter painter(&strip);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::black);
            painter.translate(mx - offset, my - firstRow);
            painter.scale(scale, scale);
            for (const QGlyphRun &run : runs)
                painter.drawGlyphRun(QPointF(0, 0), run);
        }
        for (int row = 0; row < rows; ++row) {
            const auto *line = reinterpret_cast<const QRgb *>(strip.constScanLine(row));
            const int y = firstRow + row;
            for (int x = 0; x < stripWidth; ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                const int column = offset + x;
                if (!ink.Found()) {
                    ink = TInk {column, column, y, y};
                    continue;
                }
                ink.Left = std::min(ink.Left, column);
                ink.Right = std::max(ink.Right, column);
                ink.Top = std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y);
            }
        }
    }
    return ink;
}

int Doubled(int margin)
{
    return margin * 2 > TCaptionInkOverhang::MaxMargin - 2 ? TCaptionInkOverhang::MaxMargin
                                                           : margin * 2;
}

} // namespace

QStringList TCaptionInkOverhang::Clusters(const QString &text)
{
    QStringList clusters;
    for (const char32_t c : text.toUcs4()) {
        const QString piece = QString::fromUcs4(&c, 1);
        if (IsMark(c) && !clusters.isEmpty())
            clusters.last() += piece;
        else
            clusters.append(piece);
    }
    return clusters;
}

int TCaptionInkOverhang::MarkCount(const QString &cluster)
{
    const QList<uint> codePoints = cluster.toUcs4();
    // The first is the base character (or a mark with nothing before it).
    return static_cast<int>(
        std::count_if(codePoints.begin() + std::min<qsizetype>(1, codePoints.size()),
            codePoints.end(), [](uint c) { return IsMark(c); }));
}

QPoint TCaptionInkOverhang::Measure(const QString &text, const TCaptionFont &font)
{
    QPoint result;
    const QString fontKey = font.Name + u':' + QString::number(font.Height) + u':'
        + QString::number(font.Style) + u':';
    for (const QString &cluster : Clusters(text)) {
        if (MarkCount(cluster) < 2)
            continue;
        // The two captions may share a cluster in different fonts.
        const QString key = fontKey + cluster;
        auto found = FCache.constFind(key);
        if (found == FCache.constEnd())
            found = FCache.insert(key, MeasureCluster(cluster, font));
        result.setX(std::max(result.x(), found->x()));
        result.setY(std::max(result.y(), found->y()));
    }
    return result;
}

QPoint TCaptionInkOverhang::MeasureCluster(
    const QString &cluster, const TCaptionFont &font, int stripWidth)
{
    // Large fonts are measured at an em of 32 pixels and scaled back: the ink's shape does not
    // change, the pixels to scan shrink with the square of the size.
    const double scale = std::min(1.0, 32.0 / std::max(1, font.PixelHeight()));
    const TGPFont gpFont = font.ToGPFont();
    const TGPStringFormat format(
        StringFormatFlagsNoWrap | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    const TGPTextLayout layout(cluster, gpFont, QRectF(0, 0, 1000000, 1000000), &format);
    const QList<QGlyphRun> runs = layout.GlyphRuns();
    const int boxWidth = CeilToInt(layout.BoundingBox().width() * scale);
    const int boxHeight = CeilToInt(layout.BoundingBox().height() * scale);

    int mx = std::clamp(64 * MarkCount(cluster), 128, MaxMargin);
    int my = mx;
    TInk ink;
    for (;;) {
        const int width = 2 * mx + boxWidth;
        const int height = 2 * my + boxHeight;
        ink = ScanInk(runs, scale, width, height, mx, my, std::max(1, stripWidth));
        if (!ink.Found())
            return {};
        bool grown = false;
        if ((ink.Left <= 1 || ink.Right >= width - 2) && mx <= MaxMargin - 1) {
            mx = Doubled(mx);
            grown = true;
        }
        if ((ink.Top < 2 || ink.Bottom >= height - 2) && my <= MaxMargin - 1) {
            my = Doubled(my);
            grown = true;
        }
        if (!grown)
            break;
    }
    const int ox = std::max({ink.Right - mx - boxWidth + 1, mx - ink.Left, 0});
    const int oy = std::max({ink.Bottom - my - boxHeight + 1, my - ink.Top, 0});
    return QPoint(CeilToInt((ox + 2) / scale), CeilToInt((oy + 2) / scale));
}
