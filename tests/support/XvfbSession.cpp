// SPDX-License-Identifier: MIT
#include "XvfbSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether the tray selection of Display has an owner, that is whether a tray is there to take
// icons. Asked over a connection of its own: the tests run offscreen, so Qt has none to ask.
bool TraySelectionOwned(const QString &display)
{
    // xcb_connect returns a connection object even when it fails, so it is tested with
    // xcb_connection_has_error and disconnected on both paths.
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        static constexpr char Name[] = "_NET_SYSTEM_TRAY_S0";
        // Only if it exists: an atom no client has named has no owner either, and the check
        // leaves the server's atoms as they were.
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof(Name) - 1, Name), nullptr);
        // A failed request gives a null reply; std::free accepts null, so both replies are freed
        // without further checks.
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            // XCB_WINDOW_NONE as owner means the selection is free.
            owned = owner && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return owned;
}

} // namespace

TXvfbSession::TXvfbSession()
{
    // These four folders back what Environment() hands to every program started in the session.
    for (const char *sub : {"runtime", "config", "home", "tmp"})
        QDir(FFolder.path()).mkpath(QString::fromLatin1(sub));
    // Owner-only access, the mode the XDG base directory specification requires of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(FFolder.path() + QStringLiteral("/runtime"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TXvfbSession::~TXvfbSession()
{
    // The tray host and the window manager are stopped before the X server they use; the ones
    // never started are null and skipped.
    for (auto *process : {FTrayHost.get(), FWindowManager.get(), FServer.get()}) {
        if (!process)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

bool TXvfbSession::Start(int width, int height)
{
    // Xvfb picks a free display number itself and writes it to the descriptor we hand it.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        FError = QStringLiteral("pipe failed");
        return false;
    }
    // The size is recorded even if a later step fails.
    FScreenSize = QSize(width, height);
    FServer = std::make_unique<QProcess>();
    FServer->setProgram(QStringLiteral("Xvfb"));
    // -displayfd makes Xvfb write the display number it picks, ending with a newline, to that
    // descriptor; -nolisten tcp keeps it local, and -noreset keeps it from resetting when its last
    // client goes.
    FServer->setArguments(
        {QStringLiteral("-displayfd"), QString::number(pipeEnds[1]), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
            QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    FServer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child between fork and exec: the read end is closed there, and the write end
    // keeps the number named in -displayfd.
    FServer->setChildProcessModifier([writeEnd = pipeEnds[1], readEnd = pipeEnds[0]] {
        ::close(readEnd);
        ::fcntl(writeEnd, F_SETFD, 0); // keep it open across exec
    });
    // The parent then closes its copy of the write end, so that the read below sees end of file,
    // rather than blocking, if Xvfb exits without writing.
    FServer->start();
    ::close(pipeEnds[1]);
    if (!FServer->waitForStarted(5000)) {
        ::close(pipeEnds[0]);
        FError = QStringLiteral("Xvfb did not start: ") + FServer->errorString();
        return false;
    }
    QByteArray number;
    char c = 0;
    // Reads one byte at a time up to the newline, with no timeout: "99\n" gives "99", and DISPLAY
    // becomes ":99".
    while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    ::close(pipeEnds[0]);
    // Xvfb exiting before it writes leaves the number empty.
    if (number.isEmpty()) {
        FError = QStringLiteral("Xvfb reported no display");
        return false;
    }
    FDisplay = u':' + QString::fromLatin1(number);

    FWindowManager = std::make_unique<QProcess>();
    // openbox needs Environment() with the new DISPLAY, so FDisplay has to be set first.
    FWindowManager->setProcessEnvironment(Environment());
    FWindowManager->setStandardOutputFile(QProcess::nullDevice());
    FWindowManager->setStandardErrorFile(QProcess::nullDevice());
    FWindowManager->start(QStringLiteral("openbox"), {});
    if (!FWindowManager->waitForStarted(5000)) {
        FError = QStringLiteral("openbox did not start");
        return false;
    }
    // openbox is ready once it has claimed the window manager selection.
    QElapsedTimer timer;
    timer.start();
    // Polls xprop every 50 ms for up to 5 s; the output contains "window id" once openbox has set
    // the root property.
    while (timer.elapsed() < 5000) {
        if (Run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id")))
            return true;
        QThread::msleep(50);
    }
    FError = QStringLiteral("openbox did not become ready");
    return false;
}

bool TXvfbSession::IsRunning() const
{
    // False before Start and after Xvfb has ended.
    return FServer && FServer->state() == QProcess::Running;
}

QProcessEnvironment TXvfbSession::Environment() const
{
    // Starts from the test's own environment; WAYLAND_DISPLAY and QT_QPA_PLATFORM are dropped so
    // that Qt programs use X11 through DISPLAY instead of the offscreen platform the test main
    // sets. Before Start, DISPLAY is empty.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), FDisplay);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigFolder());
    environment.insert(QStringLiteral("HOME"), HomeFolder());
    environment.insert(QStringLiteral("TMPDIR"), FFolder.path() + QStringLiteral("/tmp"));
    return environment;
}

QString TXvfbSession::RuntimeFolder() const
{
    return FFolder.path() + QStringLiteral("/runtime");
}

QString TXvfbSession::ConfigFolder() const
{
    return FFolder.path() + QStringLiteral("/config");
}

QString TXvfbSession::HomeFolder() const
{
    return FFolder.path() + QStringLiteral("/home");
}

QString TXvfbSession::Run(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    QProcess process;
    // Each command gets the session's environment.
    process.setProcessEnvironment(Environment());
    process.start(program, arguments);
    // A timeout returns an empty string, the same as a command that printed nothing.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    // Trimmed, so the final newline goes, while several lines stay separated by '\n'.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QString TXvfbSession::WaitForWindow(const QString &pattern, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QString ids = Run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                pattern});
        // The first id listed is returned ("123\n456" gives "123"); polls every 100 ms and gives
        // an empty string once the time is up.
        if (!ids.isEmpty())
            return ids.section(u'\n', 0, 0);
        QThread::msleep(100);
    }
    return {};
}

QStringList TXvfbSession::VisibleWindows(const QString &windowClass) const
{
    // Empty output, meaning no match, gives an empty list because empty parts are skipped.
    return Run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
            windowClass})
        .split(u'\n', Qt::SkipEmptyParts);
}

QString TXvfbSession::WaitForWindowOfSize(
    const QString &windowClass, const QSize &size, int timeoutMs) const
{
    // 800x600 gives "Geometry: 800x600", which is looked for as a substring of xdotool's
    // getwindowgeometry output.
    const QString wanted = QStringLiteral("Geometry: %1x%2").arg(size.width()).arg(size.height());
    QElapsedTimer timer;
    timer.start();
    // Being a do-while, the loop checks once even with a timeout of 0.
    do {
        for (const QString &window : VisibleWindows(windowClass))
            if (Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window})
                    .contains(wanted))
                return window;
        QThread::msleep(20);
    } while (timer.elapsed() < timeoutMs);
    return {};
}

QString TXvfbSession::WaitForNewWindow(
    const QString &windowClass, const QStringList &known, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    do {
        // Known holds ids seen earlier; the first visible id not among them is returned.
        for (const QString &window : VisibleWindows(windowClass))
            if (!known.contains(window))
                return window;
        QThread::msleep(20);
    } while (timer.elapsed() < timeoutMs);
    return {};
}

bool TXvfbSession::WaitForOpaque(const QString &window, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    do {
        const QString opacity = Run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_OPACITY")});
        // A missing property, or the value 4294967295, the full 32-bit maximum, counts as opaque;
        // any other value keeps the polling going.
        if (opacity.contains(QStringLiteral("not found"))
            || opacity.contains(QStringLiteral("4294967295")))
            return true;
        QThread::msleep(20);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

bool TXvfbSession::StartTrayHost(int timeoutMs)
{
    // Needs a successful Start first.
    if (!IsRunning()) {
        FError = QStringLiteral("the X server is not running");
        return false;
    }
    // A tray host that is still running is kept; one that has ended is replaced.
    if (FTrayHost && FTrayHost->state() == QProcess::Running)
        return true;
    FTrayHost = std::make_unique<QProcess>();
    FTrayHost->setProcessEnvironment(Environment());
    FTrayHost->setStandardOutputFile(QProcess::nullDevice());
    FTrayHost->setStandardErrorFile(QProcess::nullDevice());
    // A 200 by 28 pixel panel, not transparent, at the right of the top edge.
    FTrayHost->start(QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
            QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
            QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--height"),
            QStringLiteral("28"), QStringLiteral("--transparent"), QStringLiteral("false")});
    if (!FTrayHost->waitForStarted(5000)) {
        FError = QStringLiteral("trayer did not start: ") + FTrayHost->errorString();
        return false;
    }
    // trayer shows its panel a moment before it claims the tray selection, so a visible panel
    // does not yet mean that icons can dock: wait for the selection itself.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Each poll first checks that trayer still runs, so an early exit fails at once instead of
        // at the timeout.
        if (FTrayHost->state() != QProcess::Running) {
            FError = QStringLiteral("trayer ended early");
            return false;
        }
        // Each poll opens a fresh X connection.
        if (TraySelectionOwned(FDisplay))
            return true;
        QThread::msleep(50);
    }
    FError = QStringLiteral("trayer did not become ready");
    return false;
}
