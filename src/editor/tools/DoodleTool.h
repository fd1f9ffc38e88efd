// SPDX-License-Identifier: MIT
#pragma once

#include "editor/tools/DrawingTool.h"
#include "editor/tools/ToolDrawing.h"

// Freehand drawing: round dabs along the pointer's path, joined where the pointer jumped.
class TDoodleTool : public TDrawingTool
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

    TBrushStroke FStroke;
};
