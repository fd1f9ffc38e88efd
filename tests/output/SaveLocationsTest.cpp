// SPDX-License-Identifier: MIT
#include "output/SaveLocations.h"

#include "support/PrivateUserFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Fails when the file cannot be opened or when fewer bytes than the content were written; the
// default empty content creates the file or empties it.
bool WriteFile(const QString &path, const QByteArray &content = {})
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size();
}

TEST(DefaultScreenshotFileNameTest, FormatsTheLocalTimeWithMilliseconds)
{
    struct TCase
    {
        QDateTime Time;
        QString Expected;
    };
    // The stamp pads the year to four digits and milliseconds to three, so year 987 appears as
    // "0987" and 5 ms as "005"; midnight and the last millisecond of a year check both ends of
    // each field.
    const TCase cases[] = {
        {QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9, 42)),
            QStringLiteral("Screenshot - 2024-03-07 14-05-09-042.png")},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 0)),
            QStringLiteral("Screenshot - 2000-01-01 00-00-00-000.png")},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
            QStringLiteral("Screenshot - 1999-12-31 23-59-59-999.png")},
        {QDateTime(QDate(987, 10, 20), QTime(13, 1, 2, 5)),
            QStringLiteral("Screenshot - 0987-10-20 13-01-02-005.png")},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DefaultScreenshotFileName(c.Time), c.Expected) << c.Time.toString().toStdString();
}

TEST(DefaultScreenshotFileNameTest, ReadsTheClockWithoutAnArgument)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QString name = DefaultScreenshotFileName();
    const QDateTime after = QDateTime::currentDateTime();
    // Twenty-three characters is the exact length of "yyyy-MM-dd HH-mm-ss-zzz"
    // (4+1+2+1+2+1+2+1+2+1+2+1+3), so the capture can be parsed back with that pattern and checked
    // to lie between the two clock readings taken around the call.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^Screenshot - (.{23})\\.png$")).match(name);
    ASSERT_TRUE(match.hasMatch()) << name.toStdString();
    const QDateTime stamp
        = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH-mm-ss-zzz"));
    ASSERT_TRUE(stamp.isValid()) << name.toStdString();
    EXPECT_LE(before, stamp);
    EXPECT_LE(stamp, after);
}

TEST(UniqueScreenshotPathTest, CountsFromTheOriginalNameAndFillsGaps)
{
    struct TCase
    {
        const char *Name;
        QStringList Existing;
        const char *Expected;
    };
    // Counting starts at (1) on every call and takes the lowest free number, so a gap left at (1)
    // is reused before (2). The plain name wins whenever it is free, even if numbered names exist,
    // and the number goes before the last suffix only ("a.b (1).png"); a name without a suffix
    // ("shot") simply gets it at the end.
    const TCase cases[] = {
        {"a.png", {}, "a.png"},
        {"a.png", {"a.png"}, "a (1).png"},
        {"a.png", {"a.png", "a (1).png"}, "a (2).png"},
        {"a.png", {"a.png", "a (2).png"}, "a (1).png"},
        {"a.png", {"a.png", "a (1).png", "a (3).png"}, "a (2).png"},
        {"a.png", {"a (1).png"}, "a.png"},
        {"a.b.png", {"a.b.png"}, "a.b (1).png"},
        {"shot", {"shot"}, "shot (1)"},
        {"x.y/shot", {"x.y/shot"}, "x.y/shot (1)"},
    };
    for (const TCase &c : cases) {
        // Each case gets a fresh folder, so the files one case creates never take names in the
        // next; "x.y" is made every time for the case whose name sits below a dotted folder.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("x.y")));
        for (const QString &existing : c.Existing)
            ASSERT_TRUE(WriteFile(folder.filePath(existing)));
        EXPECT_EQ(UniqueScreenshotPath(folder.filePath(QString::fromUtf8(c.Name))),
            folder.filePath(QString::fromUtf8(c.Expected)))
            << c.Name << " with " << c.Existing.join(QStringLiteral(", ")).toStdString();
    }
}

TEST(UniqueScreenshotPathTest, ADanglingLinkTakesItsName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This makes a.png a link to a "gone" that does not exist, so the name is present while its
    // target is not; the expected "a (1).png" shows that such a name still counts as taken.
    ASSERT_TRUE(QFile::link(
        folder.filePath(QStringLiteral("gone")), folder.filePath(QStringLiteral("a.png"))));
    EXPECT_EQ(UniqueScreenshotPath(folder.filePath(QStringLiteral("a.png"))),
        folder.filePath(QStringLiteral("a (1).png")));
}

// A private home with its own XDG configuration, so that Qt answers the user folders written
// into user-dirs.dirs here. Qt's test mode, which the test main switches on, would hide that
// file; it is off while the fixture lives.
class ScreenshotSaveFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FRoot.isValid());
        FHome = FRoot.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(FHome + QStringLiteral("/.config")));
        FUserFolders = std::make_unique<TPrivateUserFolders>(FHome);
        // The old value is kept only when the variable was set, so TearDown can tell "unset"
        // (nullopt) from "set to empty" and restore exactly the state it found.
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            FSavedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(FHome + QStringLiteral("/.config")));
        QStandardPaths::setTestModeEnabled(false);
    }

    void TearDown() override
    {
        // Test mode goes back on before the environment is restored, leaving Qt's paths as the
        // test main had them for the tests that follow.
        QStandardPaths::setTestModeEnabled(true);
        if (FSavedConfigHome)
            qputenv("XDG_CONFIG_HOME", *FSavedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        FUserFolders.reset();
    }

    QString Home(const QString &name) const { return FHome + QLatin1Char('/') + name; }

    // Paths are written quoted, one per line, in the format Qt reads from user-dirs.dirs. The
    // assertion then proves that Qt actually picked up the file, so a later mismatch cannot come
    // from the file being ignored.
    void SetUserFolders(const QString &pictures, const QString &desktop)
    {
        ASSERT_TRUE(WriteFile(Home(QStringLiteral(".config/user-dirs.dirs")),
            "XDG_PICTURES_DIR=\"" + QFile::encodeName(pictures) + "\"\nXDG_DESKTOP_DIR=\""
                + QFile::encodeName(desktop) + "\"\n"));
        ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), pictures);
    }

    QTemporaryDir FRoot;
    QString FHome;
    std::unique_ptr<TPrivateUserFolders> FUserFolders;
    std::optional<QByteArray> FSavedConfigHome;
};

TEST_F(ScreenshotSaveFolderTest, AConfiguredFolderIsCreatedAndEndsInASlash)
{
    const QString folder = Home(QStringLiteral("shots/2024"));
    // Blanks around the setting are trimmed, both missing levels of "shots/2024" are created, and
    // one slash is appended; the second call shows that an existing trailing slash is not doubled.
    EXPECT_EQ(ScreenshotSaveFolder(QStringLiteral("  ") + folder + QStringLiteral("\t")),
        folder + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(ScreenshotSaveFolder(folder + QLatin1Char('/')), folder + QLatin1Char('/'));
}

TEST_F(ScreenshotSaveFolderTest, ATildeInTheSettingsFileMeansTheHomeFolder)
{
    // A hand-edited settings file says "~/Shots": the home folder's, never a folder "~" below
    // wherever the program happens to run (here a folder of the test's own).
    const QString started = QDir::currentPath();
    // The program runs from the test's own folder here, so a "~" taken as a relative name would be
    // created right there and caught by the check that no "~" exists.
    ASSERT_TRUE(QDir::setCurrent(FRoot.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(started); });
    EXPECT_EQ(ScreenshotSaveFolder(QStringLiteral(" ~/Shots ")), Home(QStringLiteral("Shots/")));
    EXPECT_TRUE(QFileInfo(Home(QStringLiteral("Shots"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("~")));
    // A bare "~" means the home folder itself, still with a trailing slash.
    EXPECT_EQ(ScreenshotSaveFolder(QStringLiteral("~")), FHome + QLatin1Char('/'));
}

TEST_F(ScreenshotSaveFolderTest, AConfiguredFolderThatCannotBeMadeIsStillTheAnswer)
{
    // "file" is a plain file, so "file/shots" can never be created, yet the configured path is
    // still returned (with its slash) instead of a fallback folder.
    ASSERT_TRUE(WriteFile(Home(QStringLiteral("file"))));
    EXPECT_EQ(ScreenshotSaveFolder(Home(QStringLiteral("file/shots"))),
        Home(QStringLiteral("file/shots/")));
}

TEST_F(ScreenshotSaveFolderTest, FallsBackFromPicturesToDesktopToHome)
{
    struct TCase
    {
        const char *Name;
        std::function<void(const QString &home)> Prepare;
        const char *Pictures;
        const char *Desktop;
        const char *Expected;
    };
    // The table shows the order: Pictures/Capturo, created when missing; Pictures itself when a
    // file blocks that subfolder; Desktop when Pictures cannot be made or is a dangling link; and
    // the home folder (empty Expected) otherwise. Desktop is not created in the last case and is
    // not used there, so only an existing Desktop is taken.
    const TCase cases[] = {
        {"pictures exists", [](const QString &home) { QDir(home).mkpath("Pictures"); }, "Pictures",
            "Desktop", "Pictures/Capturo/"},
        {"pictures missing but can be made", [](const QString &) {}, "Pictures", "Desktop",
            "Pictures/Capturo/"},
        {"own subfolder blocked by a file",
            [](const QString &home) {
                QDir(home).mkpath("Pictures");
                WriteFile(home + "/Pictures/Capturo");
            },
            "Pictures", "Desktop", "Pictures/"},
        {"pictures cannot be made",
            [](const QString &home) {
                WriteFile(home + "/file");
                QDir(home).mkpath("Desktop");
            },
            "file/Pictures", "Desktop", "Desktop/"},
        {"pictures is a dangling link",
            [](const QString &home) {
                QFile::link(home + "/gone", home + "/Pictures");
                QDir(home).mkpath("Desktop");
            },
            "Pictures", "Desktop", "Desktop/"},
        {"neither pictures nor desktop",
            [](const QString &home) { QFile::link(home + "/gone", home + "/Pictures"); },
            "Pictures", "Desktop", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from an empty home: removing it also deletes the previous
        // user-dirs.dirs, so .config is remade before Prepare runs and SetUserFolders writes the
        // file again.
        QDir(FHome).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Home(QStringLiteral(".config"))));
        c.Prepare(FHome);
        SetUserFolders(Home(QString::fromUtf8(c.Pictures)), Home(QString::fromUtf8(c.Desktop)));
        // A setting of only blanks counts as not configured, which sends the call down the
        // fallback chain.
        EXPECT_EQ(ScreenshotSaveFolder(QStringLiteral(" ")),
            FHome + QLatin1Char('/') + QString::fromUtf8(c.Expected));
        const QString expected = FHome + QLatin1Char('/') + QString::fromUtf8(c.Expected);
        // Each answer must exist as a folder afterwards; for example, in the "can be made" case
        // Pictures/Capturo has to have been created.
        EXPECT_TRUE(QFileInfo(expected).isDir());
    }
}

} // namespace
