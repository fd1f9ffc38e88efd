// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The entries of the settings dialog's hotkey lists.

// The modifier list has 16 entries; entry Bits names those modifier bits: "Ctrl + Alt + Shift +
// Super" in that order, "None" (translated) for 0. Bit 8 is the key with the Windows logo, which
// Linux desktops call Super; the stored bits are the same as ever.
QString ModifierEntryText(quint32 bits);

struct THotkeyKeyEntry
{
    quint32 Code; // virtual-key code
    QString Text;
};

// The keys a hotkey may use, in the list's order: Print Screen, A-Z, 0-9, F1-F24 without F12,
// Pause, Insert, Home, End, Page Up, Page Down (names translated).
QList<THotkeyKeyEntry> HotkeyKeyEntries();
