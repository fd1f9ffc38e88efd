// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

quint32 CurrentProcessId();
quint32 ParentProcessId();

// Start time of a process in clock ticks since boot, from /proc; empty when it cannot be read
// (no such process). Comparing two start times tells which process is older.
std::optional<quint64> ProcessStartTime(quint32 processId);

// True while a debugger (any tracer) is attached to this process.
bool IsDebuggerAttached();
// The same decision from the text of a /proc/<pid>/status file: its "TracerPid:" line names a
// process other than 0. A text without that line means no debugger.
bool IsDebuggerAttached(const QByteArray &processStatus);

// How a process is watched: through a pidfd, or (where the kernel has none) by its id, whose
// start time is compared on every check so that a reused id is not taken for the process.
enum class TProcessWatch
{
    Descriptor, // a pidfd when the kernel offers one, else by id
    ProcessId, // always by id
};

// A handle on another process that stays valid when its id is reused: a pidfd where the kernel
// offers one, else the id checked with kill(pid, 0) and the start time and state in /proc.
class TProcessHandle
{
public:
    TProcessHandle() = default;
    ~TProcessHandle();
    TProcessHandle(const TProcessHandle &) = delete;
    TProcessHandle &operator=(const TProcessHandle &) = delete;

    bool Open(quint32 processId, TProcessWatch watch = TProcessWatch::Descriptor);
    void Close();
    bool IsOpen() const { return FProcessId != 0; }
    bool UsesDescriptor() const { return FDescriptor >= 0; }
    // True while the process has not ended; a process that ended but was not yet collected by
    // its parent (a zombie) has ended.
    bool IsRunning() const;

private:
    quint32 FProcessId = 0;
    int FDescriptor = -1;
    std::optional<quint64> FStartTime; // watched by id: the start time when it was opened
};
