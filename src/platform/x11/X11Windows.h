// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DesktopWindows.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <optional>

class TX11Display;

// Top-level windows as the window manager lists them (_NET_CLIENT_LIST_STACKING, bottom to top),
// measured by their frames; without a window manager, the root window's mapped children.
// VisibleWindows sends the requests for all windows before it waits for the first answer, so
// its cost is a handful of round trips whatever the number of windows.
class TX11DesktopWindows : public IDesktopWindows
{
public:
    explicit TX11DesktopWindows(TX11Display &display);

    QList<TDesktopWindow> VisibleWindows(quint64 excluded) override;
    bool Exists(quint64 window) override;
    std::optional<QRect> Bounds(quint64 window) override;
    void Activate(quint64 window) override;

private:
    QList<quint32> StackingOrder() const;
    // The window manager's frame around Window (the root's child holding it).
    std::optional<quint32> FrameOf(quint32 window) const;

    TX11Display &FDisplay;
    quint32 FClientListStacking = 0;
    quint32 FActiveWindow = 0;
    quint32 FFrameExtents = 0;
};
