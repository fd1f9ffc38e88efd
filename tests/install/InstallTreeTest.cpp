// SPDX-License-Identifier: MIT
// `cmake --install` of this build tree into a temporary prefix, checked as a desktop reads it.
#include "install/InstallCommands.h"
#include "install/InstallLayout.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

class InstallTreeTest : public ::testing::Test
{
protected:
    // One installation serves every test of the suite.
    static void SetUpTestSuite()
    {
        Prefix = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Prefix->isValid());
        Installed = RunCommand(QStringLiteral(CAPTURO_CMAKE_COMMAND),
            {QStringLiteral("--install"), QStringLiteral(CAPTURO_BUILD_DIR),
                QStringLiteral("--prefix"), Prefix->path()});
    }
    static void TearDownTestSuite() { Prefix.reset(); }

    void SetUp() override { ASSERT_TRUE(Installed.Succeeded()) << Installed.Report().constData(); }

    static QString Path(const QString &relative) { return Prefix->filePath(relative); }

    static inline std::unique_ptr<QTemporaryDir> Prefix;
    static inline TCommandResult Installed;
};

TEST_F(InstallTreeTest, HoldsTheProgramAndItsDesktopFilesAndNothingElse)
{
    QStringList installed;
    QDirIterator files(Prefix->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        installed.append(QDir(Prefix->path()).relativeFilePath(files.next()));
    installed.sort();
    EXPECT_EQ(installed, InstalledFiles());
    EXPECT_TRUE(QFileInfo(Path(ProgramFile())).isExecutable());
}

TEST_F(InstallTreeTest, DesktopEntryPassesTheValidator)
{
    const TCommandResult validated
        = RunCommand(QStringLiteral("desktop-file-validate"), {Path(DesktopFile())});
    ASSERT_TRUE(validated.Finished)
        << "desktop-file-validate is missing (package desktop-file-utils, scripts/bootstrap)";
    EXPECT_EQ(validated.ExitCode, 0) << validated.Report().constData();
    // Hints are advice; warnings and errors are faults.
    EXPECT_FALSE(validated.Output.contains(QStringLiteral("error:")))
        << validated.Report().constData();
    EXPECT_FALSE(validated.Output.contains(QStringLiteral("warning:")))
        << validated.Report().constData();
    // A hint too is a fault here: the one the validator gives for this entry is about listing it
    // in two menus.
    EXPECT_FALSE(validated.Output.contains(QStringLiteral("hint:")))
        << validated.Report().constData();
}

// A menu lists the entry under each main category it names; it belongs under one.
TEST_F(InstallTreeTest, DesktopEntryHasOneMainCategory)
{
    const QStringList mainCategories = {QStringLiteral("AudioVideo"), QStringLiteral("Audio"),
        QStringLiteral("Video"), QStringLiteral("Development"), QStringLiteral("Education"),
        QStringLiteral("Game"), QStringLiteral("Graphics"), QStringLiteral("Network"),
        QStringLiteral("Office"), QStringLiteral("Science"), QStringLiteral("Settings"),
        QStringLiteral("System"), QStringLiteral("Utility")};
    const TDesktopEntry entry = ParseDesktopEntry(ReadTextFile(Path(DesktopFile())));
    QStringList named;
    for (const QString &category : entry.value(QStringLiteral("Desktop Entry"))
                                       .value(QStringLiteral("Categories"))
                                       .split(u';', Qt::SkipEmptyParts)) {
        if (mainCategories.contains(category))
            named.append(category);
    }
    EXPECT_EQ(named, QStringList {QStringLiteral("Graphics")});
}

TEST_F(InstallTreeTest, DesktopEntryStartsTheProgramAndOffersBothCaptures)
{
    const TDesktopEntry entry = ParseDesktopEntry(ReadTextFile(Path(DesktopFile())));
    struct TKeyCase
    {
        const char *Group;
        const char *Key;
        QString Value;
    };
    const TKeyCase cases[] = {
        {"Desktop Entry", "Type", QStringLiteral("Application")},
        {"Desktop Entry", "Name", QStringLiteral("Capturo")},
        {"Desktop Entry", "Exec", QStringLiteral("capturo %F")},
        {"Desktop Entry", "Icon", AppId},
        {"Desktop Entry", "Categories", QStringLiteral("Graphics;Qt;")},
        {"Desktop Entry", "MimeType",
            QStringLiteral("image/png;image/jpeg;image/bmp;image/gif;image/tiff;image/webp;")},
        {"Desktop Entry", "Actions", QStringLiteral("capture-area;capture-window;")},
        {"Desktop Action capture-area", "Name", QStringLiteral("Capture area")},
        {"Desktop Action capture-area", "Exec", QStringLiteral("capturo --capture-area")},
        {"Desktop Action capture-window", "Name", QStringLiteral("Capture window")},
        {"Desktop Action capture-window", "Exec", QStringLiteral("capturo --capture-window")},
    };
    for (const TKeyCase &keyCase : cases) {
        const QString group = QString::fromLatin1(keyCase.Group);
        const QString key = QString::fromLatin1(keyCase.Key);
        EXPECT_EQ(entry.value(group).value(key), keyCase.Value)
            << keyCase.Group << " " << keyCase.Key;
    }
    EXPECT_FALSE(
        entry.value(QStringLiteral("Desktop Entry")).value(QStringLiteral("Comment")).isEmpty());
}

// Every Exec line names the installed executable, and each switch it passes is one the program
// knows (its help lists it).
TEST_F(InstallTreeTest, EveryExecLineRunsTheInstalledProgramWithAKnownSwitch)
{
    const TCommandResult help = RunCommand(Path(ProgramFile()), {QStringLiteral("--help")});
    ASSERT_TRUE(help.Succeeded()) << help.Report().constData();
    const TDesktopEntry entry = ParseDesktopEntry(ReadTextFile(Path(DesktopFile())));
    int execLines = 0;
    for (auto group = entry.cbegin(); group != entry.cend(); ++group) {
        const QString exec = group.value().value(QStringLiteral("Exec"));
        if (exec.isEmpty())
            continue;
        ++execLines;
        const QStringList words = exec.split(u' ', Qt::SkipEmptyParts);
        EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + words.first())).isExecutable())
            << qPrintable(exec);
        for (const QString &word : words.mid(1)) {
            if (!word.startsWith(u'%')) {
                EXPECT_TRUE(help.Output.contains(u' ' + word + u' ')) << qPrintable(word);
            }
        }
    }
    EXPECT_EQ(execLines, 3); // the program and its two captures
}

TEST_F(InstallTreeTest, MetainfoPassesTheValidatorAndNamesTheDesktopEntry)
{
    const TCommandResult validated = RunCommand(QStringLiteral("appstreamcli"),
        {QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"),
            Path(MetainfoFile())});
    ASSERT_TRUE(validated.Finished)
        << "appstreamcli is missing (package appstream, scripts/bootstrap)";
    EXPECT_EQ(validated.ExitCode, 0) << validated.Report().constData();
    // Not one remark, down to the pedantic ones (a missing release list, an upper-case id): each
    // issue is a line that begins with its severity's letter.
    for (const QString &line : validated.Output.split(u'\n')) {
        for (const char *severity : {"E:", "W:", "I:", "P:"})
            EXPECT_FALSE(line.startsWith(QLatin1String(severity))) << qPrintable(line);
    }

    QFile file(Path(MetainfoFile()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> texts; // of the elements that tie the metadata to the other files
    const QStringList wanted
        = {QStringLiteral("id"), QStringLiteral("launchable"), QStringLiteral("binary")};
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && wanted.contains(xml.name()))
            texts.insert(xml.name().toString(), xml.readElementText());
    }
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    EXPECT_EQ(texts.value(QStringLiteral("id")), AppId);
    EXPECT_EQ(texts.value(QStringLiteral("launchable")), QFileInfo(DesktopFile()).fileName());
    EXPECT_EQ(texts.value(QStringLiteral("binary")), QStringLiteral("capturo"));
}

// Software centres show the releases and the screenshots: the program's own version, and
// pictures that the project keeps (docs/screenshots/), published under the web address.
TEST_F(InstallTreeTest, MetainfoListsThisReleaseAndTheProjectsScreenshots)
{
    QFile file(Path(MetainfoFile()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList releases;
    QStringList images;
    QString homepage;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("release"))
            releases.append(xml.attributes().value(QLatin1String("version")).toString());
        else if (xml.name() == QLatin1String("image"))
            images.append(xml.readElementText());
        else if (xml.name() == QLatin1String("url")
            && xml.attributes().value(QLatin1String("type")) == QLatin1String("homepage"))
            homepage = xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    EXPECT_EQ(releases, QStringList {QStringLiteral(CAPTURO_VERSION)});
    EXPECT_EQ(homepage, QStringLiteral(CAPTURO_WEB_ADDRESS));

    const QString published = QStringLiteral(CAPTURO_WEB_ADDRESS "screenshots/");
    ASSERT_FALSE(images.isEmpty());
    for (const QString &image : images) {
        ASSERT_TRUE(image.startsWith(published)) << qPrintable(image);
        const QString kept
            = QStringLiteral(CAPTURO_SOURCE_DIR "/docs/screenshots/") + image.mid(published.size());
        EXPECT_FALSE(QImage(kept).isNull()) << "the project keeps " << qPrintable(kept);
    }
}

TEST_F(InstallTreeTest, IconIsThereAsSvgAndAtEveryFixedSize)
{
    QSvgRenderer svg(Path(SvgIcon()));
    EXPECT_TRUE(svg.isValid());
    for (int size : IconSizes) {
        const QImage icon(Path(PngIcon(size)));
        ASSERT_FALSE(icon.isNull()) << size;
        EXPECT_EQ(icon.size(), QSize(size, size));
        // Drawn, not blank: the tile covers the centre, the rounded corner stays clear.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    }
}

TEST_F(InstallTreeTest, ManPageDescribesTheOptions)
{
    // help2man writes every dash of an option as "\-".
    QString page = ReadTextFile(Path(ManPage()));
    page.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    ASSERT_TRUE(page.contains(QStringLiteral(".TH CAPTURO \"1\""))) << qPrintable(page.left(400));
    for (const char *option : {"--capture-area", "--capture-window", "--frame", "--help"})
        EXPECT_TRUE(page.contains(QLatin1String(option))) << option;
}

// The pictures, icons and language data are inside the executable: the installed program frames
// with a built-in background picture started from an unrelated folder.
TEST_F(InstallTreeTest, InstalledProgramCarriesItsData)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QImage shot(120, 80, QImage::Format_RGB32);
    shot.fill(QColor(30, 120, 200));
    ASSERT_TRUE(shot.save(work.filePath(QStringLiteral("shot.png"))));
    const TCommandResult framed = RunCommand(Path(ProgramFile()),
        {QStringLiteral("--frame"), QStringLiteral("shot.png"), QStringLiteral("-o"),
            QStringLiteral("framed.png"), QStringLiteral("--background"), QStringLiteral("8")},
        work.path());
    ASSERT_TRUE(framed.Succeeded()) << framed.Report().constData();
    const QImage result(work.filePath(QStringLiteral("framed.png")));
    EXPECT_GT(result.width(), shot.width());
    EXPECT_GT(result.height(), shot.height());
}

// The recognizer module is found in lib/capturo/ beside the installed program, wherever the
// prefix lies: the installed program reads and covers a card number.
TEST_F(InstallTreeTest, InstalledProgramLoadsItsRecognizer)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QImage shot(420, 60, QImage::Format_RGB32);
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(18);
        painter.setFont(font);
        painter.drawText(QPoint(10, 36), QStringLiteral("Card: 4111 1111 1111 1111"));
    }
    ASSERT_TRUE(shot.save(work.filePath(QStringLiteral("card.png"))));
    const TCommandResult redacted = RunCommand(Path(ProgramFile()),
        {QStringLiteral("--redact"), QStringLiteral("card.png"), QStringLiteral("-o"), QStringLiteral("safe.png"),
            QStringLiteral("--json")},
        work.path());
    ASSERT_TRUE(redacted.Succeeded()) << redacted.Report().constData();
    EXPECT_TRUE(redacted.Output.contains(QStringLiteral("\"regions\":[["))) << redacted.Report().constData();
}

} // namespace
