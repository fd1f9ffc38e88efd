// SPDX-License-Identifier: MIT
#include "platform/ProcessInfo.h"
#include "platform/SingleInstanceLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <csignal>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(ProcessInfoTest, StartTimesOrderProcesses)
{
    // The test process's own start time is the baseline for the child started next.
    const auto own = ProcessStartTime(CurrentProcessId());
    ASSERT_TRUE(own.has_value());
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    ASSERT_TRUE(child.waitForStarted());
    const auto childStart = ProcessStartTime(static_cast<quint32>(child.processId()));
    ASSERT_TRUE(childStart.has_value());
    // The child starts after this process, so its start time cannot be earlier. Id 0 names no
    // single process and yields no value.
    EXPECT_GE(*childStart, *own);
    EXPECT_FALSE(ProcessStartTime(0).has_value());
    child.kill();
    // Killing and reaping the sleep keeps it from outliving the test.
    child.waitForFinished();
}

// Polls Condition until it holds, bounded; the processes below end asynchronously.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    // Checks the condition every 10 ms. It gives up and returns false once more than timeoutMs has
    // passed with the condition still false.
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Every handle test runs once for each way of watching a process, and the name labels the trace.
const struct
{
    TProcessWatch Watch;
    const char *Name;
} WatchKinds[] = {
    {TProcessWatch::Descriptor, "pidfd"},
    {TProcessWatch::ProcessId, "by id"},
};

TEST(ProcessInfoTest, HandleSeesItsProcessEnd)
{
    for (const auto &kind : WatchKinds) {
        SCOPED_TRACE(kind.Name);
        // The forked child waits in pause() until the SIGKILL below ends it, so its end is decided
        // by the test.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::pause();
            ::_exit(0);
        }
        TProcessHandle handle;
        ASSERT_TRUE(handle.Open(static_cast<quint32>(child), kind.Watch));
        // Asking for a pidfd watch must give a descriptor handle, and asking for a watch by id
        // must not.
        EXPECT_EQ(handle.UsesDescriptor(), kind.Watch == TProcessWatch::Descriptor);
        EXPECT_TRUE(handle.IsRunning());

        // Ended, but not collected by its parent yet: its id still names a (zombie) process.
        ::kill(child, SIGKILL);
        // The handle must report the end while the child is still a zombie. A liveness check that
        // only asks whether the id exists would still see it running.
        EXPECT_TRUE(WaitFor([&] { return !handle.IsRunning(); }));
        EXPECT_EQ(::kill(child, 0), 0) << "the ended child is still there to be collected";

        ::waitpid(child, nullptr, 0);
        // Once the child is reaped, the handle stays not running.
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST(ProcessInfoTest, HandleRefusesIdsThatNameNoSingleProcess)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForFinished());
    // QProcess has already collected this process, so its id no longer names a live process.
    const quint32 ended = static_cast<quint32>(gone.processId());
    for (const auto &kind : WatchKinds) {
        SCOPED_TRACE(kind.Name);
        // 0 and ids beyond pid_t would be process groups or every process for kill().
        for (const quint32 id : {0u, ended, 0x80000000u, 0xFFFFFFFFu}) {
            TProcessHandle handle;
            // Open fails for each of these ids, and the handle it leaves behind reports not
            // running.
            EXPECT_FALSE(handle.Open(id, kind.Watch)) << id;
            EXPECT_FALSE(handle.IsRunning()) << id;
        }
    }
}

TEST(ProcessInfoTest, NoDebuggerIsAttachedToTheTests)
{
    // This only holds when the test binary is not run under a debugger.
    EXPECT_FALSE(IsDebuggerAttached());
}

TEST(ProcessInfoTest, TracerLineOfTheStatusDecides)
{
    // Only a line that begins with TracerPid counts. A non-zero value, even with extra spaces or a
    // trailing carriage return, means attached. A missing line or empty text means not attached.
    const struct
    {
        const char *Status;
        bool Attached;
    } cases[] = {
        {"Name:\tcapturo\nState:\tS (sleeping)\nTracerPid:\t0\nUid:\t0\n", false},
        {"Name:\tcapturo\nState:\tt (tracing stop)\nTracerPid:\t4711\nUid:\t0\n", true},
        {"TracerPid:\t1", true},
        {"TracerPid:   12 \r\n", true},
        {"Name:\tcapturo\nUid:\t0\n", false}, // no tracer line at all
        {"Name:\tTracerPid:\t5\nTracerPid:\t0\n", false}, // only a line that starts with it
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsDebuggerAttached(QByteArray(c.Status)), c.Attached) << c.Status;
}

// The status text of a process that really is traced, read as the program reads its own.
TEST(ProcessInfoTest, TracedProcessIsSeenAsDebugged)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    // PTRACE_SEIZE attaches without stopping the child. It can fail where tracing is restricted,
    // and then only the own-status checks run.
    const bool seized = ::ptrace(PTRACE_SEIZE, child, nullptr, nullptr) == 0;
    QByteArray traced;
    if (seized) {
        // The status is read before the child is killed, while the tracer is still attached.
        QFile status(QStringLiteral("/proc/%1/status").arg(child));
        if (status.open(QIODevice::ReadOnly))
            traced = status.readAll();
    }
    QFile own(QStringLiteral("/proc/self/status"));
    const QByteArray ownStatus = own.open(QIODevice::ReadOnly) ? own.readAll() : QByteArray();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // This guards against a status file that lacks the tracer line, which would make the
    // not-attached result meaningless.
    ASSERT_TRUE(ownStatus.contains("TracerPid:"));
    EXPECT_FALSE(IsDebuggerAttached(ownStatus));
    if (!seized)
        GTEST_SKIP() << "this machine does not allow tracing a child";
    EXPECT_TRUE(IsDebuggerAttached(traced)) << traced.toStdString();
}

TEST(SingleInstanceLockTest, OnlyOneHolderAtATime)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/capturo.lock");
    // The first lock is held through a unique_ptr, so reset() can drop it in the middle of the
    // test.
    auto first = std::make_unique<TSingleInstanceLock>();
    ASSERT_TRUE(first->TryAcquire(path));
    TSingleInstanceLock second;
    // A second lock in the same process is refused while the first holds the file.
    EXPECT_FALSE(second.TryAcquire(path));

    // Another process cannot take it either (flock locks belong to the open file).
    EXPECT_NE(QProcess::execute(
                  QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")}),
        0);
    first.reset();
    // Destroying the first holder frees the lock for the second.
    EXPECT_TRUE(second.TryAcquire(path));
    // A path whose folder does not exist cannot be locked.
    EXPECT_FALSE(
        TSingleInstanceLock().TryAcquire(folder.path() + QStringLiteral("/no/such/dir/x")));
}

} // namespace
