// SPDX-License-Identifier: MIT
#include "editor/EditorFadeIn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fixture that runs the fade without real time. Each tick reads Now as the clock and logs every
// alpha it is handed, so a test controls timing only through TickAfter.
class EditorFadeInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fade.Clock = [this] { return Now; };
        Fade.IsReady = [this] { return Ready; };
        Fade.SetAlpha = [this](int alpha) { Alphas.push_back(alpha); };
        Fade.Finished = [this] { ++Finished; };
    }

    // One timer tick, Ms after the previous one.
    void TickAfter(quint64 ms)
    {
        Now += ms;
        Fade.Tick();
    }

    TEditorFadeIn Fade;
    quint64 Now = 100000;
    bool Ready = true;
    std::vector<int> Alphas;
    int Finished = 0;
};

TEST_F(EditorFadeInTest, StepsUpFromTransparentAndJumpsToOpaqueAbove230)
{
    Fade.Start();
    for (int tick = 0; tick < 10; ++tick)
        TickAfter(25);
    // Start gives alpha 0, and each 25 ms tick adds 25. Ten ticks therefore produce the 11 values
    // 0 through 250.
    const std::vector<int> expected {0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
    EXPECT_EQ(std::vector<int>(Alphas.begin(), Alphas.begin() + 11), expected);
    TickAfter(25);
    EXPECT_EQ(Alphas.back(), 255) << "250 is above 230: the last step makes it opaque";
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(Fade.IsRunning());
}

TEST_F(EditorFadeInTest, WaitsForTheFirstPictureButNeverLongerThanASecondOfFading)
{
    Fade.Start();
    Ready = false;
    // While Ready is false the ticks show nothing beyond the starting 0.
    TickAfter(25);
    TickAfter(25);
    EXPECT_EQ(Alphas, std::vector<int>({0})) << "nothing shown before the picture is painted";
    Ready = true;
    TickAfter(1000);
    EXPECT_EQ(Alphas.back(), 255) << "more than a second after the show: opaque at once";
    EXPECT_EQ(Finished, 1);
}

TEST_F(EditorFadeInTest, TicksArrivingInABurstCountOnce)
{
    Fade.Start();
    TickAfter(25);
    // Ticks only 3 ms after the one before change nothing, so only the first 25 ms step appears.
    TickAfter(3);
    TickAfter(3);
    EXPECT_EQ(Alphas, std::vector<int>({0, 25}));
}

} // namespace
