// SPDX-License-Identifier: MIT
#include "ProcessInfo.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <limits>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

quint32 CurrentProcessId()
{
    return static_cast<quint32>(::getpid());
}

quint32 ParentProcessId()
{
    return static_cast<quint32>(::getppid());
}

namespace {

// The fields of /proc/<pid>/stat that IsRunning and ProcessStartTime need: the state letter and
// the start time.
struct TProcessStat
{
    char State = '?';
    quint64 StartTime = 0;
};

std::optional<TProcessStat> ReadProcessStat(quint32 processId)
{
    // Id 0 never names a process here.
    if (processId == 0)
        return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    // The command name (field 2) may hold spaces and parentheses: the fields after it start
    // behind its last ")". The state is field 3, the start time field 22, the 20th after it.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // close + 2 skips ") ", so fields[0] is field 3 (the state) and fields[19] is field 22 (the
    // start time). For "7 (a) b) S 1 ..." the last ")" is the one after "b", and fields[0] is "S".
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // The state must be exactly one letter.
    if (fields.size() < 20 || fields.at(0).size() != 1)
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields.at(19).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return TProcessStat {fields.at(0).at(0), start};
}

} // namespace

std::optional<quint64> ProcessStartTime(quint32 processId)
{
    const auto stat = ReadProcessStat(processId);
    return stat ? std::optional<quint64>(stat->StartTime) : std::nullopt;
}

bool IsDebuggerAttached()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return IsDebuggerAttached(file.readAll());
}

bool IsDebuggerAttached(const QByteArray &processStatus)
{
    // "TracerPid:" is 10 characters: for "TracerPid:\t42", mid(10) gives "\t42", trimmed to "42",
    // which is not 0, so a tracer is attached.
    for (const QByteArray &line : processStatus.split('\n')) {
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    }
    return false;
}

TProcessHandle::~TProcessHandle()
{
    Close();
}

bool TProcessHandle::Open(quint32 processId, TProcessWatch watch)
{
    Close();
    // Ids above pid_t's maximum would turn negative in the casts below, and kill with a negative
    // id addresses a process group.
    if (processId == 0 || processId > quint32(std::numeric_limits<pid_t>::max()))
        return false;
#ifdef SYS_pidfd_open
    if (watch == TProcessWatch::Descriptor) {
        const long descriptor = ::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0);
        if (descriptor >= 0) {
            FDescriptor = static_cast<int>(descriptor);
            FProcessId = processId;
            return true;
        }
        // ESRCH means the process is gone, so there is nothing to watch; any other error falls
        // through to watching by id.
        if (errno == ESRCH)
            return false;
    }
#else
    Q_UNUSED(watch);
#endif
    // Signal 0 only checks that the id exists; EPERM means it exists but belongs to another user.
    if (::kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM)
        return false;
    // Stored so that IsRunning can tell a process that took over the id from the one opened.
    FStartTime = ProcessStartTime(processId);
    if (!FStartTime)
        return false;
    FProcessId = processId;
    return true;
}

void TProcessHandle::Close()
{
    if (FDescriptor >= 0)
        ::close(FDescriptor);
    FDescriptor = -1;
    FProcessId = 0;
    FStartTime.reset();
}

bool TProcessHandle::IsRunning() const
{
    if (FProcessId == 0)
        return false;
    if (FDescriptor >= 0) {
        // A pidfd becomes readable when its process ends.
        pollfd entry {FDescriptor, POLLIN, 0};
        // A zero timeout makes this a non-blocking check: no readiness means still running, and a
        // poll error also counts as ended.
        return ::poll(&entry, 1, 0) == 0;
    }
    if (::kill(static_cast<pid_t>(FProcessId), 0) != 0 && errno != EPERM)
        return false;
    // The id alone cannot tell an ended process that was not collected yet, nor a new process
    // that took the id over; /proc can.
    const auto stat = ReadProcessStat(FProcessId);
    // 'Z' is a zombie and 'X' a dead process, both of which have ended; a different start time
    // means the id was reused.
    return stat && stat->StartTime == FStartTime && stat->State != 'Z' && stat->State != 'X';
}
