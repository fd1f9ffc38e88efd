// SPDX-License-Identifier: MIT
// The main window of a real capturo process on a private X server with a tray host, driven by
// xdotool like a user drives it.
#include "support/CapturoRunner.h"
#include "support/XvfbSuite.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFormX11Test : public TXvfbSuite<>
{
protected:
    // Runs once for the whole suite. The tray host is started only when the session itself
    // started. A missing tray host is recorded as a failure, but the tests still run; each test's
    // SetUp then checks the session on its own.
    static void SetUpTestSuite()
    {
        if (StartSession() && !Session->StartTrayHost())
            ADD_FAILURE() << "no tray host: " << Session->Error().toStdString();
    }

    void SetUp() override
    {
        // Stops each test before it makes a runner against a session that never came up or has
        // since stopped.
        ASSERT_TRUE(Session && Session->IsRunning());
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        // A fresh runner for each test. TearDown drops it, so no test reuses another's runner.
        Runner = std::make_unique<TCapturoRunner>(*Session);
    }

    void TearDown() override { Runner.reset(); }

    QString Xdotool(const QStringList &arguments) const
    {
        // Runs xdotool inside the private session. Callers parse its text output; a search prints
        // one window id per line.
        return Session->Run(QStringLiteral("xdotool"), arguments);
    }

    // The shown main window's id, or empty once TimeoutMs passed without one.
    QString WaitForMainWindow(bool shown = true, int timeoutMs = 10000) const
    {
        QElapsedTimer timer;
        timer.start();
        // The do-while searches at least once, even with a zero timeout. Checks come about every
        // 50 ms, so a 500 ms wait makes about ten searches.
        do {
            const QString found
                = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QStringLiteral("^Capturo$")});
            // The title must match ^Capturo$ exactly. When waiting for the shown window, the first
            // id of a non-empty result is returned. When waiting for it to hide, an empty result
            // returns the marker "gone", which the tests compare against.
            if (found.isEmpty() != shown)
                return shown ? found.section(u'\n', 0, 0) : QStringLiteral("gone");
            QThread::msleep(50);
        } while (timer.elapsed() < timeoutMs);
        return {};
    }

    // The tray icon: the program's small embedded window in the tray host.
    QString FindTrayIcon(int timeoutMs = 10000) const
    {
        QElapsedTimer timer;
        timer.start();
        do {
            const QStringList windows
                = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--class"), QStringLiteral("capturo")})
                      .split(u'\n', Qt::SkipEmptyParts);
            for (const QString &window : windows) {
                const QString geometry = Xdotool({QStringLiteral("getwindowgeometry"), window});
                // getwindowgeometry prints a "Geometry: WxH" line. This keeps the text after that
                // label and splits it at the x.
                const QString size = geometry.section(QStringLiteral("Geometry: "), 1).trimmed();
                // Both sides must be at most 48 to count as the icon, which sets it apart from the
                // program's larger windows. A 22x22 icon passes, while a 49x22 window is skipped.
                if (size.section(u'x', 0, 0).toInt() <= 48
                    && size.section(u'x', 1, 1).toInt() <= 48)
                    return window;
            }
            QThread::msleep(50);
        } while (timer.elapsed() < timeoutMs);
        return {};
    }

    static bool WaitForExit(QProcess *process, int timeoutMs = 10000)
    {
        // True only when the process ended within the timeout and did not crash. Tests check the
        // exit code separately.
        return process->waitForFinished(timeoutMs) && process->exitStatus() == QProcess::NormalExit;
    }

    std::unique_ptr<TCapturoRunner> Runner;
};

TEST_F(MainFormX11Test, TrayIconBringsTheWindowBackAndItsMenuEndsTheProgram)
{
    // Starts hidden in the tray. The channel wait comes first so the icon search does not race the
    // program's start.
    QProcess *capturo = Runner->Start({QStringLiteral("-tray")});
    ASSERT_TRUE(Runner->WaitForChannel());
    const QString icon = FindTrayIcon();
    ASSERT_FALSE(icon.isEmpty()) << "the tray host shows the icon";
    // A short 500 ms wait. With shown set to false, "gone" means no visible window with that title
    // was found.
    EXPECT_EQ(WaitForMainWindow(false, 500), QStringLiteral("gone")) << "a tray start stays hidden";

    // Moves to (8, 8) inside the icon and clicks button 1 twice, which is a double-click.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("8"),
        QStringLiteral("8"), QStringLiteral("click"), QStringLiteral("--repeat"),
        QStringLiteral("2"), QStringLiteral("1")});
    ASSERT_FALSE(WaitForMainWindow().isEmpty());

    // A snapshot of the windows before the right-click, so the menu can be found as the one new
    // window.
    const QStringList before = Session->VisibleWindows(QStringLiteral("capturo"));
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("8"),
        QStringLiteral("8"), QStringLiteral("click"), QStringLiteral("3")});
    ASSERT_FALSE(Session->WaitForNewWindow(QStringLiteral("capturo"), before).isEmpty())
        << "the tray menu opens";
    Xdotool({QStringLiteral("key"), QStringLiteral("x")}); // E&xit
    // The exit must be normal, and the exit code must be 0.
    EXPECT_TRUE(WaitForExit(capturo));
    EXPECT_EQ(capturo->exitCode(), 0);
}

TEST_F(MainFormX11Test, KeyboardStartsACaptureAndEscapeThatEndedItKeepsTheWindow)
{
    QProcess *capturo = Runner->Start({});
    const QString window = WaitForMainWindow();
    ASSERT_FALSE(window.isEmpty());
    // Activating with --sync waits until the window is active, so the following keystrokes reach
    // it and not another window.
    ASSERT_TRUE(Session->WaitForOpaque(window)) << "faded in";
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});

    // Right then Left selects the free-size tile; Enter captures at once.
    Xdotool({QStringLiteral("key"), QStringLiteral("Right"), QStringLiteral("Left"),
        QStringLiteral("Return")});
    EXPECT_EQ(WaitForMainWindow(false), QStringLiteral("gone")) << "hidden during the capture";
    // A window as large as the whole screen stands for the capture overlay.
    ASSERT_FALSE(
        Session->WaitForWindowOfSize(QStringLiteral("capturo"), Session->ScreenSize()).isEmpty())
        << "the overlay covers the screen";
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); // cancels the overlay
    ASSERT_FALSE(WaitForMainWindow().isEmpty()) << "restored after the capture";
    // This Escape arrives right after the capture ended, so it falls inside the program's guard
    // time.
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    // Nothing may happen: the window would be gone within a few milliseconds if it closed.
    EXPECT_FALSE(capturo->waitForFinished(300)) << "an Escape right after a capture is swallowed";

    // Later (0.8 s after the capture ended), Escape closes the window and ends the program.
    QElapsedTimer later;
    later.start();
    // Each round waits up to 1 s for the window, activates it and sends Escape, then gives the
    // process 100 ms to end. This repeats until the process stops or 5 s have passed.
    while (capturo->state() == QProcess::Running && later.elapsed() < 5000) {
        const QString shown = WaitForMainWindow(true, 1000);
        if (!shown.isEmpty()) {
            Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), shown});
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        }
        capturo->waitForFinished(100);
    }
    EXPECT_EQ(capturo->state(), QProcess::NotRunning);
    EXPECT_EQ(capturo->exitStatus(), QProcess::NormalExit);
}

TEST_F(MainFormX11Test, TitleBarMovesTheWindowAndItsButtonMinimisesIt)
{
    Runner->Start({});
    const QString window = WaitForMainWindow();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(Session->WaitForOpaque(window)) << "faded in, and centred on the way";
    // Parses "Position: X,Y (...)": it takes the text after the label up to the first blank, then
    // splits it at the comma.
    const auto position = [&] {
        const QString geometry = Xdotool({QStringLiteral("getwindowgeometry"), window});
        const QString at = geometry.section(QStringLiteral("Position: "), 1).section(u' ', 0, 0);
        return QPoint(at.section(u',', 0, 0).toInt(), at.section(u',', 1, 1).toInt());
    };
    const QPoint before = position();

    // Drag by the title bar, left of the centred logo.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("30"),
        QStringLiteral("20"), QStringLiteral("mousedown"), QStringLiteral("1")});
    // The relative moves add up to 10+30+60 = 100 in x and 5+15+30 = 50 in y. These are the
    // offsets expected below.
    for (const int step : {20, 60, 120})
        Xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
            QString::number(step / 2), QString::number(step / 4)});
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    QElapsedTimer moving;
    moving.start();
    QPoint after = position();
    // Polls every 20 ms until the window has moved at least 92 px, which is 100 minus the
    // tolerance of 8, or until 5 s have passed.
    while (after.x() - before.x() < 92 && moving.elapsed() < 5000) {
        QThread::msleep(20);
        after = position();
    }
    EXPECT_NEAR(after.x() - before.x(), 100, 8);
    EXPECT_NEAR(after.y() - before.y(), 50, 8);

    // The minimise button is the second from the right in the title bar.
    const QString width = Xdotool({QStringLiteral("getwindowgeometry"), window})
                              .section(QStringLiteral("Geometry: "), 1)
                              .section(u'x', 0, 0);
    // For a window 600 px wide, this clicks at x = 600 - 73 = 527, 20 px down from the top.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
        QString::number(width.toInt() - 4 - 46 - 23), QStringLiteral("20"), QStringLiteral("click"),
        QStringLiteral("1")});
    // A minimised window is no longer visible, so the --onlyvisible search comes back empty.
    EXPECT_EQ(WaitForMainWindow(false), QStringLiteral("gone"));
}

} // namespace
