// SPDX-License-Identifier: MIT
// The picture file a desktop portal hands over: read without following links, refused when it is
// another user's, and removed only when the portal made it for this request in a temporary
// folder.
#include "platform/wayland/PortalRequest.h"
#include "platform/wayland/PortalScreenshot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// Each test gets a fresh temporary folder with a Pictures subfolder, and a 40 by 30 picture. The
// temporary folder is the only folder handed to ReadPortalPicture, and the tests expect the file
// to be removed only when it lies directly in that folder.
class PortalScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temporary.isValid());
        ASSERT_TRUE(QDir(Temporary.path()).mkdir(QStringLiteral("Pictures")));
        Picture = QImage(40, 30, QImage::Format_RGB32);
        Picture.fill(qRgb(0x12, 0x34, 0x56));
        // Setting one red pixel on the plain fill means the equality checks below fail if the
        // picture comes back shifted or flipped.
        Picture.setPixel(3, 4, qRgb(0xff, 0, 0));
    }

    QString Write(const QString &relative) const
    {
        const QString path = Temporary.filePath(relative);
        // Uses EXPECT rather than ASSERT, so the path is returned even when saving fails, and the
        // later checks report the failure.
        EXPECT_TRUE(Picture.save(path, "PNG"));
        return path;
    }

    QImage Read(const QString &path) const
    {
        // Started is passed as the time the request began, and the temporary folder as the folder
        // where files made for the request may be removed.
        return ReadPortalPicture(path, Started, {Temporary.path()});
    }

    QTemporaryDir Temporary;
    QImage Picture;
    // This is set when the fixture is built, before any file is written, so every file a test
    // writes is newer than the request's start.
    const QDateTime Started = QDateTime::currentDateTimeUtc();
};

TEST_F(PortalScreenshotTest, AFileMadeForTheRequestIsReadAndRemoved)
{
    const QString path = Write(QStringLiteral("screenshot.png"));
    EXPECT_EQ(Read(path), Picture);
    // A new file with one name, in the listed folder, is the request's own file, so reading it
    // also deletes it.
    EXPECT_FALSE(QFile::exists(path)) << "other users could read it where it was";
}

TEST_F(PortalScreenshotTest, WhatIsNotTheRequestsOwnTemporaryFileIsReadAndKept)
{
    const QString inPictures = Write(QStringLiteral("Pictures/Screenshot.png"));
    const QString older = Write(QStringLiteral("older.png"));
    // Moves the file's times back an hour, so they fall before Started and the file cannot have
    // been made for this request.
    const utimbuf hourAgo {::time(nullptr) - 3600, ::time(nullptr) - 3600};
    ASSERT_EQ(::utime(QFile::encodeName(older).constData(), &hourAgo), 0);
    const QString linked = Write(QStringLiteral("linked.png"));
    // A second hard link gives the file two names, so removing one name would not remove the file
    // and it is kept.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                  QFile::encodeName(Temporary.filePath(QStringLiteral("second-name.png"))).constData()),
        0);
    for (const QString &path : {inPictures, older, linked}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Read(path), Picture);
        EXPECT_TRUE(QFile::exists(path));
    }
}

TEST_F(PortalScreenshotTest, ALinkOrAnotherUsersFileIsRefusedAndLeftAlone)
{
    const QString target = Write(QStringLiteral("Pictures/target.png"));
    const QString link = Temporary.filePath(QStringLiteral("screenshot.png"));
    ASSERT_TRUE(QFile::link(target, link));
    // A symbolic link is refused with EPortalError, and both the link and its target are left in
    // place.
    EXPECT_THROW(Read(link), EPortalError);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFile::exists(target));

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    const QString foreign = Write(QStringLiteral("foreign.png"));
    // Changing a file's owner to another user's id needs root, which is why the skip above comes
    // first.
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    EXPECT_THROW(Read(foreign), EPortalError);
    EXPECT_TRUE(QFile::exists(foreign));
}

TEST_F(PortalScreenshotTest, NoPictureIsAnErrorNotABlackScreen)
{
    QFile text(Temporary.filePath(QStringLiteral("text.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const QString empty = Temporary.filePath(QStringLiteral("empty.png"));
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));
    for (const QString &path : {text.fileName(), empty, Temporary.filePath(QStringLiteral("missing.png")),
             Temporary.filePath(QStringLiteral("Pictures"))}) {
        SCOPED_TRACE(path.toStdString());
        // Bad input here is a text file, an empty file, a missing file and a folder, and each must
        // throw.
        EXPECT_THROW(Read(path), EPortalError);
    }
}

TEST(PortalRequestTest, TheRequestPathIsTheSenderAndTheToken)
{
    // The sender's unique name ":1.42" appears as "1_42": the leading colon is dropped and the dot
    // becomes an underscore.
    EXPECT_EQ(PortalRequestPath(QStringLiteral(":1.42"), QStringLiteral("capturo1")),
        QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/capturo1"));
}

} // namespace
