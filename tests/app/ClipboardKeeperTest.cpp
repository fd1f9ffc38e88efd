// SPDX-License-Identifier: MIT
// The helper that keeps a copied picture after the program ended deletes the file it serves: it
// must take only the files the program made for it.
#include "app/ClipboardKeeper.h"

#include "support/CapturoRunner.h"
#include "support/PrivateUserFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// Each test gets a private folder set inside a temporary folder, with a "sub" folder inside the
// runtime folder for paths that must be refused.
class ClipboardKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        ASSERT_TRUE(QDir().mkpath(Private.RuntimeFolder() + QStringLiteral("/sub")));
    }

    // Writes the bytes and returns the path. EXPECT is used because ASSERT cannot return a value.
    QString Make(const QString &path, const QByteArray &bytes = QByteArrayLiteral("data")) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    QString Runtime(const char *name) const
    {
        return Private.RuntimeFolder() + u'/' + QString::fromLatin1(name);
    }

    QTemporaryDir Folder;
    TPrivateUserFolders Private {Folder.path()};
};

// A file matching the program's name pattern in the runtime folder is accepted, even through a
// "sub/.." detour. Each refused path breaks one rule: another name, another folder, a subfolder,
// an extra suffix, a five-character part, a link that points outside, a missing file, or the
// folder itself.
TEST_F(ClipboardKeeperTest, TakesOnlyItsOwnFilesInTheRuntimeFolder)
{
    // Named as the program names them.
    QTemporaryFile made(Private.RuntimeFolder() + QStringLiteral("/capturo-clipboard-XXXXXX.png"));
    ASSERT_TRUE(made.open());
    EXPECT_TRUE(IsClipboardFileOfOurs(made.fileName()));
    EXPECT_TRUE(IsClipboardFileOfOurs(
        Private.RuntimeFolder() + QStringLiteral("/sub/../") + QFileInfo(made).fileName()));

    const QString outside = Make(Folder.filePath(QStringLiteral("capturo-clipboard-Ab12cd.png")));
    ASSERT_TRUE(QFile::link(outside, Runtime("capturo-clipboard-Zz99zz.png")));
    const QString refused[] = {
        Make(Runtime("notes.png")),
        outside,
        Make(Runtime("sub/capturo-clipboard-Ab12cd.png")),
        Make(Runtime("capturo-clipboard-Ab12cd.png.bak")),
        Make(Runtime("capturo-clipboard-Ab12c.png")),
        Runtime("capturo-clipboard-Zz99zz.png"), // a link to a file elsewhere
        Runtime("capturo-clipboard-Qq11qq.png"), // missing
        Private.RuntimeFolder(),
    };
    for (const QString &path : refused)
        EXPECT_FALSE(IsClipboardFileOfOurs(path)) << path.toStdString();
}

// The helper is started on files it did not make: plain text inside and outside the runtime
// folder, and a real picture outside it. Each time it must exit with code 2 and leave the file in
// place.
TEST_F(ClipboardKeeperTest, TheServingStartLeavesAnyOtherFileAlone)
{
    ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString victims[] = {
        Make(Folder.filePath(QStringLiteral("notes.txt")), QByteArrayLiteral("keep me")),
        Make(Runtime("notes.txt"), QByteArrayLiteral("keep me")),
        Folder.filePath(QStringLiteral("picture.png")),
    };
    ASSERT_TRUE(picture.save(victims[2]));
    for (const QString &victim : victims) {
        SCOPED_TRACE(victim.toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A platform that needs no display: the start would otherwise fail before the file.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(TCapturoRunner::Binary(), {QStringLiteral("--serve-clipboard"), victim});
        // A helper that hangs is killed after 30 seconds so the loop goes on, and the test then
        // fails on ended.
        const bool ended = process.waitForFinished(30000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(QFile::exists(victim));
    }
}

} // namespace
