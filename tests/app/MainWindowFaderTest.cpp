// SPDX-License-Identifier: MIT
#include "app/MainWindowFader.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// The fake host records every call the fader makes: each alpha is appended in order, and the other
// calls are counted.
class TFakeFaderHost : public IMainFaderHost
{
public:
    bool IsFadeBlocked() const override { return Blocked; }
    bool IsEditorVisible() const override { return EditorVisible; }
    void SetWindowAlpha(int alpha) override { Alphas.append(alpha); }
    void CenterOnWorkArea() override { ++Centred; }
    void HideWindow() override { ++Hidden; }
    void FadeFinished() override { ++Finished; }
    // Relayout is not counted; no test here checks it.
    void Relayout() override { }
    void AfterShow() override { ++AfterShows; }

    bool Blocked = false;
    bool EditorVisible = false;
    QList<int> Alphas;
    int Centred = 0;
    int Hidden = 0;
    int Finished = 0;
    int AfterShows = 0;
};

class MainWindowFaderTest : public ::testing::Test
{
protected:
    MainWindowFaderTest()
    {
        // The fader reads time only from this clock, so each Tick advances the time by a chosen
        // step instead of the wall clock.
        Fader.SetClock([this] { return Now; });
    }

    // One timer tick, TimeMs after the previous one.
    void Tick(quint64 timeMs = TMainWindowFader::ShowIntervalMs)
    {
        Now += timeMs;
        Fader.ShowTick();
    }

    TFakeFaderHost Host;
    TMainWindowFader Fader {Host};
    quint64 Now = 1000;
};

// From alpha 0 each tick adds 25, so ten ticks reach 250 and the eleventh stops at 255 and
// finishes the fade; centring happens once, while the window is still invisible.
TEST_F(MainWindowFaderTest, FadeFromZeroTakesElevenTicks)
{
    Fader.Reset();
    Host.Alphas.clear();
    Fader.Start();
    for (int tick = 0; tick < 11; ++tick)
        Tick();
    EXPECT_EQ(Host.Alphas, (QList<int> {25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}));
    EXPECT_EQ(Host.Centred, 1) << "only while still invisible";
    EXPECT_EQ(Host.Finished, 1);
    EXPECT_FALSE(Fader.IsFading());
    EXPECT_TRUE(Fader.IsAfterShowPending());
}

TEST_F(MainWindowFaderTest, TicksThatPileUpDoNotSpeedTheFadeUp)
{
    Fader.Reset();
    Host.Alphas.clear();
    Fader.Start();
    Tick();
    // Ticks closer together than the interval add no extra step: after 9 ms nothing is added,
    // after 10 more one step is, giving 25 and 50 only.
    Tick(9);
    Tick(10);
    EXPECT_EQ(Host.Alphas, (QList<int> {25, 50}));
}

TEST_F(MainWindowFaderTest, ASlowFadeEndsAfterASecond)
{
    Fader.Reset();
    Fader.Start();
    Tick();
    // After a pause of 1000 ms the fade jumps straight to 255 and finishes, no matter how far it
    // had come.
    Tick(1000);
    EXPECT_EQ(Fader.Alpha(), 255);
    EXPECT_EQ(Host.Finished, 1);
}

TEST_F(MainWindowFaderTest, AnOpenEditorHidesTheWindowInstead)
{
    Fader.Reset();
    Fader.Start();
    // Once the editor is visible, the next tick hides the window instead of raising its alpha and
    // stops the fade; the pending after-show then hides it again, with AfterShow never called.
    Host.EditorVisible = true;
    Tick();
    EXPECT_EQ(Host.Hidden, 1);
    EXPECT_FALSE(Fader.IsFading());
    Fader.AfterShowTick();
    EXPECT_EQ(Host.Hidden, 2);
    EXPECT_EQ(Host.AfterShows, 0);
}

TEST_F(MainWindowFaderTest, BlockedFadeStopsWithoutChangingAlpha)
{
    Fader.Reset();
    Fader.Start();
    // A blocked host ends the fade at its current alpha of 0.
    Host.Blocked = true;
    Tick();
    EXPECT_EQ(Fader.Alpha(), 0);
    EXPECT_FALSE(Fader.IsFading());
}

TEST_F(MainWindowFaderTest, FinishShowsAtOnce)
{
    Fader.Reset();
    Fader.Start();
    // Finish sets full alpha at once, stops the fade and drops any pending after-show.
    Fader.Finish();
    EXPECT_EQ(Fader.Alpha(), 255);
    EXPECT_EQ(Host.Alphas.last(), 255);
    EXPECT_FALSE(Fader.IsFading());
    EXPECT_FALSE(Fader.IsAfterShowPending());
}

} // namespace
