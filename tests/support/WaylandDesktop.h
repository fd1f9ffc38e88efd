// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A headless Wayland desktop (scripts/wayland-desktop: sway, the screenshot portal, wayvnc) for
// one test fixture, stopped with it. Run as root, the desktop and every program started here run
// as its unprivileged user; the test reads their files through a folder both may use.
class TWaylandDesktop
{
public:
    TWaylandDesktop();
    ~TWaylandDesktop();
    TWaylandDesktop(const TWaylandDesktop &) = delete;
    TWaylandDesktop &operator=(const TWaylandDesktop &) = delete;

    // The next Start adds the global shortcuts portal (its stand-in desktop, which the
    // shortcut functions below drive).
    void OfferGlobalShortcuts() { FOptions << QStringLiteral("--global-shortcuts"); }
    // The next Start adds a tray: a bar along the top of the first output whose first icon's
    // centre is TrayIconCentre.
    void ShowTray() { FOptions << QStringLiteral("--tray"); }
    QPoint TrayIconCentre() const;
    // The bar's colour where no icon is.
    static QRgb TrayBackground() { return qRgb(0x20, 0x20, 0x20); }
    // Starts the desktop with one output of Size logical pixels at Scale, showing the
    // scripts' pattern wallpaper, and a second one of SecondSize at SecondScale to its right
    // when SecondSize is not empty; false with Error() filled when it does not get ready.
    bool Start(QSize size, int scale, QSize secondSize = {}, int secondScale = 1);
    const QString &Error() const { return FError; }

    // Starts Program with Arguments inside the desktop, as its user, with Environment's extra
    // variables (NAME=VALUE) on top of the desktop's own.
    std::unique_ptr<QProcess> Start(const QString &program, const QStringList &arguments,
        const QStringList &environment = {}, QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels) const;
    // Runs a command inside the desktop to its end, at most TimeoutMs; its exit status, -1 when
    // it did not end. AsDesktopUser false keeps the test's own user (root reaches the desktop's
    // sockets, and the source tree that the desktop's user may not).
    int Run(const QString &program, const QStringList &arguments, int timeoutMs = 30000, bool asDesktopUser = true) const;

    // Polls until a visible full-screen window of a program whose app id contains AppId shows;
    // false after TimeoutMs.
    bool WaitForFullScreenWindow(const QString &appId, int timeoutMs = 30000) const;
    // Polls until a visible window whose title begins with Title shows (Qt adds the program's
    // name); false after TimeoutMs.
    bool WaitForWindowTitled(const QString &title, int timeoutMs = 30000) const;
    // Whether a visible full-screen window of AppId shows now.
    bool FullScreenWindowShows(const QString &appId) const;
    // What the outputs show now (grim): pixel for pixel at one output, else their layout at
    // the highest scale among them. A null picture when it cannot be had.
    QImage Screen() const;
    // A left-button drag from (X1, Y1) to (X2, Y2), in the logical pixels of Output (1 or 2).
    bool Drag(QPoint from, QPoint to, int output = 1) const;
    // Keys typed into the window that has the keyboard, in turn (scripts/wayland-keys names).
    bool Keys(const QStringList &keys) const;

    // Runs a command as Run does; its standard output, nothing when it failed.
    std::optional<QString> Output(
        const QString &program, const QStringList &arguments, bool asDesktopUser = true) const;

    // The stand-in shortcuts desktop: presses Trigger (e.g. "CTRL+ALT+a") and answers how many
    // bound shortcuts it activated, -1 when it could not; gives Trigger to another program; lists
    // the shortcuts bound, "ID TRIGGER" each.
    int PressShortcut(const QString &trigger) const;
    bool HoldShortcut(const QString &trigger) const;
    QStringList BoundShortcuts() const;

    // A variable of the desktop's environment (XDG_RUNTIME_DIR, WAYLAND_DISPLAY...).
    QString Variable(const QString &name) const;
    // The wallpaper as the output shows it, pixel for pixel.
    QImage Wallpaper() const;
    // A folder the desktop's user may write and the test may read.
    QString SharedFolder() const { return FShared.path(); }

private:
    QString Script(const QString &name) const;
    // The command line that runs Program inside the desktop: the desktop's environment, then
    // the desktop's user.
    QStringList Inside(const QString &program, const QStringList &arguments, const QStringList &environment,
        bool asDesktopUser = true) const;

    QTemporaryDir FShared;
    QStringList FOptions; // for the next Start
    QSize FSize;
    QString FEnvFile;
    std::unique_ptr<QProcess> FDesktop;
    QString FError;
};
