// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ProcessInfo.h"

class TCommandLine;

// The companion suite's process id: the number after "/IPCHOSTPID:" when that switch is given
// (0 when it is not a valid number), otherwise the parent process.
quint32 FindHostProcessID(const TCommandLine &commandLine);

// Watches the companion suite process that hosts this program, so that the program ends with it.
class TIPCHostMonitor
{
public:
    explicit TIPCHostMonitor(const TCommandLine &commandLine);
    // For tests and callers that already know the host.
    explicit TIPCHostMonitor(quint32 hostProcessId);

    quint32 ProcessID() const { return FProcessID; }
    bool IsHostRunning() const;

private:
    void OpenHost();

    TProcessHandle FProcessHandle;
    quint32 FProcessID = 0;
};
