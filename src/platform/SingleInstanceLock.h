// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// An exclusive advisory lock on a file (flock). The system releases it when the process ends,
// however it ends, so a crashed instance never blocks the next start.
class TSingleInstanceLock
{
public:
    TSingleInstanceLock() = default;
    ~TSingleInstanceLock();
    TSingleInstanceLock(const TSingleInstanceLock &) = delete;
    TSingleInstanceLock &operator=(const TSingleInstanceLock &) = delete;

    // True when this process now holds the lock; false when another process holds it or the
    // lock file cannot be opened.
    bool TryAcquire(const QString &lockFilePath);
    bool IsHeld() const { return FDescriptor >= 0; }

private:
    int FDescriptor = -1;
};
