// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Timing of the hand-over of an image file from a second instance to the running one.
struct TImageHandOverTiming
{
    int SearchMs = 3000; // how long to look for the running instance's channel
    int PauseMs = 25; // pause between two looks
    int SendTimeoutMs = 1000;
};

// Sends Path to the running instance listening on SocketPath. True exactly when the request got
// through and the running instance accepted it (answer 1). Waits for the channel to appear,
// because the running instance may still be starting.
bool ForwardImageToRunningInstance(
    const QString &path, const QString &socketPath, const TImageHandOverTiming &timing = {});

// Sends one text message with Tag the same way; true exactly when it was answered 1.
bool ForwardTextToRunningInstance(quint32 tag, const QString &text, const QString &socketPath,
    const TImageHandOverTiming &timing = {});
