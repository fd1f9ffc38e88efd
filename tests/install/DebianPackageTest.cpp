// SPDX-License-Identifier: MIT
// The Debian package that cpack makes of this build tree (the same rules scripts/package applies
// to a Release build), read back with dpkg-deb.
#include "install/InstallCommands.h"
#include "install/InstallLayout.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DebianPackageTest : public ::testing::Test
{
protected:
    // Made once for the suite: packing the whole program takes seconds.
    static void SetUpTestSuite()
    {
        Folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Folder->isValid());
        Packed = RunCommand(QStringLiteral(CAPTURO_CPACK_COMMAND),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                QStringLiteral(CAPTURO_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                Folder->path()});
        const QStringList packages
            = QDir(Folder->path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        if (packages.size() == 1)
            Package = Folder->filePath(packages.first());
    }
    static void TearDownTestSuite() { Folder.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(Packed.Succeeded()) << Packed.Report().constData();
        ASSERT_FALSE(Package.isEmpty()) << "cpack made no single .deb";
    }

    static QString Field(const char *name)
    {
        const TCommandResult read = RunCommand(
            QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), Package, QLatin1String(name)});
        EXPECT_TRUE(read.Succeeded()) << read.Report().constData();
        return read.Succeeded() ? read.Output.trimmed() : QString();
    }

    // "libqt6gui6 (>= 6.2.0), libxcb1" -> the package names alone.
    static QStringList PackageNames(const QString &relations)
    {
        QStringList names;
        for (const QString &relation : relations.split(u',', Qt::SkipEmptyParts))
            names.append(relation.trimmed().section(u' ', 0, 0));
        return names;
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline TCommandResult Packed;
    static inline QString Package;
};

// Nothing outside /usr, and under it exactly what `cmake --install` puts into a prefix.
TEST_F(DebianPackageTest, HoldsTheInstallTreeUnderUsrAndNothingElse)
{
    const TCommandResult listed
        = RunCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), Package});
    ASSERT_TRUE(listed.Succeeded()) << listed.Report().constData();
    QStringList files;
    for (const QString &line : listed.Output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString path = line.section(u' ', -1);
        EXPECT_TRUE(path.startsWith(QLatin1String("./usr/"))) << qPrintable(line);
        if (!line.startsWith(u'd'))
            files.append(path.mid(QStringLiteral("./usr/").size()));
    }
    files.sort();
    EXPECT_EQ(files, InstalledFiles());
}

TEST_F(DebianPackageTest, ControlNamesTheProgramItsMakerAndItsHome)
{
    const QString host = QUrl(QStringLiteral(CAPTURO_WEB_ADDRESS)).host();
    EXPECT_EQ(Field("Package"), QStringLiteral("capturo"));
    EXPECT_EQ(Field("Version"), QStringLiteral(CAPTURO_VERSION "-1"));
    EXPECT_EQ(Field("Section"), QStringLiteral("graphics"));
    EXPECT_EQ(Field("Homepage"), QStringLiteral(CAPTURO_WEB_ADDRESS));
    EXPECT_TRUE(Field("Maintainer").endsWith(u'@' + host + u'>'))
        << qPrintable(Field("Maintainer"));
}

// The libraries the program and its modules link (found by dpkg-shlibdeps), the Qt plug-ins it
// only loads, and the English text model without which redaction and text select cannot read
// anything.
TEST_F(DebianPackageTest, DeclaresWhatTheProgramLinksLoadsAndStarts)
{
    const QStringList depends = PackageNames(Field("Depends"));
    for (const char *needed : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6",
             "libqt6dbus6", "libqt6network6", "libxcb1", "libxcb-randr0", "libxcb-shm0", "libcurl4", "libtesseract5",
             "qt6-image-formats-plugins", "ca-certificates", "tesseract-ocr-eng"}) {
        EXPECT_TRUE(depends.contains(QLatin1String(needed)))
            << needed << " in " << qPrintable(depends.join(u' '));
    }
    EXPECT_TRUE(PackageNames(Field("Recommends")).contains(QStringLiteral("xdg-utils")));
}

} // namespace
