// SPDX-License-Identifier: MIT
#include "editor/EditorWindowFrame.h"

#include "foundation/DpiScale.h"

#include <algorithm>

namespace {

// Keeps the window clear of panels and screen edges on every screen it may be dragged to.
constexpr int kScreenReserve = 50;
// Room for the frame, shadow and captions around the screenshot.
constexpr int kPictureRoom = 400;
// Extra width for a small screenshot, so the options have space beside it.
constexpr int kExtraWidth = 320;
// Main-monitor width in device pixels above which InitialSize uses the larger minimum of 700×500
// instead of 500×400.
constexpr int kWideMonitor = 1800;

} // namespace

int TEditorWindowFrame::GripWidth(int ppi)
{
    // The grip is at least one pixel, even when scaling 8 for a low PPI rounds down to 0.
    return std::max(1, ScaleForPpi(8, ppi));
}

TWindowFrameZone TEditorWindowFrame::ZoneAt(QPoint point, QSize clientSize, int ppi, bool maximised)
{
    // Points outside the client area are None, even for a maximised window, so the bounds check
    // comes before the maximised check.
    if (point.x() < 0 || point.y() < 0 || point.x() >= clientSize.width()
        || point.y() >= clientSize.height())
        return TWindowFrameZone::None;
    if (maximised)
        return TWindowFrameZone::Client;
    const int grip = GripWidth(ppi);
    // Left wins over right, and top over bottom, when the client is narrower or lower than two
    // grips: with width 10 and grip 8, x = 5 is Left only.
    const bool left = point.x() < grip;
    const bool right = !left && point.x() >= clientSize.width() - grip;
    const bool top = point.y() < grip;
    const bool bottom = !top && point.y() >= clientSize.height() - grip;
    // The top and bottom bands take the corners first, so a point in both a horizontal and a
    // vertical grip gets the diagonal zone.
    if (top)
        return left ? TWindowFrameZone::TopLeft
            : right ? TWindowFrameZone::TopRight
                    : TWindowFrameZone::Top;
    if (bottom)
        return left ? TWindowFrameZone::BottomLeft
            : right ? TWindowFrameZone::BottomRight
                    : TWindowFrameZone::Bottom;
    if (left)
        return TWindowFrameZone::Left;
    if (right)
        return TWindowFrameZone::Right;
    return TWindowFrameZone::Client;
}

TEditorInitialSize TEditorWindowFrame::InitialSize(
    QSize screenshotSize, int titlePanelHeight, int footerHeight, const TEditorScreens &screens)
{
    TEditorInitialSize result;
    // Only the main monitor decides the minimum; the editor's own monitor does not.
    result.Minimum = screens.MainMonitor.width() > kWideMonitor ? QSize(700, 500) : QSize(500, 400);

    // The smallest of the desktop, editor monitor and main monitor bounds the window in each
    // direction, less the reserve.
    const int availableWidth = std::min({screens.Desktop.width(), screens.EditorMonitor.width(),
                                   screens.MainMonitor.width()})
        - kScreenReserve;
    const int availableHeight = std::min({screens.Desktop.height(), screens.EditorMonitor.height(),
                                    screens.MainMonitor.height()})
        - kScreenReserve;

    // Example with 1920-wide screens: available is 1870; an 800-wide shot gives 1200, and 1200 +
    // 320 < 1870, so the width is 1520; a 1600-wide shot gives 2000, which is cut to 1870.
    int width = screenshotSize.width() + kPictureRoom;
    if (width > availableWidth)
        width = availableWidth;
    else if (width + kExtraWidth < availableWidth)
        width += kExtraWidth;
    const int height = std::min(
        screenshotSize.height() + titlePanelHeight + footerHeight + kPictureRoom, availableHeight);

    // The minimum wins over the available area, so on a screen smaller than the minimum the window
    // can open larger than the screen.
    result.Size = QSize(width, height).expandedTo(result.Minimum);
    return result;
}
