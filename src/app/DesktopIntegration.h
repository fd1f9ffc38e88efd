// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// The ties to the desktop that settings switch on and off: the global hotkey that brings the
// window back, and the start at log-in. Both operations raise ECapturoError with a message for
// the user when the desktop refuses; a refused change leaves the previous state in place.
class IDesktopIntegration
{
public:
    virtual ~IDesktopIntegration() = default;
    virtual void ConfigureHotkey(bool enabled, quint32 modifiers, quint32 key) = 0;
    virtual void SetStartWithWindows(bool enabled) = 0;
    virtual bool HotkeyRegistered() const = 0;
};

// Creates the integration with the action the hotkey runs.
using TDesktopIntegrationFactory
    = std::function<std::unique_ptr<IDesktopIntegration>(std::function<void()> onHotkey)>;

// Accepts every setting and registers nothing with the desktop. Used in development mode (where
// the program must not touch the desktop) and until a desktop back end is available.
class TInactiveDesktopIntegration : public IDesktopIntegration
{
public:
    void ConfigureHotkey(bool, quint32, quint32) override { }
    void SetStartWithWindows(bool) override { }
    bool HotkeyRegistered() const override { return false; }
};
