// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSize>

// Where a client point of the frameless editor window lets the user resize it.
enum class TWindowFrameZone
{
    None,
    Client,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// The screens the editor's first size depends on, in device pixels.
struct TEditorScreens
{
    QSize Desktop;
    QSize EditorMonitor;
    QSize MainMonitor;
};

// The first size of the editor window and the smallest size it may be resized to.
struct TEditorInitialSize
{
    QSize Minimum;
    QSize Size;
};

// The editor window has no system border, so it draws and hit-tests its own resize grips. Kept
// free of widgets so that the zones and the first size can be checked with plain numbers.
class TEditorWindowFrame
{
public:
    // Width of the resize grip along every client edge; never zero so that a window shown at a
    // tiny PPI can still be resized.
    static int GripWidth(int ppi);
    // The zone under a client point. A maximised window cannot be resized, so everything inside
    // is client there; points outside the client area are None.
    static TWindowFrameZone ZoneAt(QPoint point, QSize clientSize, int ppi, bool maximised);
    // The size the editor opens with for a screenshot: large enough to show it with room for the
    // picture options around it, but never beyond the smallest screen involved. Centring is the
    // window's job.
    static TEditorInitialSize InitialSize(QSize screenshotSize, int titlePanelHeight,
        int footerHeight, const TEditorScreens &screens);
};
