// SPDX-License-Identifier: MIT
// Real capturo processes on a private X server without a tray host (as on a stock GNOME
// desktop): the one-instance rule and the hand-over of an image file from a second start to the
// running instance.
#include "app/IpcMessages.h"
#include "platform/SingleInstanceLock.h"
#include "support/CapturoRunner.h"
#include "support/XvfbSuite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class ProgramInstancesTest : public TXvfbSuite<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Session && Session->IsRunning());
        Runner = std::make_unique<TCapturoRunner>(*Session);
        ASSERT_FALSE(Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        // Each test starts with no instance and no leftover channel.
        QFile::remove(
            Session->RuntimeFolder() + QStringLiteral("/Seekora.Orvane.IPC/Capturo.OpenImage"));
        ImagePath = Session->HomeFolder() + QStringLiteral("/shot.png");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(ImagePath));
    }

    void TearDown() override { Runner.reset(); }

    static QString Binary() { return TCapturoRunner::Binary(); }
    QProcess *Start(const QStringList &arguments) { return Runner->Start(arguments); }
    bool WaitForChannel(int timeoutMs = 10000) { return Runner->WaitForChannel(timeoutMs); }

    // Drags from (100, 100) to (500, 400) over a capture overlay once it covers the screen; the
    // editor must open with that rectangle.
    void DragOverTheOverlayOpensTheEditor()
    {
        ASSERT_FALSE(Session->WaitForWindowOfSize(QStringLiteral("capturo"), Session->ScreenSize())
                         .isEmpty())
            << "the overlay covers the screen";
        Session->Run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("100"),
                QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                QStringLiteral("300"), QStringLiteral("250"), QStringLiteral("mousemove"),
                QStringLiteral("500"), QStringLiteral("400"), QStringLiteral("mouseup"),
                QStringLiteral("1")});
        // What the editor shows of the capture is checked in the editor's own tests.
        EXPECT_FALSE(Session->WaitForWindow(QStringLiteral("^Capturo$")).isEmpty());
    }

    // Polls until a window titled "Capturo" is mapped minimised (its WM_STATE says Iconic).
    bool WaitForMinimizedMainWindow(int timeoutMs = 10000) const
    {
        QElapsedTimer timer;
        timer.start();
        do {
            const QStringList windows = Session
                                            ->Run(QStringLiteral("xdotool"),
                                                {QStringLiteral("search"), QStringLiteral("--name"),
                                                    QStringLiteral("^Capturo$")})
                                            .split(u'\n', Qt::SkipEmptyParts);
            for (const QString &window : windows) {
                if (Session
                        ->Run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")})
                        .contains(QStringLiteral("window state: Iconic")))
                    return true;
            }
            QThread::msleep(50);
        } while (timer.elapsed() < timeoutMs);
        return false;
    }

    std::unique_ptr<TCapturoRunner> Runner;
    QString ImagePath;
};

TEST_F(ProgramInstancesTest, SecondStartHandsItsFileToTheRunningInstanceAndEnds)
{
    QProcess *first = Start({QStringLiteral("-tray")});
    ASSERT_TRUE(WaitForChannel());
    EXPECT_TRUE(Session->WaitForWindow(QStringLiteral("^Capturo$"), 1000).isEmpty())
        << "a tray start shows no window";

    QProcess *second = Start({ImagePath});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);

    // The running instance opens the file in its editor window.
    EXPECT_FALSE(Session->WaitForWindow(QStringLiteral("^Capturo$")).isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);
}

// A log-in start while the program runs already asks for nothing: it ends without a trace.
TEST_F(ProgramInstancesTest, SecondLogInStartEndsSilently)
{
    QProcess *first = Start({QStringLiteral("/TRAY")});
    ASSERT_TRUE(WaitForChannel());

    QProcess *second = Start({QStringLiteral("--startup")});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(Session->WaitForWindow(QStringLiteral("Capturo"), 1500).isEmpty())
        << "neither instance shows anything";
    EXPECT_EQ(first->state(), QProcess::Running);
}

// Without a tray a tray (or log-in) start would leave nothing to click: the window starts
// minimised, and starting the program again from the menu brings it forward.
TEST_F(ProgramInstancesTest, WithoutATrayTheWindowStartsMinimisedAndAPlainStartBringsItForward)
{
    QProcess *first = Start({QStringLiteral("-tray")});
    ASSERT_TRUE(WaitForChannel());
    ASSERT_TRUE(WaitForMinimizedMainWindow()) << "the window is there, minimised";
    EXPECT_TRUE(Session->WaitForWindow(QStringLiteral("^Capturo$"), 300).isEmpty())
        << "and not on the screen";

    QProcess *second = Start({});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    const QString shown = Session->WaitForWindow(QStringLiteral("^Capturo$"));
    ASSERT_FALSE(shown.isEmpty()) << "the running instance's window comes forward";
    EXPECT_EQ(first->state(), QProcess::Running);

    // Minimised by the user, the next start from the menu brings it back again.
    Session->Run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), shown});
    ASSERT_TRUE(WaitForMinimizedMainWindow());
    QProcess *third = Start({});
    ASSERT_TRUE(third->waitForFinished(10000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_FALSE(Session->WaitForWindow(QStringLiteral("^Capturo$")).isEmpty());
}

TEST_F(ProgramInstancesTest, HandOverWithoutReceiverFailsAfterTheSearchTime)
{
    // This test holds the lock itself, so the program believes another instance runs but finds
    // no channel to hand its file to.
    TSingleInstanceLock lock;
    ASSERT_TRUE(lock.TryAcquire(Session->RuntimeFolder() + QStringLiteral("/capturo.lock")));

    QElapsedTimer timer;
    timer.start();
    QProcess *second = Start({ImagePath});
    const QString dialog = Session->WaitForWindow(QStringLiteral("^Error$"), 15000);
    ASSERT_FALSE(dialog.isEmpty()) << "the failure is reported in a message box";
    EXPECT_GE(timer.elapsed(), 2900) << "the program searched for the running instance first";

    Session->Run(QStringLiteral("xdotool"),
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    Session->Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 1);
}

TEST_F(ProgramInstancesTest, CaptureSwitchOfASecondStartRunsTheRunningInstancesSnipper)
{
    QProcess *first = Start({QStringLiteral("-tray")});
    ASSERT_TRUE(WaitForChannel());

    QProcess *second = Start({QStringLiteral("--capture-area")});
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0) << "the running instance accepted the request";

    // A real drag over the running instance's overlay reaches its editor with that rectangle.
    DragOverTheOverlayOpensTheEditor();
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(ProgramInstancesTest, CaptureSwitchOfAFirstStartCapturesThenKeepsRunning)
{
    QProcess *program = Start({QStringLiteral("--capture-area")});
    DragOverTheOverlayOpensTheEditor();
    EXPECT_TRUE(WaitForChannel()) << "the program goes on as the running instance";
    EXPECT_EQ(program->state(), QProcess::Running);
}

TEST_F(ProgramInstancesTest, SuiteStartEndsWithItsHost)
{
    // The host must be older than the program, as a suite that starts it is.
    QProcess host;
    host.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(host.waitForStarted());
    QProcess *program = Start(
        {QStringLiteral("/HIDDEN"), QStringLiteral("/IPCHOSTPID:%1").arg(host.processId())});
    ASSERT_TRUE(WaitForChannel());
    EXPECT_TRUE(Session->WaitForWindow(QStringLiteral("Screenshot|Capturo"), 1000).isEmpty())
        << "a hidden pre-start shows nothing";
    EXPECT_EQ(program->state(), QProcess::Running);

    host.kill();
    host.waitForFinished();
    EXPECT_TRUE(program->waitForFinished(5000)) << "the program ends when its host is gone";
    EXPECT_EQ(program->exitCode(), 0);
}

TEST_F(ProgramInstancesTest, SuiteStartWithoutRunningHostEndsAtOnce)
{
    QProcess *program = Start({QStringLiteral("/OVSERVER"), QStringLiteral("/IPCHOSTPID:0")});
    ASSERT_TRUE(program->waitForFinished(5000));
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_FALSE(QFile::exists(
        Session->RuntimeFolder() + QStringLiteral("/Seekora.Orvane.IPC/Capturo.OpenImage")));
}

TEST_F(ProgramInstancesTest, CaptureRequestIsHandedOverWithoutADisplay)
{
    QProcess *first = Start({QStringLiteral("-tray")});
    ASSERT_TRUE(WaitForChannel());

    // The second start never opens a display: it hands over before it builds anything.
    QProcess second;
    QProcessEnvironment environment = Session->Environment();
    environment.remove(QStringLiteral("DISPLAY"));
    second.setProcessEnvironment(environment);
    second.start(Binary(), {QStringLiteral("--capture-area")});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    const QString overlay
        = Session->WaitForWindowOfSize(QStringLiteral("capturo"), Session->ScreenSize());
    ASSERT_FALSE(overlay.isEmpty()) << "the running instance shows its overlay";
    Session->Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_EQ(first->state(), QProcess::Running);
}

// The back end follows the session (WAYLAND_DISPLAY set: Wayland) unless --platform names one;
// whichever it is, a display it cannot reach is one line on standard error.
TEST_F(ProgramInstancesTest, StartWithoutDisplaySaysSoInOneLine)
{
    struct TCase
    {
        const char *Display; // nullptr: not set
        const char *Wayland; // WAYLAND_DISPLAY; nullptr: not set
        QStringList Arguments;
        int ExitCode;
        const char *Expected;
    };
    const QString platform = QStringLiteral("--platform");
    const TCase cases[] = {
        {nullptr, nullptr, {}, 1, "Capturo needs an X11 display: DISPLAY is not set\n"},
        {":4711", nullptr, {}, 1, "Capturo needs an X11 display: cannot open display \":4711\""},
        {":4711", "capturo-no-compositor", {}, 1, "Capturo needs a Wayland display: no Wayland compositor answers at "},
        {nullptr, nullptr, {platform, QStringLiteral("Wayland")}, 1,
            "Capturo needs a Wayland display: WAYLAND_DISPLAY is not set\n"},
        {nullptr, "capturo-no-compositor", {QStringLiteral("--platform=x11")}, 1,
            "Capturo needs an X11 display: DISPLAY is not set\n"},
        {nullptr, nullptr, {platform, QStringLiteral("mir")}, 2,
            "capturo: --platform takes x11 or wayland, not \"mir\"\n"},
        {nullptr, nullptr, {platform}, 2, "capturo: --platform needs x11 or wayland\n"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.Display ? c.Display : "unset") + u' '
            + QString::fromLatin1(c.Wayland ? c.Wayland : "unset") + u' ' + c.Arguments.join(u' '))
                .toStdString());
        QProcess process;
        QProcessEnvironment environment = Session->Environment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("XDG_SESSION_TYPE"));
        if (c.Display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(c.Display));
        if (c.Wayland)
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.Wayland));
        process.setProcessEnvironment(environment);
        process.start(Binary(), QStringList {QStringLiteral("-tray")} + c.Arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.ExitCode);
        const QByteArray error = process.readAllStandardError();
        EXPECT_TRUE(error.startsWith(c.Expected)) << error.toStdString();
        EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

TEST_F(ProgramInstancesTest, VersionAndHelpNeedNoDisplay)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(Binary(), {QStringLiteral("--version")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("Capturo 1.2\n"));

    process.start(Binary(), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("Usage: capturo"));
}

} // namespace
