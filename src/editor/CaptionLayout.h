// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where everything of the framed result sits, in result pixels. The rectangles are half-open:
// right() + 1 and bottom() + 1 are the first pixels outside, and an empty box has no area.
struct TCaptionLayout
{
    QSize Size;
    QPoint ImageOrigin;
    QRect Frame; // the screenshot and its border
    QRect TopText; // box of the top caption
    QRect BottomText; // box of the bottom caption
    QRect Watermark; // band reserved for the watermark below the captions; empty without one

    // A rectangle from its left, top and its exclusive right and bottom edges.
    static QRect Edges(int left, int top, int right, int bottom)
    {
        return QRect(left, top, right - left, bottom - top);
    }

    bool operator==(const TCaptionLayout &other) const = default;
};
