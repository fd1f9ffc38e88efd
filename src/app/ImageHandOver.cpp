// SPDX-License-Identifier: MIT
#include "ImageHandOver.h"

#include "IpcMessages.h"
#include "platform/IpcClient.h"

#include <QThread>

#include <chrono>

bool ForwardImageToRunningInstance(
    const QString &path, const QString &socketPath, const TImageHandOverTiming &timing)
{
    constexpr qsizetype MaxPathLength = 32767;
    if (path.isEmpty() || path.size() > MaxPathLength)
        return false;
    const QByteArray payload = EncodeTextPayload(path);

    using TClock = std::chrono::steady_clock;
    const auto searchEnd = TClock::now() + std::chrono::milliseconds(timing.SearchMs);
    while (true) {
        const TIpcSendResult result
            = SendIpcRequest(socketPath, IpcTagOpenImage, payload, timing.SendTimeoutMs);
        if (result.Status != TIpcSendStatus::NoReceiver)
            return result.Status == TIpcSendStatus::Answered && result.Answer == 1;
        if (TClock::now() >= searchEnd)
            return false;
        QThread::msleep(static_cast<unsigned long>(timing.PauseMs));
    }
}
