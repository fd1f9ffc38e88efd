// SPDX-License-Identifier: MIT
#include "app/InstallFolders.h"
#include "app/SettingsStore.h"
#include "support/PrivateUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the file, or empties one already there, and reports whether it could be opened; the file
// closes when the QFile goes out of scope.
bool WriteEmptyFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// A sandbox for program folders, temporary folders and configuration folders. Paths given to
// it are relative to its root; folders it returns end with "/".
class InstallFoldersTest : public ::testing::Test
{
protected:
    // Every helper builds paths from FRoot, so a failed temporary folder stops the test here.
    void SetUp() override { ASSERT_TRUE(FRoot.isValid()); }

    // Folders come back by their real path, so compare with that.
    QString Root() const { return QFileInfo(FRoot.path()).canonicalFilePath() + QLatin1Char('/'); }

    // Creates the folder with its parents, records a failure without stopping the test, and adds a
    // trailing slash so results compare equal to folders the code returns.
    QString Folder(const QString &relative) const
    {
        const QString path = Root() + relative;
        EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
        return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    }

    // Creates the parent folders and an empty file, returning the path without a slash; calling it
    // again on the same path empties the file.
    QString File(const QString &relative) const
    {
        const QString path = Root() + relative;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        return path;
    }

    // A program file path; the file itself need not exist.
    QString Program(const QString &relativeFolder) const
    {
        return Folder(relativeFolder) + QStringLiteral("capturo");
    }

    // Removed with everything in it when the test ends.
    QTemporaryDir FRoot;
};

// A folder holding the suite's executable kx27ov, or a /opt path with kx27 in any case, means
// suite; a program folder named Downloads or desktop in any case, or a name containing portable,
// means portable; anything else is installed.
TEST_F(InstallFoldersTest, InstallKindFollowsWhereTheProgramLies)
{
    File(QStringLiteral("suite/kx27ov"));
    File(QStringLiteral("Some Suite/kx27ov")); // the suite's executable decides, not the name
    const struct
    {
        QString Program;
        TInstallKind Kind;
    } cases[] = {
        {Program(QStringLiteral("suite")), ikSuite},
        {Program(QStringLiteral("Some Suite")), ikSuite},
        {QStringLiteral("/opt/kx27-orvane/capturo"), ikSuite},
        {QStringLiteral("/opt/Tools/KX27/bin/capturo"), ikSuite},
        {QStringLiteral("/opt/capturo/capturo"), ikInstalled},
        {QStringLiteral("/usr/bin/capturo"), ikInstalled},
        {Program(QStringLiteral("kx27")), ikInstalled}, // neither the suite nor under /opt
        {Program(QStringLiteral("Downloads")), ikPortable},
        {Program(QStringLiteral("DOWNLOADS")), ikPortable},
        {Program(QStringLiteral("desktop")), ikPortable},
        {Program(QStringLiteral("Downloads/capturo-1.2")), ikInstalled},
        {Program(QStringLiteral("apps/Capturo Portable")), ikPortable},
        {Root() + QStringLiteral("apps/capturo-PORTABLE"), ikPortable},
        {QStringLiteral("/opt/portable/capturo"), ikPortable},
        {Program(QStringLiteral("build/src")), ikInstalled},
    };
    // Cases built by Program exist on disk, while the /opt and /usr ones and apps/capturo-PORTABLE
    // do not, so those are judged by their path alone.
    for (const auto &c : cases)
        EXPECT_EQ(GetInstallKind(c.Program), c.Kind) << c.Program.toStdString();
}

// DetectFolders takes the program path, two temporary folder candidates and the suite's usual
// folder; here the temporary ones are empty and only the app and suite folders are checked, each
// ending in a slash when found.
TEST_F(InstallFoldersTest, DetectFoldersFindsTheProgramAndSuiteFolders)
{
    const QString suite = Folder(QStringLiteral("KX27 Orvane"));
    File(QStringLiteral("KX27 Orvane/kx27ov"));
    const QString otherSuite = Folder(QStringLiteral("elsewhere"));
    File(QStringLiteral("elsewhere/kx27ov"));
    const QString apps = Folder(QStringLiteral("apps"));
    // Named like the suite but without its executable: a program here gets no suite folder at all,
    // even though one exists elsewhere.
    const QString emptyKx27 = Folder(QStringLiteral("kx27-empty"));

    const struct
    {
        QString Program;
        QString SuiteFolder;
        QString AppDir;
        QString OVAppDir;
    } cases[] = {
        // Inside the suite's folder the suite is that folder.
        {suite + QStringLiteral("capturo"), otherSuite, suite, suite},
        // A "kx27" folder without the suite's executable is no suite, wherever else it lies.
        {emptyKx27 + QStringLiteral("capturo"), otherSuite, emptyKx27, QString()},
        // Elsewhere the suite is looked for in its usual place.
        {apps + QStringLiteral("capturo"), otherSuite, apps, otherSuite},
        {apps + QStringLiteral("capturo"), Root() + QStringLiteral("missing"), apps, QString()},
    };
    for (const auto &c : cases) {
        const TAppFolders folders = DetectFolders(c.Program, QString(), QString(), c.SuiteFolder);
        EXPECT_EQ(folders.FAppDir, c.AppDir) << c.Program.toStdString();
        EXPECT_EQ(folders.FOVAppDir, c.OVAppDir) << c.Program.toStdString();
    }
}

// Candidates are tried in order and the first existing folder wins, returned with one trailing
// slash: a bare path gains it and surrounding spaces are trimmed, while empty, "/", missing and
// plain-file values are skipped, with /tmp/ as the last resort.
TEST_F(InstallFoldersTest, DetectFoldersTakesTheFirstUsableTemporaryFolder)
{
    const QString first = Folder(QStringLiteral("tmp-one"));
    const QString second = Folder(QStringLiteral("tmp-two"));
    const QString firstBare = first.chopped(1);
    const QString missing = Root() + QStringLiteral("missing");
    const QString file = File(QStringLiteral("plain-file"));
    const struct
    {
        QString Tmpdir;
        QString Tmp;
        QString Expected;
    } cases[] = {
        {firstBare, second, first},
        {first, second, first},
        {QStringLiteral("  ") + firstBare + QStringLiteral("  "), second, first},
        {QString(), second, second},
        {QStringLiteral("/"), second, second}, // too short to be meant
        {missing, second, second},
        {file, second, second},
        {missing, missing, QStringLiteral("/tmp/")},
        {QString(), QString(), QStringLiteral("/tmp/")},
    };
    for (const auto &c : cases) {
        const TAppFolders folders = DetectFolders(
            Program(QStringLiteral("apps")), c.Tmpdir, c.Tmp, Root() + QStringLiteral("no-suite"));
        EXPECT_EQ(folders.FTempDir, c.Expected)
            << c.Tmpdir.toStdString() << " | " << c.Tmp.toStdString();
    }
}

// Installed uses the configuration folder plus the name, portable the program folder, suite its
// Settings subfolder; a program in a Downloads, Desktop or Tmp folder in any case, or in an
// unwritable folder, gets the private temporary subfolder, and the result is empty when even that
// cannot be made.
TEST_F(InstallFoldersTest, SettingsFolderByKind)
{
    const QString temp = Folder(QStringLiteral("systemp"));
    const QString privateTemp = temp + TempSettingsFolderName(QStringLiteral("Capturo")) + u'/';
    const QString config = Root() + QStringLiteral("config"); // created on demand
    // Paths below a plain file can never be created, which makes a folder unwritable even for
    // root.
    const QString blocker = File(QStringLiteral("blocker"));

    const struct
    {
        const char *Name;
        TInstallKind Kind;
        QString Program;
        QString SystemTemp;
        QString Expected;
    } cases[] = {
        {"installed: configuration folder", ikInstalled, Program(QStringLiteral("usr/bin")), temp,
            config + QStringLiteral("/Capturo/")},
        {"portable: program folder", ikPortable, Program(QStringLiteral("portable")), temp,
            Folder(QStringLiteral("portable"))},
        {"suite: its Settings folder", ikSuite, Program(QStringLiteral("suite")), temp,
            Folder(QStringLiteral("suite")) + QStringLiteral("Settings/")},
        {"Downloads: private temporary subfolder", ikPortable, Program(QStringLiteral("Downloads")),
            temp, privateTemp},
        {"Desktop in any case", ikPortable, Program(QStringLiteral("DeskTop")), temp, privateTemp},
        {"scratch folder even when installed", ikInstalled, Program(QStringLiteral("x/Tmp")), temp,
            privateTemp},
        {"unwritable program folder", ikPortable, blocker + QStringLiteral("/sub/capturo"), temp,
            privateTemp},
        // Never the shared temporary folder itself, where anyone could read or plant the file.
        {"nothing writable: no settings file", ikPortable, blocker + QStringLiteral("/sub/capturo"),
            blocker + QStringLiteral("/tmp"), QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            GetSettingsFolder(c.Kind, QStringLiteral("Capturo"), c.Program, c.SystemTemp, config),
            c.Expected)
            << c.Name;
    }
    // The installed case created config/Capturo, the folder its settings go to.
    EXPECT_TRUE(QFileInfo(config + QStringLiteral("/Capturo")).isDir());
}

TEST_F(InstallFoldersTest, SettingsFolderDetails)
{
    const QString temp = Folder(QStringLiteral("systemp"));
    const QString privateTemp = temp + TempSettingsFolderName(QStringLiteral("Capturo")) + u'/';
    // Without a name the program file's name stands in.
    EXPECT_EQ(
        GetSettingsFolder(ikPortable, QString(),
            Folder(QStringLiteral("Downloads")) + QStringLiteral("tool.bin"), temp, QString()),
        temp + TempSettingsFolderName(QStringLiteral("tool")) + u'/');
    // The temporary folder is named by its real path.
    const QString link = Root() + QStringLiteral("templink");
    // A symbolic link to the temporary folder, passed as the system temporary folder, must still
    // yield the folder under its real path.
    ASSERT_TRUE(QFile::link(temp, link));
    EXPECT_EQ(GetSettingsFolder(ikPortable, QStringLiteral("Capturo"),
                  Program(QStringLiteral("Downloads")), link, QString()),
        privateTemp);
    // No configuration folder known: the temporary subfolder.
    EXPECT_EQ(GetSettingsFolder(ikInstalled, QStringLiteral("Capturo"),
                  Program(QStringLiteral("usr/bin")), temp, QString()),
        privateTemp);
}

// The name is the given name, a dash and the effective user id, e.g. Capturo-1000 for user 1000.
TEST_F(InstallFoldersTest, TemporarySettingsFolderIsNamedAfterTheUser)
{
    EXPECT_EQ(TempSettingsFolderName(QStringLiteral("Capturo")),
        QStringLiteral("Capturo-%1").arg(::geteuid()));
}

TEST_F(InstallFoldersTest, TemporarySettingsFolderIsCreatedPrivate)
{
    const QString temp = Folder(QStringLiteral("systemp"));
    const QString folder = GetSettingsFolder(ikPortable, QStringLiteral("Capturo"),
        Program(QStringLiteral("Downloads")), temp, QString());
    ASSERT_EQ(folder, temp + TempSettingsFolderName(QStringLiteral("Capturo")) + u'/');
    struct stat info
    {
    };
    // lstat reports a link in place of the folder as a link; the mask keeps the permission bits
    // plus setuid, setgid and sticky, which together must be exactly 0700.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());

    // One that this user made readable for others before is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(GetSettingsFolder(ikPortable, QStringLiteral("Capturo"),
                  Program(QStringLiteral("Downloads")), temp, QString()),
        folder);
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// A temporary subfolder that another user could have prepared is never used: its settings file
// could be read by them or be theirs (naming the command that opens every capture).
TEST_F(InstallFoldersTest, TemporarySettingsFolderThatOthersControlIsRefused)
{
    const QString name = TempSettingsFolderName(QStringLiteral("Capturo"));
    const struct
    {
        const char *Case;
        std::function<bool(const QString &folder)> Prepare;
        bool NeedsRoot;
    } cases[] = {
        {"writable by everyone",
            [](const QString &folder) {
                return QDir().mkpath(folder)
                    && ::chmod(QFile::encodeName(folder).constData(), 0777) == 0;
            },
            false},
        {"writable by the group",
            [](const QString &folder) {
                return QDir().mkpath(folder)
                    && ::chmod(QFile::encodeName(folder).constData(), 0770) == 0;
            },
            false},
        {"a link to a folder of this user",
            [this](const QString &folder) {
                // chopped(1) drops the trailing slash so the link itself bears the subfolder's
                // name.
                return QFile::link(Folder(QStringLiteral("elsewhere")), folder.chopped(1));
            },
            false},
        {"a plain file", [](const QString &folder) { return WriteEmptyFile(folder.chopped(1)); },
            false},
        {"owned by another user",
            [](const QString &folder) {
                // Giving the folder to another uid needs root, hence NeedsRoot.
                return QDir().mkpath(folder)
                    && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0
                    && ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
            },
            true},
    };
    for (const auto &c : cases) {
        if (c.NeedsRoot && ::geteuid() != 0)
            continue; // only root can give a folder away
        // The case name keeps each prepared folder apart, in its own temporary folder.
        const QString temp = Folder(QStringLiteral("case-%1").arg(QLatin1String(c.Case)));
        const QString folder = temp + name + u'/';
        ASSERT_TRUE(c.Prepare(folder)) << c.Case;
        // A copy in Downloads goes to the temporary folder first; an unwritable program folder
        // falls back to it.
        EXPECT_EQ(GetSettingsFolder(ikPortable, QStringLiteral("Capturo"),
                      Program(QStringLiteral("Downloads")), temp, QString()),
            QString())
            << c.Case;
        // The fallback from an unwritable program folder must refuse the same subfolder rather
        // than fall through to the shared temporary folder.
        EXPECT_EQ(
            GetSettingsFolder(ikPortable, QStringLiteral("Capturo"),
                File(QStringLiteral("blocker")) + QStringLiteral("/sub/capturo"), temp, QString()),
            QString())
            << c.Case;
        // No write probe named SettingsWriteTest, hidden or not, may be left in the temporary
        // folder.
        EXPECT_TRUE(
            QDir(temp)
                .entryList({QStringLiteral("SettingsWriteTest*")}, QDir::AllEntries | QDir::Hidden)
                .isEmpty());
    }
}

// What the fixtures that run the program's settings code rely on: every temporary folder the
// code looks at lies inside the test's own folder while the redirection lasts.
TEST_F(InstallFoldersTest, PrivateUserFoldersRedirectEveryTemporaryFolder)
{
    // Inside the scope SystemTempFolder gives the redirected folder by its real path with a slash,
    // while DetectFolders gives it as the redirection names it plus a slash; once the scope ends,
    // the earlier value returns.
    const QString before = SystemTempFolder();
    {
        const TPrivateUserFolders folders(Root() + QStringLiteral("user"));
        const QString temp = QFileInfo(folders.TempFolder()).canonicalFilePath() + u'/';
        EXPECT_EQ(SystemTempFolder(), temp);
        EXPECT_EQ(DetectFolders().FTempDir, folders.TempFolder() + u'/');
        // Every folder the settings store would try, given the redirected temporary folders and no
        // program folder, must lie under Root.
        const QStringList candidates = TSettingsStore(QString(), ikInstalled, false)
                                           .SettingsFileCandidateFolders(QString(), QString(),
                                               SystemTempFolder(), DetectFolders().FTempDir);
        for (const QString &folder : candidates)
            EXPECT_TRUE(folder.startsWith(Root())) << folder.toStdString();
    }
    EXPECT_EQ(SystemTempFolder(), before);
}

TEST_F(InstallFoldersTest, CanWriteToFolderCreatesTheFolderAndLeavesNothingBehind)
{
    // Three missing levels must be created by the check itself.
    const QString folder = Root() + QStringLiteral("a/b/c/");
    EXPECT_TRUE(CanWriteToFolder(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(InstallFoldersTest, CanWriteToFolderRefusesWhatCannotBeWritten)
{
    // Tests may run as root, whom permission bits do not stop: use folders that cannot exist.
    const QString blocker = File(QStringLiteral("blocker"));
    // An empty path, a path that is a file, a folder below a file and a new folder in /proc are
    // all refused.
    EXPECT_FALSE(CanWriteToFolder(QString()));
    EXPECT_FALSE(CanWriteToFolder(blocker));
    EXPECT_FALSE(CanWriteToFolder(blocker + QStringLiteral("/sub/")));
    EXPECT_FALSE(CanWriteToFolder(QStringLiteral("/proc/capturo-write-test/")));
}

} // namespace
