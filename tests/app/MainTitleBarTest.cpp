// SPDX-License-Identifier: MIT
#include "app/MainTitleBar.h"
#include "foundation/GlyphButton.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The bar at the top of a frameless window, as the main form holds it.
class MainTitleBarTest : public ::testing::Test
{
protected:
    // The form is frameless and its layout has no margins or spacing, so the bar is exactly as
    // wide as the form, which ShowAtWidth asserts; the trailing stretch keeps the bar at the top
    // at its own height.
    MainTitleBarTest()
    {
        Form.setWindowFlag(Qt::FramelessWindowHint);
        auto *layout = new QVBoxLayout(&Form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Bar = new TMainTitleBar(&Form);
        Bar->SetPpi(96);
        layout->addWidget(Bar);
        layout->addStretch(1);
    }

    // The height of 200 is arbitrary. The helper waits until the form is exposed so that the
    // geometry is settled; a failed ASSERT here returns only from the helper, not from the calling
    // test.
    void ShowAtWidth(int width)
    {
        Form.resize(width, 200);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        ASSERT_EQ(Bar->width(), width);
    }

    QWidget Form;
    TMainTitleBar *Bar = nullptr;
};

// Worked bound: at width W the centred logo spans (W-24)/2 to W/2+12, and the two buttons start at
// W-92, so the logo fits while W/2+12 <= W-92, that is W >= 208. Hence 209 shows the logo and 205
// does not.
TEST_F(MainTitleBarTest, LogoIsCentredAndLeftOutWhereItWouldMeetTheButtons)
{
    // At 96 PPI two 46-pixel buttons and the 24-pixel logo centred on the bar need 208 pixels,
    // give or take the rounding of the centre.
    struct TCase
    {
        int Width;
        bool LogoVisible;
    };
    const TCase cases[] = {
        {1000, true},
        {400, true},
        {209, true},
        {205, false},
        {150, false},
        {60, false},
    };
    for (const TCase &c : cases) {
        ShowAtWidth(c.Width);
        EXPECT_EQ(Bar->IsLogoVisible(), c.LogoVisible) << c.Width;
        EXPECT_EQ(Bar->Logo()->isVisible(), c.LogoVisible) << c.Width;
        const QRect buttons
            = Bar->MinimizeButton()->geometry().united(Bar->CloseButton()->geometry());
        // At 96 PPI the two 46-pixel buttons sit flush right as one 92 by 40 block, whatever the
        // width.
        EXPECT_EQ(buttons, QRect(c.Width - 92, 0, 92, 40)) << c.Width;
        if (!c.LogoVisible)
            continue;
        const QRect logo = Bar->Logo()->geometry();
        // Twice the offset of its centre, so that an odd leftover pixel shows as 1.
        EXPECT_LE(qAbs(2 * logo.x() + logo.width() - c.Width), 1) << c.Width;
        EXPECT_EQ(logo.center().y(), Bar->rect().center().y()) << c.Width;
        EXPECT_FALSE(logo.intersects(buttons)) << c.Width;
        EXPECT_FALSE(Bar->Logo()->pixmap().isNull()) << c.Width;
    }
}

// Each part is clicked in turn, and only the signal that belongs to that part may fire.
TEST_F(MainTitleBarTest, ClicksReportTheirPartOnly)
{
    ShowAtWidth(500);
    struct TCase
    {
        QWidget *Target;
        // Signals are compared as member pointers, so each case picks the one spy that should
        // count 1.
        void (TMainTitleBar::*Signal)();
    };
    const TCase cases[] = {
        {Bar->Logo(), &TMainTitleBar::LogoClick},
        {Bar->MinimizeButton(), &TMainTitleBar::MinimizeClick},
        {Bar->CloseButton(), &TMainTitleBar::CloseClick},
    };
    for (const TCase &c : cases) {
        // The spies are made inside the loop so that each click is counted on its own.
        QSignalSpy logo(Bar, &TMainTitleBar::LogoClick);
        QSignalSpy minimize(Bar, &TMainTitleBar::MinimizeClick);
        QSignalSpy close(Bar, &TMainTitleBar::CloseClick);
        const QPoint formPosition = Form.pos();
        QTest::mouseClick(c.Target, Qt::LeftButton);
        const std::string name = c.Target->objectName().toStdString();
        EXPECT_EQ(logo.count(), c.Signal == &TMainTitleBar::LogoClick ? 1 : 0) << name;
        EXPECT_EQ(minimize.count(), c.Signal == &TMainTitleBar::MinimizeClick ? 1 : 0) << name;
        EXPECT_EQ(close.count(), c.Signal == &TMainTitleBar::CloseClick ? 1 : 0) << name;
        // An unchanged form position shows that clicking a part does not start a window drag.
        EXPECT_EQ(Form.pos(), formPosition) << name;
    }

    // A click on the empty bar is no click on any part.
    QSignalSpy logo(Bar, &TMainTitleBar::LogoClick);
    // At width 500 the logo starts near x 238, so (20, 20) is empty bar that belongs to no part.
    QTest::mouseClick(Bar, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(logo.isEmpty());
    // Nor is a logo press whose release lands elsewhere.
    QTest::mousePress(Bar->Logo(), Qt::LeftButton);
    // The release point is local to the logo and 30 pixels left of it, so it lies outside the logo
    // and no click results.
    QTest::mouseRelease(Bar->Logo(), Qt::LeftButton, {}, QPoint(-30, 5));
    EXPECT_TRUE(logo.isEmpty());
}

TEST_F(MainTitleBarTest, DraggingTheFreeBarMovesTheWindow)
{
    // The offscreen platform has no window-manager move, so the window follows by hand.
    ShowAtWidth(500);
    Form.move(100, 100);
    const QPoint start = Form.pos();
    QTest::mousePress(Bar, Qt::LeftButton, {}, QPoint(30, 20));
    // The move keeps the local position and shifts only the global one by (40, 25) while the left
    // button is held; the window is expected to move by exactly that difference.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 20),
        Bar->mapToGlobal(QPointF(30, 20)) + QPointF(40, 25), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(Bar, &move);
    EXPECT_EQ(Form.pos(), start + QPoint(40, 25));
    // Releasing ends the drag so that it does not carry into later events.
    QTest::mouseRelease(Bar, Qt::LeftButton, {}, QPoint(30, 20));
}

TEST_F(MainTitleBarTest, PressingAButtonOrTheLogoDoesNotMoveTheWindow)
{
    ShowAtWidth(500);
    Form.move(100, 100);
    for (QWidget *part :
        {static_cast<QWidget *>(Bar->Logo()), static_cast<QWidget *>(Bar->MinimizeButton())}) {
        QTest::mousePress(part, Qt::LeftButton);
        // The move is sent to the bar itself, with the button held, after the press landed on a
        // part; the window must stay put.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), part->mapToGlobal(QPointF(45, 35)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Bar, &move);
        QTest::mouseRelease(part, Qt::LeftButton);
        EXPECT_EQ(Form.pos(), QPoint(100, 100)) << part->objectName().toStdString();
    }
}

TEST_F(MainTitleBarTest, HeightAndButtonsScaleWithThePpi)
{
    struct TCase
    {
        int Ppi;
        int Height;
        int ButtonWidth;
    };
    // Lengths scale linearly from 96 PPI: at 144 the height is 40*1.5 = 60 and the button width
    // 46*1.5 = 69; at 192 both double.
    const TCase cases[] = {{96, 40, 46}, {192, 80, 92}, {144, 60, 69}};
    ShowAtWidth(600);
    for (const TCase &c : cases) {
        Bar->SetPpi(c.Ppi);
        // Activating the layout applies the new height at once rather than on a later pass of the
        // event loop.
        Form.layout()->activate();
        EXPECT_EQ(Bar->height(), c.Height) << c.Ppi;
        EXPECT_EQ(
            Bar->CloseButton()->geometry(), QRect(600 - c.ButtonWidth, 0, c.ButtonWidth, c.Height))
            << c.Ppi;
        EXPECT_EQ(Bar->MinimizeButton()->geometry(),
            QRect(600 - 2 * c.ButtonWidth, 0, c.ButtonWidth, c.Height))
            << c.Ppi;
        // At 600 pixels, even the 192-PPI buttons (184 wide) leave room for the logo.
        EXPECT_TRUE(Bar->IsLogoVisible()) << c.Ppi;
    }
}

TEST_F(MainTitleBarTest, BarTakesTheChromeColourOfThePalette)
{
    ShowAtWidth(400);
    for (const bool dark : {true, false}) {
        const TColorPalette palette = PaletteFor(dark);
        Bar->ApplyColors(palette);
        // grab() renders the bar to a pixmap; at width 400, pixel (10, 5) lies left of the logo
        // and the buttons, so it shows only the background.
        const QImage image = Bar->grab().toImage();
        EXPECT_EQ(image.pixelColor(10, 5), palette.Chrome) << dark;
    }
}

} // namespace
