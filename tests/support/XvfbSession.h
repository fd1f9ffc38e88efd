// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private X server (Xvfb) with a window manager (openbox), started for one test fixture and
// stopped with it. It never touches the developer's display. Child processes started with
// Environment() see this display and private runtime, config and temporary folders.
class TXvfbSession
{
public:
    TXvfbSession();
    ~TXvfbSession();
    TXvfbSession(const TXvfbSession &) = delete;
    TXvfbSession &operator=(const TXvfbSession &) = delete;

    // Starts the server; false with Error() filled when it cannot.
    bool Start(int width = 1280, int height = 800);
    bool IsRunning() const;
    const QString &Error() const { return FError; }
    QString Display() const { return FDisplay; }

    QProcessEnvironment Environment() const;
    QString RuntimeFolder() const;
    QString ConfigFolder() const;
    QString HomeFolder() const;

    // Runs a command on this display and returns its standard output (trimmed); empty on failure.
    QString Run(const QString &program, const QStringList &arguments, int timeoutMs = 30000) const;
    // Polls until a window whose title matches Pattern exists (xdotool search --name); returns
    // its id, or an empty text after TimeoutMs.
    QString WaitForWindow(const QString &pattern, int timeoutMs = 30000) const;

    // Polls until a visible window of Class (xdotool search --class) exists whose size is
    // Size; returns its id, or an empty text after TimeoutMs. A capture overlay is the window
    // of the screen's size.
    QString WaitForWindowOfSize(
        const QString &windowClass, const QSize &size, int timeoutMs = 30000) const;
    // The ids of the visible windows of Class.
    QStringList VisibleWindows(const QString &windowClass) const;
    // Polls until a visible window of Class exists that is not in Known; its id or empty.
    QString WaitForNewWindow(
        const QString &windowClass, const QStringList &known, int timeoutMs = 30000) const;
    // Polls until a window's opacity property says it is fully opaque (or it has none).
    bool WaitForOpaque(const QString &window, int timeoutMs = 30000) const;
    // The size of the screen the server was started with.
    QSize ScreenSize() const { return FScreenSize; }

    // Starts a system tray (trayer, an XEmbed tray) on this display and waits until it owns the
    // tray selection; false with Error() filled when it does not. It is stopped with the session.
    bool StartTrayHost(int timeoutMs = 30000);

private:
    QTemporaryDir FFolder;
    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FWindowManager;
    std::unique_ptr<QProcess> FTrayHost;
    QString FDisplay;
    QString FError;
    QSize FScreenSize;
};
