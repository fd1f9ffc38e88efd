// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>

// Where the text box and its buttons go over the paint box, and what the box looks like.
// Plain numbers in, rectangles out, so the placement rules can be checked without widgets.

struct TTextEditorLayoutInput
{
    // Where the text's top-left is shown in the paint box (not yet rounded).
    QPointF TextPoint;
    QSize PaintBox;
    // The height of one line in the box's font and the width of its widest line.
    int LineHeight = 0;
    int WidestLine = 0;
    int LineCount = 0;
    // The lengths below are given for 96 pixels per inch.
    int Ppi = 96;
};

struct TTextEditorLayout
{
    enum TButton
    {
        btnFont,
        btnColor,
        btnDone,
        btnCancel,
        ButtonCount
    };

    QRect TextBox; // paint-box pixels
    QRect ButtonPanel; // paint-box pixels, just below the text box
    std::array<QRect, ButtonCount> Buttons; // inside the panel
    int IconSize = 1;
};

// The box opens where the text starts, at least 280 wide and 90 high (growing with the text, up
// to 320 high and the paint box's width), and is pushed back inside the paint box, leaving room
// for the button row below it; the buttons share the box's width, at most 32 each.
TTextEditorLayout ComputeTextEditorLayout(const TTextEditorLayoutInput &input);

// The box's face: white behind dark text, black behind light text, by the weighted brightness
// R x 299 + G x 587 + B x 114 (at most 150000 counts as dark).
QColor TextBoxBackground(const QColor &textColor);
