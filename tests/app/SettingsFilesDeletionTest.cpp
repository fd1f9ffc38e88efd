// SPDX-License-Identifier: MIT
// Removing the settings files when the user restores the defaults: which files, and that it
// removes all of them or none.
#include "app/SettingsStore.h"

#include "foundation/CapturoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString Language = QStringLiteral("en");

bool WriteBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

class SettingsFilesDeletionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Folder() const { return QFileInfo(FDir.path()).canonicalFilePath() + QLatin1Char('/'); }
    QString FilePath() const { return Folder() + QStringLiteral("Capturo.dat"); }
    TSettingsStore Store() const { return TSettingsStore(Folder(), ikInstalled, false); }

    QTemporaryDir FDir;
};

TEST_F(SettingsFilesDeletionTest, CandidateFoldersInOrderWithoutEmptyOnes)
{
    const QString own = TempSettingsFolderName(QStringLiteral("Capturo"));
    const TSettingsStore store(QStringLiteral("/s/"), ikInstalled, false);
    EXPECT_EQ(store.SettingsFileCandidateFolders(QStringLiteral("/p/"), QStringLiteral("/a/"),
                  QStringLiteral("/st/"), QStringLiteral("/t")),
        QStringList({"/s/", "/p/", "/a/", "/st/" + own, "/st/Capturo", "/st/", "/t/" + own,
            "/t/Capturo", "/t"}));
    EXPECT_EQ(TSettingsStore(QString(), ikPortable, false)
                  .SettingsFileCandidateFolders(
                      QStringLiteral("/p/"), QString(), QString(), QStringLiteral("/t/")),
        QStringList({"/p/", "/t/" + own, "/t/Capturo", "/t/"}));
}

TEST_F(SettingsFilesDeletionTest, DeleteRemovesTheFileFromEveryCandidateFolder)
{
    const QStringList names = {"settings", "program", "systemp/Capturo", "systemp", "usertmp"};
    QStringList folders;
    for (const QString &name : names) {
        const QString folder = Folder() + name;
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteBytes(folder + QStringLiteral("/Capturo.dat"), "[Settings]\n"));
        folders.append(folder);
    }
    ASSERT_TRUE(WriteBytes(Folder() + QStringLiteral("program/other.dat"), "keep"));
    // The same folder twice, once spelt differently, and a folder without a file.
    folders.insert(2, Folder() + QStringLiteral("program/../program/"));
    folders.append(Folder() + QStringLiteral("usertmp/Capturo"));
    folders.append(QString());

    Store().DeleteSettingsFiles(folders);

    for (const QString &name : names)
        EXPECT_FALSE(QFileInfo::exists(Folder() + name + "/Capturo.dat")) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("program/other.dat")));
}

TEST_F(SettingsFilesDeletionTest, DeleteFailureNamesTheFile)
{
    // A folder of that name cannot be removed as a file, not even by root.
    ASSERT_TRUE(QDir().mkpath(FilePath() + QStringLiteral("/inside")));
    try {
        Store().DeleteSettingsFiles({Folder()});
        ADD_FAILURE() << "no error";
    } catch (const ECapturoError &error) {
        EXPECT_TRUE(error.Message().contains(FilePath())) << error.what();
    }
}

// All or nothing: a file that cannot be removed is found before any other is touched, so the
// settings on disk stay the ones still in memory.
TEST_F(SettingsFilesDeletionTest, DeleteRemovesNothingWhenOneFileCannotBeRemoved)
{
    const QString settings = Folder() + QStringLiteral("settings/");
    const QString stuck = Folder() + QStringLiteral("stuck/");
    const QString later = Folder() + QStringLiteral("later/");
    for (const QString &folder : {settings, later}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteBytes(folder + QStringLiteral("Capturo.dat"), "[Settings]\nNoHints=1\n"));
    }
    // A folder of that name cannot be removed as a file, not even by root.
    ASSERT_TRUE(QDir().mkpath(stuck + QStringLiteral("Capturo.dat/inside")));

    const TSettingsStore store(settings, ikInstalled, false);
    try {
        store.DeleteSettingsFiles({settings, stuck, later});
        ADD_FAILURE() << "no error";
    } catch (const ECapturoError &error) {
        EXPECT_TRUE(error.Message().contains(stuck + QStringLiteral("Capturo.dat")))
            << error.what();
    }
    EXPECT_TRUE(QFileInfo::exists(settings + QStringLiteral("Capturo.dat")));
    EXPECT_TRUE(QFileInfo::exists(later + QStringLiteral("Capturo.dat")));
    EXPECT_EQ(store.LoadSettings(Language).NoHints, true);
}

// Another user's file in a shared folder (as /tmp/Capturo.dat may be) is theirs: it is neither
// deleted (root could) nor allowed to stop the deletion (a user could not). The file in the
// settings folder goes whoever owns it, since the next start would read it.
TEST_F(SettingsFilesDeletionTest, DeleteLeavesOtherUsersFilesAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user";
    const QString settings = Folder() + QStringLiteral("settings/");
    const QString shared = Folder() + QStringLiteral("shared/");
    const QString own = Folder() + QStringLiteral("own/");
    for (const QString &folder : {settings, shared, own}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteBytes(folder + QStringLiteral("Capturo.dat"), "[Settings]\n"));
    }
    for (const QString &folder : {settings, shared})
        ASSERT_EQ(::chown(QFile::encodeName(folder + QStringLiteral("Capturo.dat")).constData(),
                      65534, 65534),
            0);
    // A link of this user that leads nowhere is removed too.
    const QString dangling = Folder() + QStringLiteral("dangling/");
    ASSERT_TRUE(QDir().mkpath(dangling));
    ASSERT_TRUE(QFile::link(Folder() + QStringLiteral("gone"), dangling + "Capturo.dat"));

    TSettingsStore(settings, ikInstalled, false)
        .DeleteSettingsFiles({settings, shared, own, dangling});
    EXPECT_FALSE(QFileInfo::exists(settings + QStringLiteral("Capturo.dat")));
    EXPECT_TRUE(QFileInfo::exists(shared + QStringLiteral("Capturo.dat")));
    EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("Capturo.dat")));
    EXPECT_FALSE(QFileInfo(dangling + QStringLiteral("Capturo.dat")).isSymLink());
}

} // namespace
