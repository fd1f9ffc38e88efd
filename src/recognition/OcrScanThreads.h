// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>

// The threads scans run on. A scan's thread outlives the scan's owner (a closed editor gives up
// its scan and goes on), but never the process: a thread still ending while the process ends
// was seen to crash the leak check at exit. Threads that have ended are joined when the next one
// starts.
void StartOcrScanThread(std::function<void()> run);

// Waits until every scan thread has ended and joins it, at most Bound; a thread still running
// then is let go (its scan was cancelled and ends on its own).
void JoinOcrScanThreads(std::chrono::milliseconds bound);
