// SPDX-License-Identifier: MIT
#include "capture/AreaSnipper.h"
#include "FakeScreen.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TDragCase
{
    const char *Name;
    QPoint From;
    QPoint To;
    Qt::MouseButton Button;
    QRect Expected; // empty: discarded, the overlay stays open
};

// Widget point (x, y) shows screen pixel (x - 100, y - 50) of the fake grabber's pattern.
class AreaSnipperTest : public ::testing::TestWithParam<TDragCase>
{
protected:
    // The screen's top-left corner is not (0, 0), as with a monitor left of the primary one.
    AreaSnipperTest()
        : Grabber(QRect(-100, -50, 320, 200))
    {
        Context.Grabber = &Grabber;
        // Any error box fails the test, since no drag here is expected to raise one.
        Context.ErrorBox = [](const QString &) { ADD_FAILURE() << "unexpected error box"; };
    }

    // QTest takes (0, 0) for "the middle of the widget", so no case starts there.
    static void Drag(QWidget &overlay, QPoint from, QPoint to, Qt::MouseButton button)
    {
        // The pointer first moves one pixel below From, so the move onto From changes position,
        // then passes the midpoint before reaching To.
        QTest::mouseMove(&overlay, from + QPoint(0, 1));
        QTest::mouseMove(&overlay, from);
        QTest::mousePress(&overlay, button, Qt::NoModifier, from);
        QTest::mouseMove(&overlay, (from + to) / 2);
        QTest::mouseMove(&overlay, to);
        QTest::mouseRelease(&overlay, button, Qt::NoModifier, to);
    }

    TFakeScreenGrabber Grabber;
    TSnipperContext Context;
};

TEST_P(AreaSnipperTest, DragGivesExactlyTheDraggedPixels)
{
    const TDragCase &c = GetParam();
    TAreaSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    Drag(snipper, c.From, c.To, c.Button);

    QImage bitmap;
    snipper.GetSnippedImage(bitmap);
    // A rejected drag leaves the overlay open and unaccepted, with an empty bitmap.
    if (c.Expected.isEmpty()) {
        EXPECT_NE(snipper.result(), QDialog::Accepted);
        EXPECT_TRUE(snipper.isVisible());
        EXPECT_EQ(bitmap.size(), QSize(0, 0));
        return;
    }
    // An accepted snip rectangle is in widget coordinates, and each bitmap pixel must equal the
    // pattern at the matching screen pixel.
    EXPECT_EQ(snipper.result(), QDialog::Accepted);
    EXPECT_EQ(snipper.SnippingRect(), c.Expected);
    ASSERT_EQ(bitmap.size(), c.Expected.size());
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            ASSERT_EQ(
                bitmap.pixel(x, y), PatternPixel(c.Expected.x() + x - 100, c.Expected.y() + y - 50))
                << x << "," << y;
}

// The rectangle runs from the smaller to the larger corner, excluding the end pixel: (1, 1) to
// (319, 199) gives 318 x 198; 3 x 3 is kept, while a width or height of 2, no movement or the
// right button discards the drag.
INSTANTIATE_TEST_SUITE_P(Drags, AreaSnipperTest,
    ::testing::Values(
        TDragCase {"DownRight", {10, 10}, {20, 15}, Qt::LeftButton, QRect(10, 10, 10, 5)},
        TDragCase {"UpLeft", {20, 15}, {10, 10}, Qt::LeftButton, QRect(10, 10, 10, 5)},
        TDragCase {"Smallest", {50, 60}, {53, 63}, Qt::LeftButton, QRect(50, 60, 3, 3)},
        TDragCase {"WholeScreen", {1, 1}, {319, 199}, Qt::LeftButton, QRect(1, 1, 318, 198)},
        TDragCase {"TooNarrow", {10, 10}, {12, 110}, Qt::LeftButton, QRect()},
        TDragCase {"TooFlat", {10, 10}, {110, 12}, Qt::LeftButton, QRect()},
        TDragCase {"NoMove", {30, 30}, {30, 30}, Qt::LeftButton, QRect()},
        TDragCase {"RightButton", {10, 10}, {100, 100}, Qt::RightButton, QRect()}),
    [](const auto &info) { return std::string(info.param.Name); });

class AreaSnipperOverlayTest : public AreaSnipperTest
{
};

// Inside the drag from (10, 20) to (60, 80) the picture shows at full brightness; outside, each
// channel is halved by a one-bit shift.
TEST_F(AreaSnipperOverlayTest, ShowsTheDragBrightOverTheDimmedPictureWithACrossHair)
{
    TAreaSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    QTest::mouseMove(&snipper, QPoint(10, 20));
    QTest::mousePress(&snipper, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseMove(&snipper, QPoint(60, 80));
    const QImage shown = snipper.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(320, 200));
    const auto screen = [](QPoint p) { return p - QPoint(100, 50); };
    const auto dimmed = [](QRgb c) { return qRgb(qRed(c) >> 1, qGreen(c) >> 1, qBlue(c) >> 1); };

    const QPoint inside(30, 40);
    EXPECT_EQ(shown.pixel(inside), PatternPixel(screen(inside).x(), screen(inside).y()));
    const QPoint outside(200, 150);
    EXPECT_EQ(shown.pixel(outside), dimmed(PatternPixel(screen(outside).x(), screen(outside).y())));
    // The cross-hair runs through the pointer and stops one pixel before the far edges.
    EXPECT_EQ(shown.pixel(200, 80), TAreaSnipper::CrossHairColor);
    EXPECT_EQ(shown.pixel(60, 150), TAreaSnipper::CrossHairColor);
    EXPECT_EQ(shown.pixel(318, 80), TAreaSnipper::CrossHairColor);
    EXPECT_NE(shown.pixel(319, 80), TAreaSnipper::CrossHairColor);
    EXPECT_NE(shown.pixel(60, 199), TAreaSnipper::CrossHairColor);
}

TEST_F(AreaSnipperOverlayTest, EscapeCancels)
{
    TAreaSnipper snipper(Context, nullptr);
    snipper.BeginSnip();
    snipper.show();
    QTest::mousePress(&snipper, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(&snipper, QPoint(50, 50));
    // Escape during a drag rejects the dialog and hides it.
    QTest::keyClick(&snipper, Qt::Key_Escape);
    EXPECT_EQ(snipper.result(), QDialog::Rejected);
    EXPECT_FALSE(snipper.isVisible());
}

// Each band reaches one pixel past both positions: y 40 and 45 give rows 39 to 46, x 50 and 52
// columns 49 to 53; at (0, 0) the band from -1 to 1 is clipped to 0 to 1, two pixels.
TEST(AreaSnipperBandsTest, APointerMoveRepaintsOnlyTheRowsAndColumnsItCrossed)
{
    const QSize size(200, 100);
    QRegion expected(QRect(0, 39, 200, 8)); // rows 39..46 around y 40 and 45
    expected += QRect(49, 0, 5, 100); // columns 49..53 around x 50 and 52
    EXPECT_EQ(TAreaSnipper::ChangedBands({50, 40}, {52, 45}, size), expected);

    // At the corner the bands are clipped to the screen.
    QRegion corner(QRect(0, 0, 200, 2));
    corner += QRect(0, 0, 2, 100);
    EXPECT_EQ(TAreaSnipper::ChangedBands({0, 0}, {0, 0}, size), corner);
}

} // namespace
