// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <optional>

class TX11Display;

// A visible top-level window and its visible bounds in screen pixels (empty for a window that
// is all border or shadow).
struct TDesktopWindow
{
    quint64 Id = 0;
    QRect Bounds;
};

// The desktop's top-level windows as the window overlay needs them. Window ids are the
// system's; 0 is no window.
class IDesktopWindows
{
public:
    virtual ~IDesktopWindows() = default;
    // Every visible top-level window but Excluded (the overlay), topmost first, with its bounds
    // as Bounds gives them. Throws std::exception when the system cannot be asked.
    virtual QList<TDesktopWindow> VisibleWindows(quint64 excluded) = 0;
    // Whether the window still exists.
    virtual bool Exists(quint64 window) = 0;
    // Its visible bounds in screen pixels, without the invisible borders or shadows drawn around
    // it; nothing when it no longer exists.
    virtual std::optional<QRect> Bounds(quint64 window) = 0;
    // Brings the window to the front and returns once the screen shows it there.
    virtual void Activate(quint64 window) = 0;
};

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
