// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

// Where text put ink on a picture. The generator learns a word's box by comparing the pixels
// before and after drawing it; the scorer, which sees only the finished picture, takes the
// pixels of a box that stand out from the colour around the box.

// The smallest rectangle holding every pixel that differs between two pictures of one size
// (an empty rectangle when none does). offset is added to the result, so that a cut-out of a
// larger picture reports picture coordinates.
QRect ChangedBounds(const QImage &before, const QImage &after, QPoint offset = {});

// The largest per-channel difference of two colours (alpha ignored): 0 for equal colours, 255 for
// black against white.
int ChannelDistance(QRgb a, QRgb b);

// The colour that most of the one-pixel ring just outside box has (the box's own border pixels
// where the ring leaves the picture). Text boxes are tight, so the ring is the text's background.
QRgb BackgroundAround(const QImage &picture, const QRect &box);

// How far a pixel must stand out from the background to count as ink. Anti-aliasing leaves a
// faint fringe of a few levels around every glyph; a cover that misses only that fringe leaves
// nothing readable, while light grey text on white (about 80 levels) still counts.
constexpr int InkThreshold = 40;

// The pixels of box (clipped to the picture) that differ from BackgroundAround by more than
// InkThreshold.
QList<QPoint> InkPixels(const QImage &picture, const QRect &box);
