// SPDX-License-Identifier: MIT
#include "CaptureTrigger.h"

#include "foundation/TickCount.h"
#include "platform/DesktopPlatform.h"

namespace {

// The delay is checked every 50 ms, so it fires at most about one tick late.
constexpr int TickMs = 50;

} // namespace

TCaptureTrigger::TCaptureTrigger(std::function<void()> onCapture, std::function<void()> onCancel)
    : FOnCapture(std::move(onCapture))
    , FOnCancel(std::move(onCancel))
{
    FTimer.setInterval(TickMs);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { TimerTick(); });
}

TCaptureTrigger::~TCaptureTrigger()
{
    // Destruction gives back any keys held; neither callback is called.
    Cancel();
}

TCaptureTriggerFactory TCaptureTrigger::Factory()
{
    return [](std::function<void()> onCapture, std::function<void()> onCancel) {
        return std::make_unique<TCaptureTrigger>(std::move(onCapture), std::move(onCancel));
    };
}

quint64 TCaptureTrigger::CurrentTick() const
{
    return TickCountMs();
}

bool TCaptureTrigger::RegisterKey(int id, quint32 modifiers, quint32 key)
{
    // The desktop's keys are asked for the first time a wait starts.
    if (!FHotkeys) {
        // The desktop's key service is created at the first registration and kept. Its presses are
        // routed to HotkeyPressed.
        FHotkeys = DesktopPlatform().MakeCaptureWaitKeys();
        FHotkeys->OnHotkey
            = [this](int pressed, quint32 mods, quint32 vk) { HotkeyPressed(pressed, mods, vk); };
    }
    return FHotkeys->Register(id, modifiers, key);
}

void TCaptureTrigger::UnregisterKey(int id)
{
    // Before any registration there is nothing to give back.
    if (FHotkeys)
        FHotkeys->Unregister(id);
}

bool TCaptureTrigger::RegisterEscape()
{
    // The id counter wraps after MaxEscapeId to 1, so Escape's id stays in 1..0xBFFE and is never
    // 0, which means none. For example, 0xBFFE is followed by 1. The shortcut takes the next id
    // up.
    FNextID = FNextID + 1 > MaxEscapeId ? 1 : FNextID + 1;
    if (!RegisterKey(FNextID, 0, EscapeKey))
        return false;
    // FEscapeID is set only after a successful registration, so a refused one leaves nothing for
    // Cancel to give back.
    FEscapeID = FNextID;
    return true;
}

bool TCaptureTrigger::StartDelay(int seconds)
{
    // Any running wait ends first, so a new start replaces it.
    Cancel();
    if (seconds < 1 || seconds > 99)
        return false;
    // Where the desktop never gives keys nothing else can hold Escape either: the delay still
    // runs, and the window that shows it is where Escape cancels.
    if (!RegisterEscape() && KeysUnavailable().isEmpty())
        return false;
    // For example, 5 seconds started at tick 10000 gives a deadline of 15000.
    FDeadline = CurrentTick() + quint64(seconds) * 1000;
    FState = ctsDelay;
    FTimer.start();
    return true;
}

bool TCaptureTrigger::StartShortcut()
{
    Cancel();
    if (!RegisterEscape())
        return false;
    // The shortcut's id is always one above Escape's.
    ++FNextID;
    if (!RegisterKey(FNextID, ShortcutModifiers, ShortcutKey)) {
        Cancel(); // gives Escape back as well
        return false;
    }
    FShortcutID = FNextID;
    FState = ctsShortcut;
    return true;
}

QString TCaptureTrigger::KeysUnavailable() const
{
    return FHotkeys ? FHotkeys->Unavailable() : QString();
}

bool TCaptureTrigger::WatchesEscapeEverywhere() const
{
    // Idle counts as true. Only a delay running without Escape gives false.
    return FState == ctsIdle || FEscapeID != 0;
}

int TCaptureTrigger::SecondsLeft() const
{
    if (FState != ctsDelay)
        return 0;
    const quint64 now = CurrentTick();
    // Rounds up: 1500 ms left gives (1500 + 999) / 1000 = 2, exactly 1000 gives 1, and at or past
    // the deadline gives 0.
    return now >= FDeadline ? 0 : int((FDeadline - now + 999) / 1000);
}

void TCaptureTrigger::Cancel()
{
    // Can be called any number of times. The ids are reset to 0, so keys are never given back
    // twice.
    FState = ctsIdle;
    FTimer.stop();
    if (FEscapeID != 0) {
        UnregisterKey(FEscapeID);
        FEscapeID = 0;
    }
    if (FShortcutID != 0) {
        UnregisterKey(FShortcutID);
        FShortcutID = 0;
    }
}

void TCaptureTrigger::Fire()
{
    // Cancel runs before the callback, so the keys are free before the capture starts. A Start
    // made inside the callback is not undone either.
    Cancel();
    if (FOnCapture)
        FOnCapture();
}

void TCaptureTrigger::TimerTick()
{
    // Late by up to one tick, never early.
    if (FState == ctsDelay && CurrentTick() >= FDeadline)
        Fire();
}

void TCaptureTrigger::HotkeyPressed(int id, quint32 modifiers, quint32 key)
{
    // Escape cancels either kind of wait, but only for its own id, with no modifiers and the exact
    // key.
    if (FState != ctsIdle && FEscapeID != 0 && id == FEscapeID && modifiers == 0
        && key == EscapeKey) {
        Cancel();
        if (FOnCancel)
            FOnCancel();
    } else if (FState == ctsShortcut && FShortcutID != 0 && id == FShortcutID
        && modifiers == ShortcutModifiers && key == ShortcutKey) {
        Fire();
    }
}
