// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The receiving end of the local message channel: a Unix domain socket in a private folder.
// One request per connection: a 32-bit tag, a 32-bit byte count (both in the machine's byte
// order) and that many bytes; one answer: a signed 64-bit result. Requests are answered on the
// thread that owns the server, like a synchronous window message.
class TIpcServer : public QObject
{
    Q_OBJECT

public:
    // Called for every complete request of a peer of this user. HasPayload is false when the
    // request carried no bytes at all (the counterpart of a message without a data pointer).
    using THandler = std::function<qint64(quint32 tag, const QByteArray &payload, bool hasPayload)>;

    // Larger requests are answered with 0 without reading them.
    static constexpr quint32 MaxPayloadBytes = 65536;
    // A peer that does not finish its request within this time is disconnected.
    static constexpr int RequestTimeoutMs = 2000;

    explicit TIpcServer(THandler handler, QObject *parent = nullptr);
    ~TIpcServer() override;

    // Creates the socket at SocketPath, replacing a stale one. Its folder must already exist and
    // be private to the user. The caller must hold the single-instance lock.
    bool Listen(const QString &socketPath, QString *error);
    void Close();
    bool IsListening() const;

private:
    void AcceptConnections();
    void ReadRequest(QLocalSocket *socket);
    static void Answer(QLocalSocket *socket, qint64 result);

    THandler FHandler;
    QLocalServer *FServer = nullptr;
    QString FSocketPath;
};
