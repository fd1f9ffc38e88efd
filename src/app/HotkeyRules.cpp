// SPDX-License-Identifier: MIT
#include "app/HotkeyRules.h"

namespace {

// Virtual-key codes.
constexpr quint32 VkPause = 19;
constexpr quint32 VkPageUp = 33;
constexpr quint32 VkPageDown = 34;
constexpr quint32 VkEnd = 35;
constexpr quint32 VkHome = 36;
constexpr quint32 VkPrintScreen = 44;
constexpr quint32 VkInsert = 45;
constexpr quint32 Vk0 = 48;
constexpr quint32 Vk9 = 57;
constexpr quint32 VkA = 65;
constexpr quint32 VkZ = 90;
constexpr quint32 VkF1 = 112;
constexpr quint32 VkF12 = 123;
constexpr quint32 VkF24 = 135;

// A modifier value with any bit outside these four is rejected outright.
constexpr quint32 AllModifiers = HotkeyModAlt | HotkeyModCtrl | HotkeyModShift | HotkeyModSuper;

bool IsFunctionKey(quint32 key)
{
    // F1 to F24 have consecutive codes; only F12 is left out of the range.
    return key >= VkF1 && key <= VkF24 && key != VkF12;
}

} // namespace

bool IsValidHotkey(quint32 modifiers, quint32 key)
{
    if ((modifiers & ~AllModifiers) != 0)
        return false;
    // Without a modifier, only keys that typing does not produce are allowed. Example: modifiers 0
    // with VkA is refused, while HotkeyModCtrl (2) with VkA is accepted.
    if (modifiers == 0)
        return key == VkPrintScreen || key == VkPause || IsFunctionKey(key);
    return (key >= VkA && key <= VkZ) || (key >= Vk0 && key <= Vk9) || IsFunctionKey(key)
        || key == VkPause || key == VkPageUp || key == VkPageDown || key == VkEnd || key == VkHome
        || key == VkPrintScreen || key == VkInsert;
}
