// SPDX-License-Identifier: MIT
#include "editor/tools/DrawingTool.h"

#include "editor/EditorDocument.h"

// Gives the offset that maps result-space points onto the document's gesture layer.
QPoint TDrawingTool::LayerOffset() const
{
    return FHost.Document().ImageToLayerOffset(FHost.ImageOrigin());
}
