// SPDX-License-Identifier: MIT
#pragma once

#include "editor/tools/DrawingTool.h"
#include "editor/tools/ToolDrawing.h"

// The highlighter: the stroke is painted opaque on a layer of its own and shown at 30 %, so
// where it crosses itself it does not get darker.
class THighlightTool : public TDrawingTool
{
public:
    using TDrawingTool::TDrawingTool;

    void Press(QPoint point) override;
    void Move(QPoint point) override;
    void MoveUnmapped() override { FStroke.LastPos = QPoint(-1, -1); }
    void Release() override;
    void Reset() override { FStroke.Restart(); }

private:
    void Dab(QPoint point);
    // Shows the stroke so far on the gesture layer.
    void Fold(const QRect &touched);

    TBrushStroke FStroke;
};
