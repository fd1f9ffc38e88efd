// SPDX-License-Identifier: MIT
#pragma once

#include "editor/tools/ToolHost.h"

#include <QPoint>

// A tool that paints one edit per drag: press begins it, moves paint, release commits it (or
// cancels it when it left nothing worth keeping). Points are in result space.
class TDrawingTool
{
public:
    explicit TDrawingTool(IToolHost &host)
        : FHost(host)
    {
    }
    virtual ~TDrawingTool() = default;

    virtual void Press(QPoint point) = 0;
    virtual void Move(QPoint point) = 0;
    // The pointer left the picture: a stroke goes on from the next point that maps.
    virtual void MoveUnmapped() { }
    // Ends the gesture; the document commits or cancels the edit.
    virtual void Release() = 0;
    // Forgets the gesture's own state (the document's edit is cancelled by the caller).
    virtual void Reset() { }

protected:
    QPoint LayerOffset() const;
    IToolHost &FHost;
};
