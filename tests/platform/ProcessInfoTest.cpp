// SPDX-License-Identifier: MIT
#include "platform/ProcessInfo.h"
#include "platform/SingleInstanceLock.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProcessInfoTest, StartTimesOrderProcesses)
{
    const auto own = ProcessStartTime(CurrentProcessId());
    ASSERT_TRUE(own.has_value());
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    ASSERT_TRUE(child.waitForStarted());
    const auto childStart = ProcessStartTime(static_cast<quint32>(child.processId()));
    ASSERT_TRUE(childStart.has_value());
    EXPECT_GE(*childStart, *own);
    EXPECT_FALSE(ProcessStartTime(0).has_value());
    child.kill();
    child.waitForFinished();
}

TEST(ProcessInfoTest, HandleSeesItsProcessEnd)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    TProcessHandle handle;
    ASSERT_TRUE(handle.Open(static_cast<quint32>(child.processId())));
    EXPECT_TRUE(handle.IsRunning());
    child.kill();
    child.waitForFinished();
    EXPECT_FALSE(handle.IsRunning());

    TProcessHandle none;
    EXPECT_FALSE(none.Open(0));
    EXPECT_FALSE(none.IsRunning());
}

TEST(ProcessInfoTest, NoDebuggerIsAttachedToTheTests)
{
    EXPECT_FALSE(IsDebuggerAttached());
}

TEST(SingleInstanceLockTest, OnlyOneHolderAtATime)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/capturo.lock");
    auto first = std::make_unique<TSingleInstanceLock>();
    ASSERT_TRUE(first->TryAcquire(path));
    TSingleInstanceLock second;
    EXPECT_FALSE(second.TryAcquire(path));

    // Another process cannot take it either (flock locks belong to the open file).
    EXPECT_NE(QProcess::execute(
                  QStringLiteral("flock"), {QStringLiteral("-n"), path, QStringLiteral("true")}),
        0);
    first.reset();
    EXPECT_TRUE(second.TryAcquire(path));
    EXPECT_FALSE(
        TSingleInstanceLock().TryAcquire(folder.path() + QStringLiteral("/no/such/dir/x")));
}

} // namespace
