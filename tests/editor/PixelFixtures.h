// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include <initializer_list>
#include <utility>

// A small picture of one colour with a few pixels set: the fixtures of the editor's pixel rules
// are easiest to read as "this background, these pixels".
inline QImage PixelImage(int width, int height, QImage::Format format, QRgb fill,
    std::initializer_list<std::pair<QPoint, QRgb>> pixels = {})
{
    QImage image(width, height, format);
    image.fill(fill);
    for (const auto &[point, color] : pixels)
        image.setPixel(point, color);
    return image;
}

// A straight-alpha layer, transparent but for the given pixels.
inline QImage LayerImage(
    int width, int height, std::initializer_list<std::pair<QPoint, QRgb>> pixels = {})
{
    return PixelImage(width, height, QImage::Format_ARGB32, 0, pixels);
}

// An opaque capture of one colour but for the given pixels.
inline QImage CaptureImage(
    int width, int height, QRgb fill, std::initializer_list<std::pair<QPoint, QRgb>> pixels = {})
{
    return PixelImage(width, height, QImage::Format_RGB32, fill, pixels);
}
