// SPDX-License-Identifier: MIT
#include "WindowStyle.h"

#include "ColorScheme.h"

#include <QtEndian>

std::optional<TWindowStyleFlags> ParseWindowStyleMessage(const QByteArray &payload)
{
    const qsizetype size = payload.size();
    // 20 bytes are 10 UTF-16 units: "OVUI1\n" (6), "A\nB" (3) and the zero. 24 bytes are 12 units:
    // 6, then "A\nB\nC" (5), then the zero.
    if (size != 20 && size != 24)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(payload.constData());
    QString text;
    for (qsizetype i = 0; i < size / 2; ++i)
        text.append(QChar(qFromLittleEndian<quint16>(bytes + 2 * i)));
    // The last unit must be the terminating zero; it is then dropped, so only the header and the
    // flags remain.
    if (text.back() != QChar(0))
        return std::nullopt;
    text.chop(1);

    const bool threeFlags = size == 24;
    const QString header = threeFlags ? QStringLiteral("OVUI2\n") : QStringLiteral("OVUI1\n");
    if (!text.startsWith(header))
        return std::nullopt;
    // After the header: flag, LF, flag (LF, flag).
    const QString flags = text.mid(header.size());
    const int count = threeFlags ? 3 : 2;
    // Two flags need 3 characters and three need 5. A missing or extra separator fails here or in
    // the loop below.
    if (flags.size() != 2 * count - 1)
        return std::nullopt;
    bool values[3] = {false, false, false};
    for (int i = 0; i < count; ++i) {
        const QChar flag = flags.at(2 * i);
        if (flag != u'0' && flag != u'1')
            return std::nullopt;
        values[i] = flag == u'1';
        if (i + 1 < count && flags.at(2 * i + 1) != u'\n')
            return std::nullopt;
    }
    // The second flag goes to Reserved. MonochromeIcons comes only from an OVUI2 message; an OVUI1
    // message turns it off.
    return TWindowStyleFlags {values[0], values[1], threeFlags && values[2]};
}

TWindowStyleNotifier &TWindowStyleNotifier::Instance()
{
    static TWindowStyleNotifier notifier;
    return notifier;
}

bool TWindowStyleNotifier::ApplyMessage(const QByteArray &payload)
{
    const auto flags = ParseWindowStyleMessage(payload);
    if (!flags)
        return false;
    SetFlags(*flags);
    return true;
}

void TWindowStyleNotifier::SetFlags(const TWindowStyleFlags &flags)
{
    // Every call stores the flags and emits the signal, even when the flags equal the current
    // ones. SetMonochromeIcons runs first, so slots connected to StyleChanged run after it.
    FFlags = flags;
    SetMonochromeIcons(flags.MonochromeIcons);
    Q_EMIT StyleChanged(FFlags);
}
