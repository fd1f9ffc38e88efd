// SPDX-License-Identifier: MIT
#include "ProgramInstance.h"

#include "CommandLine.h"
#include "ImageHandOver.h"
#include "IpcHostMonitor.h"
#include "foundation/CapturoError.h"
#include "foundation/Translate.h"
#include "foundation/WindowStyle.h"
#include "platform/IpcServer.h"
#include "platform/RuntimeDirectory.h"

#include <QDir>

// The timer is only started by StartHostCheck.
TProgramInstance::TProgramInstance()
{
    FHostCheckTimer.setInterval(HostCheckIntervalMs);
    connect(&FHostCheckTimer, &QTimer::timeout, this, &TProgramInstance::HostCheckTimer);
}

TProgramInstance::~TProgramInstance()
{
    FHostCheckTimer.stop();
    FServer.reset(); // removes the socket before the lock goes
}

bool TProgramInstance::AcquireLock()
{
    // Creates the runtime directory before the lock is tried.
    QDir().mkpath(RuntimeDirectory());
    return FLock.TryAcquire(SingleInstanceLockPath());
}

THandOverResult TProgramInstance::HandOver(const TCommandLine &commandLine)
{
    // Files take precedence. When any are given, a capture request and the restore are not sent.
    const QStringList files = commandLine.FileArguments();
    if (!files.isEmpty()) {
        // The first replaces the picture of an open editor as a single file does; the others
        // follow it one by one.
        for (qsizetype i = 0; i < files.size(); ++i) {
            // Example with three files: the first goes as an image and the others are tagged to
            // open after it. If the second is refused, the first has already been handed, the
            // third is never sent and the result is FileRefused.
            const bool handed = i == 0
                ? ForwardImageToRunningInstance(files.at(i), IpcSocketPath())
                : ForwardTextToRunningInstance(IpcTagOpenImageAfter, files.at(i), IpcSocketPath());
            if (!handed)
                return THandOverResult::FileRefused;
        }
        return THandOverResult::Handed;
    }
    const QString captureRequest = commandLine.CaptureRequest();
    if (!captureRequest.isEmpty())
        return ForwardTextToRunningInstance(IpcTagCapture, captureRequest, IpcSocketPath())
            ? THandOverResult::Handed
            : THandOverResult::CaptureRefused;
    // A start from the menu or a launcher while the program runs: the user wants its window,
    // which may have no tray icon to come back from. Tray, log-in and suite starts stay silent,
    // and so does a refusal (the running instance is ending or waits for the suite).
    if (commandLine.ShowsWindowAtStart() && !commandLine.HasStartupSwitch())
        return ForwardTextToRunningInstance(IpcTagRestore, QString(), IpcSocketPath())
            ? THandOverResult::Handed
            : THandOverResult::NothingToHand;
    return THandOverResult::NothingToHand;
}

// Handed and NothingToHand give an empty text.
QString TProgramInstance::HandOverFailureText(THandOverResult result)
{
    if (result == THandOverResult::CaptureRefused)
        return Translate(QStringLiteral("Unable to send the capture request to the running "
                                        "Capturo. Close it and try again."),
            QStringLiteral("Capturo.capture-forward-failed"));
    if (result == THandOverResult::FileRefused)
        return Translate(QStringLiteral("Unable to send the image to the running Capturo. Close "
                                        "it and try again."),
            QStringLiteral("Capturo.open-image-forward-failed"));
    return {};
}

void TProgramInstance::OpenChannel(IProgramInstanceHost &host)
{
    // The lock must be held; the assertion only checks this in debug builds. FHost is set before
    // listening, so messages that arrive already have a host.
    Q_ASSERT(FLock.IsHeld());
    FHost = &host;
    QString error;
    if (!EnsurePrivateFolder(IpcFolderPath(), &error))
        throw ECapturoError(error);
    // The callback passes every message to DispatchIpcMessage together with this instance.
    auto server = std::make_unique<TIpcServer>(
        [this](quint32 tag, const QByteArray &payload, bool hasPayload) {
            return DispatchIpcMessage(*this, tag, payload, hasPayload);
        });
    // On failure the new server is destroyed and FServer keeps its earlier value, so IsChannelOpen
    // is unchanged.
    if (!server->Listen(IpcSocketPath(), &error))
        throw ECapturoError(QStringLiteral("%1: %2").arg(IpcSocketPath(), error));
    FServer = std::move(server);
}

bool TProgramInstance::IsChannelOpen() const
{
    return FServer && FServer->IsListening();
}

void TProgramInstance::CloseChannel()
{
    FServer.reset();
}

void TProgramInstance::WatchHost(const TCommandLine &commandLine, IProgramInstanceHost &host)
{
    FHost = &host;
    // A second call replaces the earlier monitor.
    FHostMonitor = std::make_unique<TIPCHostMonitor>(commandLine);
}

bool TProgramInstance::IsHostRunning() const
{
    return FHostMonitor && FHostMonitor->IsHostRunning();
}

// Returns false without starting the timer when no host is running. Otherwise it returns whether
// the timer really started.
bool TProgramInstance::StartHostCheck()
{
    if (!IsHostRunning())
        return false;
    FHostCheckTimer.start();
    return FHostCheckTimer.isActive();
}

void TProgramInstance::HostCheckTimer()
{
    // While shutting down, a tick does nothing but the timer keeps running.
    if (!FHost || FHost->IsShuttingDown())
        return;
    if (!IsHostRunning()) {
        // The timer stops before HostEnded, so the host is told only once.
        FHostCheckTimer.stop();
        FHost->HostEnded();
    }
}

bool TProgramInstance::IsShuttingDown() const
{
    // Having no host counts as shutting down.
    return !FHost || FHost->IsShuttingDown();
}

// Like the Handle methods below, this dereferences FHost unchecked, so OpenChannel or WatchHost
// must have set it first.
qint64 TProgramInstance::HandleWindowStyle(const QByteArray &payload)
{
    // Restyling windows under a running capture or editor would disturb it.
    if (!FHost->CanRestyleWindows())
        return 0;
    // The boolean result becomes 1 or 0 for the reply.
    return TWindowStyleNotifier::Instance().ApplyMessage(payload) ? 1 : 0;
}

qint64 TProgramInstance::HandleSuiteCommand(const QString &text)
{
    // The host's value is passed on unchanged, unlike the other handlers, which reduce a bool to 1
    // or 0.
    return FHost->ExecuteSuiteCommand(text);
}

qint64 TProgramInstance::HandleOpenImage(const QString &path, bool afterPrevious)
{
    return FHost->QueueImageFile(path, afterPrevious) ? 1 : 0;
}

qint64 TProgramInstance::HandleRestore()
{
    return FHost->QueueRestoreRequest() ? 1 : 0;
}

qint64 TProgramInstance::HandleCaptureRequest(const QString &kind)
{
    return FHost->QueueCaptureRequest(kind) ? 1 : 0;
}
