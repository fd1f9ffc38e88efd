// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPText.h"

#include <QColor>
#include <QFont>
#include <QString>

// The font of one caption, kept the way the caption panel and the undo copies need it: a family
// name, a height value whose sign says how the size was given, style bits and a colour. A
// negative height is the em height in pixels of a size given in points at 96 pixels per inch
// (24 pt is -32); a positive one is a cell height in pixels.
struct TCaptionFont
{
    // The desktop's general font, resolved to the family that really draws it (a desktop names
    // "Sans Serif" and the like; the font button and the state key show a real family).
    static QString DefaultName();
    static constexpr int StyleBold = 1;
    static constexpr int StyleItalic = 2;
    static constexpr int StyleUnderline = 4;
    static constexpr int StyleStrikeout = 8;

    QString Name = DefaultName();
    int Height = HeightForPoints(24);
    int Style = StyleBold;
    QColor Color = QColor(0x21, 0x21, 0x21);

    static int HeightForPoints(int points) { return -((points * 96 + 36) / 72); }
    // The size the font button shows.
    int SizeInPoints() const;
    // The em height in pixels the layout and the drawing use.
    int PixelHeight() const { return Height < 0 ? -Height : Height; }
    // The colour as one number, red in the low byte, as every stored colour of the program.
    int ColorNumber() const;
    // A Qt font of PixelHeight() pixels (at least 1) with the family and style bits.
    QFont ToQFont() const;
    // The same for the drawing layer, in pixel units.
    TGPFont ToGPFont() const;

    bool operator==(const TCaptionFont &other) const = default;
};
