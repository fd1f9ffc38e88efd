// SPDX-License-Identifier: MIT
#include "app/ImageHandOver.h"
#include "app/IpcMessages.h"
#include "platform/IpcServer.h"
#include "support/QtWait.h"

#include <QTemporaryDir>
#include <QTimer>

#include <future>

#include <gtest/gtest.h>

namespace {

class ImageHandOverTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }

    // The sender blocks like a second program; this thread serves the running instance.
    bool HandOver(const QString &path, const TImageHandOverTiming &timing = {})
    {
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
    QString SocketPath = Folder.path() + QStringLiteral("/socket");
    QStringList Received;
    qint64 Answer = 1;
    TIpcServer Server {[this](quint32 tag, const QByteArray &payload, bool hasPayload) -> qint64 {
        if (tag != IpcTagOpenImage)
            return 0;
        if (const auto path = DecodeTextPayload(payload, hasPayload))
            Received.append(*path);
        return Answer;
    }};
};

TEST_F(ImageHandOverTest, AcceptedFileArrivesWhole)
{
    QString error;
    ASSERT_TRUE(Server.Listen(SocketPath, &error));
    const QString path = QStringLiteral("/home/me/Bilder/Größe 😀.png");
    EXPECT_TRUE(HandOver(path));
    EXPECT_EQ(Received, QStringList {path});
}

TEST_F(ImageHandOverTest, OnlyAnAnswerOfOneCountsAsAccepted)
{
    QString error;
    ASSERT_TRUE(Server.Listen(SocketPath, &error));
    Answer = 0;
    EXPECT_FALSE(HandOver(QStringLiteral("/a.png")));
    Answer = 2;
    EXPECT_FALSE(HandOver(QStringLiteral("/a.png")));
}

TEST_F(ImageHandOverTest, WaitsForAnInstanceThatIsStillStarting)
{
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
    EXPECT_FALSE(HandOver(QString(32768, u'a')));
    EXPECT_TRUE(HandOver(u'/' + QString(32766, u'a')));
    EXPECT_EQ(Received.size(), 1);
}

TEST_F(ImageHandOverTest, GivesUpWhenNoInstanceAppears)
{
    TImageHandOverTiming timing;
    timing.SearchMs = 200;
    EXPECT_FALSE(HandOver(QStringLiteral("/a.png"), timing));
}

} // namespace
