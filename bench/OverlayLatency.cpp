// SPDX-License-Identifier: MIT
// Capture request to dimmed overlay on the screen, end to end, as a user meets it: the time from
// starting "capturo --capture-area" until the overlay's dimmed picture is on the screen, read
// back by this separate X client from one pixel of the root window.
//
//   overlay_latency resident [runs]  a "capturo -tray" runs; each run starts a second process
//   overlay_latency cold [runs]      no Capturo runs; each run starts the first one
//
// CAPTURO names the program (default: build/release/capturo). The display must show a light,
// uniform desktop near its bottom left corner (bench/overlay-latency.sh sets one up).
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Screen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int TimeoutMs = 10000;

class TPixelProbe
{
public:
    TPixelProbe()
        : FGrabber(FDisplay, false)
    {
        // Near the bottom left corner, where the main window (centred) never is.
        const QRect screen = FGrabber.VirtualScreenRect();
        FPoint = QRect(screen.bottomLeft() + QPoint(20, -20), QSize(1, 1));
    }

    QRgb Read()
    {
        FGrabber.GrabScreenRect(FPoint, FPixel);
        return FPixel.pixel(0, 0);
    }

    // Polls until Condition holds for the pixel; false after the time-out.
    template <typename TCondition> bool WaitFor(TCondition condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < TimeoutMs) {
            if (condition(Read()))
                return true;
            QThread::usleep(500);
        }
        return false;
    }

private:
    TX11Display FDisplay;
    TX11ScreenGrabber FGrabber;
    QRect FPoint;
    QImage FPixel;
};

bool IsDimmedFrom(QRgb pixel, QRgb desktop)
{
    const auto near = [](int value, int half) { return std::abs(value - half) <= 1; };
    return near(qRed(pixel), qRed(desktop) / 2) && near(qGreen(pixel), qGreen(desktop) / 2)
        && near(qBlue(pixel), qBlue(desktop) / 2);
}

QString Program()
{
    const QString fromEnvironment = qEnvironmentVariable("CAPTURO");
    return fromEnvironment.isEmpty() ? QStringLiteral("build/release/capturo") : fromEnvironment;
}

void PressEscape()
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
}

// The main window comes back after every capture; a resident program waits in the tray with its
// window off the screen, so it is minimised again (polls until it is mapped first).
void MinimiseMainWindow()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < TimeoutMs) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^Capturo$")});
        search.waitForFinished();
        const QByteArray window = search.readAllStandardOutput().trimmed();
        if (!window.isEmpty()) {
            QProcess::execute(QStringLiteral("xdotool"),
                {QStringLiteral("windowminimize"),
                    QString::fromLatin1(window.split('\n').first())});
            return;
        }
        QThread::msleep(20);
    }
}

void Stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool cold = arguments.value(1) == QLatin1String("cold");
    if (!cold && arguments.value(1) != QLatin1String("resident")) {
        std::fputs("usage: overlay_latency resident|cold [runs]\n", stderr);
        return 2;
    }
    const int runs = arguments.size() > 2 ? arguments.at(2).toInt() : 20;

    TPixelProbe probe;
    const QRgb desktop = probe.Read();
    QProcess resident;
    if (!cold) {
        resident.start(Program(), {QStringLiteral("-tray")});
        // Settled: the channel listens and the one-second warm-up after start has run.
        QThread::msleep(3000);
    }

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess request;
        QElapsedTimer timer;
        timer.start();
        request.start(Program(), {QStringLiteral("--capture-area")});
        if (!probe.WaitFor([desktop](QRgb pixel) { return IsDimmedFrom(pixel, desktop); })) {
            std::fputs("the overlay did not appear\n", stderr);
            Stop(request);
            Stop(resident);
            return 1;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        PressEscape();
        probe.WaitFor([desktop](QRgb pixel) { return pixel == desktop; });
        if (cold) {
            Stop(request);
        } else {
            request.waitForFinished(5000);
            MinimiseMainWindow();
        }
        QThread::msleep(300); // the program settles back to idle
    }
    Stop(resident);

    std::sort(times.begin(), times.end());
    const double median = times.size() % 2
        ? times[times.size() / 2]
        : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    std::printf("%s: %d runs, median %.1f ms, min %.1f ms, max %.1f ms\n",
        cold ? "cold" : "resident", runs, median, times.front(), times.back());
    return 0;
}
