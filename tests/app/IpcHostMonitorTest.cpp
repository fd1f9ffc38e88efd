// SPDX-License-Identifier: MIT
#include "app/IpcHostMonitor.h"
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(IpcHostMonitorTest, HostIdComesFromTheSwitchOrTheParent)
{
    EXPECT_EQ(FindHostProcessID(
                  TCommandLine({QStringLiteral("capturo"), QStringLiteral("/IPCHOSTPID:4321")})),
        4321u);
    EXPECT_EQ(FindHostProcessID(
                  TCommandLine({QStringLiteral("capturo"), QStringLiteral("/IPCHOSTPID:nope")})),
        0u);
    EXPECT_EQ(FindHostProcessID(TCommandLine({QStringLiteral("capturo")})),
        static_cast<quint32>(::getppid()));
}

TEST(IpcHostMonitorTest, OlderRunningProcessIsAHost)
{
    // The parent of the tests started before them, as a suite starts the program.
    TIPCHostMonitor parent(static_cast<quint32>(::getppid()));
    EXPECT_TRUE(parent.IsHostRunning());

    TIPCHostMonitor none(0u);
    EXPECT_FALSE(none.IsHostRunning());
    TIPCHostMonitor self(static_cast<quint32>(::getpid()));
    EXPECT_FALSE(self.IsHostRunning());
}

TEST(IpcHostMonitorTest, YoungerProcessCannotBeTheHost)
{
    // A process started after this one may have taken the id of a host that ended.
    QProcess younger;
    younger.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(younger.waitForStarted());
    TIPCHostMonitor monitor(static_cast<quint32>(younger.processId()));
    EXPECT_FALSE(monitor.IsHostRunning());
    younger.kill();
    younger.waitForFinished();
}

} // namespace
