// SPDX-License-Identifier: MIT
#pragma once

#include "redacteval/EvalTruth.h"
#include "redacteval/Theme.h"

#include <QFont>
#include <QImage>
#include <QPainter>

// A piece of a line of text: ordinary words (recorded one entry per word), or one sensitive
// value of a kind (recorded whole). Glued pieces follow the previous one without a space.
struct TTextRun
{
    QString Text;
    QString Kind; // empty for ordinary words
    QColor Colour; // invalid: the line's colour
    bool Glued = false;
};

inline TTextRun Words(const QString &text, QColor colour = {})
{
    return {text, {}, colour, false};
}
inline TTextRun Secret(const QString &kind, const QString &text, QColor colour = {})
{
    return {text, kind, colour, false};
}
inline TTextRun Glued(TTextRun run)
{
    run.Glued = true;
    return run;
}

// Runs broken into lines within a width; positions are relative to the block's top left.
struct TTextBlock
{
    struct TPlaced
    {
        QString Text;
        QString Kind;
        QColor Colour;
        QPointF Baseline;
    };
    QList<TPlaced> Pieces;
    QSizeF Size;
};

struct TSceneFonts
{
    QString Ui;
    QString Mono;
    int Pixels = 13; // body text, logical pixels
};

// The picture being drawn and its ground truth. Scenes lay out in logical pixels; the painter
// scales them to device pixels, as a HiDPI desktop does. Every text goes through this class: it
// draws each word or value separately and learns its ink box from the pixels the drawing
// changed, so a box is exactly the ink that landed in the picture.
class TSceneCanvas
{
public:
    TSceneCanvas(QSize pixels, int scale, const TTheme &theme, const TSceneFonts &fonts);
    ~TSceneCanvas();
    TSceneCanvas(const TSceneCanvas &) = delete;
    TSceneCanvas &operator=(const TSceneCanvas &) = delete;

    QSizeF Size() const { return FLogicalSize; }
    QPainter &Painter() { return FPainter; }
    const TTheme &Theme() const { return FTheme; }
    const TSceneFonts &Fonts() const { return FFonts; }

    // The body font scaled by factor (headings, small print), or the monospaced one.
    QFont Font(qreal factor = 1.0, bool bold = false) const;
    QFont Mono(qreal factor = 1.0) const;
    qreal Advance(const QFont &font, const QString &text) const;
    qreal LineHeight(const QFont &font) const;
    // The baseline that centres the font's line in a row.
    qreal Baseline(const QFont &font, qreal top, qreal height) const;

    // Draws runs on one line starting at the baseline point; returns the x after the last run.
    qreal Runs(QPointF baseline, const QList<TTextRun> &runs, const QFont &font, QColor colour);
    // Shorthands for one run.
    qreal Text(QPointF baseline, const QString &text, const QFont &font, QColor colour);
    qreal Value(const QString &kind, QPointF baseline, const QString &text, const QFont &font,
        QColor colour);
    // Right-aligned ordinary text ending at baseline.x().
    void TextRight(QPointF baseline, const QString &text, const QFont &font, QColor colour);

    // Word wrapping: a sensitive value is never split.
    TTextBlock Layout(
        const QList<TTextRun> &runs, const QFont &font, qreal width, qreal lineHeight) const;
    void DrawBlock(QPointF topLeft, const TTextBlock &block, const QFont &font, QColor colour);

    // Text drawn from now on must stay inside area (logical pixels): a word reaching out of its
    // window is a layout fault, reported by Problems().
    void SetTextArea(const QRectF &area);
    QStringList Problems() const { return FProblems; }

    bool HasCardNumber() const;
    // The picture and its truth; the canvas is finished afterwards.
    QImage TakeImage();
    TPictureTruth Truth() const { return FTruth; }
    TTruthScene &Scene() { return FTruth.Scene; }

private:
    QRect DrawMeasured(QPointF baseline, const QString &text, const QFont &font, QColor colour);
    void DrawPiece(QPointF baseline, const QString &text, const QString &kind, const QFont &font,
        QColor colour);

    QImage FImage;
    QPainter FPainter;
    QSizeF FLogicalSize;
    TTheme FTheme;
    TSceneFonts FFonts;
    TPictureTruth FTruth;
    QRect FTextArea;
    QStringList FProblems;
};
