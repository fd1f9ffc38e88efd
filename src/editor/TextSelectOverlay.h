// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrText.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
struct TColorPalette;

// The copy buttons the text-select tool shows over the picture: a small square beside each
// recognized line and, with two lines or more, a "copy all" button at the top right of the
// visible picture. It lays them out without overlaps (as far as the view allows), hit-tests and
// paints them; the editor feeds it the pointer and puts the texts on the clipboard.
class TTextSelectOverlay
{
public:
    TTextSelectOverlay();

    void Clear();
    void SetSections(const QList<TOcrTextSection> &sections);

    // Origin: the view position of the picture's top-left corner; Scale: picture to view;
    // ImageSize: the picture's size; Viewport: the visible part of the view; Ppi: the window's.
    void Layout(QPointF origin, double scale, QSize imageSize, const QRect &viewport, int ppi);
    void Paint(QPainter &painter, const TColorPalette &palette) const;
    // The button under Point, from the last to the first; -1 for none.
    int HitTest(QPoint point) const;
    // A line's text, or all lines' for the copy-all button; empty for anything else.
    QString TextForButton(int index) const;

    const QList<TOcrTextSection> &Sections() const { return FSections; }
    const QList<QRect> &Buttons() const { return FButtons; }
    int Hover() const { return FHover; }
    void SetHover(int index) { FHover = index; }
    // A picture rectangle in the view, rounded halves to even.
    QRect ImageToView(const TOcrRect &rect) const;

private:
    QList<TOcrTextSection> FSections;
    QList<QRect> FButtons; // one per section, then copy all when there are two sections or more
    int FHover = -1;
    double FScale = 0;
    QPointF FOrigin;
    int FInset = 2;
};
