// SPDX-License-Identifier: MIT
// The screen grab and both overlays on a real X server with two monitors that leave part of the
// screen uncovered, driven with xdotool like a user drives them.
#include "FakeScreen.h"
#include "capture/AreaSnipper.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Screen.h"
#include "support/XvfbSuite.h"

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
// MonitorB ends on the screen's last row (899) and last column (1599), so the two monitors and the
// two uncovered gaps tile the whole 1600 x 900 screen with no overlap.
const QRect MonitorB(800, 300, 800, 600);

bool OnAMonitor(const QPoint &point)
{
    // QRect::contains counts right() as x + width - 1, so (800, 0) is on neither monitor: it is
    // past A's last column 799 and above B's first row 300.
    return MonitorA.contains(point) || MonitorB.contains(point);
}

// The pixel a correct grab must give at (x, y): the pattern where a monitor covers it and black in
// the gaps, e.g. (100, 700) gives black and (100, 100) gives PatternPixel(100, 100).
QRgb ExpectedPixel(int x, int y)
{
    return OnAMonitor({x, y}) ? PatternPixel(x, y) : qRgb(0, 0, 0);
}

// The pixels of Picture that differ from Expected (at the same position offset by Origin).
int CountMismatches(const QImage &picture, const QPoint &origin)
{
    // Alpha is masked off on both sides, so only the colour channels are compared, whichever
    // format the picture has.
    int mismatches = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF)
                != (ExpectedPixel(origin.x() + x, origin.y() + y) & 0xFFFFFF))
                ++mismatches;
    return mismatches;
}

// Runs the probe and X clients on Server, a private display set up by each fixture.
class X11ProbeFixture : public TXvfbSuite<>
{
protected:
    // Pattern and Probe are members and are only stopped here; the xclock processes in Clients are
    // heap objects owned by the fixture and are deleted as well.
    void TearDown() override
    {
        for (QProcess *process : {&Probe, &Pattern}) {
            // A process that never started or has already exited is skipped, so kill and wait are
            // only used on running ones.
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

    // Polls in 100 ms steps until a whole line is buffered or the timeout passes; on timeout it
    // returns whatever partial text is there, often empty, which then fails comparisons such as
    // the one with "ready".
    static QString ReadLine(QProcess &process, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!process.canReadLine() && timer.elapsed() < timeoutMs)
            process.waitForReadyRead(100);
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }

    // Every probe and pattern process runs against the private server's environment, with
    // QT_SCALE_FACTOR set so the probe lays out its overlay at the requested scale; the executable
    // comes from the CAPTURO_CAPTURE_PROBE environment variable.
    void Start(QProcess &process, const QStringList &arguments, int scale = 1)
    {
        QProcessEnvironment environment = Server->Environment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        process.setProcessEnvironment(environment);
        process.start(qEnvironmentVariable("CAPTURO_CAPTURE_PROBE"), arguments);
    }

    // Covers the whole screen with PatternPixel.
    bool ShowPattern()
    {
        Start(Pattern, {QStringLiteral("pattern")});
        // Waiting for "ready" makes sure the whole screen is painted before anything reads it.
        return Pattern.waitForStarted(5000) && ReadLine(Pattern) == QLatin1String("ready");
    }

    // Runs the probe in Mode and returns once its overlay is up.
    bool StartProbe(const QString &mode, int scale = 1, const QString &smart = {})
    {
        // The probe writes its picture into the test's temporary folder; the smart argument is
        // passed only when one is given.
        QStringList arguments {mode, Folder.filePath(QStringLiteral("capture.png"))};
        if (!smart.isEmpty())
            arguments.append(smart);
        Start(Probe, arguments, scale);
        // "shown" means the overlay is up, so xdotool input sent afterwards reaches the overlay
        // and not the pattern window below it.
        return Probe.waitForStarted(5000) && ReadLine(Probe) == QLatin1String("shown");
    }

    // The probe's verdict and the picture it wrote.
    QString Finish(QImage *picture = nullptr)
    {
        // The verdict is read before waiting for the exit; the picture is loaded only for an "ok"
        // verdict and converted to RGB888, the same format GrabNow returns, so the two can be
        // compared directly.
        const QString verdict = ReadLine(Probe);
        Probe.waitForFinished(5000);
        if (picture && verdict.startsWith(QLatin1String("ok")))
            *picture = QImage(Folder.filePath(QStringLiteral("capture.png")))
                           .convertToFormat(QImage::Format_RGB888);
        return verdict;
    }

    void Xdotool(const QStringList &arguments)
    {
        Server->Run(QStringLiteral("xdotool"), arguments);
    }

    // Presses at From, moves through the middle to To and releases there.
    void Drag(const QPoint &from, const QPoint &to)
    {
        // All steps go into one xdotool run; the middle point uses integer division, e.g. from
        // (100, 120) to (340, 260) it moves through (220, 190), so the overlay sees motion between
        // press and release.
        const auto text = [](int value) { return QString::number(value); };
        Xdotool({QStringLiteral("mousemove"), text(from.x()), text(from.y()),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
            text((from.x() + to.x()) / 2), text((from.y() + to.y()) / 2),
            QStringLiteral("mousemove"), text(to.x()), text(to.y()), QStringLiteral("mouseup"),
            QStringLiteral("1")});
    }

    // A new connection and grabber on every call give the screen as it is at that moment,
    // independent of the probe and of any grabber a test holds.
    QImage GrabNow(const QRect &rect) const
    {
        TX11Display display(Server->Display());
        TX11ScreenGrabber grabber(display);
        QImage picture;
        grabber.GrabScreenRect(rect, picture);
        return picture.convertToFormat(QImage::Format_RGB888);
    }

    // Set by each derived fixture's constructor to its suite's session; it stays null until then.
    TXvfbSession *Server = nullptr;
    QTemporaryDir Folder;
    QProcess Pattern;
    QProcess Probe;
    // Owned raw pointers, filled by StartClock and killed and deleted in TearDown.
    QList<QProcess *> Clients;
};

class CaptureOnX11Test : public X11ProbeFixture
{
protected:
    // Every test of this suite shares the server started once in SetUpTestSuite.
    CaptureOnX11Test() { Server = Session; }

    static void SetUpTestSuite()
    {
        // Without a server no monitors are set up and the method returns early.
        if (!StartSession(1600, 900))
            return;
        // xrandr's geometry is width/mm x height/mm + x + y, so these two calls lay out exactly
        // MonitorA and MonitorB; A is tied to the screen's output and B to none.
        Session->Run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), QStringLiteral("A"),
                QStringLiteral("800/211x600/158+0+0"), QStringLiteral("screen")});
        Session->Run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), QStringLiteral("B"),
                QStringLiteral("800/211x600/158+800+300"), QStringLiteral("none")});
    }

    // Starts an xclock at Geometry and returns its window id.
    QString StartClock(const QString &geometry, const QString &background)
    {
        // The process is owned through Clients. The title is unique per background colour, e.g.
        // "clock-red", and the window is found by matching it anchored at both ends.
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
        // Climbs the parent chain, at most 10 levels, until the next parent is the root or none is
        // reported; the last window below the root is the frame the window manager put around the
        // client.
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
        // Reads a signed integer after the label; a label missing from the output gives an empty
        // capture, which toInt turns into 0.
        const auto number = [&info](const char *label) {
            return QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"))
                .match(info)
                .captured(1)
                .toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
    }
};

// The parameter asks the grabber for shared memory (true) or for the GetImage path (false).
class GrabOnX11Test : public CaptureOnX11Test, public ::testing::WithParamInterface<bool>
{
};

TEST_P(GrabOnX11Test, ReadsTheScreenAndBlacksEverythingOutsideTheMonitors)
{
    ASSERT_TRUE(ShowPattern());
    TX11Display display(Session->Display());
    TX11ScreenGrabber grabber(display, GetParam());
    // The suite's server has MIT-SHM, so the grabber is expected to follow the request in both
    // cases.
    EXPECT_EQ(grabber.UsesSharedMemory(), GetParam());
    // Monitors come back in the order xrandr created them in SetUpTestSuite.
    EXPECT_EQ(grabber.Monitors(), (QList<QRect> {MonitorA, MonitorB}));
    EXPECT_EQ(grabber.VirtualScreenRect(), QRect(0, 0, 1600, 900));

    QImage picture;
    grabber.GrabScreenRect(QRect(0, 0, 1600, 900), picture);
    ASSERT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(CountMismatches(picture, {0, 0}), 0);
    // (100, 700) lies in the lower-left gap and (1500, 100) in the upper-right gap, so both must
    // be black.
    EXPECT_EQ(picture.pixel(100, 700), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(1500, 100), qRgb(0, 0, 0));

    // The same picture as a view of the grabber's memory, where it has shared memory.
    const QImage view = grabber.GrabScreen(QRect(0, 0, 1600, 900));
    ASSERT_EQ(view.format(), QImage::Format_RGB32);
    EXPECT_EQ(CountMismatches(view, {0, 0}), 0);
    EXPECT_EQ(view.pixel(100, 700), qRgb(0, 0, 0));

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
    // "-extension MIT-SHM" switches the extension off on this server, so the grabber has to fall
    // back.
    server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("320x200x24"), QStringLiteral("-extension"),
            QStringLiteral("MIT-SHM"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
            QStringLiteral("-noreset")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    // With -displayfd 1 the server prints its display number as a line once it is ready; the loop
    // waits up to 10 s for it.
    while (!server.canReadLine() && timer.elapsed() < 10000)
        server.waitForReadyRead(100);
    const QString display = u':' + QString::fromLatin1(server.readLine()).trimmed();
    // A bare ":" means no number was read.
    ASSERT_GT(display.size(), 1);
    {
        TX11Display connection(display);
        TX11ScreenGrabber grabber(connection);
        EXPECT_FALSE(grabber.UsesSharedMemory());
        QImage picture;
        grabber.GrabScreenRect(grabber.VirtualScreenRect(), picture);
        // 320 x 200 is the size given to the server's screen 0.
        EXPECT_EQ(picture.size(), QSize(320, 200));
    }
    server.terminate();
    server.waitForFinished(3000);
}

TEST(GrabWithoutDisplayTest, AMissingServerIsReportedNotFatal)
{
    // No server is expected on display 65001; the constructor must throw EX11Error instead of
    // ending the process.
    EXPECT_THROW(TX11Display(QStringLiteral(":65001")), EX11Error);
}

INSTANTIATE_TEST_SUITE_P(SharedMemory, GrabOnX11Test, ::testing::Values(true, false),
    [](const auto &info) { return info.param ? "Shared" : "GetImage"; });

// One real drag: Name becomes the test name, Scale the probe's QT_SCALE_FACTOR, and From and To
// are the press and release points in screen pixels.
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
    Drag(c.From, c.To);
    QImage picture;
    // The expected rectangle is the absolute difference without a +1, e.g. from (900, 700) to
    // (700, 550) gives (700, 550) with size 200 x 150, so the verdict must be "ok 200 150".
    const QRect dragged(QPoint(std::min(c.From.x(), c.To.x()), std::min(c.From.y(), c.To.y())),
        QSize(std::abs(c.To.x() - c.From.x()), std::abs(c.To.y() - c.From.y())));
    ASSERT_EQ(
        Finish(&picture), QStringLiteral("ok %1 %2").arg(dragged.width()).arg(dragged.height()));
    EXPECT_EQ(CountMismatches(picture, dragged.topLeft()), 0);
}

// The second case runs from the lower-left gap over MonitorA into MonitorB; the odd points of
// DoubleScale fall between logical pixels at scale 2 and give 246 x 142.
INSTANTIATE_TEST_SUITE_P(Drags, AreaDragOnX11Test,
    ::testing::Values(TRealDragCase {"InsideOneMonitor", 1, {100, 120}, {340, 260}},
        TRealDragCase {"AcrossBothMonitorsAndTheGap", 1, {900, 700}, {700, 550}},
        TRealDragCase {"DoubleScale", 2, {101, 121}, {347, 263}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(CaptureOnX11Test, EscapeCancelsEitherOverlay)
{
    // The button is still held when Escape arrives, so the later release must not accept a
    // selection in either mode.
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
    // The red clock's frame, taken before the overlay appears, is both the expected size and the
    // area compared.
    const QRect bounds = FrameBounds(red);
    ASSERT_TRUE(bounds.intersects(FrameBounds(blue)));
    // The red clock's area while the blue clock still covers part of it.
    const QImage covered = GrabNow(bounds);

    ASSERT_TRUE(StartProbe(QStringLiteral("window"), 1, QString::fromLatin1(c.Smart)));
    // 30 px right and 40 px down from the frame's corner lies on the red clock, left of where the
    // blue clock starts.
    QStringList click {QStringLiteral("mousemove"), QString::number(bounds.left() + 30),
        QString::number(bounds.top() + 40)};
    const QString modifier = QString::fromLatin1(c.Modifier);
    // The modifier is held only around the click, so the probe sees it at the moment of the click.
    if (!modifier.isEmpty())
        click << QStringLiteral("keydown") << modifier;
    click << QStringLiteral("click") << QStringLiteral("1");
    if (!modifier.isEmpty())
        click << QStringLiteral("keyup") << modifier;
    Xdotool(click);

    QImage picture;
    ASSERT_EQ(
        Finish(&picture), QStringLiteral("ok %1 %2").arg(bounds.width()).arg(bounds.height()));
    // A live picture raises the red clock and reads the screen again, so it differs from the
    // covered picture and matches a fresh grab; a frozen picture is the screen from before the
    // overlay.
    if (c.Live) {
        EXPECT_NE(picture, covered) << "the blue clock must be gone from the picture";
        EXPECT_EQ(picture, GrabNow(bounds)) << "the red clock is now in front";
    } else {
        EXPECT_EQ(picture, covered);
    }
}

// Ctrl asks for the live picture and Shift for the frozen one whatever the smart argument says;
// without a modifier the argument decides.
INSTANTIATE_TEST_SUITE_P(Clicks, WindowClickOnX11Test,
    ::testing::Values(TWindowClickCase {"Smart", "", "smart", true},
        TWindowClickCase {"Plain", "", "plain", false},
        TWindowClickCase {"CtrlOverridesPlain", "ctrl", "plain", true},
        TWindowClickCase {"ShiftOverridesSmart", "shift", "smart", false}),
    [](const auto &info) { return std::string(info.param.Name); });

// Scale 2 with the primary monitor away from (0, 0): Qt keeps each screen's corner and scales
// only what lies inside it, so physical / 2 is wrong on every monitor here.
const QRect OffsetPrimary(200, 100, 800, 600);
// The primary covers x 200 to 999 and y 100 to 699, the right monitor x 1000 to 1599 over the full
// height, so the left strip and the primary's top and bottom bands are black.
const QRect RightMonitor(1000, 0, 600, 900);

class OffsetMonitorsOnX11Test : public X11ProbeFixture
{
protected:
    OffsetMonitorsOnX11Test() { Server = Session; }

    // The leading asterisk makes P the primary monitor; it sits at (200, 100), away from the
    // screen's corner.
    static void SetUpTestSuite()
    {
        if (!StartSession(1600, 900))
            return;
        Session->Run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), QStringLiteral("*P"),
                QStringLiteral("800/211x600/158+200+100"), QStringLiteral("screen")});
        Session->Run(QStringLiteral("xrandr"),
            {QStringLiteral("--setmonitor"), QStringLiteral("R"),
                QStringLiteral("600/158x900/238+1000+0"), QStringLiteral("none")});
    }

    // The same count as CountMismatches, but against this suite's two monitors.
    static int Mismatches(const QImage &picture, const QPoint &origin)
    {
        int mismatches = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QPoint at = origin + QPoint(x, y);
                const QRgb expected = OffsetPrimary.contains(at) || RightMonitor.contains(at)
                    ? PatternPixel(at.x(), at.y())
                    : qRgb(0, 0, 0);
                if ((picture.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF))
                    ++mismatches;
            }
        return mismatches;
    }
};

TEST_F(OffsetMonitorsOnX11Test, TheMonitorsAreSeenAsLaidOut)
{
    TX11Display display(Server->Display());
    TX11ScreenGrabber grabber(display);
    // Primary first, then the right monitor, in the order xrandr created them.
    EXPECT_EQ(grabber.Monitors(), (QList<QRect> {OffsetPrimary, RightMonitor}));
}

TEST_F(OffsetMonitorsOnX11Test, DragsAtDoubleScaleReturnExactlyTheDraggedPixels)
{
    ASSERT_TRUE(ShowPattern());
    // The third drag covers x 901 to 1110 and y 651 to 730: it crosses from the primary into the
    // right monitor at x 1000 and below the primary's last row 699 into the black band.
    const std::pair<QPoint, QPoint> drags[] = {
        {{301, 201}, {547, 363}}, // on the primary monitor
        {{1101, 301}, {1347, 463}}, // on the monitor right of it
        {{901, 651}, {1111, 731}}, // across both
    };
    for (const auto &[from, to] : drags) {
        ASSERT_TRUE(StartProbe(QStringLiteral("area"), 2));
        Drag(from, to);
        // QRect(from, to) includes both corners, so the -1 leaves the absolute difference, e.g.
        // (301, 201) to (547, 363) gives 246 x 162.
        const QRect dragged = QRect(from, to).normalized().adjusted(0, 0, -1, -1);
        QImage picture;
        ASSERT_EQ(
            Finish(&picture), QStringLiteral("ok %1 %2").arg(dragged.width()).arg(dragged.height()))
            << from.x() << "," << from.y();
        EXPECT_EQ(Mismatches(picture, dragged.topLeft()), 0) << from.x() << "," << from.y();
    }
}

TEST_F(OffsetMonitorsOnX11Test, TheCrossHairStartsWhereThePointerIs)
{
    ASSERT_TRUE(ShowPattern());
    // The pointer is placed before the overlay starts, so the crosshair has to appear where the
    // pointer is without any motion event.
    const QColor pen = QColor::fromRgb(TAreaSnipper::CrossHairColor);
    for (const QPoint pointer : {QPoint(500, 400), QPoint(1300, 600)}) {
        Xdotool({QStringLiteral("mousemove"), QString::number(pointer.x()),
            QString::number(pointer.y())});
        ASSERT_TRUE(StartProbe(QStringLiteral("area"), 2));
        // Row and column through the pointer, read away from it on the monitors.
        const QImage row = GrabNow(QRect(0, pointer.y(), 1600, 1));
        const QImage column = GrabNow(QRect(pointer.x(), 0, 1, 900));
        Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_EQ(Finish(), QStringLiteral("cancel"));
        // x 450 lies on the primary for both pointer rows and x 1200 on the right monitor, well
        // away from either pointer.
        for (const int x : {450, 1200})
            EXPECT_EQ(row.pixelColor(x, 0), pen) << "row of " << pointer.x() << "," << pointer.y();
        // Picks a row on the same monitor as the pointer but away from it: y 300 for the pointer
        // at (500, 400) on the primary, y 200 for (1300, 600) on the right monitor.
        const int y = pointer.y() > 500 ? 200 : 300;
        EXPECT_EQ(column.pixelColor(0, y), pen)
            << "column of " << pointer.x() << "," << pointer.y();
    }
}

} // namespace
