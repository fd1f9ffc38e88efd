// SPDX-License-Identifier: MIT
// The screen grab and both overlays on a real X server with two monitors that leave part of the
// screen uncovered, driven with xdotool like a user drives them.
#include "FakeScreen.h"
#include "platform/X11Display.h"
#include "platform/X11Screen.h"
#include "support/XvfbSession.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A 1600 x 900 screen: monitor A at the top left, monitor B to its right and 300 px lower, so
// (0, 600)-(800, 900) and (800, 0)-(1600, 300) are on no monitor.
const QRect MonitorA(0, 0, 800, 600);
const QRect MonitorB(800, 300, 800, 600);

bool OnAMonitor(const QPoint &point)
{
    return MonitorA.contains(point) || MonitorB.contains(point);
}

QRgb ExpectedPixel(int x, int y)
{
    return OnAMonitor({x, y}) ? PatternPixel(x, y) : qRgb(0, 0, 0);
}

// The pixels of Picture that differ from Expected (at the same position offset by Origin).
int CountMismatches(const QImage &picture, const QPoint &origin)
{
    int mismatches = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF)
                != (ExpectedPixel(origin.x() + x, origin.y() + y) & 0xFFFFFF))
                ++mismatches;
    return mismatches;
}

class CaptureOnX11Test : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Session = new TXvfbSession();
        if (!Session->Start(1600, 900))
            GTEST_FAIL() << Session->Error().toStdString();
        Session->Run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), QStringLiteral("A"),
                QStringLiteral("800/211x600/158+0+0"), QStringLiteral("screen")});
        Session->Run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), QStringLiteral("B"),
                QStringLiteral("800/211x600/158+800+300"), QStringLiteral("none")});
    }
    static void TearDownTestSuite()
    {
        delete Session;
        Session = nullptr;
    }

    void TearDown() override
    {
        for (QProcess *process : {&Probe, &Pattern}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->kill();
            process->waitForFinished(3000);
        }
        for (QProcess *client : Clients) {
            client->kill();
            client->waitForFinished(3000);
            delete client;
        }
    }

    static QString ReadLine(QProcess &process, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!process.canReadLine() && timer.elapsed() < timeoutMs)
            process.waitForReadyRead(100);
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }

    void Start(QProcess &process, const QStringList &arguments, int scale = 1)
    {
        QProcessEnvironment environment = Session->Environment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("CAPTURO_CAPTURE_PROBE"), arguments);
    }

    // Covers the whole screen with PatternPixel.
    bool ShowPattern()
    {
        Start(Pattern, {QStringLiteral("pattern")});
        return Pattern.waitForStarted(5000) && ReadLine(Pattern) == QLatin1String("ready");
    }

    // Runs the probe in Mode and returns once its overlay is up.
    bool StartProbe(const QString &mode, int scale = 1, const QString &smart = {})
    {
        QStringList arguments {mode, Folder.filePath(QStringLiteral("capture.png"))};
        if (!smart.isEmpty())
            arguments.append(smart);
        Start(Probe, arguments, scale);
        return Probe.waitForStarted(5000) && ReadLine(Probe) == QLatin1String("shown");
    }

    // The probe's verdict and the picture it wrote.
    QString Finish(QImage *picture = nullptr)
    {
        const QString verdict = ReadLine(Probe);
        Probe.waitForFinished(5000);
        if (picture && verdict.startsWith(QLatin1String("ok")))
            *picture = QImage(Folder.filePath(QStringLiteral("capture.png")))
                           .convertToFormat(QImage::Format_RGB888);
        return verdict;
    }

    void Xdotool(const QStringList &arguments)
    {
        Session->Run(QStringLiteral("xdotool"), arguments);
    }

    // Starts an xclock at Geometry and returns its window id.
    QString StartClock(const QString &geometry, const QString &background)
    {
        auto *client = new QProcess();
        Clients.append(client);
        client->setProcessEnvironment(Session->Environment());
        const QString title = QStringLiteral("clock-") + background;
        client->start(QStringLiteral("xclock"),
            {QStringLiteral("-geometry"), geometry, QStringLiteral("-bg"), background,
                QStringLiteral("-title"), title});
        const QString window = Session->WaitForWindow(QStringLiteral("^") + title + u'$');
        QThread::msleep(300); // drawn and placed by the window manager
        return window;
    }

    // The window manager's frame around Window, in screen pixels.
    QRect FrameBounds(const QString &window) const
    {
        QString current = window;
        const QRegularExpression parent(QStringLiteral("Parent window id: (0x[0-9a-f]+)"));
        const QRegularExpression root(QStringLiteral("Root window id: (0x[0-9a-f]+)"));
        for (int depth = 0; depth < 10; ++depth) {
            const QString tree = Session->Run(QStringLiteral("xwininfo"),
                {QStringLiteral("-tree"), QStringLiteral("-id"), current});
            const QString up = parent.match(tree).captured(1);
            if (up.isEmpty() || up == root.match(tree).captured(1))
                break;
            current = up;
        }
        const QString info
            = Session->Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), current});
        const auto number = [&info](const char *label) {
            return QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"))
                .match(info)
                .captured(1)
                .toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
    }

    static QImage GrabNow(const QRect &rect)
    {
        TX11Display display(Session->Display());
        TX11ScreenGrabber grabber(display);
        QImage picture;
        grabber.GrabScreenRect(rect, picture);
        return picture.convertToFormat(QImage::Format_RGB888);
    }

    static TXvfbSession *Session;
    QTemporaryDir Folder;
    QProcess Pattern;
    QProcess Probe;
    QList<QProcess *> Clients;
};

TXvfbSession *CaptureOnX11Test::Session = nullptr;

class GrabOnX11Test : public CaptureOnX11Test, public ::testing::WithParamInterface<bool>
{
};

TEST_P(GrabOnX11Test, ReadsTheScreenAndBlacksEverythingOutsideTheMonitors)
{
    ASSERT_TRUE(ShowPattern());
    TX11Display display(Session->Display());
    TX11ScreenGrabber grabber(display, GetParam());
    EXPECT_EQ(grabber.UsesSharedMemory(), GetParam());
    EXPECT_EQ(grabber.Monitors(), (QList<QRect> {MonitorA, MonitorB}));
    EXPECT_EQ(grabber.VirtualScreenRect(), QRect(0, 0, 1600, 900));

    QImage picture;
    grabber.GrabScreenRect(QRect(0, 0, 1600, 900), picture);
    ASSERT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(CountMismatches(picture, {0, 0}), 0);
    EXPECT_EQ(picture.pixel(100, 700), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(1500, 100), qRgb(0, 0, 0));

    // A part reaching past the screen's edge, into the same bitmap (which is resized).
    grabber.GrabScreenRect(QRect(1500, 850, 200, 100), picture);
    ASSERT_EQ(picture.size(), QSize(200, 100));
    EXPECT_EQ(CountMismatches(picture.copy(0, 0, 100, 50), {1500, 850}), 0);
    EXPECT_EQ(picture.pixel(150, 20), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(50, 70), qRgb(0, 0, 0));
}

TEST(GrabWithoutSharedMemoryTest, AServerWithoutMitShmIsReadThroughGetImage)
{
    // A server of its own: the shared one has MIT-SHM. -displayfd 1 reports the display on
    // standard output.
    QProcess server;
    server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("320x200x24"), QStringLiteral("-extension"),
            QStringLiteral("MIT-SHM"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
            QStringLiteral("-noreset")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    while (!server.canReadLine() && timer.elapsed() < 10000)
        server.waitForReadyRead(100);
    const QString display = u':' + QString::fromLatin1(server.readLine()).trimmed();
    ASSERT_GT(display.size(), 1);
    {
        TX11Display connection(display);
        TX11ScreenGrabber grabber(connection);
        EXPECT_FALSE(grabber.UsesSharedMemory());
        QImage picture;
        grabber.GrabScreenRect(grabber.VirtualScreenRect(), picture);
        EXPECT_EQ(picture.size(), QSize(320, 200));
    }
    server.terminate();
    server.waitForFinished(3000);
}

TEST(GrabWithoutDisplayTest, AMissingServerIsReportedNotFatal)
{
    EXPECT_THROW(TX11Display(QStringLiteral(":65001")), EX11Error);
}

INSTANTIATE_TEST_SUITE_P(SharedMemory, GrabOnX11Test, ::testing::Values(true, false),
    [](const auto &info) { return info.param ? "Shared" : "GetImage"; });

struct TRealDragCase
{
    const char *Name;
    int Scale;
    QPoint From;
    QPoint To;
};

class AreaDragOnX11Test : public CaptureOnX11Test,
                          public ::testing::WithParamInterface<TRealDragCase>
{
};

TEST_P(AreaDragOnX11Test, ReturnsExactlyTheDraggedPixels)
{
    const TRealDragCase &c = GetParam();
    ASSERT_TRUE(ShowPattern());
    ASSERT_TRUE(StartProbe(QStringLiteral("area"), c.Scale));
    const auto text = [](int value) { return QString::number(value); };
    Xdotool({QStringLiteral("mousemove"), text(c.From.x()), text(c.From.y()),
        QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
        text((c.From.x() + c.To.x()) / 2), text((c.From.y() + c.To.y()) / 2),
        QStringLiteral("mousemove"), text(c.To.x()), text(c.To.y()), QStringLiteral("mouseup"),
        QStringLiteral("1")});
    QImage picture;
    const QRect dragged(QPoint(std::min(c.From.x(), c.To.x()), std::min(c.From.y(), c.To.y())),
        QSize(std::abs(c.To.x() - c.From.x()), std::abs(c.To.y() - c.From.y())));
    ASSERT_EQ(
        Finish(&picture), QStringLiteral("ok %1 %2").arg(dragged.width()).arg(dragged.height()));
    EXPECT_EQ(CountMismatches(picture, dragged.topLeft()), 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, AreaDragOnX11Test,
    ::testing::Values(TRealDragCase {"InsideOneMonitor", 1, {100, 120}, {340, 260}},
        TRealDragCase {"AcrossBothMonitorsAndTheGap", 1, {900, 700}, {700, 550}},
        TRealDragCase {"DoubleScale", 2, {101, 121}, {347, 263}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(CaptureOnX11Test, EscapeCancelsEitherOverlay)
{
    for (const QString &mode : {QStringLiteral("area"), QStringLiteral("window")}) {
        ASSERT_TRUE(StartProbe(mode)) << qPrintable(mode);
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200"),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
            QStringLiteral("300"), QStringLiteral("300"), QStringLiteral("key"),
            QStringLiteral("Escape"), QStringLiteral("mouseup"), QStringLiteral("1")});
        EXPECT_EQ(Finish(), QStringLiteral("cancel")) << qPrintable(mode);
    }
}

struct TWindowClickCase
{
    const char *Name;
    const char *Modifier; // held at the click, empty for none
    const char *Smart; // probe argument
    bool Live; // the covered window comes out whole
};

class WindowClickOnX11Test : public CaptureOnX11Test,
                             public ::testing::WithParamInterface<TWindowClickCase>
{
};

TEST_P(WindowClickOnX11Test, ReturnsTheWindowsBounds)
{
    const TWindowClickCase &c = GetParam();
    // The red clock lies partly under the blue one.
    const QString red = StartClock(QStringLiteral("220x160+300+200"), QStringLiteral("red"));
    const QString blue = StartClock(QStringLiteral("220x160+420+260"), QStringLiteral("blue"));
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    const QRect bounds = FrameBounds(red);
    ASSERT_TRUE(bounds.intersects(FrameBounds(blue)));
    const QImage covered = GrabNow(bounds);

    ASSERT_TRUE(StartProbe(QStringLiteral("window"), 1, QString::fromLatin1(c.Smart)));
    QStringList click {QStringLiteral("mousemove"), QString::number(bounds.left() + 30),
        QString::number(bounds.top() + 40)};
    const QString modifier = QString::fromLatin1(c.Modifier);
    if (!modifier.isEmpty())
        click << QStringLiteral("keydown") << modifier;
    click << QStringLiteral("click") << QStringLiteral("1");
    if (!modifier.isEmpty())
        click << QStringLiteral("keyup") << modifier;
    Xdotool(click);

    QImage picture;
    ASSERT_EQ(
        Finish(&picture), QStringLiteral("ok %1 %2").arg(bounds.width()).arg(bounds.height()));
    if (c.Live) {
        EXPECT_NE(picture, covered) << "the blue clock must be gone from the picture";
        EXPECT_EQ(picture, GrabNow(bounds)) << "the red clock is now in front";
    } else {
        EXPECT_EQ(picture, covered);
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, WindowClickOnX11Test,
    ::testing::Values(TWindowClickCase {"Smart", "", "smart", true},
        TWindowClickCase {"Plain", "", "plain", false},
        TWindowClickCase {"CtrlOverridesPlain", "ctrl", "plain", true},
        TWindowClickCase {"ShiftOverridesSmart", "shift", "smart", false}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
