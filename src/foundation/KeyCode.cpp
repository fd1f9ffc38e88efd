// SPDX-License-Identifier: MIT
#include "foundation/KeyCode.h"

#include "foundation/LanguageFile.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace {

// Three independent 32-bit hashes give 96 bits, of which 12 base-56 digits use about 70: enough
// that the few hundred keys of a program never share a code.
constexpr std::array<quint32, 3> CurrentSeeds = {0x7A3C5E91u, 0x1B8D4F26u, 0xC6E2A053u};
constexpr std::array<quint32, 3> LegacySeeds = {0u, 1u, 2u};

QString CodeWithSeeds(const QString &name, const std::array<quint32, 3> &seeds)
{
    const QByteArray data = TrimControlCharacters(name).toLower().toUtf8();
    constexpr quint32 radix = sizeof(KeyCodeAlphabet) - 1;
    QString code;
    code.reserve(KeyCodeLength);
    for (const quint32 seed : seeds) {
        quint32 value = MurmurHash2(data, seed);
        for (int digit = 0; digit < KeyCodeLength / 3; ++digit) {
            code.append(QLatin1Char(KeyCodeAlphabet[value % radix]));
            value /= radix;
        }
    }
    return code;
}

// Translate runs on worker threads too, so the cache has its own lock, independent of the
// lock of the language tables.
QMutex CacheLock;
QHash<QString, QString> Cache;

} // namespace

quint32 MurmurHash2(const QByteArray &data, quint32 seed)
{
    constexpr quint32 m = 0x5BD1E995u;
    constexpr int r = 24;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    qsizetype length = data.size();
    quint32 h = seed ^ static_cast<quint32>(length);
    while (length >= 4) {
        quint32 k = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16
            | quint32(bytes[3]) << 24;
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        bytes += 4;
        length -= 4;
    }
    switch (length) {
    case 3:
        h ^= quint32(bytes[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= quint32(bytes[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= quint32(bytes[0]);
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

QString KeyCode(const QString &name)
{
    {
        QMutexLocker locker(&CacheLock);
        const auto found = Cache.constFind(name);
        if (found != Cache.constEnd())
            return *found;
    }
    const QString code = CodeWithSeeds(name, CurrentSeeds);
    QMutexLocker locker(&CacheLock);
    Cache.insert(name, code);
    return code;
}

QString LegacyKeyCode(const QString &name)
{
    return CodeWithSeeds(name, LegacySeeds);
}

void ClearKeyCodeCache()
{
    QMutexLocker locker(&CacheLock);
    Cache.clear();
}
