// SPDX-License-Identifier: MIT
// The X11 connection as the resident program keeps it: a screen whose size changes while the
// connection lives, and requests whose errors nobody reads.
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11Windows.h"
#include "support/XvfbSuite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

class X11DisplayTest : public TXvfbSuite<>
{
};

// A nested X server in a resizable window of the test's server: resizing its window resizes its
// root window, as plugging a monitor in or changing the mode does on a real server.
class TNestedServer
{
public:
    explicit TNestedServer(const TXvfbSession &host)
        : FHost(host)
    {
        // A display number of its own; Xephyr ends at once when the number is taken.
        for (int attempt = 0; attempt < 20 && FDisplay.isEmpty(); ++attempt) {
            const int number = 300 + static_cast<int>((::getpid() * 7 + attempt * 13) % 600);
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            const QString display = QStringLiteral(":%1").arg(number);
            FProcess.setProcessEnvironment(host.Environment());
            FProcess.setProcessChannelMode(QProcess::MergedChannels);
            FProcess.start(QStringLiteral("Xephyr"),
                {display, QStringLiteral("-resizeable"), QStringLiteral("-screen"),
                    QStringLiteral("640x480"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-noreset")});
            if (!FProcess.waitForStarted(5000))
                return;
            FWindow = host.WaitForWindow(QStringLiteral("^Xephyr on ") + display);
            if (!FWindow.isEmpty()) {
                FDisplay = display;
                return;
            }
            FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }
    ~TNestedServer()
    {
        FProcess.terminate();
        if (!FProcess.waitForFinished(3000)) {
            FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }

    QString Display() const { return FDisplay; }
    bool IsRunning() const { return !FDisplay.isEmpty() && !FWindow.isEmpty(); }

    // Resizes the window and waits until the nested root has taken the size (asked over a
    // connection of its own, which does not show the fault under test).
    bool Resize(const QSize &size)
    {
        FHost.Run(QStringLiteral("xdotool"),
            {QStringLiteral("windowsize"), FWindow, QString::number(size.width()),
                QString::number(size.height())});
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            const QString info = FHost.Run(QStringLiteral("xwininfo"),
                {QStringLiteral("-root"), QStringLiteral("-display"), FDisplay});
            const auto number = [&info](const char *label) {
                return QRegularExpression(
                    QString::fromLatin1(label) + QStringLiteral(":\\s+(\\d+)"))
                    .match(info)
                    .captured(1)
                    .toInt();
            };
            if (QSize(number("Width"), number("Height")) == size)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

private:
    const TXvfbSession &FHost;
    QProcess FProcess;
    QString FDisplay;
    QString FWindow;
};

TEST_F(X11DisplayTest, TheScreenSizeFollowsARootThatChangesSize)
{
    TNestedServer nested(*Session);
    ASSERT_TRUE(nested.IsRunning());
    TX11Display display(nested.Display());
    TX11ScreenGrabber grabber(display);
    EXPECT_EQ(grabber.VirtualScreenRect(), QRect(0, 0, 640, 480));
    QImage picture;
    grabber.GrabScreenRect(grabber.VirtualScreenRect(), picture);

    for (const QSize size : {QSize(900, 560), QSize(500, 400)}) {
        ASSERT_TRUE(nested.Resize(size));
        const QRect screen = grabber.VirtualScreenRect();
        EXPECT_EQ(screen, QRect(QPoint(0, 0), size));
        ASSERT_NO_THROW(grabber.GrabScreenRect(screen, picture)) << size.width();
        EXPECT_EQ(picture.size(), size);
        QImage view;
        ASSERT_NO_THROW(view = grabber.GrabScreen(screen)) << size.width();
        EXPECT_EQ(view.size(), size);
    }
}

// Nobody reads the events of the capture's connection, so an error left there stays for the
// life of the program; every request must have its error checked or discarded.
TEST_F(X11DisplayTest, RequestsForAWindowThatClosedLeaveNoErrorBehind)
{
    TX11Display display(Session->Display());
    TX11DesktopWindows windows(display);
    xcb_connection_t *connection = display.Connection();
    const xcb_window_t gone = xcb_generate_id(connection);
    const uint32_t values[] = {0};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, gone, display.Root(), 0, 0, 10, 10, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
    xcb_destroy_window(connection, gone);
    display.Sync();

    windows.Activate(gone);
    EXPECT_FALSE(windows.Exists(gone));
    display.Sync();
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> left(
        xcb_poll_for_event(connection), &std::free);
    EXPECT_EQ(left, nullptr) << "event or error " << int(left ? left->response_type : 0);
}

// The leak suppressions of the test runs name the system libraries' own lasting allocations; a
// reply our code forgets has a libxcb frame too and must still be reported.
TEST_F(X11DisplayTest, ForgottenXcbRepliesAreStillReportedAsLeaks)
{
    if (qEnvironmentVariable("CAPTURO_SANITIZED") != QLatin1String("1"))
        GTEST_SKIP() << "needs the sanitizer build (ctest sets CAPTURO_SANITIZED)";
    QProcess probe;
    QProcessEnvironment environment = Session->Environment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=") + qEnvironmentVariable("CAPTURO_LSAN_SUPPRESSIONS"));
    probe.setProcessEnvironment(environment);
    probe.start(qEnvironmentVariable("CAPTURO_LEAK_PROBE"), {});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("forgotten"));
    const QByteArray report = probe.readAllStandardError();
    EXPECT_TRUE(report.contains("LeakSanitizer")) << report.toStdString();
    EXPECT_TRUE(report.contains("libxcb")) << report.toStdString();
}

} // namespace
