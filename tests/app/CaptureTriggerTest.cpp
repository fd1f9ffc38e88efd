// SPDX-License-Identifier: MIT
#include "app/CaptureTrigger.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

// A trigger on a clock and a desktop the test controls: keys in Taken cannot be grabbed.
class TTestTrigger : public TCaptureTrigger
{
public:
    // The first callback counts captures and the second counts cancels reported by the trigger.
    TTestTrigger()
        : TCaptureTrigger([this] { ++Captures; }, [this] { ++Cancels; })
    {
    }

    quint64 Now = 1'000'000;
    std::set<std::pair<quint32, quint32>> Taken; // modifiers, key
    // Mirrors the keys the trigger holds, by the id it registered them under; UnregisterKey
    // removes the entry.
    std::map<int, std::pair<quint32, quint32>> Registered;
    int Captures = 0;
    int Cancels = 0;
    QString Unavailable; // a desktop that never gives keys (Wayland)

    // Returns 0 when the combination is not registered; the ids the trigger hands out start at 1.
    int IdOf(quint32 modifiers, quint32 key) const
    {
        for (const auto &[id, combination] : Registered)
            if (combination == std::make_pair(modifiers, key))
                return id;
        return 0;
    }

    QString KeysUnavailable() const override { return Unavailable; }

protected:
    quint64 CurrentTick() const override { return Now; }
    // Fails when the desktop gives no keys at all or the combination is taken; otherwise the key
    // counts as grabbed.
    bool RegisterKey(int id, quint32 modifiers, quint32 key) override
    {
        if (!Unavailable.isEmpty() || Taken.count({modifiers, key}))
            return false;
        Registered[id] = {modifiers, key};
        return true;
    }
    void UnregisterKey(int id) override { Registered.erase(id); }
};

constexpr quint32 Escape = 27;
constexpr quint32 KeyX = 88;
constexpr quint32 Alt = 1;

// Only 1 to 99 seconds are accepted: 0, -1 and 100 register nothing and leave the trigger idle.
TEST(CaptureTriggerTest, DelayOutsideOneToNinetyNineRegistersNothing)
{
    for (int seconds : {0, -1, 100}) {
        TTestTrigger trigger;
        EXPECT_FALSE(trigger.StartDelay(seconds)) << seconds;
        EXPECT_TRUE(trigger.Registered.empty());
        EXPECT_EQ(trigger.State(), ctsIdle);
    }
    TTestTrigger trigger;
    EXPECT_TRUE(trigger.StartDelay(99));
    EXPECT_TRUE(trigger.StartDelay(1));
}

TEST(CaptureTriggerTest, DelayFiresOnTheFirstTickAtItsDeadlineAndNotBefore)
{
    TTestTrigger trigger;
    ASSERT_TRUE(trigger.StartDelay(3));
    EXPECT_EQ(trigger.State(), ctsDelay);
    EXPECT_TRUE(trigger.Timer().isActive());
    // Ticks every 50 ms, but the deadline is checked against CurrentTick. For a 3 second delay the
    // capture comes at the first tick with at least 3000 ms elapsed, so 2999 is too early.
    EXPECT_EQ(trigger.Timer().interval(), 50);
    EXPECT_EQ(trigger.Registered.size(), 1u) << "Escape only";
    EXPECT_EQ(trigger.IdOf(0, Escape), 1);
    EXPECT_TRUE(trigger.WatchesEscapeEverywhere());

    trigger.Now += 2999;
    trigger.TimerTick();
    EXPECT_EQ(trigger.Captures, 0) << "one millisecond early";
    trigger.Now += 1;
    trigger.TimerTick();
    EXPECT_EQ(trigger.Captures, 1);
    EXPECT_EQ(trigger.State(), ctsIdle);
    // Escape is unregistered before the capture callback runs, and the timer stops, so later ticks
    // do nothing.
    EXPECT_TRUE(trigger.Registered.empty()) << "the keys are given back before the capture";
    EXPECT_FALSE(trigger.Timer().isActive());
    trigger.Now += 5000;
    trigger.TimerTick();
    EXPECT_EQ(trigger.Captures, 1);
}

// Both kinds of wait need Escape first; when it is taken, neither starts and nothing stays
// registered.
TEST(CaptureTriggerTest, EscapeTakenByAnotherProgramRefusesTheWait)
{
    TTestTrigger trigger;
    trigger.Taken.insert({0, Escape});
    EXPECT_FALSE(trigger.StartDelay(5));
    EXPECT_FALSE(trigger.StartShortcut());
    EXPECT_TRUE(trigger.Registered.empty());
    EXPECT_EQ(trigger.State(), ctsIdle);
}

// With no keys available, the shortcut wait is refused, but the delay still runs without any
// registration. WatchesEscapeEverywhere is false only while that keyless delay waits.
TEST(CaptureTriggerTest, WhereTheDesktopNeverGivesKeysOnlyTheDelayRunsAndCountsDown)
{
    TTestTrigger trigger;
    trigger.Unavailable = QStringLiteral("no keys here");
    EXPECT_FALSE(trigger.StartShortcut()) << "Alt + X could never come";
    EXPECT_EQ(trigger.State(), ctsIdle);
    EXPECT_TRUE(trigger.WatchesEscapeEverywhere()) << "nothing waits";

    ASSERT_TRUE(trigger.StartDelay(3));
    EXPECT_EQ(trigger.State(), ctsDelay);
    EXPECT_TRUE(trigger.Registered.empty());
    EXPECT_FALSE(trigger.WatchesEscapeEverywhere());
    const struct
    {
        quint64 Elapsed;
        int SecondsLeft;
    } countdown[] = {{0, 3}, {1, 3}, {1000, 2}, {1001, 2}, {2999, 1}};
    const quint64 start = trigger.Now;
    for (const auto &step : countdown) {
        trigger.Now = start + step.Elapsed;
        trigger.TimerTick();
        EXPECT_EQ(trigger.SecondsLeft(), step.SecondsLeft) << step.Elapsed;
    }
    EXPECT_EQ(trigger.Captures, 0);
    trigger.Now = start + 3000;
    trigger.TimerTick();
    EXPECT_EQ(trigger.Captures, 1);
    EXPECT_EQ(trigger.SecondsLeft(), 0);
    EXPECT_TRUE(trigger.WatchesEscapeEverywhere());

    // Cancelled from the window instead: silent, and nothing fires later.
    ASSERT_TRUE(trigger.StartDelay(1));
    // Cancel stops the wait without calling the cancel callback, so Cancels stays 0.
    trigger.Cancel();
    trigger.Now += 5000;
    trigger.TimerTick();
    EXPECT_EQ(trigger.Captures, 1);
    EXPECT_EQ(trigger.Cancels, 0);
}

// Escape is registered first. When Alt + X then fails, Escape is released again, so nothing stays
// held.
TEST(CaptureTriggerTest, AltXTakenGivesEscapeBack)
{
    TTestTrigger trigger;
    trigger.Taken.insert({Alt, KeyX});
    EXPECT_FALSE(trigger.StartShortcut());
    EXPECT_TRUE(trigger.Registered.empty());
    EXPECT_EQ(trigger.State(), ctsIdle);
}

TEST(CaptureTriggerTest, ShortcutFiresOnExactlyAltX)
{
    TTestTrigger trigger;
    ASSERT_TRUE(trigger.StartShortcut());
    const int escape = trigger.IdOf(0, Escape);
    const int shortcut = trigger.IdOf(Alt, KeyX);
    EXPECT_EQ(escape, 1);
    EXPECT_EQ(shortcut, 2);
    const struct
    {
        int Id;
        quint32 Modifiers;
        quint32 Key;
    } ignored[] = {{shortcut, Alt | 4, KeyX}, {shortcut, Alt, 89}, {shortcut + 5, Alt, KeyX},
        {escape, Alt, Escape}};
    for (const auto &press : ignored)
        trigger.HotkeyPressed(press.Id, press.Modifiers, press.Key);
    EXPECT_EQ(trigger.Captures, 0);
    EXPECT_EQ(trigger.Cancels, 0);
    EXPECT_EQ(trigger.State(), ctsShortcut);
    trigger.HotkeyPressed(shortcut, Alt, KeyX);
    EXPECT_EQ(trigger.Captures, 1);
    EXPECT_TRUE(trigger.Registered.empty());
}

TEST(CaptureTriggerTest, EscapeCancelsEitherWaitAndSaysSo)
{
    for (const bool shortcut : {false, true}) {
        TTestTrigger trigger;
        ASSERT_TRUE(shortcut ? trigger.StartShortcut() : trigger.StartDelay(10));
        // Escape is matched by its id with no modifiers; it cancels, reports through the cancel
        // callback, and releases every key.
        trigger.HotkeyPressed(trigger.IdOf(0, Escape), 0, Escape);
        EXPECT_EQ(trigger.Cancels, 1);
        EXPECT_EQ(trigger.Captures, 0);
        EXPECT_EQ(trigger.State(), ctsIdle);
        EXPECT_TRUE(trigger.Registered.empty());
        // Escape while nothing waits does nothing.
        trigger.HotkeyPressed(1, 0, Escape);
        EXPECT_EQ(trigger.Cancels, 1);
    }
}

// Starting the delay while the shortcut waits unregisters Escape and Alt + X first. Escape then
// gets a fresh id, 3, after 1 and 2.
TEST(CaptureTriggerTest, ANewWaitReleasesTheOldKeysFirstAndCancelIsSilent)
{
    TTestTrigger trigger;
    ASSERT_TRUE(trigger.StartShortcut());
    ASSERT_TRUE(trigger.StartDelay(4));
    EXPECT_EQ(trigger.Registered.size(), 1u);
    EXPECT_EQ(trigger.IdOf(0, Escape), 3) << "a new id after Escape 1 and Alt + X 2";
    trigger.Cancel();
    EXPECT_TRUE(trigger.Registered.empty());
    EXPECT_EQ(trigger.Cancels, 0);
    EXPECT_EQ(trigger.Captures, 0);
}

// Escape ids run from 1 to MaxEscapeId and then start again at 1. After the wrap, MaxEscapeId - 2
// more starts bring Escape to MaxEscapeId - 1. The shortcut then gives Escape MaxEscapeId and Alt
// + X MaxEscapeId + 1.
TEST(CaptureTriggerTest, EscapeIdsRestartAfterTheirRange)
{
    TTestTrigger trigger;
    int last = 0;
    for (int start = 0; start < TCaptureTrigger::MaxEscapeId; ++start) {
        ASSERT_TRUE(trigger.StartDelay(1));
        last = trigger.IdOf(0, Escape);
    }
    EXPECT_EQ(last, TCaptureTrigger::MaxEscapeId);
    ASSERT_TRUE(trigger.StartDelay(1));
    EXPECT_EQ(trigger.IdOf(0, Escape), 1);
    // Alt + X takes the id after Escape's without the check: at most one above the range.
    for (int start = 1; start < TCaptureTrigger::MaxEscapeId - 1; ++start)
        ASSERT_TRUE(trigger.StartDelay(1));
    ASSERT_TRUE(trigger.StartShortcut());
    EXPECT_EQ(trigger.IdOf(0, Escape), TCaptureTrigger::MaxEscapeId);
    EXPECT_EQ(trigger.IdOf(Alt, KeyX), TCaptureTrigger::MaxEscapeId + 1);
}

} // namespace
