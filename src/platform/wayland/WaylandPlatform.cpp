// SPDX-License-Identifier: MIT
#include "platform/wayland/WaylandPlatform.h"

#include "platform/wayland/PortalGlobalShortcuts.h"
#include "platform/wayland/PortalScreenGrabber.h"
#include "platform/wayland/WaylandGlobals.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// wl-copy reads the picture, hands it to a background copy of itself and ends.
constexpr int HandOverTimeoutMs = 10000;

// No key reaches a Wayland client while another program has the keyboard, unless the desktop
// binds it as a shortcut of the program's (the global shortcuts portal).
class TNoGlobalHotkeys : public IGlobalHotkeys
{
public:
    // Every key is refused, so callers learn that nothing can be registered; Unavailable tells the
    // user why.
    bool Register(int, quint32, quint32) override { return false; }
    void Unregister(int) override {}
    bool IsRegistered(int) const override { return false; }
    QString Unavailable() const override
    {
        return QStringLiteral("This desktop does not pass keys pressed in other windows on to Capturo. "
                              "Give a shortcut of the desktop itself the command \"capturo --capture-area\" "
                              "instead (the README says how for GNOME, Plasma and Sway).");
    }
};

// The portal's screen; there is no connection of its own to lose.
class TPortalScreenAccess : public IScreenAccess
{
public:
    IScreenGrabber &Grabber() override { return FGrabber; }
    IDesktopWindows &Windows() override { return FWindows; }
    // Nothing to check: the screen is reached only through portal calls.
    void CheckConnection() override {}

private:
    // Both live as long as this object; Grabber and Windows hand out references to them.
    TPortalScreenGrabber FGrabber;
    TNoDesktopWindows FWindows;
};

// Whether something accepts connections on the Unix socket at Path.
bool SocketAnswers(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The path must leave room for the terminating zero, which the zero-initialized address
    // supplies; a longer name cannot be reached and counts as no answer.
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // Succeeds only when a listener accepts; nothing is sent, and the socket is closed at once.
    const bool connected = ::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(descriptor);
    return connected;
}

} // namespace

// A relative name is joined to XDG_RUNTIME_DIR: "wayland-0" with "/run/user/1000" gives
// "/run/user/1000/wayland-0". An absolute name is used as is; surrounding spaces are trimmed
// first.
QString WaylandSocketPath(const QProcessEnvironment &environment)
{
    const QString display = environment.value(QStringLiteral("WAYLAND_DISPLAY")).trimmed();
    if (display.isEmpty())
        return {};
    if (QDir::isAbsolutePath(display))
        return display;
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(display);
}

// Checked in order, so the message names the first missing piece; an empty result means the
// compositor answers.
QString TWaylandPlatform::DisplayProblem() const
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Tested here as well because WaylandSocketPath returns empty both when WAYLAND_DISPLAY is
    // unset and when XDG_RUNTIME_DIR is, and the two need different messages.
    if (environment.value(QStringLiteral("WAYLAND_DISPLAY")).trimmed().isEmpty())
        return QStringLiteral("WAYLAND_DISPLAY is not set");
    const QString socket = WaylandSocketPath(environment);
    if (socket.isEmpty())
        return QStringLiteral("XDG_RUNTIME_DIR is not set");
    if (!SocketAnswers(socket))
        return QStringLiteral("no Wayland compositor answers at %1").arg(socket);
    return {};
}

std::unique_ptr<IScreenAccess> TWaylandPlatform::OpenScreen()
{
    return std::make_unique<TPortalScreenAccess>();
}

std::unique_ptr<IGlobalHotkeys> TWaylandPlatform::MakeHotkeys()
{
    if (PortalOffersGlobalShortcuts())
        return std::make_unique<TPortalGlobalShortcuts>();
    return std::make_unique<TNoGlobalHotkeys>();
}

std::unique_ptr<IGlobalHotkeys> TWaylandPlatform::MakeCaptureWaitKeys()
{
    return std::make_unique<TNoGlobalHotkeys>();
}

void TWaylandPlatform::PrepareQtStart()
{
    // A value the user set, whatever it is, is left as it is; the compositor is asked only
    // otherwise.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")
        && CompositorOffers("zxdg_decoration_manager_v1"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

bool TWaylandPlatform::HandClipboardOver(const QByteArray &png, QString &error)
{
    QProcess copy;
    // The server it leaves behind must not hold this process's output open.
    copy.setStandardOutputFile(QProcess::nullDevice());
    copy.setStandardErrorFile(QProcess::nullDevice());
    // wl-copy takes the picture from its standard input.
    copy.start(QStringLiteral("wl-copy"), {QStringLiteral("--type"), QStringLiteral("image/png")});
    if (!copy.waitForStarted(HandOverTimeoutMs)) {
        error = QStringLiteral("wl-copy (package wl-clipboard) could not be started");
        return false;
    }
    copy.write(png);
    // Closing the input marks the end of the picture; only then can wl-copy finish reading and
    // leave its background copy serving.
    copy.closeWriteChannel();
    if (!copy.waitForFinished(HandOverTimeoutMs)) {
        // Killed, then briefly waited for so the process is reaped before it is destroyed.
        copy.kill();
        copy.waitForFinished(1000);
        error = QStringLiteral("wl-copy did not answer");
        return false;
    }
    // A crash gives CrashExit; the message shows the exit code either way.
    if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0) {
        error = QStringLiteral("wl-copy failed (exit status %1)").arg(copy.exitCode());
        return false;
    }
    return true;
}

std::optional<TNativePointerEvent> TWaylandPlatform::DecodePointerEvent(const QByteArray &, const void *) const
{
    // Qt's pointer events are all there is; they carry the full position already.
    return std::nullopt;
}
