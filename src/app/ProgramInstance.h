// SPDX-License-Identifier: MIT
#pragma once

#include "IpcMessages.h"
#include "platform/SingleInstanceLock.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class TCommandLine;
class TIPCHostMonitor;
class TIpcServer;

// What the running program does with the requests that reach it from outside.
class IProgramInstanceHost
{
public:
    virtual ~IProgramInstanceHost() = default;
    virtual bool IsShuttingDown() const = 0;
    // Whether windows may change their frame and icons now (not under a running capture); the
    // windows follow the new preferences through the window-style notifier.
    virtual bool CanRestyleWindows() const = 0;
    // AfterPrevious: a further file of a start that named several; it waits for the one before.
    virtual bool QueueImageFile(const QString &path, bool afterPrevious) = 0;
    // "area" or "window" from a later start's command line.
    virtual bool QueueCaptureRequest(const QString &kind) = 0;
    // A companion-suite command text; 1 when it was carried out, else 0.
    virtual qint64 ExecuteSuiteCommand(const QString &text) = 0;
    // The companion suite that hosts the program has ended.
    virtual void HostEnded() = 0;
    // A later start that asked for nothing else: bring the window (or the editor) forward.
    virtual bool QueueRestoreRequest() = 0;
};

// How a later start hands its work to the instance that runs.
enum class THandOverResult
{
    NothingToHand, // a tray or log-in start, or no running instance took the restore request:
                   // the start ends silently
    Handed,
    FileRefused, // no running instance took the file
    CaptureRefused, // no running instance took the capture request
};

// The program as one instance among the starts of one user: the single-instance lock, the local
// message channel that later starts and the companion suite write to, and the watch on the suite
// process that hosts the program. None of it needs a display, so a later start can hand its work
// over before it builds anything of its user interface.
class TProgramInstance : public QObject, private IIpcMessageHandler
{
    Q_OBJECT

public:
    static constexpr int HostCheckIntervalMs = 1000;

    TProgramInstance();
    ~TProgramInstance() override;

    // True when this process holds the lock (now or from an earlier call).
    bool AcquireLock();
    bool HoldsLock() const { return FLock.IsHeld(); }

    // Hands the files or the capture request of CommandLine to the running instance (files win);
    // a start that asks for neither and wants a window (not a tray, log-in or suite start) asks
    // the running instance to come forward.
    static THandOverResult HandOver(const TCommandLine &commandLine);
    // The translated message of a failed hand-over.
    static QString HandOverFailureText(THandOverResult result);

    // Opens the channel; the lock must be held. Throws ECapturoError when it cannot be created.
    void OpenChannel(IProgramInstanceHost &host);
    bool IsChannelOpen() const;
    void CloseChannel();

    // The companion suite's process in the suite start modes; without one the program is not
    // hosted. The host check ends the program (HostEnded) once the host is gone.
    void WatchHost(const TCommandLine &commandLine, IProgramInstanceHost &host);
    bool IsHosted() const { return FHostMonitor != nullptr; }
    bool IsHostRunning() const;
    // Starts the periodic host check; false when the host is already gone.
    bool StartHostCheck();
    bool IsHostCheckActive() const { return FHostCheckTimer.isActive(); }
    void StopHostCheck() { FHostCheckTimer.stop(); }

private:
    // IIpcMessageHandler
    bool IsShuttingDown() const override;
    qint64 HandleWindowStyle(const QByteArray &payload) override;
    qint64 HandleSuiteCommand(const QString &text) override;
    qint64 HandleOpenImage(const QString &path, bool afterPrevious) override;
    qint64 HandleCaptureRequest(const QString &kind) override;
    qint64 HandleRestore() override;

    void HostCheckTimer();

    // Declared first so that it is released last, after the channel is gone.
    TSingleInstanceLock FLock;
    IProgramInstanceHost *FHost = nullptr;
    std::unique_ptr<TIpcServer> FServer;
    std::unique_ptr<TIPCHostMonitor> FHostMonitor;
    QTimer FHostCheckTimer;
};
