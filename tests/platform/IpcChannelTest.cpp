// SPDX-License-Identifier: MIT
// The local message channel end to end: a real socket, a server on this thread and blocking
// senders on another, as a second program would send.
#include "platform/IpcClient.h"
#include "platform/IpcServer.h"
#include "platform/RuntimeDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <future>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class IpcChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SocketPath = Folder.path() + QStringLiteral("/channel");
    }

    // Sends from another thread while this thread's event loop serves the request.
    TIpcSendResult Send(quint32 tag, const QByteArray &payload, int timeoutMs = 1000)
    {
        auto pending = std::async(std::launch::async,
            [&] { return SendIpcRequest(SocketPath, tag, payload, timeoutMs); });
        while (pending.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return pending.get();
    }

    QTemporaryDir Folder;
    QString SocketPath;
};

TEST_F(IpcChannelTest, RequestReachesTheHandlerAndItsAnswerComesBack)
{
    quint32 seenTag = 0;
    QByteArray seenPayload;
    TIpcServer server([&](quint32 tag, const QByteArray &payload, bool hasPayload) {
        seenTag = tag;
        seenPayload = payload;
        return hasPayload ? qint64(-7) : qint64(3);
    });
    QString error;
    ASSERT_TRUE(server.Listen(SocketPath, &error)) << error.toStdString();

    const TIpcSendResult result = Send(0x43504F49, QByteArrayLiteral("hello"));
    EXPECT_EQ(result.Status, TIpcSendStatus::Answered);
    EXPECT_EQ(result.Answer, -7);
    EXPECT_EQ(seenTag, 0x43504F49u);
    EXPECT_EQ(seenPayload, QByteArrayLiteral("hello"));

    EXPECT_EQ(Send(1, QByteArray()).Answer, 3) << "an empty request reaches the handler too";
}

TEST_F(IpcChannelTest, OversizedRequestIsAnsweredZeroWithoutTheHandler)
{
    bool called = false;
    TIpcServer server([&](quint32, const QByteArray &, bool) {
        called = true;
        return qint64(1);
    });
    QString error;
    ASSERT_TRUE(server.Listen(SocketPath, &error));
    const TIpcSendResult result = Send(1, QByteArray(TIpcServer::MaxPayloadBytes + 2, 'x'));
    EXPECT_NE(result.Status, TIpcSendStatus::NoReceiver);
    EXPECT_EQ(result.Answer, 0);
    EXPECT_FALSE(called);
}

// A receiver that answers before it has read the request and closes: the sender's writing
// breaks off, and the answer waiting in its socket still counts.
TEST_F(IpcChannelTest, AnAnswerGivenBeforeTheRequestWasReadIsTaken)
{
    QProcess receiver;
    receiver.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import socket,struct,sys; s=socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); "
                           "s.listen(1); print('ready', flush=True); c,_=s.accept(); "
                           "c.sendall(struct.pack('<q', 9)); c.close()"),
            SocketPath});
    ASSERT_TRUE(receiver.waitForReadyRead(10000));
    // Far more than a socket's buffer holds, so the writing cannot be done before the close.
    const TIpcSendResult result = SendIpcRequest(SocketPath, 1, QByteArray(4 << 20, 'x'), 10000);
    EXPECT_EQ(result.Status, TIpcSendStatus::Answered);
    EXPECT_EQ(result.Answer, 9);
    EXPECT_TRUE(receiver.waitForFinished(10000));
}

TEST_F(IpcChannelTest, NoSocketOrStaleSocketMeansNoReceiver)
{
    EXPECT_EQ(SendIpcRequest(SocketPath, 1, "x", 500).Status, TIpcSendStatus::NoReceiver);
    // A crashed instance leaves its socket file behind, with nobody listening on it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                  {QStringLiteral("-c"),
                      QStringLiteral("import socket,sys; "
                                     "socket.socket(socket.AF_UNIX).bind(sys.argv[1])"),
                      SocketPath}),
        0);
    ASSERT_TRUE(QFile::exists(SocketPath));
    EXPECT_EQ(SendIpcRequest(SocketPath, 1, "x", 500).Status, TIpcSendStatus::NoReceiver);
}

TEST_F(IpcChannelTest, ListenReplacesAStaleSocketFile)
{
    QFile stale(SocketPath);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    TIpcServer server([](quint32, const QByteArray &, bool) { return qint64(1); });
    QString error;
    ASSERT_TRUE(server.Listen(SocketPath, &error)) << error.toStdString();
    EXPECT_EQ(Send(1, "x").Answer, 1);
    server.Close();
    EXPECT_FALSE(QFile::exists(SocketPath)) << "closing removes the socket";
}

TEST_F(IpcChannelTest, HalfSentRequestIsDroppedAndTheChannelStaysUsable)
{
    int calls = 0;
    TIpcServer server([&](quint32, const QByteArray &, bool) {
        ++calls;
        return qint64(1);
    });
    QString error;
    ASSERT_TRUE(server.Listen(SocketPath, &error));

    QLocalSocket stalled;
    stalled.connectToServer(SocketPath);
    ASSERT_TRUE(stalled.waitForConnected(1000));
    const quint32 header[2] = {1, 100};
    stalled.write(reinterpret_cast<const char *>(header), sizeof(header));
    stalled.write("only a part");
    stalled.flush();

    EXPECT_EQ(Send(1, "x").Answer, 1) << "a stalled peer does not block others";
    QElapsedTimer timer;
    timer.start();
    while (stalled.state() != QLocalSocket::UnconnectedState && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        stalled.waitForDisconnected(10);
    }
    EXPECT_EQ(stalled.state(), QLocalSocket::UnconnectedState) << "the stalled peer is dropped";
    EXPECT_EQ(calls, 1);
}

TEST_F(IpcChannelTest, HandlerThatThrowsAnswersZero)
{
    TIpcServer server(
        [](quint32, const QByteArray &, bool) -> qint64 { throw std::runtime_error("broken"); });
    QString error;
    ASSERT_TRUE(server.Listen(SocketPath, &error));
    const TIpcSendResult result = Send(1, "x");
    EXPECT_EQ(result.Status, TIpcSendStatus::Answered);
    EXPECT_EQ(result.Answer, 0);
}

TEST_F(IpcChannelTest, SenderGivesUpOnAReceiverThatDoesNotAnswer)
{
    TIpcServer server([](quint32, const QByteArray &, bool) { return qint64(1); });
    QString error;
    ASSERT_TRUE(server.Listen(SocketPath, &error));
    // This thread does not run its event loop, like a hung program.
    const TIpcSendResult result = SendIpcRequest(SocketPath, 1, "x", 200);
    EXPECT_EQ(result.Status, TIpcSendStatus::Failed);
}

// A peer of another user is answered 0 and never reaches the handler, even when the socket's
// folder and file let that user connect. Switching to another user needs root.
TEST_F(IpcChannelTest, PeerOfAnotherUserIsAnsweredZeroWithoutTheHandler)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can send as another user";
    for (QDir above(QFileInfo(Folder.path()).absolutePath());; above.cdUp()) {
        struct stat info
        {
        };
        if (::stat(QFile::encodeName(above.path()).constData(), &info) != 0
            || (info.st_mode & S_IXOTH) == 0)
            GTEST_SKIP() << "other users cannot reach " << above.path().toStdString();
        if (above.isRoot())
            break;
    }
    bool called = false;
    TIpcServer server([&](quint32, const QByteArray &, bool) {
        called = true;
        return qint64(5);
    });
    QString error;
    ASSERT_TRUE(server.Listen(SocketPath, &error)) << error.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(Folder.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(SocketPath).constData(), 0777), 0);

    const uid_t nobody = 65534;
    const QString socketPath = SocketPath;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(10);
        const TIpcSendResult result = SendIpcRequest(socketPath, 1, "x", 5000);
        if (result.Status != TIpcSendStatus::Answered)
            ::_exit(result.Status == TIpcSendStatus::NoReceiver ? 11 : 12);
        ::_exit(result.Answer == 0 ? 0 : 13);
    }
    // The server answers on this thread while the other user's request is under way.
    int status = 0;
    QElapsedTimer timer;
    timer.start();
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the other user's request did not end";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: could not switch users, 11/12: not answered, 13: answered non-zero";
    EXPECT_FALSE(called) << "the handler ran for another user";

    // The same socket still serves its own user.
    EXPECT_EQ(Send(1, "x").Answer, 5);
    EXPECT_TRUE(called);
}

TEST(PrivateFolderTest, CreatesAFolderOnlyItsOwnerCanEnter)
{
    QTemporaryDir parent;
    const QString folder = parent.path() + QStringLiteral("/ipc");
    QString error;
    ASSERT_TRUE(EnsurePrivateFolder(folder, &error)) << error.toStdString();
    EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
        QFile::Permissions());

    // An existing folder that others may enter is closed.
    QFile::setPermissions(folder, QFile::Permissions(0x7777));
    ASSERT_TRUE(EnsurePrivateFolder(folder, &error));
    EXPECT_EQ(
        QFile::permissions(folder) & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());

    // A link in its place is refused rather than followed.
    const QString link = parent.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(folder, link));
    EXPECT_FALSE(EnsurePrivateFolder(link, &error));
}

} // namespace
