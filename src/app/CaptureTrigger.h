// SPDX-License-Identifier: MIT
#pragma once

#include "CaptureTriggerInterface.h"

#include <QTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

class IGlobalHotkeys;

enum TCaptureTriggerState
{
    ctsIdle,
    ctsDelay,
    ctsShortcut
};

// The wait before a capture: a delay of 1 to 99 seconds, or Alt + X pressed anywhere on the
// desktop. While it waits, Escape pressed anywhere cancels. The keys are taken from the desktop
// only while waiting and given back on every way out, before the capture starts, so the
// capture's overlay and other programs have them again. Where the desktop never gives keys, a
// delay runs without Escape and the program's window cancels it instead.
//
// The clock and the registration of the keys are virtual so that tests can replace them.
class TCaptureTrigger : public ICaptureTrigger
{
public:
    // The highest id a hotkey may have; Escape's restarts at 1 above one less.
    static constexpr int MaxEscapeId = 0xBFFE;
    static constexpr quint32 EscapeKey = 27;
    static constexpr quint32 ShortcutKey = 88; // X
    static constexpr quint32 ShortcutModifiers = 1; // Alt

    TCaptureTrigger(std::function<void()> onCapture, std::function<void()> onCancel);
    ~TCaptureTrigger() override;

    bool StartDelay(int seconds) override;
    bool StartShortcut() override;
    void Cancel() override;
    QString KeysUnavailable() const override;
    bool WatchesEscapeEverywhere() const override;
    int SecondsLeft() const override;
    TCaptureTriggerState State() const { return FState; }

    // A registered key was pressed: Id, its modifiers and its key.
    void HotkeyPressed(int id, quint32 modifiers, quint32 key);
    // The 50 ms tick of the delay; the timer calls it.
    void TimerTick();
    const QTimer &Timer() const { return FTimer; }

    // The Factory for the main window: triggers on the desktop's X server.
    static TCaptureTriggerFactory Factory();

protected:
    // Milliseconds of a monotonic clock.
    virtual quint64 CurrentTick() const;
    // Grabs Key with Modifiers (1 Alt, 2 Ctrl, 4 Shift, 8 Super) on the desktop under Id;
    // false when it is taken.
    virtual bool RegisterKey(int id, quint32 modifiers, quint32 key);
    virtual void UnregisterKey(int id);

private:
    bool RegisterEscape();
    void Fire();

    std::unique_ptr<IGlobalHotkeys> FHotkeys;
    QTimer FTimer;
    TCaptureTriggerState FState = ctsIdle;
    quint64 FDeadline = 0;
    int FNextID = 0;
    int FEscapeID = 0;
    int FShortcutID = 0;
    std::function<void()> FOnCapture;
    std::function<void()> FOnCancel;
};
