// SPDX-License-Identifier: MIT
#include "capture/WindowSnipper.h"
#include "FakeScreen.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TModifierCase
{
    // Keys held at the click, the smart setting and the expected choice of a live picture.
    Qt::KeyboardModifiers Keys;
    bool Smart;
    bool Live;
};

class UseLiveWindowPictureTest : public ::testing::TestWithParam<TModifierCase>
{
};

TEST_P(UseLiveWindowPictureTest, FollowsTheKeysHeldAtTheClick)
{
    const TModifierCase &c = GetParam();
    EXPECT_EQ(UseLiveWindowPicture(c.Keys, c.Smart), c.Live);
}

// Ctrl alone gives a live picture and Shift alone a frozen one; both together cancel out and the
// smart setting decides, as it does with no key, while Alt and the keypad flag change nothing.
INSTANTIATE_TEST_SUITE_P(Keys, UseLiveWindowPictureTest,
    ::testing::Values(TModifierCase {Qt::ControlModifier, false, true},
        TModifierCase {Qt::ShiftModifier, true, false}, TModifierCase {Qt::NoModifier, true, true},
        TModifierCase {Qt::NoModifier, false, false},
        TModifierCase {Qt::ControlModifier | Qt::ShiftModifier, false, false},
        TModifierCase {Qt::ControlModifier | Qt::ShiftModifier, true, true},
        TModifierCase {Qt::AltModifier, false, false},
        TModifierCase {Qt::ShiftModifier | Qt::KeypadModifier, true, false}));

// Two windows on a screen whose corner is at (-100, -50): A, and B lying over A's right half.
class WindowSnipperTest : public ::testing::Test
{
protected:
    // The virtual screen starts at (-100, -50). A spans x -80 to 39 and y -40 to 59; B, listed
    // after A and so above it, spans x 0 to 99 and y -40 to 19.
    WindowSnipperTest()
        : Grabber(QRect(-100, -50, 320, 200))
    {
        Windows.Windows = {{A, QRect(-80, -40, 120, 100)}, {B, QRect(0, -40, 100, 60)}};
        Context.Grabber = &Grabber;
        Context.Windows = &Windows;
        Context.ErrorBox = [this](const QString &text) { Errors.append(text); };
    }

    // Far from the small ids the offscreen platform gives its own windows (the overlay's is
    // excluded from the lookup).
    static constexpr quint64 A = 1001;
    static constexpr quint64 B = 1002;

    // The overlay covers the virtual screen from its corner, so a screen point maps to the overlay
    // by adding (100, 50), e.g. (-70, 0) becomes (30, 50).
    static QPoint Client(QPoint screen) { return screen + QPoint(100, 50); }

    // Qt drops a move to where the pointer already is, and tests share one pointer.
    static void Hover(QWidget &overlay, QPoint screen)
    {
        // The first move, one pixel below, makes the second one always a real change of position.
        QTest::mouseMove(&overlay, Client(screen) + QPoint(0, 1));
        QTest::mouseMove(&overlay, Client(screen));
    }

    TFakeScreenGrabber Grabber;
    TFakeDesktopWindows Windows;
    TSnipperContext Context;
    QStringList Errors;
};

TEST_F(WindowSnipperTest, HighlightsTheTopmostWindowUnderThePointerAndAcceptsItsClick)
{
    TWindowSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    Hover(snipper, {-70, 0});
    EXPECT_EQ(snipper.SnippingWindow(), A);
    Hover(snipper, {10, 0});
    EXPECT_EQ(snipper.SnippingWindow(), B) << "B lies over A there";
    // In overlay coordinates B's corner (0, -40) becomes (100, 10).
    EXPECT_EQ(snipper.SnippingScreenRect(), QRect(0, -40, 100, 60));
    EXPECT_EQ(snipper.SnippingRect(), QRect(100, 10, 100, 60));

    // The highlighted window is bright; A's uncovered part, though A was lit before, is dimmed.
    const QImage shown = snipper.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(Client({10, 0})), PatternPixel(10, 0));
    // (99, 19) is B's bottom-right pixel and still lit.
    EXPECT_EQ(shown.pixel(Client({99, 19})), PatternPixel(99, 19));
    const QRgb a = PatternPixel(-70, 0);
    EXPECT_EQ(shown.pixel(Client({-70, 0})), qRgb(qRed(a) >> 1, qGreen(a) >> 1, qBlue(a) >> 1));
    // (10, 20) is inside A but one row below B, so it is dimmed like the rest of A.
    const QRgb below = PatternPixel(10, 20);
    EXPECT_EQ(shown.pixel(Client({10, 20})),
        qRgb(qRed(below) >> 1, qGreen(below) >> 1, qBlue(below) >> 1));
    // Two hovers, yet the window list is read only once.
    EXPECT_EQ(Windows.Listings, 1) << "the frozen desktop's windows are listed once per capture";

    QTest::mouseClick(&snipper, Qt::LeftButton, Qt::ShiftModifier, Client({10, 0}));
    EXPECT_EQ(snipper.result(), QDialog::Accepted);
    EXPECT_EQ(snipper.ShiftState, Qt::ShiftModifier);
    QImage frozen;
    snipper.GetSnippedImageOT(frozen);
    ASSERT_EQ(frozen.size(), QSize(100, 60));
    // The frozen picture is the first grab's generation 0, cut at B's corner.
    EXPECT_EQ(frozen.pixel(0, 0), PatternPixel(0, -40));
    EXPECT_EQ(frozen.pixel(99, 59), PatternPixel(99, 19));
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(WindowSnipperTest, LivePictureRaisesTheWindowAndReadsTheScreenAgain)
{
    TWindowSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    Hover(snipper, {-70, 0});
    QTest::mouseClick(&snipper, Qt::LeftButton, Qt::ControlModifier, Client({-70, 0}));
    ASSERT_EQ(snipper.result(), QDialog::Accepted);
    QImage live;
    // Generation 1 marks the second grab, taken of A's bounds after A was raised.
    snipper.GetSnippedImageNT(live);
    EXPECT_EQ(Windows.Activated, QList<quint64> {A});
    EXPECT_EQ(Grabber.Grabbed.last(), QRect(-80, -40, 120, 100));
    ASSERT_EQ(live.size(), QSize(120, 100));
    EXPECT_EQ(live.format(), QImage::Format_RGB888);
    EXPECT_EQ(live.pixel(0, 0), PatternPixel(-80, -40, 1)) << "a new picture, not the frozen one";
}

TEST_F(WindowSnipperTest, AWindowThatClosedAfterTheHighlightIsNotTaken)
{
    TWindowSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    Hover(snipper, {-70, 0});
    ASSERT_EQ(snipper.SnippingWindow(), A);
    // A closes between the highlight and the click.
    Windows.Find(A)->Exists = false;
    QTest::mouseClick(&snipper, Qt::LeftButton, Qt::NoModifier, Client({-70, 0}));
    // The click is refused without an error and the overlay stays open for another pick.
    EXPECT_NE(snipper.result(), QDialog::Accepted);
    EXPECT_TRUE(snipper.isVisible());
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(WindowSnipperTest, ZeroSizeWindowsAndEmptyDesktopGiveNoSelection)
{
    // Windows 1003 and 1004 have zero size or zero width; the three probe points lie on them or on
    // no window at all.
    Windows.Windows.append({1003, QRect(150, 100, 0, 0)});
    Windows.Windows.append({1004, QRect(150, 100, 0, 30)});
    // Empty too, though QRect::contains would take it for the rectangle it spans: it must
    // neither be picked nor hide A below it.
    Windows.Windows.append({1005, QRect(QPoint(-40, -30), QPoint(-60, 10))});
    TWindowSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    for (const QPoint point : {QPoint(150, 100), QPoint(150, 110), QPoint(200, 140)}) {
        QTest::mouseMove(&snipper, Client(point));
        QTest::mouseClick(&snipper, Qt::LeftButton, Qt::NoModifier, Client(point));
        EXPECT_EQ(snipper.SnippingWindow(), 0u);
        EXPECT_NE(snipper.result(), QDialog::Accepted);
    }
    Hover(snipper, {-50, 0});
    EXPECT_EQ(snipper.SnippingWindow(), A) << "A lies below the empty window";
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(WindowSnipperTest, ClickBeforeAnyMovePicksTheWindowUnderThePointer)
{
    TWindowSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    QCursor::setPos(snipper.mapToGlobal(Client({-70, 0})));
    // The pointer is placed and a release is sent with no move before it, so the overlay must look
    // up the window at the release point itself.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(Client({-70, 0})),
        snipper.mapToGlobal(QPointF(Client({-70, 0}))), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(&snipper, &release);
    EXPECT_EQ(snipper.SnippingWindow(), A);
    EXPECT_EQ(snipper.result(), QDialog::Accepted);
}

TEST_F(WindowSnipperTest, LookupErrorsShowTheErrorBoxAndTrackingGoesOn)
{
    TWindowSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    Windows.FailsLookup = true;
    // The failed lookup reports an error ending "in GSS" and leaves no window selected.
    Hover(snipper, {-70, 0});
    EXPECT_EQ(snipper.SnippingWindow(), 0u);
    Windows.FailsLookup = false;
    // The lookup works again and the next hover lists the windows afresh.
    Hover(snipper, {10, 0});
    EXPECT_EQ(snipper.SnippingWindow(), B) << "a failed listing is tried again";
    Windows.FailsExists = true;
    // The existence check now throws at the click: a second error, ending "in SSS", and the dialog
    // is not accepted.
    QTest::mouseClick(&snipper, Qt::LeftButton, Qt::NoModifier, Client({10, 0}));
    EXPECT_NE(snipper.result(), QDialog::Accepted);
    EXPECT_TRUE(snipper.isVisible());
    ASSERT_EQ(Errors.size(), 2);
    EXPECT_TRUE(Errors.at(0).endsWith(QStringLiteral("in GSS")));
    EXPECT_TRUE(Errors.at(1).endsWith(QStringLiteral("in SSS")));
}

TEST_F(WindowSnipperTest, EscapeCancels)
{
    TWindowSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    Hover(snipper, {-70, 0});
    ASSERT_TRUE(snipper.isVisible());
    // Escape rejects the dialog and hides the overlay even with a window highlighted.
    QTest::keyClick(&snipper, Qt::Key_Escape);
    EXPECT_EQ(snipper.result(), QDialog::Rejected);
    EXPECT_FALSE(snipper.isVisible());
}

} // namespace
