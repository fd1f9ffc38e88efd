// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Modifier bits of a hotkey.
inline constexpr quint32 HotkeyModAlt = 1;
inline constexpr quint32 HotkeyModCtrl = 2;
inline constexpr quint32 HotkeyModShift = 4;
inline constexpr quint32 HotkeyModSuper = 8;

// Whether the global hotkey may be Modifiers (the bits above) with Key (a virtual-key code):
// letters, digits, F1-F24 except the reserved F12, Pause, Page Up/Down, End, Home, Print Screen
// and Insert. Letters, digits and the navigation keys need a modifier, or typing them would
// trigger the hotkey.
bool IsValidHotkey(quint32 modifiers, quint32 key);
