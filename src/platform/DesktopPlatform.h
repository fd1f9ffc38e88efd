// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DesktopWindows.h"
#include "platform/GlobalHotkeys.h"
#include "platform/NativePointer.h"
#include "platform/ScreenGrabber.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The kind of desktop session the program runs in: the back end chosen at start.
enum class TDesktopKind
{
    X11,
    Wayland,
};

// One connection to the screen for capturing: its picture and its windows. Made when the first
// capture needs it and kept; a broken connection is replaced by a new one.
class IScreenAccess
{
public:
    virtual ~IScreenAccess() = default;
    virtual IScreenGrabber &Grabber() = 0;
    virtual IDesktopWindows &Windows() = 0;
    // Throws std::exception when the connection has broken (the server went away).
    virtual void CheckConnection() = 0;
};

// Everything capture and desktop integration need of the session, from one back end. Nothing
// above this library knows which back end runs.
class IDesktopPlatform
{
public:
    virtual ~IDesktopPlatform() = default;

    virtual TDesktopKind Kind() const = 0;
    // Why no display of this kind can be reached; empty when one answers. Asked before Qt
    // starts, which would end with a list of its plug-ins instead.
    virtual QString DisplayProblem() const = 0;
    // The value for QT_QPA_PLATFORM when the user set none: the Qt plug-ins to try, in order.
    virtual QByteArray QtPlatformPlugins() const = 0;
    // Sets what else Qt reads as it starts, where the user set nothing; called just before.
    virtual void PrepareQtStart() {}

    // Opens a connection for capturing. Throws std::exception with a message for the user when
    // the screen cannot be reached or the desktop refuses.
    virtual std::unique_ptr<IScreenAccess> OpenScreen() = 0;
    // Keys that reach the program whichever window has the keyboard: the user's own global key.
    // Registering fails where the desktop does not offer such keys.
    virtual std::unique_ptr<IGlobalHotkeys> MakeHotkeys() = 0;
    // The same for the keys a capture wait listens for while it runs (Alt + X, Escape): held
    // for a moment only, where MakeHotkeys' keys may be the desktop's lasting shortcuts.
    virtual std::unique_ptr<IGlobalHotkeys> MakeCaptureWaitKeys() { return MakeHotkeys(); }
    // The pointer event in a native event handed to QWidget::nativeEvent, in the screen's
    // physical pixels; nothing for other events or where the back end gives none.
    virtual std::optional<TNativePointerEvent> DecodePointerEvent(
        const QByteArray &eventType, const void *message) const = 0;
    // Whether a clipboard manager keeps the clipboard's contents after their owner ends.
    virtual bool ClipboardManagerRunning() const = 0;
    // Whether a program of the desktop, not one of this program's own, keeps a copied picture
    // on the clipboard once this process has ended (HandClipboardOver).
    virtual bool DesktopKeepsClipboard() const { return false; }
    // Hands a copied PNG to that program; false, with Error saying why, when it did not take it.
    virtual bool HandClipboardOver(const QByteArray &png, QString &error)
    {
        Q_UNUSED(png);
        error = QStringLiteral("this desktop has no program for it");
        return false;
    }
};

// The switch that chooses the back end: `--platform x11` or `--platform wayland`.
inline constexpr char PlatformSwitch[] = "--platform";

// The kind Arguments ask for with the switch (its value in any case); nothing when they do not
// name one. Error is set (and nothing returned) for a value that is no kind.
std::optional<TDesktopKind> RequestedDesktopKind(const QStringList &arguments, QString &error);
// The kind of the session Environment describes: Wayland when XDG_SESSION_TYPE says so or
// WAYLAND_DISPLAY is set, else X11.
TDesktopKind SessionDesktopKind(const QProcessEnvironment &environment);

// Chooses the back end for the rest of the process; called once at start, before Qt starts.
void SelectDesktopPlatform(TDesktopKind kind);
// The chosen back end; X11 when none was chosen (tests and tools).
IDesktopPlatform &DesktopPlatform();
// The name of a kind as the switch takes it ("x11", "wayland").
QString DesktopKindName(TDesktopKind kind);
