// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QtGlobal>

#include <optional>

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
    // Whether the desktop lets a program list its windows at all (a Wayland client sees none).
    virtual bool Listable() const { return true; }
};
