// SPDX-License-Identifier: MIT
#include "foundation/KeyCode.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

// For every name, including the empty one and non-ASCII letters, both functions return exactly
// KeyCodeLength characters, all taken from KeyCodeAlphabet.
TEST(KeyCodeTest, TwelveCharactersOfTheAlphabet)
{
    const QString alphabet = QString::fromLatin1(KeyCodeAlphabet);
    for (const QString &name : {QStringLiteral("save"), QStringLiteral(""),
             QStringLiteral("background-matching-shapes"), QStringLiteral("ä-ö")}) {
        for (const QString &code : {KeyCode(name), LegacyKeyCode(name)}) {
            ASSERT_EQ(code.size(), KeyCodeLength) << code.toStdString();
            for (const QChar c : code)
                EXPECT_TRUE(alphabet.contains(c)) << code.toStdString();
        }
    }
}

// Surrounding whitespace and case are dropped before hashing; the two functions give different
// codes for the same name, so old and new codes cannot be confused.
TEST(KeyCodeTest, NamesAreTrimmedAndLowerCased)
{
    EXPECT_EQ(KeyCode(QStringLiteral(" Save\t")), KeyCode(QStringLiteral("save")));
    EXPECT_EQ(LegacyKeyCode(QStringLiteral("SAVE ")), LegacyKeyCode(QStringLiteral("save")));
    EXPECT_NE(KeyCode(QStringLiteral("save")), KeyCode(QStringLiteral("save-as")));
    EXPECT_NE(KeyCode(QStringLiteral("save")), LegacyKeyCode(QStringLiteral("save")));
}

// Language files made elsewhere depend on these values (docs/translation.md lists them too);
// a change of the function must never pass unnoticed.
TEST(KeyCodeTest, CodesAreStable)
{
    // Fixed hash outputs for chosen inputs and seeds, then full codes, pin both the hash and its
    // conversion to characters.
    EXPECT_EQ(MurmurHash2(QByteArray(), 0), 0u);
    EXPECT_EQ(MurmurHash2(QByteArray(), 1), 0x5BD15E36u);
    EXPECT_EQ(MurmurHash2(QByteArray("a"), 0), 0x92685F5Eu);
    EXPECT_EQ(MurmurHash2(QByteArray("Hello, world!"), 0x9747B28C), 0xBEBA9B12u);
    EXPECT_EQ(KeyCode(QStringLiteral("save")), QStringLiteral("vQyt5597QwMR"));
    EXPECT_EQ(KeyCode(QStringLiteral("ui-cancel")), QStringLiteral("b5WmB35e3eha"));
    EXPECT_EQ(LegacyKeyCode(QStringLiteral("save")), QStringLiteral("Bra3A4U2aHva"));
}

} // namespace
