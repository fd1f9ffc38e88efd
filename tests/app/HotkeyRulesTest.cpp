// SPDX-License-Identifier: MIT
#include "app/HotkeyRules.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a modifier mask and key code with the expected verdict; going by the names, Alt
// is 1, Ctrl 2, Shift 4 and Super 8, so 6 is Ctrl+Shift and bit 16 fails even beside Ctrl.
// Ordinary keys need a modifier and F12 is refused even with one, while F1 to F11, F13 to F24,
// Print Screen and Pause pass alone.
TEST(HotkeyRules, AcceptsExactlyTheAllowedCombinations)
{
    const struct
    {
        const char *Name;
        quint32 Modifiers;
        quint32 Key;
        bool Valid;
    } cases[] = {
        {"Ctrl+Shift+S", 6, 83, true},
        {"Ctrl+A", 2, 65, true},
        {"Super+Z", 8, 90, true},
        {"Alt+0", 1, 48, true},
        {"Alt+9", 1, 57, true},
        {"all four modifiers", 15, 83, true},
        {"modifier bit 16", 16, 83, false},
        {"modifiers 16 with Ctrl", 18, 83, false},
        {"A alone", 0, 65, false},
        {"5 alone", 0, 53, false},
        {"Ctrl+F11", 2, 122, true},
        {"Ctrl+F12", 2, 123, false},
        {"F12 alone", 0, 123, false},
        {"F1 alone", 0, 112, true},
        {"F11 alone", 0, 122, true},
        {"F13 alone", 0, 124, true},
        {"F24 alone", 0, 135, true},
        {"past F24", 0, 136, false},
        {"Print Screen alone", 0, 44, true},
        {"Pause alone", 0, 19, true},
        {"Home alone", 0, 36, false},
        {"Insert alone", 0, 45, false},
        {"Ctrl+Home", 2, 36, true},
        {"Shift+Page Up", 4, 33, true},
        {"Shift+Page Down", 4, 34, true},
        {"Alt+End", 1, 35, true},
        {"Ctrl+Insert", 2, 45, true},
        {"Ctrl+Print Screen", 2, 44, true},
        {"Ctrl+Space", 2, 32, false},
        {"Ctrl+Delete", 2, 46, false},
        {"Ctrl+lower-case code", 2, 97, false},
        {"Ctrl+@", 2, 64, false},
        {"Ctrl+[", 2, 91, false},
        {"no key", 2, 0, false},
    };
    // The case name is streamed into each failure so a wrong verdict names its combination.
    for (const auto &c : cases)
        EXPECT_EQ(IsValidHotkey(c.Modifiers, c.Key), c.Valid) << c.Name;
}

} // namespace
