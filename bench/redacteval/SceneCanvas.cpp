// SPDX-License-Identifier: MIT
#include "redacteval/SceneCanvas.h"

#include "redacteval/InkPixels.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// One drawable piece: an ordinary word or a whole value.
struct TToken
{
    QString Text;
    QString Kind;
    QColor Colour;
    bool SpaceBefore = false;
};

// Splits ordinary runs into one token per word and keeps each valued run whole, so a value is
// later measured and recorded as one box. For example, {Words("Full name"), Secret("email", v)}
// gives "Full" (no space), "name" (space) and v (space).
QList<TToken> Tokens(const QList<TTextRun> &runs, QColor colour)
{
    QList<TToken> tokens;
    for (const TTextRun &run : runs) {
        // An invalid run colour falls back to the caller's colour; Layout passes an invalid one so
        // the choice is made when the block is drawn.
        const QColor runColour = run.Colour.isValid() ? run.Colour : colour;
        // The first token of all never takes a space, and a glued run follows the previous token
        // directly.
        const bool spaced = !tokens.isEmpty() && !run.Glued;
        if (!run.Kind.isEmpty()) {
            tokens.append({run.Text, run.Kind, runColour, spaced});
            continue;
        }
        // SkipEmptyParts collapses runs of spaces into a single space advance and drops leading
        // spaces, which Runs adds back as indentation; a run of only spaces yields no token.
        const QStringList words = run.Text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < words.size(); ++i)
            tokens.append({words[i], {}, runColour, i == 0 ? spaced : true});
    }
    return tokens;
}

// Punctuation alone (a quote, "=", a bullet) is drawn but is no word.
bool IsWord(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

// The image is in device pixels and the painter is scaled, so scenes work in logical pixels:
// 2560×1440 at scale 2 gives a logical size of 1280×720.
TSceneCanvas::TSceneCanvas(QSize pixels, int scale, const TTheme &theme, const TSceneFonts &fonts)
    : FImage(pixels, QImage::Format_RGB32)
    , FLogicalSize(QSizeF(pixels) / scale)
    , FTheme(theme)
    , FFonts(fonts)
{
    FImage.fill(theme.Window);
    FPainter.begin(&FImage);
    FPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    FPainter.scale(scale, scale);
    FTruth.Width = pixels.width();
    FTruth.Height = pixels.height();
    FTruth.Scene.Theme = theme.Name;
    FTruth.Scene.Font = fonts.Ui;
    FTruth.Scene.MonoFont = fonts.Mono;
    FTruth.Scene.FontPixels = fonts.Pixels;
    FTruth.Scene.Scale = scale;
    // The text area starts as the whole image, in device pixels, so nothing counts as a problem
    // until SetTextArea narrows it.
    FTextArea = FImage.rect();
}

TSceneCanvas::~TSceneCanvas()
{
    // TakeImage may already have ended the painter.
    if (FPainter.isActive())
        FPainter.end();
}

QFont TSceneCanvas::Font(qreal factor, bool bold) const
{
    QFont font(FFonts.Ui);
    // The size is rounded and kept at least 8 pixels: with 13 pixels, a factor of 0.9 gives 11.7,
    // so 12; a factor of 0.5 gives 6.5, so 7, which is raised to 8.
    font.setPixelSize(std::max(8, int(std::lround(FFonts.Pixels * factor))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont TSceneCanvas::Mono(qreal factor) const
{
    QFont font(FFonts.Mono);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(std::max(8, int(std::lround(FFonts.Pixels * factor))));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

qreal TSceneCanvas::Advance(const QFont &font, const QString &text) const
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

qreal TSceneCanvas::LineHeight(const QFont &font) const
{
    // A quarter more than the font's height, rounded up: a height of 15.2 gives 19.
    return std::ceil(QFontMetricsF(font).height() * 1.25);
}

qreal TSceneCanvas::Baseline(const QFont &font, qreal top, qreal height) const
{
    const QFontMetricsF metrics(font);
    // The line's ink span, from ascent above the baseline to descent below it, is centred in the
    // row. With top 0, height 34, ascent 12 and descent 3, this gives round(21.5) = 22.
    return std::round(top + (height + metrics.ascent() - metrics.descent()) / 2);
}

QRect TSceneCanvas::DrawMeasured(
    QPointF baseline, const QString &text, const QFont &font, QColor colour)
{
    // A generous margin around the font's own bounding box: the drawing may reach past it
    // (overhangs, anti-aliasing), and the comparison only sees what lies inside.
    const QFontMetricsF metrics(font);
    const qreal margin = font.pixelSize();
    const QRectF logical = metrics.boundingRect(text).translated(baseline).adjusted(
        -margin, -margin, margin, margin);
    // The margin box is mapped to device pixels and clipped to the image, so text wholly outside
    // the picture gives an empty area and is not drawn.
    const QRect area = FPainter.transform().mapRect(logical).toAlignedRect() & FImage.rect();
    if (area.isEmpty())
        return {};
    // Only this area is compared before and after drawing, so the returned box is the changed
    // pixels in device coordinates.
    const QImage before = FImage.copy(area);
    FPainter.setFont(font);
    FPainter.setPen(colour);
    FPainter.drawText(baseline, text);
    return ChangedBounds(before, FImage.copy(area), area.topLeft());
}

void TSceneCanvas::DrawPiece(
    QPointF baseline, const QString &text, const QString &kind, const QFont &font, QColor colour)
{
    const QRect box = DrawMeasured(baseline, text, font, colour);
    if (box.isEmpty())
        return; // outside the picture or invisible: nothing to cover and nothing to keep
    // Both boxes are in device pixels. The word is still recorded when it leaves the area; the
    // fault only adds a message.
    if (!FTextArea.contains(box))
        FProblems.append(QStringLiteral("\"%1\" is drawn outside its window").arg(text));
    // A value is kept whole with its kind. Ordinary text is kept only if it holds a letter or
    // digit, so quotes and bullets leave no entry.
    if (!kind.isEmpty())
        FTruth.Sensitive.append({kind, text, box});
    else if (IsWord(text))
        FTruth.Ordinary.append({text, box});
}

qreal TSceneCanvas::Runs(
    QPointF baseline, const QList<TTextRun> &runs, const QFont &font, QColor colour)
{
    // Indentation counts the leading spaces of the first run only, and only when that run is
    // ordinary, because Tokens drops those spaces. Four leading spaces move x by four space
    // advances.
    const qreal space = Advance(font, QStringLiteral(" "));
    qreal x = baseline.x();
    // Leading spaces indent the line, as in code and command output.
    if (!runs.isEmpty() && runs.first().Kind.isEmpty()) {
        const QString &first = runs.first().Text;
        for (qsizetype i = 0; i < first.size() && first[i] == QLatin1Char(' '); ++i)
            x += space;
    }
    for (const TToken &token : Tokens(runs, colour)) {
        if (token.SpaceBefore)
            x += space;
        DrawPiece({x, baseline.y()}, token.Text, token.Kind, font, token.Colour);
        // x moves by the font's advance, not by the ink box, so spacing does not depend on how
        // much ink a word leaves.
        x += Advance(font, token.Text);
    }
    // No space is added after the last token, so a caller can glue the next call at the returned
    // x.
    return x;
}

qreal TSceneCanvas::Text(QPointF baseline, const QString &text, const QFont &font, QColor colour)
{
    return Runs(baseline, {Words(text)}, font, colour);
}

qreal TSceneCanvas::Value(
    const QString &kind, QPointF baseline, const QString &text, const QFont &font, QColor colour)
{
    return Runs(baseline, {Secret(kind, text)}, font, colour);
}

void TSceneCanvas::TextRight(
    QPointF baseline, const QString &text, const QFont &font, QColor colour)
{
    // The start is the right edge minus the advance of the whole string, so the last word ends
    // near baseline.x().
    Text({baseline.x() - Advance(font, text), baseline.y()}, text, font, colour);
}

// Greedy wrapping: a token moves to a new line only when the line already has something on it. A
// token wider than width therefore stays alone on its line instead of being split. For example,
// with width 100, x at 70, a space of 4 and a token of 30, the token would end at 104, so it
// starts the next line at 0.
TTextBlock TSceneCanvas::Layout(
    const QList<TTextRun> &runs, const QFont &font, qreal width, qreal lineHeight) const
{
    const QFontMetricsF metrics(font);
    const qreal space = Advance(font, QStringLiteral(" "));
    TTextBlock block;
    qreal x = 0;
    // The first baseline is at the ascent, so the block's top edge is at 0.
    qreal baseline = metrics.ascent();
    qreal widest = 0;
    bool lineEmpty = true;
    for (const TToken &token : Tokens(runs, {})) {
        const qreal advance = Advance(font, token.Text);
        // No space is added at the start of a line. After a wrap, start is reset to 0, so the
        // dropped space is not carried over.
        qreal start = x + (token.SpaceBefore && !lineEmpty ? space : 0);
        if (!lineEmpty && start + advance > width) {
            baseline += lineHeight;
            start = 0;
        }
        block.Pieces.append({token.Text, token.Kind, token.Colour, {start, baseline}});
        x = start + advance;
        widest = std::max(widest, x);
        lineEmpty = false;
    }
    // The height runs to the last baseline plus the descent; the width is the widest line's end.
    block.Size = QSizeF(widest, baseline + metrics.descent());
    return block;
}

void TSceneCanvas::DrawBlock(
    QPointF topLeft, const TTextBlock &block, const QFont &font, QColor colour)
{
    for (const TTextBlock::TPlaced &piece : block.Pieces) {
        // Piece positions are relative to the block, so topLeft places the whole block; pieces
        // without a colour take the one passed here.
        DrawPiece(topLeft + piece.Baseline, piece.Text, piece.Kind, font,
            piece.Colour.isValid() ? piece.Colour : colour);
    }
}

void TSceneCanvas::SetTextArea(const QRectF &area)
{
    // The current painter transform converts the logical area into device pixels, so later checks
    // in DrawPiece compare like with like.
    FTextArea = FPainter.transform().mapRect(area).toAlignedRect();
}

bool TSceneCanvas::HasCardNumber() const
{
    // This looks only at values recorded so far with the kind "card".
    return std::any_of(FTruth.Sensitive.begin(), FTruth.Sensitive.end(),
        [](const TTruthValue &value) { return value.Kind == QLatin1String("card"); });
}

QImage TSceneCanvas::TakeImage()
{
    // Ending the painter completes the image; drawing after this is not recorded in it.
    if (FPainter.isActive())
        FPainter.end();
    return FImage;
}
