// SPDX-License-Identifier: MIT
#include "ProcessInfo.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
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

std::optional<quint64> ProcessStartTime(quint32 processId)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    // The command name (field 2) may hold spaces and parentheses: the fields after it start
    // behind its last ")". The start time is field 22, the 20th after that point.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields.at(19).toULongLong(&ok);
    return ok ? std::optional<quint64>(start) : std::nullopt;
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

bool TProcessHandle::Open(quint32 processId)
{
    Close();
    if (processId == 0)
        return false;
#ifdef SYS_pidfd_open
    const long descriptor = ::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0);
    if (descriptor >= 0) {
        FDescriptor = static_cast<int>(descriptor);
        FProcessId = processId;
        return true;
    }
    if (errno == ESRCH)
        return false;
#endif
    if (::kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM)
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
}

bool TProcessHandle::IsRunning() const
{
    if (FProcessId == 0)
        return false;
    if (FDescriptor >= 0) {
        // A pidfd becomes readable when its process ends.
        pollfd entry {FDescriptor, POLLIN, 0};
        return ::poll(&entry, 1, 0) == 0;
    }
    return ::kill(static_cast<pid_t>(FProcessId), 0) == 0 || errno == EPERM;
}
