// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

// The average colour of Rendered under Rect (clipped to it): blue, green and red each averaged
// over the pixels (integer division), fully opaque. Invalid when nothing of Rect is in the image.
QColor RegionAverageColor(const QImage &rendered, const QRect &rect);

// Covers each rectangle of Rendered (clipped to it) with the average colour beneath it, painted
// opaque on Target at the rectangle moved by Origin (Target's top-left in Rendered's
// coordinates). Nothing of the text stays: no blur, no transparency to undo.
void FillRegionsWithAverage(const QImage &rendered, const QList<QRect> &rects, QImage &target, QPoint origin = {});
