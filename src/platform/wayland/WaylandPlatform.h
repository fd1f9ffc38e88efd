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
    // Qt loads its OpenGL client integration (EGL, Mesa and LLVM: some 50 MB resident) only to
    // learn whether it could draw window decorations itself. Where the compositor draws them
    // (it offers xdg-decoration), Qt never does, and that question is switched off.
    void PrepareQtStart() override;
    std::unique_ptr<IScreenAccess> OpenScreen() override;
    // The global shortcuts portal where the desktop offers it; else no key at all.
    std::unique_ptr<IGlobalHotkeys> MakeHotkeys() override;
    // Never the portal: it binds lasting shortcuts the desktop lists (and may ask the user
    // about), no key held while a wait runs; Escape would be taken from every program.
    std::unique_ptr<IGlobalHotkeys> MakeCaptureWaitKeys() override;
    std::optional<TNativePointerEvent> DecodePointerEvent(
        const QByteArray &eventType, const void *message) const override;
    bool ClipboardManagerRunning() const override { return false; }
    // Only a client with keyboard focus may set the clipboard, so no window-less server of the
    // program's own could; wl-copy (wl-clipboard) can, through the compositor's data-control
    // protocol or a surface of its own, and keeps serving until something else is copied.
    bool DesktopKeepsClipboard() const override { return true; }
    bool HandClipboardOver(const QByteArray &png, QString &error) override;
};

// The path of the compositor's socket that Environment names (WAYLAND_DISPLAY, absolute or in
// XDG_RUNTIME_DIR); empty when it names none.
QString WaylandSocketPath(const QProcessEnvironment &environment);
