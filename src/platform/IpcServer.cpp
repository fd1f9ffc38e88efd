// SPDX-License-Identifier: MIT
#include "IpcServer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Two 32-bit values: the tag and the payload's byte count.
constexpr int HeaderBytes = 8;

// Compares the connecting process's user with this process's effective user; a peer whose
// credentials cannot be read counts as another user.
bool PeerIsSameUser(const QLocalSocket *socket)
{
    struct ucred credentials
    {
    };
    socklen_t length = sizeof(credentials);
    const int descriptor = static_cast<int>(socket->socketDescriptor());
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace

TIpcServer::TIpcServer(THandler handler, QObject *parent)
    : QObject(parent)
    , FHandler(std::move(handler))
{
}

TIpcServer::~TIpcServer()
{
    Close();
}

bool TIpcServer::Listen(const QString &socketPath, QString *error)
{
    Close();
    // Only one instance holds the lock, so a socket file left here belongs to a dead instance.
    QLocalServer::removeServer(socketPath);
    FServer = new QLocalServer(this);
    // Restricts the socket file to this user's access.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(socketPath)) {
        *error = FServer->errorString();
        // On failure no server remains, so IsListening stays false and Close has nothing to do.
        delete FServer;
        FServer = nullptr;
        return false;
    }
    FSocketPath = socketPath;
    connect(FServer, &QLocalServer::newConnection, this, &TIpcServer::AcceptConnections);
    return true;
}

void TIpcServer::Close()
{
    if (!FServer)
        return;
    FServer->close(); // removes the socket file
    delete FServer;
    FServer = nullptr;
    FSocketPath.clear();
}

bool TIpcServer::IsListening() const
{
    return FServer && FServer->isListening();
}

// Drains every pending connection. Each socket deletes itself once disconnected; a peer of another
// user gets 0 at once and none of its bytes is read.
void TIpcServer::AcceptConnections()
{
    while (FServer && FServer->hasPendingConnections()) {
        QLocalSocket *socket = FServer->nextPendingConnection();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            Answer(socket, 0);
            continue;
        }
        // Parented to the socket so it goes with it; on expiry the socket is aborted, which drops
        // a peer that sends too slowly.
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, &QLocalSocket::abort);
        deadline->start(RequestTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        // Bytes may have arrived before readyRead was connected, so the socket is read once right
        // away.
        ReadRequest(socket);
    }
}

void TIpcServer::ReadRequest(QLocalSocket *socket)
{
    // The "answered" flag keeps bytes arriving after an answer from producing a second one.
    if (socket->property("answered").toBool() || socket->bytesAvailable() < HeaderBytes)
        return;
    quint32 header[2] = {0, 0};
    // Peeked rather than read, so the header stays buffered until the whole payload is there: with
    // 100 bytes announced and 50 received, this returns and the next readyRead peeks again.
    socket->peek(reinterpret_cast<char *>(header), HeaderBytes);
    const quint32 tag = header[0];
    const quint32 size = header[1];
    // An oversized count is refused before waiting for its bytes.
    if (size > MaxPayloadBytes) {
        Answer(socket, 0);
        return;
    }
    if (socket->bytesAvailable() < HeaderBytes + static_cast<qint64>(size))
        return;
    socket->skip(HeaderBytes);
    const QByteArray payload = socket->read(size);
    qint64 result = 0;
    try {
        result = FHandler(tag, payload, size > 0);
    } catch (...) {
        result = 0; // a handler failure must not take the channel down
    }
    Answer(socket, result);
}

void TIpcServer::Answer(QLocalSocket *socket, qint64 result)
{
    // Set before writing so that any later ReadRequest on this socket returns at once.
    socket->setProperty("answered", true);
    socket->write(reinterpret_cast<const char *>(&result), sizeof(result));
    socket->flush();
    socket->disconnectFromServer();
    // A socket already unconnected here is scheduled for deletion directly, not only through its
    // disconnected connection.
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
}
