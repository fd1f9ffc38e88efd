// SPDX-License-Identifier: MIT
#include "IpcHostMonitor.h"

#include "CommandLine.h"

quint32 FindHostProcessID(const TCommandLine &commandLine)
{
    if (const auto fromSwitch = commandLine.IpcHostPidArgument())
        return *fromSwitch;
    return ParentProcessId();
}

TIPCHostMonitor::TIPCHostMonitor(const TCommandLine &commandLine)
    : FProcessID(FindHostProcessID(commandLine))
{
    OpenHost();
}

TIPCHostMonitor::TIPCHostMonitor(quint32 hostProcessId)
    : FProcessID(hostProcessId)
{
    OpenHost();
}

void TIPCHostMonitor::OpenHost()
{
    if (FProcessID == 0 || FProcessID == CurrentProcessId())
        return;
    if (!FProcessHandle.Open(FProcessID))
        return;
    // The id may belong to a process that started after the host ended and took its number;
    // a process younger than this program cannot have started it.
    const auto hostStart = ProcessStartTime(FProcessID);
    const auto ownStart = ProcessStartTime(CurrentProcessId());
    if (!hostStart || !ownStart || *hostStart > *ownStart)
        FProcessHandle.Close();
}

bool TIPCHostMonitor::IsHostRunning() const
{
    return FProcessHandle.IsOpen() && FProcessHandle.IsRunning();
}
