// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Keys that reach this program whichever window has the keyboard: the global hotkey, and the
// keys the capture wait listens for (Alt + X, Escape). Each is a key with modifiers (the hotkey
// settings' bits: 1 Alt, 2 Ctrl, 4 Shift, 8 Super) under an id the caller chooses; a press
// calls OnHotkey with that id, the modifiers and the key.
class IGlobalHotkeys
{
public:
    virtual ~IGlobalHotkeys() = default;

    // False when the desktop does not give the key to this program (another program holds it,
    // no key of the keyboard makes it, or the desktop offers no such keys at all); then nothing
    // of it stays registered. A second Register of an id replaces the first.
    virtual bool Register(int id, quint32 modifiers, quint32 virtualKey) = 0;
    virtual void Unregister(int id) = 0;
    virtual bool IsRegistered(int id) const = 0;
    // Empty where the desktop gives keys to a program at all; else, for the user, why it never
    // does and what to do instead.
    virtual QString Unavailable() const { return {}; }

    std::function<void(int id, quint32 modifiers, quint32 virtualKey)> OnHotkey;
};
