// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>

#include <initializer_list>

// A white 6 x 4 picture with a few pixels set. Walking in diagonally from each corner meets:
//   top-left     (0,0) (1,1) (2,2) (3,3)
//   bottom-left  (0,3) (1,2) (2,1) (3,0)
//   top-right    (5,0) (4,1) (3,2) (2,3)
//   bottom-right (5,3) (4,2) (3,1) (2,0)
// so a pixel at (1,1), (1,2), (4,1) or (4,2) is seen from one corner only.
struct TPixelAt
{
    int X;
    int Y;
    QColor Colour;
};

inline QImage PictureWith(std::initializer_list<TPixelAt> pixels, int width = 6, int height = 4)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const TPixelAt &p : pixels)
        picture.setPixelColor(p.X, p.Y, p.Colour);
    return picture;
}

// White with its red channel lowered: ColorDistance to white is Distance for 0..85.
inline QColor OffWhite(int distance)
{
    return QColor(255 - 3 * distance, 255, 255);
}
