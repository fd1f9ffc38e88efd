// SPDX-License-Identifier: MIT
#pragma once

#include "editor/tools/DrawingTool.h"

#include <QImage>
#include <QRect>

// A tool that drags one shape from the press to the pointer (arrow, rectangle): every move
// shows the shape anew in place of the previous preview.
class TShapeTool : public TDrawingTool
{
public:
    using TDrawingTool::TDrawingTool;

    void Press(QPoint point) override;
    void Move(QPoint point) override;
    void Release() override;
    void Reset() override;

    QPoint Start() const { return FStart; }
    QPoint End() const { return FEnd; }

protected:
    // Draws the shape from Start to End (layer space) and returns what it touched.
    virtual QRect DrawShape(QImage &layer, QPoint start, QPoint end) = 0;
    // Whether a shape dragged this far is kept.
    virtual bool Keeps(QPoint start, QPoint end) const = 0;
    virtual TInstrument Tool() const = 0;

private:
    QPoint FStart;
    QPoint FEnd;
    QRect FShown; // layer rectangle of the preview on the gesture layer
};

// An arrow from the press to the pointer, its head at the pointer.
class TArrowTool : public TShapeTool
{
public:
    using TShapeTool::TShapeTool;

protected:
    QRect DrawShape(QImage &layer, QPoint start, QPoint end) override;
    bool Keeps(QPoint start, QPoint end) const override;
    TInstrument Tool() const override { return Tool_Arrow; }
};

// A rectangle with rounded corners spanned by the press and the pointer.
class TRectangleTool : public TShapeTool
{
public:
    using TShapeTool::TShapeTool;

protected:
    QRect DrawShape(QImage &layer, QPoint start, QPoint end) override;
    bool Keeps(QPoint start, QPoint end) const override;
    TInstrument Tool() const override { return Tool_Rectangle; }
};
