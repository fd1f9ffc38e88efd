// SPDX-License-Identifier: MIT
#include "editor/EditorResizeGrips.h"

#include "editor/EditorWindowFrame.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Qt's logical pixels are 96-DPI pixels: the grip is given at that density.
constexpr int LogicalPpi = 96;

// Zones that are not edges or corners give no edges, which HandleMouse treats as no grip.
Qt::Edges EdgesOf(TWindowFrameZone zone)
{
    switch (zone) {
    case TWindowFrameZone::Left: return Qt::LeftEdge;
    case TWindowFrameZone::Right: return Qt::RightEdge;
    case TWindowFrameZone::Top: return Qt::TopEdge;
    case TWindowFrameZone::Bottom: return Qt::BottomEdge;
    case TWindowFrameZone::TopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case TWindowFrameZone::TopRight: return Qt::TopEdge | Qt::RightEdge;
    case TWindowFrameZone::BottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case TWindowFrameZone::BottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

Qt::CursorShape CursorOf(TWindowFrameZone zone)
{
    switch (zone) {
    case TWindowFrameZone::Left:
    case TWindowFrameZone::Right: return Qt::SizeHorCursor;
    case TWindowFrameZone::Top:
    case TWindowFrameZone::Bottom: return Qt::SizeVerCursor;
    case TWindowFrameZone::TopLeft:
    case TWindowFrameZone::BottomRight: return Qt::SizeFDiagCursor;
    // Reached by TopRight and BottomLeft, and also by zones without a grip, though HandleMouse
    // asks for a cursor only when the zone has edges.
    default: return Qt::SizeBDiagCursor;
    }
}

} // namespace

// The filter on the widget catches the native handle appearing or changing. The call here covers a
// handle that already exists.
TEditorResizeGrips::TEditorResizeGrips(QWidget *window)
    : QObject(window)
    , FWindow(window)
{
    window->installEventFilter(this);
    WatchWindowHandle();
}

bool TEditorResizeGrips::eventFilter(QObject *watched, QEvent *event)
{
    // Widget events are never consumed; a show or a WinId change may bring a new handle.
    if (watched == FWindow) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            WatchWindowHandle();
        return false;
    }
    if (watched == FWatched)
        return HandleMouse(event);
    return false;
}

// Moves the filter to the current handle. When the handle is unchanged it returns at once, so the
// filter is never installed twice.
void TEditorResizeGrips::WatchWindowHandle()
{
    QWindow *handle = FWindow ? FWindow->windowHandle() : nullptr;
    if (handle == FWatched)
        return;
    if (FWatched)
        FWatched->removeEventFilter(this);
    FWatched = handle;
    if (FWatched)
        FWatched->installEventFilter(this);
}

bool TEditorResizeGrips::HandleMouse(QEvent *event)
{
    // The native window sees every pointer event whichever child is under the pointer.
    if (!FWindow
        || (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Moves with a button held are ignored, so a drag inside the window does not change the
    // cursor.
    if (event->type() == QEvent::MouseMove && mouse->buttons() != Qt::NoButton)
        return false;
    const TWindowFrameZone zone = TEditorWindowFrame::ZoneAt(
        mouse->position().toPoint(), FWindow->size(), LogicalPpi, FWindow->isMaximized());
    const Qt::Edges edges = EdgesOf(zone);
    if (event->type() == QEvent::MouseMove) {
        // Outside the grips, the widget's own cursor is dropped so the inherited one shows.
        if (edges)
            FWindow->setCursor(CursorOf(zone));
        else
            FWindow->unsetCursor();
        return false;
    }
    // The press is consumed, so the widget under the pointer never sees it.
    if (edges && mouse->button() == Qt::LeftButton) {
        FWatched->startSystemResize(edges);
        return true;
    }
    return false;
}
