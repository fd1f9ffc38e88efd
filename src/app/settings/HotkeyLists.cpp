// SPDX-License-Identifier: MIT
#include "app/settings/HotkeyLists.h"

#include "foundation/Translate.h"

#include <QStringList>

// Joins the names of the set bits in a fixed order, Ctrl, Alt, Shift, Super, whatever the bits'
// values: 6 gives "Ctrl + Shift" and 15 gives all four; bits above 8 add nothing.
QString ModifierEntryText(quint32 bits)
{
    if (bits == 0)
        return Translate(QStringLiteral("None"), QStringLiteral("Capturo.none"));
    QStringList words;
    if (bits & 2)
        words.append(QStringLiteral("Ctrl"));
    if (bits & 1)
        words.append(QStringLiteral("Alt"));
    if (bits & 4)
        words.append(QStringLiteral("Shift"));
    if (bits & 8)
        words.append(QStringLiteral("Super"));
    return words.join(QStringLiteral(" + "));
}

// Builds a new list on each call, translating the named keys at that moment; A to Z and 0 to 9 use
// their character codes as the key code.
QList<THotkeyKeyEntry> HotkeyKeyEntries()
{
    QList<THotkeyKeyEntry> entries;
    entries.append({44, Translate(QStringLiteral("Print Screen"), QStringLiteral("Capturo.key-print-screen"))});
    for (quint32 letter = 'A'; letter <= 'Z'; ++letter)
        entries.append({letter, QString(QChar(letter))});
    for (quint32 digit = '0'; digit <= '9'; ++digit)
        entries.append({digit, QString(QChar(digit))});
    // Function keys get 111 + n, so F1 is 112 and F24 is 135; with F12 skipped, 23 function keys
    // are listed.
    for (quint32 n = 1; n <= 24; ++n) {
        if (n != 12) // reserved
            entries.append({111 + n, QStringLiteral("F%1").arg(n)});
    }
    entries.append({19, Translate(QStringLiteral("Pause"), QStringLiteral("Capturo.key-pause"))});
    entries.append({45, Translate(QStringLiteral("Insert"), QStringLiteral("Capturo.key-insert"))});
    entries.append({36, Translate(QStringLiteral("Home"), QStringLiteral("Capturo.key-home"))});
    entries.append({35, Translate(QStringLiteral("End"), QStringLiteral("Capturo.key-end"))});
    entries.append({33, Translate(QStringLiteral("Page Up"), QStringLiteral("Capturo.key-page-up"))});
    entries.append({34, Translate(QStringLiteral("Page Down"), QStringLiteral("Capturo.key-page-down"))});
    return entries;
}
