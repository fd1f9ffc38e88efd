// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Tags of the messages on the local channel: the four letters, the first in the high byte.
inline constexpr quint32 IpcTagWindowStyle = 0x4F565549; // "OVUI", from the companion suite
inline constexpr quint32 IpcTagSuiteCommand = 0x534B4F31; // "SKO1", from the companion suite
inline constexpr quint32 IpcTagOpenImage = 0x43504F49; // "CPOI", from a second instance
// "CPOA": a further file of a second start that named several ("Open With" on a selection). It
// opens after the file before it instead of replacing the editor's picture.
inline constexpr quint32 IpcTagOpenImageAfter = 0x43504F41;
// "CPRS": a second start that asks for nothing else brings the running window forward; the text
// is empty. Without it a program without a tray icon could not be reached again.
inline constexpr quint32 IpcTagRestore = 0x43505253;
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
    virtual qint64 HandleOpenImage(const QString &path, bool afterPrevious) = 0;
    virtual qint64 HandleCaptureRequest(const QString &kind) = 0;
    virtual qint64 HandleRestore() = 0;
};

// Checks a request and passes it to the handler of its tag; 0 for everything it refuses.
qint64 DispatchIpcMessage(
    IIpcMessageHandler &handler, quint32 tag, const QByteArray &payload, bool hasPayload);
