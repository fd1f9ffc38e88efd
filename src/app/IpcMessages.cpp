// SPDX-License-Identifier: MIT
#include "IpcMessages.h"

#include "platform/RuntimeDirectory.h"

#include <QtEndian>

namespace {

// This caps a text message at 32767 UTF-16 units plus the terminating zero unit.
constexpr qsizetype MaxTextPayloadBytes = 65536;

} // namespace

QString IpcFolderPath()
{
    return RuntimeDirectory() + QStringLiteral("/Seekora.Orvane.IPC");
}

QString IpcSocketPath()
{
    return IpcFolderPath() + QStringLiteral("/Capturo.OpenImage");
}

QString SingleInstanceLockPath()
{
    return RuntimeDirectory() + QStringLiteral("/capturo.lock");
}

std::optional<QString> DecodeTextPayload(const QByteArray &payload, bool hasPayload)
{
    // An odd size, an empty payload or an oversized payload gives nothing. A 2-byte payload
    // holding only the terminating zero decodes to an empty string.
    const qsizetype size = payload.size();
    if (!hasPayload || size < 2 || size > MaxTextPayloadBytes || size % 2 != 0)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(payload.constData());
    const qsizetype units = size / 2;
    // One unit fewer than the payload holds, because the last unit is the terminating zero. For
    // example, 8 bytes are 4 units, giving 3 characters.
    QString text(units - 1, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t unit = qFromLittleEndian<quint16>(bytes + 2 * i);
        const bool last = i == units - 1;
        // A zero unit must sit exactly at the last position. A zero inside the text, or a final
        // unit that is not zero, rejects the whole payload.
        if ((unit == 0) != last)
            return std::nullopt;
        if (!last)
            text[i] = QChar(unit);
    }
    return text;
}

QByteArray EncodeTextPayload(const QString &text)
{
    // Text units plus one, two bytes each. For example, "ab" gives 6 bytes: 61 00 62 00 00 00.
    QByteArray payload(2 * (text.size() + 1), Qt::Uninitialized);
    auto *bytes = reinterpret_cast<uchar *>(payload.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes + 2 * i);
    qToLittleEndian<quint16>(0, bytes + 2 * text.size());
    return payload;
}

qint64 DispatchIpcMessage(
    IIpcMessageHandler &handler, quint32 tag, const QByteArray &payload, bool hasPayload)
{
    // Every refusal answers 0, the same value the handlers' callers see for "not accepted".
    if (handler.IsShuttingDown() || !hasPayload)
        return 0;
    switch (tag) {
    case IpcTagWindowStyle:
        // The window style payload goes to its handler raw, without the text decoding the other
        // tags need.
        return handler.HandleWindowStyle(payload);
    case IpcTagSuiteCommand:
        if (const auto text = DecodeTextPayload(payload, hasPayload))
            return handler.HandleSuiteCommand(*text);
        return 0;
    case IpcTagOpenImage:
    case IpcTagOpenImageAfter:
        // Both open tags share one handler; afterPrevious is true only for the "after" tag.
        if (const auto path = DecodeTextPayload(payload, hasPayload))
            return handler.HandleOpenImage(*path, tag == IpcTagOpenImageAfter);
        return 0;
    case IpcTagRestore:
        // A restore request needs a well-formed text payload, but its content is ignored.
        if (DecodeTextPayload(payload, hasPayload))
            return handler.HandleRestore();
        return 0;
    case IpcTagCapture:
        if (const auto kind = DecodeTextPayload(payload, hasPayload))
            return handler.HandleCaptureRequest(*kind);
        return 0;
    default:
        return 0;
    }
}
