// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

enum class TIpcSendStatus
{
    NoReceiver, // no socket, or nobody listens on it (yet)
    Failed, // a receiver was there but the request or its answer did not get through in time
    Answered,
};

struct TIpcSendResult
{
    TIpcSendStatus Status = TIpcSendStatus::NoReceiver;
    qint64 Answer = 0;
};

// Sends one request of the local message channel (see TIpcServer) and waits at most TimeoutMs
// for its answer. Blocking; meant for short hand-overs before or outside an event loop.
TIpcSendResult SendIpcRequest(
    const QString &socketPath, quint32 tag, const QByteArray &payload, int timeoutMs);
