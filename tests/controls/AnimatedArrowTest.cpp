// SPDX-License-Identifier: MIT
#include "controls/AnimatedArrow.h"

#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// An arrow on a clock the test moves by hand.
struct TArrowFixture
{
    // Points the arrow's clock at Now, which starts at 1000, so each tick sees exactly the time
    // the test sets and the elapsed values below are offsets from 1000.
    TArrowFixture()
    {
        // The lambda reads Now through this, so the arrow must not outlive the fixture that holds
        // it.
        Arrow.SetClock([this] { return Now; });
    }

    // Moves the clock to T and lets the timer's tick run.
    double At(quint64 t)
    {
        Now = t;
        // Calling the tick by hand stands in for the rotation timer firing, so no real waiting
        // happens.
        Arrow.RotationTick();
        return Arrow.Angle();
    }

    quint64 Now = 1000;
    TAnimatedArrow Arrow;
};

// The bounding box of the pixels that differ from the background.
QRect Drawn(const QImage &image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage Paint(TAnimatedArrow &arrow)
{
    QImage image(arrow.size(), QImage::Format_RGB32);
    arrow.render(&image);
    return image;
}

} // namespace

TEST(AnimatedArrowTest, TurnsInWholeStepsAndEndsOnTheTarget)
{
    TArrowFixture f;
    // 90 degrees in 100 ms over 10 steps means one 9-degree step every 10 ms: 35 ms holds 3 whole
    // steps, which is 27, and only 100 ms reaches 90.
    f.Arrow.RotateTo(90, 100, 10);
    EXPECT_TRUE(f.Arrow.Rotating());
    EXPECT_EQ(f.Arrow.RotationTimer().interval(), 10);
    const struct
    {
        quint64 Elapsed;
        double Angle;
    } ticks[] = {{0, 0}, {9, 0}, {10, 9}, {35, 27}, {50, 45}, {99, 81}, {100, 90}};
    for (const auto &tick : ticks)
        EXPECT_DOUBLE_EQ(f.At(1000 + tick.Elapsed), tick.Angle) << tick.Elapsed << " ms";
    EXPECT_FALSE(f.Arrow.Rotating());

    // And back again from there.
    f.Arrow.RotateTo(0, 100, 10);
    // The way back starts at 1100, the last time set; 40 ms gives 4 steps of 9 off 90, which is
    // 54, and any time past the end lands on 0.
    EXPECT_DOUBLE_EQ(f.At(1100 + 40), 54);
    EXPECT_DOUBLE_EQ(f.At(1100 + 250), 0);
}

TEST(AnimatedArrowTest, NoTimeJumpsAndStopsATurn)
{
    TArrowFixture f;
    f.Arrow.RotateTo(90, 100, 10);
    // A zero duration sets the angle at once and ends the running turn; zero steps are accepted
    // here, unlike in the next test.
    f.Arrow.RotateTo(45, 0, 0);
    EXPECT_DOUBLE_EQ(f.Arrow.Angle(), 45);
    EXPECT_FALSE(f.Arrow.Rotating());
}

TEST(AnimatedArrowTest, StepsMustBePositive)
{
    TArrowFixture f;
    for (int steps : {0, -3}) {
        try {
            // With a nonzero duration, 0 and negative steps throw std::out_of_range and leave the
            // arrow still, at angle 0.
            f.Arrow.RotateTo(90, 100, steps);
            ADD_FAILURE() << "no error for " << steps << " steps";
        } catch (const std::out_of_range &error) {
            EXPECT_STREQ(error.what(), "ASteps must be greater than zero");
        }
    }
    EXPECT_FALSE(f.Arrow.Rotating());
    EXPECT_DOUBLE_EQ(f.Arrow.Angle(), 0);
}

TEST(AnimatedArrowTest, ChevronPointsWhereTheAngleSaysOnItsBackground)
{
    TAnimatedArrow arrow;
    arrow.resize(40, 40);
    arrow.SetBackgroundColor(QColor(10, 20, 30));
    arrow.SetArrowColor(Qt::white);
    const QRgb background = qRgb(10, 20, 30);

    const QRect right = Drawn(Paint(arrow), background);
    ASSERT_FALSE(right.isEmpty());
    // Pointing right: as tall as the arrow, narrow, its tip right of the middle.
    EXPECT_GT(right.height(), right.width());
    EXPECT_GT(right.right(), 20);

    arrow.SetAngle(90);
    const QRect down = Drawn(Paint(arrow), background);
    EXPECT_GT(down.width(), down.height());
    EXPECT_GT(down.bottom(), 20);

    // Too small to hold anything: only the background.
    arrow.resize(4, 4);
    // At 4 x 4 the chevron is not drawn at all.
    EXPECT_TRUE(Drawn(Paint(arrow), background).isEmpty());
}

TEST(AnimatedArrowTest, ShrinksToFitASmallControl)
{
    TAnimatedArrow arrow;
    arrow.resize(12, 12);
    arrow.SetBackgroundColor(Qt::black);
    arrow.SetArrowColor(Qt::white);
    const QRect drawn = Drawn(Paint(arrow), qRgb(0, 0, 0));
    ASSERT_FALSE(drawn.isEmpty());
    // The drawing keeps at least a 1-pixel gap to each edge of the 12 x 12 control.
    EXPECT_TRUE(QRect(0, 0, 12, 12).adjusted(1, 1, -1, -1).contains(drawn));
}
