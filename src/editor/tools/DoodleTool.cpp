// SPDX-License-Identifier: MIT
#include "editor/tools/DoodleTool.h"

#include "editor/EditorDocument.h"

// Paints a freehand stroke as one document edit. Press opens the edit and dabs, each Move dabs
// onto the gesture layer, and Release commits. FStroke carries the last point between dabs so that
// BrushDab can join them, and it is restarted on press and release.
void TDoodleTool::Press(QPoint point)
{
    FStroke.Restart();
    TEditorDocument &document = FHost.Document();
    document.BeginEdit(FHost.ImageOrigin(), FHost.ResultSize());
    FHost.MarkUsed(Tool_Doodle);
    Dab(point);
}

void TDoodleTool::Move(QPoint point)
{
    Dab(point);
}

void TDoodleTool::Dab(QPoint point)
{
    TEditorDocument &document = FHost.Document();
    QImage *layer = document.GestureLayer();
    if (!layer)
        return;
    const TToolStyle style = FHost.StyleOf(Tool_Doodle);
    const QRect touched
        = BrushDab(*layer, LayerOffset(), style.Color, style.Size, point, style.Rainbow, FStroke);
    if (touched.isEmpty())
        return;
    document.ComposeGesture(touched);
    FHost.GestureChanged(touched);
}

void TDoodleTool::Release()
{
    FStroke.Restart();
    FHost.Document().CommitEdit();
}
