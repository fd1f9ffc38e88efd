// SPDX-License-Identifier: MIT
#include "platform/HotkeyKeys.h"

namespace {

// Letters and digits are mapped by arithmetic, F keys by offset from these two bounds, and the
// remaining keys through the NamedKeys table; anything else has no keysym here.
constexpr quint32 VkF1 = 112;
constexpr quint32 VkF24 = 135;
constexpr quint32 XK_F1 = 0xffbe;

struct TNamedKey
{
    quint32 VirtualKey;
    quint32 Keysym;
    const char *Name;
};

// Searched only after the letter, digit and F-key ranges miss; each entry pairs a virtual key with
// its keysym and that keysym's name.
constexpr TNamedKey NamedKeys[] = {
    {19, 0xff13, "Pause"},
    {27, 0xff1b, "Escape"},
    {33, 0xff55, "Prior"},
    {34, 0xff56, "Next"},
    {35, 0xff57, "End"},
    {36, 0xff50, "Home"},
    {44, 0xff61, "Print"},
    {45, 0xff63, "Insert"},
};

} // namespace

std::optional<THotkeyKey> HotkeyKeyOf(quint32 virtualKey)
{
    // Keysyms of letters and digits are their Latin-1 codes, and so are their names.
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Virtual keys of letters are upper case, but the keysym and name used are the lower-case
        // letter: 'C' (67) gives keysym 99 named "c".
        const quint32 lower = virtualKey - 'A' + 'a';
        return THotkeyKey {lower, QString(QChar(char16_t(lower)))};
    }
    if (virtualKey >= '0' && virtualKey <= '9')
        return THotkeyKey {virtualKey, QString(QChar(char16_t(virtualKey)))};
    if (virtualKey >= VkF1 && virtualKey <= VkF24)
        return THotkeyKey {XK_F1 + (virtualKey - VkF1), QStringLiteral("F%1").arg(virtualKey - VkF1 + 1)};
    for (const TNamedKey &key : NamedKeys)
        if (key.VirtualKey == virtualKey)
            return THotkeyKey {key.Keysym, QString::fromLatin1(key.Name)};
    return std::nullopt;
}
