// SPDX-License-Identifier: MIT
#include "foundation/AuxiliaryWindow.h"
#include "foundation/GlyphButton.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The cases walk a 300 x 200 window with a six-pixel zone: x from 0 to 5 is the left edge and 6 is
// not; on the right the zone starts at 300 - 6 = 294, so 293 is outside; a point within six pixels
// of two edges reports both edges.
TEST(AuxiliaryWindowTest, ResizeZonesAreSixPixelsAlongEveryEdge)
{
    const QSize size(300, 200);
    struct TCase
    {
        QPoint Position;
        Qt::Edges Expected;
    };
    const TCase cases[] = {
        {{150, 100}, {}},
        {{0, 100}, Qt::LeftEdge},
        {{5, 100}, Qt::LeftEdge},
        {{6, 100}, {}},
        {{294, 100}, Qt::RightEdge},
        {{293, 100}, {}},
        {{150, 0}, Qt::TopEdge},
        {{150, 199}, Qt::BottomEdge},
        {{2, 2}, Qt::LeftEdge | Qt::TopEdge},
        {{298, 2}, Qt::RightEdge | Qt::TopEdge},
        {{2, 197}, Qt::LeftEdge | Qt::BottomEdge},
        {{298, 197}, Qt::RightEdge | Qt::BottomEdge},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TOV9AuxiliaryWindow::ResizeEdgesAt(c.Position, size, 6), c.Expected)
            << c.Position.x() << "," << c.Position.y();
}

TEST(AuxiliaryWindowTest, FrameKeepsTheContentAndAddsTitleAndBorder)
{
    QWidget form;
    form.setWindowTitle(QStringLiteral("Settings"));
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QLabel(QStringLiteral("content"), &form);
    layout->addWidget(content);
    form.resize(400, 300);

    // Wrapping the form makes it frameless and grows it around the content: 400 x 300 becomes 402
    // x 342, which is a one-pixel border on each side plus a 40-pixel title bar, as the rectangles
    // checked below show.
    TOV9AuxiliaryWindow frame(&form);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.size(), QSize(402, 342));
    form.show();
    // Activating the layout computes the geometries now, so they can be checked without running an
    // event loop.
    layout->activate();
    EXPECT_EQ(content->geometry(), QRect(1, 41, 400, 300)) << "the content keeps its size";
    EXPECT_EQ(frame.Title()->geometry(), QRect(1, 1, 400, 40));
    EXPECT_EQ(frame.Caption()->text(), QStringLiteral("Settings"));
    EXPECT_EQ(frame.Title()->objectName(), QStringLiteral("pnlWindowTitle"));

    // The title is changed after the frame exists, so the caption must follow later title changes
    // rather than copy the title once.
    form.setWindowTitle(QStringLiteral("Einstellungen"));
    EXPECT_EQ(frame.Caption()->text(), QStringLiteral("Einstellungen"));
}

TEST(AuxiliaryWindowTest, MaximiseFillsTheWorkAreaAndRestores)
{
    QWidget form;
    form.resize(300, 200);
    TOV9AuxiliaryWindow frame(&form);
    form.move(40, 50);
    form.show();
    // The geometry before maximising is recorded so the second click can be checked to restore
    // exactly this rectangle.
    const QRect normal = form.geometry();

    // The same button toggles both ways; maximised means the screen's available geometry, not the
    // full screen.
    frame.MaximizeButton()->click();
    EXPECT_TRUE(frame.IsMaximized());
    EXPECT_EQ(form.geometry(), form.screen()->availableGeometry());

    frame.MaximizeButton()->click();
    EXPECT_FALSE(frame.IsMaximized());
    EXPECT_EQ(form.geometry(), normal);
}

TEST(AuxiliaryWindowTest, CloseButtonClosesTheWindow)
{
    QWidget form;
    TOV9AuxiliaryWindow frame(&form);
    form.show();
    // Clicking the close button must hide the wrapped form itself, not only the frame's own
    // controls.
    frame.CloseButton()->click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
