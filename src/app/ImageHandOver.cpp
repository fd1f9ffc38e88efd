// SPDX-License-Identifier: MIT
#include "ImageHandOver.h"

#include "IpcMessages.h"
#include "platform/IpcClient.h"

#include <QThread>

#include <chrono>

// The path is checked before any attempt to reach the receiver. An empty path, or one longer than
// 32767 UTF-16 units, returns false at once.
bool ForwardImageToRunningInstance(
    const QString &path, const QString &socketPath, const TImageHandOverTiming &timing)
{
    constexpr qsizetype MaxPathLength = 32767;
    if (path.isEmpty() || path.size() > MaxPathLength)
        return false;
    return ForwardTextToRunningInstance(IpcTagOpenImage, path, socketPath, timing);
}

bool ForwardTextToRunningInstance(
    quint32 tag, const QString &text, const QString &socketPath, const TImageHandOverTiming &timing)
{
    const QByteArray payload = EncodeTextPayload(text);

    using TClock = std::chrono::steady_clock;
    // The deadline is fixed once, before the first attempt. With the defaults, failed looks repeat
    // about every 25 ms plus the time of each failed send, until 3000 ms have passed.
    const auto searchEnd = TClock::now() + std::chrono::milliseconds(timing.SearchMs);
    while (true) {
        const TIpcSendResult result
            = SendIpcRequest(socketPath, tag, payload, timing.SendTimeoutMs);
        // Only a missing receiver is retried; any other status ends the loop. Success needs both
        // an answer and an answer of exactly 1, so an answer of 0 returns false.
        if (result.Status != TIpcSendStatus::NoReceiver)
            return result.Status == TIpcSendStatus::Answered && result.Answer == 1;
        // The deadline is checked after each attempt, so at least one send happens even when
        // SearchMs is 0.
        if (TClock::now() >= searchEnd)
            return false;
        QThread::msleep(static_cast<unsigned long>(timing.PauseMs));
    }
}
