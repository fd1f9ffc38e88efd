// SPDX-License-Identifier: MIT
#include "app/ImageHandOver.h"
#include "app/CommandLine.h"
#include "app/IpcMessages.h"
#include "app/ProgramInstance.h"
#include "platform/IpcServer.h"
#include "support/PrivateUserFolders.h"
#include "support/QtWait.h"

#include <QDir>

#include <QTemporaryDir>
#include <QTimer>

#include <future>

#include <gtest/gtest.h>

namespace {

// Fixture with a private temporary folder for the socket and a server that records each open-image
// path it can decode and answers with Answer; other tags get 0.
class ImageHandOverTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // The sender blocks like a second program; this thread serves the running instance.
    bool HandOver(const QString &path, const TImageHandOverTiming &timing = {})
    {
        // The hand-over runs on its own thread because it blocks until answered; this thread keeps
        // polling so the server, which lives here, can take the connection, for at most 20
        // seconds.
        auto pending = std::async(std::launch::async,
            [&] { return ForwardImageToRunningInstance(path, SocketPath, timing); });
        WaitUntil(
            [&] {
                return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
            },
            20000);
        return pending.get();
    }

    QTemporaryDir Folder;
    // Folder is declared before SocketPath, and members initialize in declaration order, so the
    // socket path is built from a folder that already exists.
    QString SocketPath = Folder.path() + QStringLiteral("/socket");
    QStringList Received;
    qint64 Answer = 1;
    TIpcServer Server {[this](quint32 tag, const QByteArray &payload, bool hasPayload) -> qint64 {
        if (tag != IpcTagOpenImage)
            return 0;
        // A payload that fails to decode is not recorded but still gets Answer back.
        if (const auto path = DecodeTextPayload(payload, hasPayload))
            Received.append(*path);
        return Answer;
    }};
};

TEST_F(ImageHandOverTest, AcceptedFileArrivesWhole)
{
    QString error;
    ASSERT_TRUE(Server.Listen(SocketPath, &error));
    // The umlaut and the emoji, which takes two UTF-16 units, check that the path arrives
    // unchanged.
    const QString path = QStringLiteral("/home/me/Bilder/Größe 😀.png");
    EXPECT_TRUE(HandOver(path));
    EXPECT_EQ(Received, QStringList {path});
}

TEST_F(ImageHandOverTest, OnlyAnAnswerOfOneCountsAsAccepted)
{
    QString error;
    ASSERT_TRUE(Server.Listen(SocketPath, &error));
    // Both 0 and 2 are refusals: only an answer of exactly 1 means accepted.
    Answer = 0;
    EXPECT_FALSE(HandOver(QStringLiteral("/a.png")));
    Answer = 2;
    EXPECT_FALSE(HandOver(QStringLiteral("/a.png")));
}

TEST_F(ImageHandOverTest, WaitsForAnInstanceThatIsStillStarting)
{
    // The timer fires only while this thread runs events inside WaitUntil, so the server starts
    // listening about 300 ms after the sender has begun looking for it.
    QTimer::singleShot(300, [&] {
        QString error;
        Server.Listen(SocketPath, &error);
    });
    EXPECT_TRUE(HandOver(QStringLiteral("/late.png")));
    EXPECT_EQ(Received, QStringList {QStringLiteral("/late.png")});
}

TEST_F(ImageHandOverTest, RefusesEmptyAndOverlongPathsWithoutSending)
{
    QString error;
    ASSERT_TRUE(Server.Listen(SocketPath, &error));
    EXPECT_FALSE(HandOver(QString()));
    // 32768 characters are refused and 32767 accepted, one slash plus 32766 letters; with the
    // terminating zero that is a 65536-byte payload. Received holds one path, so the refused ones
    // were never sent.
    EXPECT_FALSE(HandOver(QString(32768, u'a')));
    EXPECT_TRUE(HandOver(u'/' + QString(32766, u'a')));
    EXPECT_EQ(Received.size(), 1);
}

TEST_F(ImageHandOverTest, GivesUpWhenNoInstanceAppears)
{
    TImageHandOverTiming timing;
    // No server ever listens, so a 200 ms search makes the hand-over give up and report false.
    timing.SearchMs = 200;
    EXPECT_FALSE(HandOver(QStringLiteral("/a.png"), timing));
}

// What a later start sends to the running instance: every file of its command line (the first
// as any single file, the others to open after it), or for a plain start the request to come
// forward; tray and log-in starts send nothing.
TEST(ProgramInstanceHandOverTest, ALaterStartSendsEachFileOrAsksTheWindowForward)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TPrivateUserFolders userFolders(folder.path());
    // With the user folders redirected for the test, the IPC folder is created before the server
    // listens on the socket path that a later start also looks up.
    ASSERT_TRUE(QDir().mkpath(IpcFolderPath()));
    QStringList received;
    TIpcServer server([&received](quint32 tag, const QByteArray &payload, bool hasPayload) {
        const auto text = DecodeTextPayload(payload, hasPayload);
        const QString name = tag == IpcTagOpenImage ? QStringLiteral("open")
            : tag == IpcTagOpenImageAfter           ? QStringLiteral("open-after")
            : tag == IpcTagRestore                  ? QStringLiteral("restore")
                                                    : QStringLiteral("other");
        // A payload that fails to decode shows as "?", so an empty text such as the restore
        // request's reads as "restore:".
        received.append(name + u':' + text.value_or(QStringLiteral("?")));
        return qint64(1);
    });
    QString error;
    ASSERT_TRUE(server.Listen(IpcSocketPath(), &error)) << error.toStdString();

    struct TCase
    {
        QStringList Arguments;
        THandOverResult Result;
        QStringList Sent;
    };
    // "-tray" between files is dropped rather than sent, so three files make one open and two
    // open-after messages.
    const TCase cases[] = {
        {{QStringLiteral("/p/a.png"), QStringLiteral("-tray"), QStringLiteral("/p/b c.png"),
             QStringLiteral("/p/d.png")},
            THandOverResult::Handed,
            {QStringLiteral("open:/p/a.png"), QStringLiteral("open-after:/p/b c.png"),
                QStringLiteral("open-after:/p/d.png")}},
        {{}, THandOverResult::Handed, {QStringLiteral("restore:")}},
        {{QStringLiteral("-tray")}, THandOverResult::NothingToHand, {}},
        {{QStringLiteral("--startup")}, THandOverResult::NothingToHand, {}},
        {{QStringLiteral("/HIDDEN")}, THandOverResult::NothingToHand, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        // Received is cleared per case so each expectation sees only that start's messages.
        received.clear();
        auto pending = std::async(std::launch::async, [&c] {
            return TProgramInstance::HandOver(
                TCommandLine(QStringList {QStringLiteral("capturo")} + c.Arguments));
        });
        WaitUntil(
            [&] {
                return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
            },
            20000);
        EXPECT_EQ(pending.get(), c.Result);
        EXPECT_EQ(received, c.Sent);
    }
}

} // namespace
