// SPDX-License-Identifier: MIT
#include "platform/CaptureTiming.h"

#include <time.h>

// The category is enabled from the Info level, so the debug marks stay off until a rule turns them
// on.
Q_LOGGING_CATEGORY(CaptureTimingLog, "capturo.capture.timing", QtInfoMsg)

void MarkCaptureTime(const char *step)
{
    if (!CaptureTimingLog().isDebugEnabled())
        return;
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // This converts to milliseconds: 12 s and 500000000 ns give 12500.0.
    const double ms = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    qCDebug(CaptureTimingLog, "capture timing: %s %.1f", step, ms);
}
