// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Language data does not store key names but a short code per name, so a language file neither
// gives away nor depends on how the code spells its keys. The code is 12 characters over a
// 56-character alphabet; docs/translation.md describes the function so that others can make
// language files without this program.

inline constexpr int KeyCodeLength = 12;
// Latin letters and digits without the ones that are easily mistaken for each other in a
// language file: 0 O o 1 l I.
inline constexpr char KeyCodeAlphabet[]
    = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
static_assert(sizeof(KeyCodeAlphabet) - 1 == 56);

// Austin Appleby's MurmurHash2, 32-bit, reading the data in little-endian blocks on every machine.
quint32 MurmurHash2(const QByteArray &data, quint32 seed);

// The code of a key name (the part of a key after its first "."), computed from the name trimmed
// and lower-cased. Results are cached; safe from any thread.
QString KeyCode(const QString &name);

// The code function of older language data; not cached. Translate falls back to it so that such
// files keep working until they are converted.
QString LegacyKeyCode(const QString &name);

// Forgets the cached codes (done whenever a language is applied).
void ClearKeyCodeCache();
