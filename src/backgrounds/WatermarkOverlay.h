// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

// The watermark as drawn over the finished result: its picture and where it goes.
struct TWatermarkOverlay
{
    // The text outline, premultiplied ARGB on transparency; null when the watermark is too small
    // to be read (em size below MinWatermarkEmSize).
    QImage Image;
    // Where Image is drawn in the result, unscaled; empty without an image.
    QRectF Rect;
    // The em size chosen, 4..10.
    int FontSize = 0;
    // The whole-pixel bounds of the last outline measured while choosing the size.
    QRect TextBounds;
};

// Where the watermark goes and what lies under it.
struct TWatermarkPlacement
{
    // The composed result (read for the brightness under the watermark; may be null).
    QImage Result;
    // The result's size.
    QSize ResultSize;
    // Margin + Padding: the distance of the frame's screenshot edge from the result's edge.
    int Spacing = 0;
    // The background band's width.
    int Margin = 0;
    // The band the caption layout keeps for the watermark below adjusted captions; empty when
    // it keeps none.
    QRect Band;
    // Without a band, the share of the result (less the spacing on both sides) the watermark
    // may take in each direction.
    double RelativeWidth = 0.5;
    double RelativeHeight = 0.25;
};

// Em sizes tried for the watermark, and the smallest one that is still drawn.
constexpr int MaxWatermarkEmSize = 10;
constexpr int MinWatermarkEmSize = 6;

// Draws Text as the watermark: the largest em size of 5..10 whose outline fits the band (or the
// allowed share of the result), in the bottom-right corner, white on a dark result and black on
// a light one, faint (alpha 88) so it never competes with the screenshot.
TWatermarkOverlay RenderWatermark(const QString &text, const TWatermarkPlacement &placement);
