// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// How many ink pixels of one value or word lie inside the union of the covered regions.
struct TInkCoverage
{
    int Ink = 0;
    int Covered = 0;

    // A sensitive value is safe only when no ink pixel at all is left visible: one readable
    // column can be enough to give a digit away.
    bool Full() const { return Ink > 0 && Covered == Ink; }
    // An ordinary word is lost once more than half of it is under a cover.
    bool Mostly() const { return Ink > 0 && 2 * Covered > Ink; }
};

TInkCoverage MeasureCoverage(const QList<QPoint> &ink, const QList<QRect> &regions);
