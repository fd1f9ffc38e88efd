// SPDX-License-Identifier: MIT
#include "controls/ImageFrame.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Three distinct colours, so one sampled pixel tells whether no border, the focus border or the
// active border is drawn there.
const QColor Face(240, 240, 240);
const QColor FocusColor(0, 200, 0);
const QColor ActiveColor(200, 0, 0);

// A 120 x 120 frame with a 60 x 60 blue picture, its borders 1 and 2 wide in distinct colours.
struct TFrameFixture
{
    TFrameFixture()
    {
        QPixmap picture(60, 60);
        picture.fill(Qt::blue);
        Frame.SetPicture(picture);
        Frame.SetColor(Face);
        Frame.SetFocusBorderColor(FocusColor);
        Frame.SetActiveBorderColor(ActiveColor);
        Frame.resize(120, 120);
        Frame.show();
    }

    void Enter()
    {
        // A hover at the frame's centre; the local and window positions are equal because the
        // frame is its own top-level window.
        QEnterEvent enter(QPointF(60, 60), QPointF(60, 60), Frame.mapToGlobal(QPointF(60, 60)));
        QApplication::sendEvent(&Frame, &enter);
    }

    void Leave()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&Frame, &leave);
    }

    // The colour on the border's top edge, halfway along.
    QColor TopEdge() { return Frame.grab().toImage().pixelColor(60, 25); }

    TImageFrame Frame;
};

TEST(ImageFrameTest, LayoutCentresTheContentAndGrowsTheBorderByTheCaption)
{
    // Frame 120 x 120, picture 60 x 60, then 5, 10 and a caption height: the content is centred at
    // (120 - 60) / 2 = 30 and the border starts 5 before it, at 25.
    const TImageFrameLayout plain = LayoutImageFrame({120, 120}, {60, 60}, 5, 10, 0);
    EXPECT_EQ(plain.Content, QRect(30, 30, 60, 60));
    EXPECT_TRUE(plain.Caption.isEmpty());
    EXPECT_EQ(plain.Border, QRectF(25, 25, 69, 69));

    const TImageFrameLayout captioned = LayoutImageFrame({120, 120}, {60, 60}, 5, 10, 18);
    EXPECT_EQ(captioned.Content, plain.Content);
    // The caption sits at the content's bottom, 90, plus 10, less half its 18 height: 91.
    EXPECT_EQ(captioned.Caption, QRect(30, 90 + 10 - 9, 60, 18));
    EXPECT_EQ(captioned.Border.top(), plain.Border.top());
    EXPECT_EQ(captioned.Border.height(), plain.Border.height() + 18) << "grows downwards";
}

TEST(ImageFrameTest, CaptionHeightReachesTheBorder)
{
    TImageFrame frame;
    QPixmap picture(60, 60);
    picture.fill(Qt::blue);
    frame.SetPicture(picture);
    frame.resize(120, 140);
    const QRectF without = frame.CurrentLayout().Border;
    frame.SetCaption(QStringLiteral("Free size screenshot"));
    const TImageFrameLayout with = frame.CurrentLayout();
    EXPECT_GT(with.Caption.height(), frame.fontMetrics().height()) << "wrapped in the 60 width";
    // The border grows by exactly the caption height, wrapped lines included.
    EXPECT_EQ(with.Border.height(), without.height() + with.Caption.height());
}

TEST(ImageFrameTest, CornerRadiusBelowTwoIsSquare)
{
    const QRectF border(25, 25, 69, 69);
    struct TCase
    {
        int Radius;
        bool CornerOnPath;
    };
    // Radius 0 and 1 draw a square outline; from 2 on the corners are rounded, so the point 0.2
    // inside the corner falls outside the path.
    const TCase cases[] = {{0, true}, {1, true}, {2, false}, {10, false}};
    for (const TCase &c : cases) {
        const QPainterPath path = ImageFrameBorderPath(border, c.Radius);
        EXPECT_EQ(path.boundingRect(), border) << c.Radius;
        // A square outline runs through the corner; a rounded one cuts it off.
        EXPECT_EQ(path.contains(QPointF(25.2, 25.2)), c.CornerOnPath) << c.Radius;
    }
    const QPainterPath rounded = ImageFrameBorderPath(border, 10);
    // Inside the rounded corner's curve the path still contains points.
    EXPECT_TRUE(rounded.contains(QPointF(30, 30)));
    EXPECT_TRUE(rounded.contains(QPointF(25.5, 50))) << "straight along the sides";
}

TEST(ImageFrameTest, HoverShowsTheFocusBorderUnlessActive)
{
    TFrameFixture fixture;
    EXPECT_EQ(fixture.TopEdge(), Face);
    fixture.Enter();
    EXPECT_TRUE(fixture.Frame.Focused());
    EXPECT_EQ(fixture.TopEdge(), FocusColor);
    fixture.Leave();
    EXPECT_FALSE(fixture.Frame.Focused());
    EXPECT_EQ(fixture.TopEdge(), Face);

    // Once active, hovering no longer sets Focused and the top edge shows the active colour.
    fixture.Frame.SetActive();
    fixture.Enter();
    EXPECT_FALSE(fixture.Frame.Focused()) << "an active frame takes no hover";
    EXPECT_EQ(fixture.TopEdge(), ActiveColor);

    // With the focus border width at 0 and the active state cleared by ClearBorders, a hover
    // leaves the face colour.
    fixture.Frame.SetFocusBorderWidth(0);
    fixture.Frame.ClearBorders();
    fixture.Enter();
    EXPECT_EQ(fixture.TopEdge(), Face) << "no focus border at width 0";
}

TEST(ImageFrameTest, ActiveBorderOnlyWhileHeldUnlessSticky)
{
    struct TCase
    {
        bool Sticky;
        bool ActiveAfterClick;
    };
    // A press marks the frame active in both cases; after the release only the sticky frame stays
    // active, and ClearBorders ends it either way.
    for (const TCase c : {TCase {false, false}, TCase {true, true}}) {
        TFrameFixture fixture;
        fixture.Frame.SetStickyActiveBorder(c.Sticky);
        // OnClick comes once per press and release, sticky or not.
        QSignalSpy clicks(&fixture.Frame, &TImageFrame::OnClick);
        fixture.Enter();
        QTest::mousePress(&fixture.Frame, Qt::LeftButton, {}, QPoint(60, 60));
        EXPECT_TRUE(fixture.Frame.Active()) << c.Sticky;
        EXPECT_EQ(fixture.TopEdge(), ActiveColor) << c.Sticky;
        QTest::mouseRelease(&fixture.Frame, Qt::LeftButton, {}, QPoint(60, 60));
        EXPECT_EQ(clicks.count(), 1) << c.Sticky;
        EXPECT_EQ(fixture.Frame.Active(), c.ActiveAfterClick) << c.Sticky;

        fixture.Leave();
        EXPECT_EQ(fixture.TopEdge(), c.Sticky ? ActiveColor : Face) << c.Sticky;
        fixture.Frame.ClearBorders();
        EXPECT_FALSE(fixture.Frame.Active());
        EXPECT_EQ(fixture.TopEdge(), Face) << c.Sticky;
    }
}

TEST(ImageFrameTest, SolidColourAndPictureReplaceEachOther)
{
    TFrameFixture fixture;
    TImageFrame &frame = fixture.Frame;
    frame.SetSolidColor(Qt::red);
    EXPECT_TRUE(frame.SolidColorMode());
    QImage image = frame.grab().toImage();
    // The 110 x 110 content is the 120 frame less the 5 margin on each side, so pixels 5 through
    // 114 are filled and 4 and 115 are not.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red)) << "the fill reaches the margin";
    EXPECT_EQ(image.pixelColor(4, 5), Face);
    EXPECT_EQ(image.pixelColor(114, 114), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(115, 114), Face);
    EXPECT_EQ(frame.CurrentLayout().Content, QRect(5, 5, 110, 110));

    // The solid border is 1 pixel wide on the content's edge: black at x 5, fill at x 6.
    frame.SetSolidColorBorder(Qt::black);
    image = frame.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 60), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(6, 60), QColor(Qt::red));

    QPixmap picture(60, 60);
    picture.fill(Qt::blue);
    // Setting a picture leaves solid colour mode; the 60 x 60 picture is drawn centred again and
    // the pixel at 10, 10 shows the face.
    frame.SetPicture(picture);
    EXPECT_FALSE(frame.SolidColorMode());
    image = frame.grab().toImage();
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(10, 10), Face);
    EXPECT_EQ(frame.SolidColor(), QColor(Qt::red)) << "the colour is kept, only not shown";
}

} // namespace
