// SPDX-License-Identifier: MIT
#include "app/IpcMessages.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Writes each UTF-16 unit as two bytes, low byte first, so a test can build payloads with missing
// zeros or odd layouts; u'a' (0x61) becomes 0x61 0x00.
QByteArray Units(std::initializer_list<char16_t> units)
{
    QByteArray bytes;
    for (char16_t unit : units) {
        bytes.append(static_cast<char>(unit & 0xFF));
        bytes.append(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(IpcPayloadTest, TextRoundTripsWithItsTerminatingZero)
{
    const QString path = QStringLiteral("/home/me/Bilder/Schnappschuss ü 😀.png");
    const QByteArray payload = EncodeTextPayload(path);
    // The size counts two bytes per UTF-16 unit plus the terminating zero unit; the emoji alone
    // takes two units.
    EXPECT_EQ(payload.size(), 2 * (path.size() + 1));
    EXPECT_EQ(DecodeTextPayload(payload, true), path);
}

TEST(IpcPayloadTest, RejectsPayloadsThatBreakTheTextRules)
{
    struct TCase
    {
        const char *Name;
        QByteArray Payload;
        bool HasPayload;
    };
    // Each payload breaks one rule: present, even-sized, ending in a zero unit with none before
    // it, and at most 65536 bytes; 65538 bytes is 32768 units with the zero.
    const TCase cases[] = {
        {"no data at all", QByteArray(), false},
        {"one byte", QByteArray(1, '\0'), true},
        {"odd size", Units({u'a', 0}) + QByteArray(1, '\0'), true},
        {"no terminating zero", Units({u'a', u'b'}), true},
        {"zero inside the text", Units({u'a', 0, u'b', 0}), true},
        {"65,538 bytes", QByteArray(65536, 'a') + QByteArray(2, '\0'), true},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DecodeTextPayload(c.Payload, c.HasPayload), std::nullopt) << c.Name;
}

TEST(IpcPayloadTest, AcceptsTheLimits)
{
    // A lone zero unit is valid and decodes to an empty string, not to nullopt.
    EXPECT_EQ(DecodeTextPayload(Units({0}), true), QString());
    // 65536 bytes, the largest accepted, hold 32767 characters and the zero.
    QByteArray largest = QByteArray(65534, 'a') + QByteArray(2, '\0');
    const auto text = DecodeTextPayload(largest, true);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), 32767);
}

// Records each call as text and answers 1, so a dispatch result of 0 with no recorded call shows a
// refusal made before any handler ran.
class TRecordingHandler : public IIpcMessageHandler
{
public:
    bool IsShuttingDown() const override { return ShuttingDown; }
    qint64 HandleWindowStyle(const QByteArray &payload) override
    {
        Calls.append(QStringLiteral("style:%1").arg(payload.size()));
        return 1;
    }
    qint64 HandleSuiteCommand(const QString &text) override
    {
        Calls.append(QStringLiteral("command:") + text);
        return 1;
    }
    qint64 HandleCaptureRequest(const QString &kind) override
    {
        Calls.append(QStringLiteral("capture:") + kind);
        return 1;
    }
    qint64 HandleOpenImage(const QString &path, bool afterPrevious) override
    {
        Calls.append(
            (afterPrevious ? QStringLiteral("open-after:") : QStringLiteral("open:")) + path);
        return 1;
    }
    qint64 HandleRestore() override
    {
        Calls.append(QStringLiteral("restore"));
        return 1;
    }

    bool ShuttingDown = false;
    QStringList Calls;
};

TEST(IpcDispatchTest, RoutesEachTagToItsHandler)
{
    TRecordingHandler handler;
    EXPECT_EQ(DispatchIpcMessage(
                  handler, IpcTagOpenImage, EncodeTextPayload(QStringLiteral("/a.png")), true),
        1);
    EXPECT_EQ(DispatchIpcMessage(handler, IpcTagSuiteCommand,
                  EncodeTextPayload(QStringLiteral("SKIPC1\n\n\n")), true),
        1);
    // The window style payload is not text: its 20 raw bytes reach the handler with their size
    // kept.
    EXPECT_EQ(DispatchIpcMessage(handler, IpcTagWindowStyle, QByteArray(20, '1'), true), 1);
    EXPECT_EQ(
        DispatchIpcMessage(handler, IpcTagCapture, EncodeTextPayload(QStringLiteral("area")), true),
        1);
    EXPECT_EQ(DispatchIpcMessage(
                  handler, IpcTagOpenImageAfter, EncodeTextPayload(QStringLiteral("/b.png")), true),
        1);
    // Restore carries an empty text, yet still reaches its handler.
    EXPECT_EQ(DispatchIpcMessage(handler, IpcTagRestore, EncodeTextPayload(QString()), true), 1);
    EXPECT_EQ(handler.Calls,
        (QStringList {QStringLiteral("open:/a.png"), QStringLiteral("command:SKIPC1\n\n\n"),
            QStringLiteral("style:20"), QStringLiteral("capture:area"),
            QStringLiteral("open-after:/b.png"), QStringLiteral("restore")}));
}

TEST(IpcDispatchTest, AnswersZeroToWhatItRefuses)
{
    TRecordingHandler handler;
    // Refused in turn: an unknown tag, text without its zero, an odd-sized command, a window style
    // without payload, and any message once shutting down.
    EXPECT_EQ(
        DispatchIpcMessage(handler, 0x12345678, EncodeTextPayload(QStringLiteral("x")), true), 0);
    EXPECT_EQ(DispatchIpcMessage(handler, IpcTagOpenImage, Units({u'a', u'b'}), true), 0);
    EXPECT_EQ(DispatchIpcMessage(handler, IpcTagSuiteCommand, QByteArray(3, 'x'), true), 0);
    EXPECT_EQ(DispatchIpcMessage(handler, IpcTagWindowStyle, QByteArray(), false), 0);
    handler.ShuttingDown = true;
    EXPECT_EQ(DispatchIpcMessage(
                  handler, IpcTagOpenImage, EncodeTextPayload(QStringLiteral("/a.png")), true),
        0);
    EXPECT_TRUE(handler.Calls.isEmpty());
}

} // namespace
