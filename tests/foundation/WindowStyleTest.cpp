// SPDX-License-Identifier: MIT
#include "foundation/WindowStyle.h"
#include "foundation/AuxiliaryWindow.h"
#include "foundation/ColorScheme.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Encodes text as little-endian UTF-16 with a trailing zero character, so "OVUI1\n1\n0" (9
// characters) becomes 20 bytes.
QByteArray Utf16WithZero(const QString &text)
{
    QByteArray bytes;
    // The appended QChar(0) gives the two zero bytes that end a well-formed message.
    for (QChar c : text + QChar(0)) {
        // Low byte first, then the high byte.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

TEST(WindowStyleMessageTest, AcceptsOnlyWellFormedMessages)
{
    struct TCase
    {
        QByteArray Payload;
        std::optional<TWindowStyleFlags> Expected;
    };
    // "OVUI1" carries two flags and "OVUI2" three; the bad cases alter one thing each: flag value,
    // size, terminator, separators or header case.
    const TCase cases[] = {
        {Utf16WithZero(QStringLiteral("OVUI1\n1\n0")), TWindowStyleFlags {true, false, false}},
        {Utf16WithZero(QStringLiteral("OVUI1\n0\n1")), TWindowStyleFlags {false, true, false}},
        {Utf16WithZero(QStringLiteral("OVUI2\n0\n0\n1")), TWindowStyleFlags {false, false, true}},
        {Utf16WithZero(QStringLiteral("OVUI1\n2\n0")), std::nullopt}, // flag "2"
        {Utf16WithZero(QStringLiteral("OVUI1\n1\n0")) + QByteArray(2, 'x'),
            std::nullopt}, // 22 bytes
        {Utf16WithZero(QStringLiteral("OVUI2\n1\n0")), std::nullopt}, // header and size disagree
        {Utf16WithZero(QStringLiteral("OVUI1\n1\n0")).chopped(2) + "x\0", std::nullopt}, // no zero
        {Utf16WithZero(QStringLiteral("OVUI1 1 0")), std::nullopt}, // no line feeds
        {Utf16WithZero(QStringLiteral("ovui1\n1\n0")), std::nullopt},
        {QByteArray(), std::nullopt},
    };
    // The hex dump of the payload names the failing case.
    for (const TCase &c : cases)
        EXPECT_EQ(ParseWindowStyleMessage(c.Payload), c.Expected) << c.Payload.toHex().constData();
}

TEST(WindowStyleMessageTest, ValidMessageReachesEveryFramedWindow)
{
    TWindowStyleNotifier &notifier = TWindowStyleNotifier::Instance();
    QWidget window;
    window.resize(300, 200);
    // Parented to the window, so it is deleted with it.
    auto *frame = new TOV9AuxiliaryWindow(&window);
    QSignalSpy changes(&notifier, &TWindowStyleNotifier::StyleChanged);

    // A rejected message must emit no StyleChanged and leave the frame as it was.
    EXPECT_FALSE(notifier.ApplyMessage(Utf16WithZero(QStringLiteral("OVUI1\n2\n0"))));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(frame->HasStandardFrame());

    // Three flags: standard frame with its title hidden, and the window loses its frameless hint.
    ASSERT_TRUE(notifier.ApplyMessage(Utf16WithZero(QStringLiteral("OVUI2\n1\n0\n1"))));
    EXPECT_TRUE(frame->HasStandardFrame());
    EXPECT_TRUE(frame->Title()->isHidden());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The expected icon colour depends on whether the dark scheme is applied.
    EXPECT_EQ(IconColor(), IsDarkSchemeApplied() ? QColor(Qt::white) : QColor(0x30, 0x30, 0x30));

    // All flags cleared restores the frameless window and the accent icon colour.
    ASSERT_TRUE(notifier.ApplyMessage(Utf16WithZero(QStringLiteral("OVUI1\n0\n0"))));
    EXPECT_FALSE(frame->HasStandardFrame());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(IconColor(), CurrentPalette().Accent);
}

} // namespace
