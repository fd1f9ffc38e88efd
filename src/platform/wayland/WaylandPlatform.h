// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DesktopPlatform.h"

// The Wayland back end. A Wayland client sees neither the screen nor other programs' windows
// nor keys pressed elsewhere; what it may have goes through the desktop portals, which this back
// end asks.
class TWaylandPlatform : public IDesktopPlatform
{
public:
    TDesktopKind Kind() const override { return TDesktopKind::Wayland; }
    QString DisplayProblem() const override;
    // Qt's own Wayland plug-in; xcb (through Xwayland) only when that one cannot start.
    QByteArray QtPlatformPlugins() const override { return QByteArrayLiteral("wayland;xcb"); }
    std::unique_ptr<IScreenAccess> OpenScreen() override;
    std::unique_ptr<IGlobalHotkeys> MakeHotkeys() override;
    std::optional<TNativePointerEvent> DecodePointerEvent(
        const QByteArray &eventType, const void *message) const override;
    bool PlacesWindowsItself() const override { return false; }
    bool ClipboardManagerRunning() const override { return false; }
};

// The path of the compositor's socket that Environment names (WAYLAND_DISPLAY, absolute or in
// XDG_RUNTIME_DIR); empty when it names none.
QString WaylandSocketPath(const QProcessEnvironment &environment);
