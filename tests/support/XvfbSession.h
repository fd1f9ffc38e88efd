// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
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
    QString Run(const QString &program, const QStringList &arguments, int timeoutMs = 10000) const;
    // Polls until a window whose title matches Pattern exists (xdotool search --name); returns
    // its id, or an empty text after TimeoutMs.
    QString WaitForWindow(const QString &pattern, int timeoutMs = 10000) const;

    // Starts a system tray (trayer, an XEmbed tray) on this display and waits until it owns the
    // tray selection; false with Error() filled when it does not. It is stopped with the session.
    bool StartTrayHost(int timeoutMs = 10000);

private:
    QTemporaryDir FFolder;
    std::unique_ptr<QProcess> FServer;
    std::unique_ptr<QProcess> FWindowManager;
    std::unique_ptr<QProcess> FTrayHost;
    QString FDisplay;
    QString FError;
};
