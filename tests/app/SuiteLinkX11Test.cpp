// SPDX-License-Identifier: MIT
// The real program started by the fake companion suite (tests/support) on a private X server:
// the suite's switches, its messages over the real channel, and the program ending with the
// suite that hosts it.
#include "foundation/ColorScheme.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Screen.h"
#include "support/CapturoRunner.h"
#include "support/XvfbSuite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

// Polls Condition until it holds, bounded.
bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(25);
    }
    return true;
}

// The fake suite process (tests/support/fake_suite) and the program it started as its child.
class TFakeSuite
{
public:
    explicit TFakeSuite(const TXvfbSession &session)
        : FSession(session)
    {
    }
    ~TFakeSuite() { Stop(); }
    TFakeSuite(const TFakeSuite &) = delete;
    TFakeSuite &operator=(const TFakeSuite &) = delete;

    // Starts the suite, which starts the program with Arguments; the program's id, or 0.
    qint64 Start(const QStringList &arguments)
    {
        FProcess.setProcessEnvironment(FSession.Environment());
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start(
            QStringLiteral(CAPTURO_FAKE_SUITE), QStringList {TCapturoRunner::Binary()} + arguments);
        const QByteArray line = ReadLine();
        return line.startsWith("started ") ? line.mid(8).toLongLong() : 0;
    }
    qint64 SuiteId() const { return FProcess.processId(); }

    // The program's answer to one message sent by the suite, or nothing.
    std::optional<qint64> Send(const char *tag, const char *escapedText)
    {
        FProcess.write(QByteArray(tag) + ' ' + escapedText + '\n');
        const QByteArray line = ReadLine();
        if (!line.startsWith("answer "))
            return std::nullopt;
        return line.mid(7).toLongLong();
    }

    // The program's exit code once it ended while the suite runs; nothing when it did not end
    // within TimeoutMs, or crashed.
    std::optional<int> WaitForProgramExit(int timeoutMs = 10000)
    {
        const QByteArray line = ReadLine(timeoutMs);
        if (!line.startsWith("exited "))
            return std::nullopt;
        return line.mid(7).toInt();
    }

    // The suite is gone at once, as a killed or crashed suite is; the program stays behind.
    void Vanish()
    {
        FProcess.kill();
        FProcess.waitForFinished();
    }

    // The end of its input ends the suite and the program with it.
    void Stop()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(5000))
            Vanish();
    }

private:
    QByteArray ReadLine(int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!FProcess.canReadLine()) {
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0 || !FProcess.waitForReadyRead(int(left)))
                return FProcess.canReadLine() ? FProcess.readLine().trimmed() : QByteArray();
        }
        return FProcess.readLine().trimmed();
    }

    const TXvfbSession &FSession;
    QProcess FProcess;
};

// Makes this process the one that collects the processes orphaned below it while it exists:
// the program whose suite vanished becomes ours, so that its exit code can be read.
class TOrphanCollector
{
public:
    TOrphanCollector() { FActive = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }
    ~TOrphanCollector() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    TOrphanCollector(const TOrphanCollector &) = delete;
    TOrphanCollector &operator=(const TOrphanCollector &) = delete;
    bool IsActive() const { return FActive; }

    // The exit code of an orphan once it ended (-1 when a signal ended it); nothing when it still
    // runs after TimeoutMs (it is killed then).
    static std::optional<int> WaitForExit(pid_t process, int timeoutMs = 10000)
    {
        int status = 0;
        // Until the kernel hands the orphan over, it is no child of ours (ECHILD).
        const bool ended
            = WaitFor([&] { return ::waitpid(process, &status, WNOHANG) == process; }, timeoutMs);
        if (!ended) {
            ::kill(process, SIGKILL);
            WaitFor([&] { return ::waitpid(process, &status, WNOHANG) == process; }, 2000);
            return std::nullopt;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool FActive = false;
};

class SuiteLinkX11Test : public TXvfbSuite<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Session && Session->IsRunning());
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        QFile::remove(ChannelPath()); // left by a program that a failed test killed
        Suite = std::make_unique<TFakeSuite>(*Session);
    }

    void TearDown() override { Suite.reset(); }

    QString ChannelPath() const
    {
        return Session->RuntimeFolder() + QStringLiteral("/Seekora.Orvane.IPC/Capturo.OpenImage");
    }

    QString Xdotool(const QStringList &arguments) const
    {
        return Session->Run(QStringLiteral("xdotool"), arguments);
    }

    // The shown main window of the suite's tool (titled "Screenshot" in the suite), or empty.
    QString ShownMainWindow() const
    {
        return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QStringLiteral("^Screenshot$")})
            .section(u'\n', 0, 0);
    }

    QRect WindowRect(const QString &window) const
    {
        const QString geometry = Xdotool({QStringLiteral("getwindowgeometry"), window});
        const QString at = geometry.section(QStringLiteral("Position: "), 1).section(u' ', 0, 0);
        const QString size = geometry.section(QStringLiteral("Geometry: "), 1).trimmed();
        return QRect(at.section(u',', 0, 0).toInt(), at.section(u',', 1, 1).toInt(),
            size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt());
    }

    // A pixel of the main window's own background: left of the tiles, halfway down.
    QColor BackgroundPixel(const QString &window) const
    {
        const QRect rect = WindowRect(window);
        TX11Display display(Session->Display());
        TX11ScreenGrabber grabber(display);
        QImage picture;
        grabber.GrabScreenRect(QRect(rect.left() + 12, rect.center().y(), 1, 1), picture);
        return picture.isNull() ? QColor() : QColor(picture.pixel(0, 0)).toRgb();
    }

    // The desktop's frame around the window: the top extent the window manager reports.
    int FrameTop(const QString &window) const
    {
        const QString extents = Session->Run(QStringLiteral("xprop"),
            {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
        return extents.section(u'=', 1).section(u',', 2, 2).trimmed().toInt();
    }

    std::unique_ptr<TFakeSuite> Suite;
};

TEST_F(SuiteLinkX11Test, HiddenToolWaitsForTheSuitesCommandsAndEndsWithTheSuite)
{
    TOrphanCollector collector;
    ASSERT_TRUE(collector.IsActive());
    // No host switch: the suite is the program's parent.
    const qint64 program = Suite->Start({QStringLiteral("/HIDDEN")});
    ASSERT_GT(program, 0);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(ChannelPath()); }));

    // Refused messages change nothing: the tool stays hidden.
    EXPECT_EQ(Suite->Send("SKO1", "SKIPC1\\n140\\n\\n/SHOW"), 0);
    EXPECT_EQ(Suite->Send("SKO1", "SKIPC1\\n140\\n90\\n/DarkMode /DarkMode"), 0);
    EXPECT_EQ(Suite->Send("OVUI", "OVUI1\\n2\\n0"), 0);
    EXPECT_EQ(Suite->Send("RAW", "SKO1 53004B00"), 0) << "a text without its terminating zero";
    EXPECT_TRUE(ShownMainWindow().isEmpty()) << "the handlers ran before they answered";

    EXPECT_EQ(Suite->Send("SKO1", "SKIPC1\\n140\\n90\\n/SHOW /DarkMode"), 1);
    QString window;
    ASSERT_TRUE(WaitFor([&] { return !(window = ShownMainWindow()).isEmpty(); }));
    EXPECT_TRUE(WaitFor([&] { return WindowRect(window).topLeft() == QPoint(140, 90); }))
        << "at " << WindowRect(window).x() << "," << WindowRect(window).y();
    EXPECT_TRUE(WaitFor([&] { return BackgroundPixel(window) == PaletteFor(true).Background; }))
        << BackgroundPixel(window).name().toStdString();
    EXPECT_EQ(FrameTop(window), 0) << "the tool's own title bar, no desktop frame";

    EXPECT_EQ(Suite->Send("SKO1", "\\\"SKIPC1\\\"\\n300\\n200\\n"), 0) << "a quoted header";
    EXPECT_EQ(Suite->Send("SKO1", "SKIPC1\\r\\n300\\r\\n200\\r\\n\\\"/LightMode\\\""), 1);
    EXPECT_TRUE(WaitFor([&] { return WindowRect(window).topLeft() == QPoint(300, 200); }));
    EXPECT_TRUE(WaitFor([&] { return BackgroundPixel(window) == PaletteFor(false).Background; }));

    // The standard frame: the desktop draws its frame and title around the tool.
    EXPECT_EQ(Suite->Send("OVUI", "OVUI1\\n1\\n0"), 1);
    EXPECT_TRUE(WaitFor([&] {
        window = ShownMainWindow();
        return !window.isEmpty() && FrameTop(window) > 0;
    }));

    Suite->Vanish();
    EXPECT_EQ(TOrphanCollector::WaitForExit(pid_t(program)), 0)
        << "the program ended in order once its suite was gone";
    EXPECT_FALSE(QFile::exists(ChannelPath()));
}

TEST_F(SuiteLinkX11Test, HostSwitchNamesTheProcessToWatch)
{
    // The host named by the switch is not the suite that started the program.
    QProcess host;
    host.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    ASSERT_TRUE(host.waitForStarted());
    const qint64 program = Suite->Start(
        {QStringLiteral("-ovserver"), QStringLiteral("/ipchostpid:%1").arg(host.processId())});
    ASSERT_GT(program, 0);
    EXPECT_EQ(Suite->Send("SKO1", "SKIPC1\\n\\n\\n"), 1);
    EXPECT_TRUE(WaitFor([&] { return !ShownMainWindow().isEmpty(); }));

    host.kill();
    host.waitForFinished();
    EXPECT_EQ(Suite->WaitForProgramExit(), 0) << "the suite still runs, the named host is gone";
}

TEST_F(SuiteLinkX11Test, HostThatCannotBeFoundEndsTheProgramAtOnce)
{
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedId = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    for (const QString &hostSwitch : {QStringLiteral("/IPCHOSTPID:%1").arg(endedId),
             QStringLiteral("/IPCHOSTPID:4294967295"), QStringLiteral("/IPCHOSTPID:4294967296"),
             QStringLiteral("/IPCHOSTPID:12abc"), QStringLiteral("/IPCHOSTPID:")}) {
        SCOPED_TRACE(hostSwitch.toStdString());
        TFakeSuite suite(*Session);
        ASSERT_GT(suite.Start({QStringLiteral("/HIDDEN"), hostSwitch}), 0);
        EXPECT_EQ(suite.WaitForProgramExit(), 0);
        EXPECT_FALSE(QFile::exists(ChannelPath()));
    }
}

} // namespace
