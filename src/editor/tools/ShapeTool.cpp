// SPDX-License-Identifier: MIT
#include "editor/tools/ShapeTool.h"

#include "editor/EditorDocument.h"
#include "editor/tools/ToolDrawing.h"

#include <QPainter>

#include <cstdlib>

// Drags a single shape as one edit. Press opens the edit, and each Move erases the last preview
// and draws the shape anew on the gesture layer. Release commits or cancels by the subclass's
// Keeps test, then resets. Subclasses supply the drawing, the test and the tool to mark as used.
void TShapeTool::Press(QPoint point)
{
    FHost.Document().BeginEdit(FHost.ImageOrigin(), FHost.ResultSize());
    FStart = FEnd = point;
    FShown = QRect();
}

void TShapeTool::Move(QPoint point)
{
    FEnd = point;
    TEditorDocument &document = FHost.Document();
    QImage *layer = document.GestureLayer();
    if (!layer)
        return;
    // Only the previous preview is on the layer: clearing its place is as good as a new layer.
    if (!FShown.isEmpty()) {
        QPainter painter(layer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(FShown, Qt::transparent);
    }
    const QPoint offset = LayerOffset();
    const QRect drawn = DrawShape(*layer, FStart + offset, FEnd + offset);
    // The union covers both the erased old preview and the new one. A preview at (0,0)-(10,10)
    // replaced by one at (5,5)-(20,20) recomposes (0,0)-(20,20).
    const QRect touched = FShown | drawn;
    FShown = drawn;
    if (touched.isEmpty())
        return;
    document.ComposeGesture(touched);
    FHost.GestureChanged(touched);
}

void TShapeTool::Release()
{
    TEditorDocument &document = FHost.Document();
    if (Keeps(FStart, FEnd)) {
        FHost.MarkUsed(Tool());
        document.CommitEdit();
    } else {
        document.CancelEdit();
    }
    Reset();
}

void TShapeTool::Reset()
{
    FStart = FEnd = QPoint();
    FShown = QRect();
}

QRect TArrowTool::DrawShape(QImage &layer, QPoint start, QPoint end)
{
    const TToolStyle style = FHost.StyleOf(Tool_Arrow);
    return DrawArrow(layer, start, end, style.Size, style.Color, style.Rainbow);
}

bool TArrowTool::Keeps(QPoint start, QPoint end) const
{
    // Shorter than this the head would hide the line; such a drag was a slip.
    return std::abs(end.x() - start.x()) + std::abs(end.y() - start.y()) >= 6;
}

QRect TRectangleTool::DrawShape(QImage &layer, QPoint start, QPoint end)
{
    const TToolStyle style = FHost.StyleOf(Tool_Rectangle);
    return DrawRoundedRectangle(
        layer, start, end, style.Size, style.Radius, style.Color, style.Rainbow);
}

bool TRectangleTool::Keeps(QPoint start, QPoint end) const
{
    // Both sides must be at least 2 pixels, so a drag from (0,0) to (5,1) is cancelled.
    return std::abs(end.x() - start.x()) >= 2 && std::abs(end.y() - start.y()) >= 2;
}
