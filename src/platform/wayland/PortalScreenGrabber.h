// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DesktopWindows.h"
#include "platform/ScreenGrabber.h"

// The screen of a Wayland desktop as the desktop portal hands it over: every grab is one
// portal screenshot of all outputs. The virtual screen is the outputs' logical layout at the
// highest scale among them, as the wlroots portal draws it: an output of a lower scale is
// drawn enlarged in it, so a capture across outputs keeps every pixel of the sharpest.
class TPortalScreenGrabber : public IScreenGrabber
{
public:
    QRect VirtualScreenRect() override;
    // Throws EPortalError when the desktop refuses or fails; never hands over a black picture
    // in place of one it did not get.
    void GrabScreenRect(const QRect &rect, QImage &bitmap) override;
    // The portal's interactive screenshot: the desktop's own picker.
    std::optional<QImage> GrabChosenByUser() override;
    // The desktop may ask the user, and some desktops flash the screen.
    bool GrabsSilently() const override { return false; }
    QList<TOutputView> OutputViews() override;
};

// A Wayland client sees no other program's windows: the list is empty.
class TNoDesktopWindows : public IDesktopWindows
{
public:
    QList<TDesktopWindow> VisibleWindows(quint64) override { return {}; }
    bool Exists(quint64) override { return false; }
    std::optional<QRect> Bounds(quint64) override { return std::nullopt; }
    void Activate(quint64) override {}
    bool Listable() const override { return false; }
};
