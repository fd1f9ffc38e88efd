// SPDX-License-Identifier: MIT
#pragma once

#include "editor/Instrument.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

class TEditorDocument;

// How a drawing tool paints: the colour or rainbow of its swatches and the size of its slider.
struct TToolStyle
{
    QColor Color;
    bool Rainbow = false;
    int Size = 1;
    int Radius = 0; // rectangles: the corner radius
};

// What a tool needs from the editor window. Tools turn pointer input into document edits
// through the document's own operations and tell the window what to show again.
class IToolHost
{
public:
    virtual ~IToolHost() = default;
    virtual TEditorDocument &Document() = 0;
    // Where the screenshot lies in the result, and the result's size, as the view laid them out.
    virtual QPoint ImageOrigin() const = 0;
    virtual QSize ResultSize() const = 0;
    virtual TToolStyle StyleOf(TInstrument tool) const = 0;
    // The gesture changed the drawing layer inside LayerRect (layer space); an empty rectangle
    // means anywhere.
    virtual void GestureChanged(const QRect &layerRect) = 0;
    // Something drawn over the picture (not on it) changed: the view must be painted again.
    virtual void OverlayChanged() = 0;
    // The tool has been used once: its tip is not shown again in this window.
    virtual void MarkUsed(TInstrument tool) = 0;
};
