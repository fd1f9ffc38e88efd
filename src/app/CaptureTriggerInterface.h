// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <memory>

// Waits for the moment to capture: a delay of 1 to 99 seconds, or Alt + X pressed anywhere. While
// it waits, Escape anywhere cancels. Where the desktop never gives keys to a program whose window
// is not active (Wayland), only the delay can wait; then only the program's own window can see
// Escape, and the delay counts down there. OnCapture and OnCancel are given when it is created.
class ICaptureTrigger
{
public:
    virtual ~ICaptureTrigger() = default;
    // False, with nothing registered, for a delay outside 1..99 or when Escape is taken by
    // another program. Where the desktop never gives keys the delay runs without them.
    virtual bool StartDelay(int seconds) = 0;
    // False, with nothing registered, when Alt + X or Escape is taken.
    virtual bool StartShortcut() = 0;
    // Stops waiting and gives the keys back; safe when idle.
    virtual void Cancel() = 0;
    // After a Start refused: empty when the keys were only taken by another program, else why the
    // desktop never gives them (a Wayland desktop), for the user.
    virtual QString KeysUnavailable() const { return {}; }
    // Whether the running wait holds Escape on the whole desktop; false for a delay that runs
    // without keys, which only the program's own window can cancel.
    virtual bool WatchesEscapeEverywhere() const { return true; }
    // The whole seconds left of a running delay, rounded up; 0 when no delay runs.
    virtual int SecondsLeft() const { return 0; }
};

using TCaptureTriggerFactory = std::function<std::unique_ptr<ICaptureTrigger>(
    std::function<void()> onCapture, std::function<void()> onCancel)>;
