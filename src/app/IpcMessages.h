// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Tags of the messages on the local channel: the four letters, the first in the high byte.
inline constexpr quint32 IpcTagWindowStyle = 0x4F565549; // "OVUI", from the companion suite
inline constexpr quint32 IpcTagSuiteCommand = 0x534B4F31; // "SKO1", from the companion suite
inline constexpr quint32 IpcTagOpenImage = 0x43504F49; // "CPOI", from a second instance
// "CPCA", a capture asked for on a second instance's command line; the text is "area" or
// "window".
inline constexpr quint32 IpcTagCapture = 0x43504341;

// The folder shared with the maker's other programs and this program's socket in it.
QString IpcFolderPath();
QString IpcSocketPath();
QString SingleInstanceLockPath();

// The text of a text message: UTF-16LE with its terminating zero, 2..65,536 bytes, an even count,
// and no zero unit inside the text. Anything else gives nothing.
std::optional<QString> DecodeTextPayload(const QByteArray &payload, bool hasPayload);
QByteArray EncodeTextPayload(const QString &text);

// What the receiving side does with each message; the answer goes back to the sender.
class IIpcMessageHandler
{
public:
    virtual ~IIpcMessageHandler() = default;
    virtual bool IsShuttingDown() const = 0;
    virtual qint64 HandleWindowStyle(const QByteArray &payload) = 0;
    virtual qint64 HandleSuiteCommand(const QString &text) = 0;
    virtual qint64 HandleOpenImage(const QString &path) = 0;
    virtual qint64 HandleCaptureRequest(const QString &kind) = 0;
};

// Checks a request and passes it to the handler of its tag; 0 for everything it refuses.
qint64 DispatchIpcMessage(
    IIpcMessageHandler &handler, quint32 tag, const QByteArray &payload, bool hasPayload);
