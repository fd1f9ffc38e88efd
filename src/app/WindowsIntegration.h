// SPDX-License-Identifier: MIT
#pragma once

#include "DesktopIntegration.h"

#include <functional>
#include <memory>

class IGlobalHotkeys;

// The desktop ties of the settings on X11: one global hotkey, grabbed on the desktop, that brings
// Capturo back, and the log-in start as an XDG autostart entry. The key grabs and the entry's
// writing are virtual so that tests can replace them.
class TWindowsIntegration : public IDesktopIntegration
{
public:
    explicit TWindowsIntegration(std::function<void()> onHotkey);
    ~TWindowsIntegration() override;

    // Throws ECapturoError for an invalid combination, and when the desktop refuses the new one
    // (the old one then stays registered).
    void ConfigureHotkey(bool enabled, quint32 modifiers, quint32 key) override;
    // Throws ECapturoError when the entry cannot be written or removed.
    void SetStartWithWindows(bool enabled) override;
    bool HotkeyRegistered() const override { return FHotkeyID != 0; }

    // A grabbed key was pressed.
    void HotkeyPressed(int id, quint32 modifiers, quint32 key);

    static TDesktopIntegrationFactory Factory();

protected:
    virtual bool RegisterKey(int id, quint32 modifiers, quint32 key);
    virtual void UnregisterKey(int id);
    // Empty where the desktop gives keys to a program at all, else why it never does.
    virtual QString KeysUnavailable() const;
    virtual void WriteStartWithWindows(bool enabled);

private:
    std::unique_ptr<IGlobalHotkeys> FHotkeys;
    int FHotkeyID = 0;
    quint32 FModifiers = 0;
    quint32 FKey = 0;
    std::function<void()> FOnHotkey;
};
