// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// Marks on a capture's way from the request to the overlay on the screen, for finding where the
// time goes. Silent unless the logging rule "capturo.capture.timing.debug=true" is set (for
// example in QT_LOGGING_RULES); then each mark is a line "capture timing: STEP MS" on standard
// error, MS the monotonic clock's milliseconds (CLOCK_MONOTONIC, as other programs read it).
Q_DECLARE_LOGGING_CATEGORY(CaptureTimingLog)

void MarkCaptureTime(const char *step);
