// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A key a hotkey may use (a virtual key code of the hotkey settings) as desktops name it: its X
// keysym, and that keysym's name as xkbcommon writes it (without the XKB_KEY_ prefix), which the
// global shortcuts portal's triggers use.
struct THotkeyKey
{
    quint32 Keysym = 0;
    QString Name;
};

// Letters, digits, F1 to F24, Pause, Escape, Page Up and Down, End, Home, Print and Insert;
// nothing for another virtual key.
std::optional<THotkeyKey> HotkeyKeyOf(quint32 virtualKey);
