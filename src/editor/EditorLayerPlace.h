// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a state's drawing layer lay (source space) and how large it was; no size for a state
// without a layer. The layer itself is only a picture of the annotations, so a step keeps its
// place and the editor draws it again from the annotations when the step comes back.
struct TEditorLayerPlace
{
    QPoint Origin;
    QSize Size;

    bool HasLayer() const { return !Size.isEmpty(); }
    QRect Rect() const { return QRect(Origin, Size); }
    bool operator==(const TEditorLayerPlace &other) const = default;
};
