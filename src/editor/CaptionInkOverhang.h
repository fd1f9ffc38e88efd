// SPDX-License-Identifier: MIT
#pragma once

#include "editor/CaptionFont.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

// How far the ink of a caption reaches outside its layout box. Fonts report a line height that
// ignores stacked combining marks, so a letter with dozens of marks above and below would be cut
// off; such clusters are rendered and their ink scanned. Results are cached by cluster for the
// life of the object, which the layout keeps for one pass.
class TCaptionInkOverhang
{
public:
    // (sideways, vertical) overhang in caption pixels: the largest over the text's clusters that
    // carry two or more marks, (0, 0) when there are none.
    QPoint Measure(const QString &text, const TCaptionFont &font);

    // The text cut into base characters each followed by its combining marks.
    static QStringList Clusters(const QString &text);
    static int MarkCount(const QString &cluster);
    static constexpr int StripWidth = 512;

    // One cluster, rendered in vertical strips of at most stripWidth pixels.
    static QPoint MeasureCluster(
        const QString &cluster, const TCaptionFont &font, int stripWidth = StripWidth);
    static constexpr int MaxMargin = 8192;

private:
    QHash<QString, QPoint> FCache;
};
