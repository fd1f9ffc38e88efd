// SPDX-License-Identifier: MIT
#include "editor/tools/HighlightTool.h"

#include "editor/EditorDocument.h"

#include <memory>

// Paints a highlighter stroke through two layers. Dabs go opaque onto a highlight layer made at
// press, and each touched area is then folded onto the gesture layer at reduced opacity. The
// document's highlight-dirty flag records dabs that are not folded yet. Release folds whatever
// remains, drops the highlight layer and commits the edit.
void THighlightTool::Press(QPoint point)
{
    FStroke.Restart();
    TEditorDocument &document = FHost.Document();
    document.BeginEdit(FHost.ImageOrigin(), FHost.ResultSize());
    FHost.MarkUsed(Tool_Highlight);
    if (QImage *gesture = document.GestureLayer()) {
        // The highlight layer has the gesture layer's size so that folding can copy pixel for
        // pixel; it starts fully transparent.
        auto layer = std::make_unique<QImage>(gesture->size(), QImage::Format_ARGB32);
        layer->fill(Qt::transparent);
        document.SetHighlightLayer(std::move(layer));
    }
    Dab(point);
}

void THighlightTool::Move(QPoint point)
{
    Dab(point);
}

void THighlightTool::Dab(QPoint point)
{
    TEditorDocument &document = FHost.Document();
    QImage *highlight = document.HighlightLayer();
    if (!highlight)
        return;
    const TToolStyle style = FHost.StyleOf(Tool_Highlight);
    const QRect touched = BrushDab(
        *highlight, LayerOffset(), style.Color, style.Size, point, style.Rainbow, FStroke);
    if (touched.isEmpty())
        return;
    document.SetHighlightDirty(true);
    Fold(touched);
}

void THighlightTool::Fold(const QRect &touched)
{
    TEditorDocument &document = FHost.Document();
    QImage *highlight = document.HighlightLayer();
    QImage *gesture = document.GestureLayer();
    if (!highlight || !gesture || !document.HighlightDirty())
        return;
    FoldHighlight(*highlight, *gesture, touched);
    document.SetHighlightDirty(false);
    document.ComposeGesture(touched);
    FHost.GestureChanged(touched);
}

void THighlightTool::Release()
{
    FStroke.Restart();
    TEditorDocument &document = FHost.Document();
    if (QImage *highlight = document.HighlightLayer()) {
        // Folding the whole layer catches anything still unfolded before the highlight layer is
        // dropped.
        if (document.HighlightDirty())
            Fold(highlight->rect());
    }
    document.SetHighlightLayer(nullptr);
    document.CommitEdit();
}
