// SPDX-License-Identifier: MIT
// A capture on a real Wayland desktop: the screen comes from the desktop portal, the overlay
// covers the output, and the rectangle dragged on it is saved with the wallpaper's exact pixels,
// at an output scale of 1 and of 2.
#include "WaylandProgramFixture.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>

namespace {

TEST_P(WaylandCaptureTest, TheDraggedRectangleIsSavedWithTheScreensExactPixels)
{
    const int scale = GetParam();
    RequestCapture(QStringLiteral("--capture-area"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Desktop.WaitForFullScreenWindow(QStringLiteral("capturo"), 60000)) << "the overlay covers the output";

    const QPoint from(101, 83), to(333, 247); // logical pixels of the output
    ASSERT_TRUE(Desktop.Drag(from, to));
    ASSERT_TRUE(WaitUntil([&] { return !SavedFiles().isEmpty(); }, 60000)) << "saved by itself";
    const QImage saved(QDir(Saves).filePath(SavedFiles().first()));
    const QRect dragged(from * scale, to * scale - QPoint(1, 1));
    const QImage expected = Desktop.Wallpaper().copy(dragged).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(saved.size(), dragged.size());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected) << "not a pixel different";
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandCaptureTest, ::testing::Values(1, 2));

// A Wayland client sees no other program's windows: a window capture lets the desktop's own picker
// choose (here the portal's region picker, slurp), and the editor gets exactly what was picked.
TEST_P(WaylandCaptureTest, AWindowCaptureTakesWhatTheDesktopsPickerChose)
{
    const int scale = GetParam();
    const QImage wallpaper = Desktop.Wallpaper().convertToFormat(QImage::Format_RGB32);
    RequestCapture(QStringLiteral("--capture-window"));
    ASSERT_FALSE(HasFatalFailure());
    // The picker shades the screen once it is up.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage screen = Desktop.Screen();
            return !screen.isNull() && screen.convertToFormat(QImage::Format_RGB32) != wallpaper;
        },
        60000))
        << "the desktop's picker shows";
    const QPoint from(100, 50), to(300, 250);
    ASSERT_TRUE(Desktop.Drag(from, to));
    ASSERT_TRUE(WaitUntil([&] { return !SavedFiles().isEmpty(); }, 60000)) << "saved by itself";
    const QImage saved(QDir(Saves).filePath(SavedFiles().first()));
    // The picker's region holds both ends of the drag.
    const QRect picked(from * scale, QSize(201, 201) * scale);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), wallpaper.copy(picked)) << "not a pixel different";
}

// The portal answers that it could not take the picture (its fixed file in the shared temporary
// folder belongs to another user, so it cannot write it): the error box says so, and neither an
// overlay nor a black picture follows.
TEST_P(WaylandCaptureTest, APortalThatCannotTakeThePictureGivesTheMessageNotABlackPicture)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can put another user's file in the portal's way";
    const QString &portalFile = PortalFile;
    if (QFile::exists(portalFile))
        GTEST_SKIP() << portalFile.toStdString() << " exists: another desktop is using the portal";
    {
        QFile blocker(portalFile);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const auto removeBlocker = qScopeGuard([&] { QFile::remove(portalFile); });
    ASSERT_EQ(::chown(QFile::encodeName(portalFile).constData(), 65534, 65534), 0);
    ::chmod(QFile::encodeName(portalFile).constData(), 0644);

    RequestCapture(QStringLiteral("--capture-area"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Desktop.WaitForWindowTitled(QStringLiteral("Error"), 60000)) << "the error box";
    EXPECT_FALSE(Desktop.FullScreenWindowShows(QStringLiteral("capturo"))) << "no overlay";
    EXPECT_TRUE(SavedFiles().isEmpty()) << "no picture";
}

// No key pressed in another window reaches a Wayland client, so a delay cannot be cancelled from
// anywhere: it counts down in Capturo's window instead, where Escape cancels it; a delay left to
// run ends in the capture, taken once that window is gone from the screen.
class WaylandDelayTest : public WaylandCaptureTest
{
protected:
    // Room for the whole window, the countdown at its foot included, as a user would see it.
    bool StartDesktop() override { return Desktop.Start(QSize(1280, 800), 1); }
};

TEST_P(WaylandDelayTest, TheDelayWaitsInTheWindowWhereEscapeCancelsIt)
{
    const int delaySeconds = 3;
    WriteSettings(QStringLiteral("FreeCaptureAction=1\nFreeCaptureDelay=%1\n").arg(delaySeconds));
    ASSERT_FALSE(HasFatalFailure());
    Running = Desktop.Start(Program, {}, ProgramEnvironment());
    ASSERT_TRUE(Desktop.WaitForWindowTitled(QStringLiteral("Capturo"), 60000)) << "the main window";
    const QImage wallpaper = Desktop.Wallpaper().convertToFormat(QImage::Format_RGB32);
    const auto windowShows = [&] {
        const QImage screen = Desktop.Screen();
        return !screen.isNull() && screen.convertToFormat(QImage::Format_RGB32) != wallpaper;
    };
    ASSERT_TRUE(WaitUntil(windowShows, 30000));

    // The free-size tile chosen by keyboard (no tile is chosen at first), then Escape at once.
    ASSERT_TRUE(Desktop.Keys({QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Return"),
        QStringLiteral("Escape")}));
    EXPECT_FALSE(WaitUntil([&] { return Desktop.FullScreenWindowShows(QStringLiteral("capturo")); },
        (delaySeconds + 2) * 1000))
        << "cancelled: no capture when the delay is over";
    EXPECT_TRUE(windowShows()) << "the window stays";
    EXPECT_TRUE(SavedFiles().isEmpty());

    // Left to run, the delay ends in the capture; the window is not in it. (Back on the tiles,
    // none is chosen.)
    ASSERT_TRUE(Desktop.Keys({QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Return")}));
    ASSERT_TRUE(Desktop.WaitForFullScreenWindow(QStringLiteral("capturo"), 60000)) << "the overlay";
    const QPoint from(40, 30), to(600, 370);
    ASSERT_TRUE(Desktop.Drag(from, to));
    ASSERT_TRUE(WaitUntil([&] { return !SavedFiles().isEmpty(); }, 60000)) << "saved by itself";
    const QImage saved(QDir(Saves).filePath(SavedFiles().first()));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), wallpaper.copy(QRect(from, to - QPoint(1, 1))))
        << "the desktop alone, without Capturo's window";
}

INSTANTIATE_TEST_SUITE_P(Scale1, WaylandDelayTest, ::testing::Values(1));

// Only a client with the keyboard may set a Wayland clipboard, so a picture copied in the editor
// is handed to wl-copy when the program ends: another program still pastes it afterwards.
using WaylandClipboardTest = WaylandCaptureTest;

TEST_P(WaylandClipboardTest, ACopiedPictureOutlivesTheProgram)
{
    const QString pasted = QDir(Saves).filePath(QStringLiteral("pasted.png"));
    const auto paste = [&] {
        QFile::remove(pasted);
        const int status = Desktop.Run(QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("wl-paste --type image/png > \"$1\""), QStringLiteral("paste"), pasted});
        return status == 0 ? QImage(pasted) : QImage();
    };
    RequestCapture(QStringLiteral("--capture-area"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Desktop.WaitForFullScreenWindow(QStringLiteral("capturo"), 60000)) << "the overlay";
    ASSERT_TRUE(Desktop.Drag(QPoint(101, 83), QPoint(333, 247)));
    ASSERT_TRUE(WaitUntil([&] { return !SavedFiles().isEmpty(); }, 60000)) << "saved by itself";
    const QImage saved(QDir(Saves).filePath(SavedFiles().first()));
    ASSERT_TRUE(WaitUntil([&] { return !Desktop.FullScreenWindowShows(QStringLiteral("capturo")); }, 30000));
    ASSERT_TRUE(Desktop.WaitForWindowTitled(QStringLiteral("Capturo"), 30000)) << "the editor";

    // Copied in the editor; the first copy of a run says so once, in a note that Return closes.
    ASSERT_TRUE(Desktop.Keys({QStringLiteral("Control_L+c")}));
    QImage copied;
    ASSERT_TRUE(WaitUntil([&] { return !(copied = paste()).isNull(); }, 30000)) << "image/png is offered";
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), saved.convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(Desktop.Keys({QStringLiteral("Return")}));

    ASSERT_TRUE(Running);
    Running->terminate(); // SIGTERM, as a session ending sends
    ASSERT_TRUE(Running->waitForFinished(30000));
    EXPECT_EQ(Running->exitCode(), 0) << "an orderly end";
    const QImage kept = paste();
    ASSERT_FALSE(kept.isNull()) << "the picture is still on the clipboard";
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), saved.convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Scale1, WaylandClipboardTest, ::testing::Values(1));

// Two outputs side by side, at scales 1 and 2: the portal's picture is their layout at scale 2,
// each output shows its part of it in an overlay of its own, and a rectangle dragged on either is
// saved as the desktop's own screenshot has it.
class WaylandOutputsTest : public WaylandCaptureTest
{
protected:
    bool StartDesktop() override { return Desktop.Start(OutputSize, 1, OutputSize, 2); }

    static constexpr QSize OutputSize {640, 400};
};

TEST_P(WaylandOutputsTest, EveryOutputShowsItsPartAndARectangleOnEitherIsExact)
{
    const int output = GetParam(); // the one dragged on
    const QImage screen = Desktop.Screen().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), QSize(2 * OutputSize.width(), OutputSize.height()) * 2) << "the layout at scale 2";
    const QRect outputs[] = {QRect(QPoint(0, 0), OutputSize * 2), QRect(QPoint(OutputSize.width() * 2, 0), OutputSize * 2)};
    RequestCapture(QStringLiteral("--capture-area"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage now = Desktop.Screen().convertToFormat(QImage::Format_RGB32);
            return !now.isNull() && std::all_of(std::begin(outputs), std::end(outputs), [&](const QRect &part) {
                return now.copy(part) != screen.copy(part);
            });
        },
        60000))
        << "an overlay on each output";

    const QPoint from(100, 50), to(300, 250); // logical pixels of the output dragged on
    ASSERT_TRUE(Desktop.Drag(from, to, output));
    ASSERT_TRUE(WaitUntil([&] { return !SavedFiles().isEmpty(); }, 60000)) << "saved by itself";
    const QImage saved(QDir(Saves).filePath(SavedFiles().first()));
    const QRect dragged(outputs[output - 1].topLeft() + from * 2, QSize(to.x() - from.x(), to.y() - from.y()) * 2);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), screen.copy(dragged)) << "not a pixel different";
}

INSTANTIATE_TEST_SUITE_P(MixedScales, WaylandOutputsTest, ::testing::Values(1, 2));

} // namespace
