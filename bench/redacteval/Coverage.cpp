// SPDX-License-Identifier: MIT
#include "redacteval/Coverage.h"

#include <algorithm>

TInkCoverage MeasureCoverage(const QList<QPoint> &ink, const QList<QRect> &regions)
{
    TInkCoverage coverage;
    coverage.Ink = int(ink.size());
    for (const QPoint &pixel : ink) {
        // Regions may overlap: a pixel counts once however many of them hold it.
        if (std::any_of(regions.begin(), regions.end(),
                [&](const QRect &region) { return region.contains(pixel); }))
            ++coverage.Covered;
    }
    return coverage;
}
