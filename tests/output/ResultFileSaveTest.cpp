// SPDX-License-Identifier: MIT
#include "output/ResultFileSave.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include "support/QtWait.h"

#include <gtest/gtest.h>

#include <iostream>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString SaveFailed = QStringLiteral(
    "Failed to save the screenshot. Ensure the directory exists and the filename is valid.");

// Smooth colours with hard edges: lossless formats must keep every pixel, lossy ones come close.
QImage TestPicture()
{
    QImage image(96, 64, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 48 ? qRgb(x * 5, y * 3, 200) : qRgb(240, 200 - y * 2, x));
    return image;
}

// The picture as a binary PPM written by hand, so that the reference the files are compared
// with owes nothing to the encoders under test.
QByteArray Ppm(const QImage &image)
{
    QByteArray bytes = QStringLiteral("P6\n%1 %2\n255\n")
                           .arg(image.width())
                           .arg(image.height())
                           .toLatin1();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
        }
    return bytes;
}

struct TToolOutput
{
    int ExitCode = -1;
    QString Text;
};

TToolOutput RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(),
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
            .trimmed()};
}

// ImageMagick's own view of a file: "<format> <width>x<height>".
QString Identify(const QString &path)
{
    return RunTool(QStringLiteral("identify"), {QStringLiteral("-format"),
                                                   QStringLiteral("%m %wx%h"), path})
        .Text;
}

class SaveResultToFileTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return FFolder.filePath(name); }

    QString WriteReference()
    {
        const QString path = Path(QStringLiteral("reference.ppm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Ppm(TestPicture()));
        return path;
    }

    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteContents(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir FFolder;
    TLastSavedFile FLastSaved;
};

TEST_F(SaveResultToFileTest, WritesEveryFormatAsAnIndependentDecoderReadsIt)
{
    struct TCase
    {
        const char *Name;
        const char *Identified;
        // Largest difference ImageMagick may find: 0 for lossless formats (count of differing
        // pixels), else the root-mean-square error on a 0..1 scale.
        bool Lossless;
    };
    const TCase cases[] = {
        {"shot.png", "PNG 96x64", true},
        {"shot.bmp", "BMP3 96x64", true},
        {"shot.tiff", "TIFF 96x64", true},
        {"shot.tif", "TIFF 96x64", true},
        {"shot.jpg", "JPEG 96x64", false},
        {"shot.JPEG", "JPEG 96x64", false},
        {"shot.webp", "WEBP 96x64", false},
        {"UPPER.PNG", "PNG 96x64", true},
    };
    const QString reference = WriteReference();
    for (const TCase &test : cases) {
        const QString path = Path(QString::fromUtf8(test.Name));
        const TSaveResult result = SaveResultToFile(TestPicture(), path, true, FLastSaved);
        ASSERT_TRUE(result.Saved) << test.Name;
        EXPECT_TRUE(result.FailureMessage.isEmpty());
        EXPECT_EQ(Identify(path), QString::fromUtf8(test.Identified)) << test.Name;
        const TToolOutput difference = RunTool(QStringLiteral("compare"),
            {QStringLiteral("-metric"), QLatin1String(test.Lossless ? "AE" : "RMSE"), path,
                reference, QStringLiteral("null:")});
        if (test.Lossless) {
            EXPECT_EQ(difference.Text, QStringLiteral("0")) << test.Name;
        } else {
            // RMSE is printed as "absolute (normalised)".
            const QString normalised = difference.Text.section(u'(', 1).chopped(1);
            bool number = false;
            EXPECT_LT(normalised.toDouble(&number), 0.03) << test.Name << " "
                                                          << difference.Text.toStdString();
            EXPECT_TRUE(number) << difference.Text.toStdString();
        }
    }
}

TEST_F(SaveResultToFileTest, KeepsTransparencyInPng)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(2, 3, qRgba(10, 20, 30, 255));
    const QString path = Path(QStringLiteral("alpha.png"));
    ASSERT_TRUE(SaveResultToFile(image, path, true, FLastSaved).Saved);
    const TToolOutput alpha = RunTool(QStringLiteral("identify"),
        {QStringLiteral("-format"), QStringLiteral("%[fx:p{0,0}.a] %[fx:p{2,3}.a]"), path});
    EXPECT_EQ(alpha.Text, QStringLiteral("0 1"));
}

TEST_F(SaveResultToFileTest, RefusesNamesWithoutAKnownExtensionAndCreatesNothing)
{
    for (const char *name : {"shot.gif", "shot.txt", "shot", "shot.png.bak", "shot."}) {
        const QString path = Path(QString::fromUtf8(name));
        const TSaveResult result = SaveResultToFile(TestPicture(), path, true, FLastSaved);
        EXPECT_FALSE(result.Saved) << name;
        EXPECT_FALSE(result.MarkClean) << name;
        EXPECT_EQ(result.FailureMessage, SaveFailed) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    EXPECT_TRUE(QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(FLastSaved.SaveLastFilename.isEmpty());
}

TEST_F(SaveResultToFileTest, RemembersTheFileAndReportsWhetherTheWholeImageWasSaved)
{
    const QString name = Path(QStringLiteral("my \"quoted\" 'shot'\nsecond line.png"));
    const TSaveResult whole = SaveResultToFile(TestPicture(), name, true, FLastSaved);
    EXPECT_TRUE(whole.Saved);
    EXPECT_TRUE(whole.MarkClean);
    EXPECT_EQ(Identify(name), QStringLiteral("PNG 96x64"));
    EXPECT_EQ(FLastSaved.SaveLastFilename, name);
    EXPECT_EQ(FLastSaved.SaveLastDir, FFolder.path() + u'/');

    const QString part = Path(QStringLiteral("part of it.jpg"));
    const TSaveResult selection
        = SaveResultToFile(TestPicture().copy(0, 0, 10, 10), part, false, FLastSaved);
    EXPECT_TRUE(selection.Saved);
    EXPECT_FALSE(selection.MarkClean);
    EXPECT_EQ(Identify(part), QStringLiteral("JPEG 10x10"));
    EXPECT_EQ(FLastSaved.SaveLastFilename, part);

    // A relative name is remembered with its full path.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(FFolder.path()));
    EXPECT_TRUE(SaveResultToFile(TestPicture(), QStringLiteral("relative.bmp"), true, FLastSaved)
                    .Saved);
    QDir::setCurrent(previous);
    EXPECT_EQ(FLastSaved.SaveLastFilename, Path(QStringLiteral("relative.bmp")));
}

TEST_F(SaveResultToFileTest, DoesNothingForAnEmptyName)
{
    FLastSaved = {QStringLiteral("/old/file.png"), QStringLiteral("/old/")};
    for (const char *name : {"", "   ", "\t\n"}) {
        const TSaveResult result
            = SaveResultToFile(TestPicture(), QString::fromUtf8(name), true, FLastSaved);
        EXPECT_FALSE(result.Saved);
        EXPECT_FALSE(result.MarkClean);
        EXPECT_TRUE(result.FailureMessage.isEmpty());
    }
    EXPECT_EQ(FLastSaved.SaveLastFilename, QStringLiteral("/old/file.png"));
}

TEST_F(SaveResultToFileTest, FailsWithOneMessageWhereNoFileCanBeWritten)
{
    WriteContents(Path(QStringLiteral("plain file")), "x");
    const QString readOnly = Path(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    struct TCase
    {
        QString Path;
        bool NeedsPermissions;
    };
    const TCase cases[] = {
        {Path(QStringLiteral("missing folder/shot.png")), false},
        {Path(QStringLiteral("plain file/shot.png")), false},
        {readOnly + QStringLiteral("/shot.png"), true},
    };
    FLastSaved = {QStringLiteral("/old/file.png"), QStringLiteral("/old/")};
    for (const TCase &test : cases) {
        if (test.NeedsPermissions && geteuid() == 0) {
            // Root writes through a 0500 folder: the row would prove nothing.
            std::cout << "[ SKIPPED ROW ] read-only folder: the tests run as root\n";
            continue;
        }
        const TSaveResult result = SaveResultToFile(TestPicture(), test.Path, true, FLastSaved);
        EXPECT_FALSE(result.Saved) << test.Path.toStdString();
        EXPECT_EQ(result.FailureMessage, SaveFailed) << test.Path.toStdString();
        EXPECT_FALSE(QFile::exists(test.Path)) << test.Path.toStdString();
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(FLastSaved.SaveLastFilename, QStringLiteral("/old/file.png"));
    EXPECT_EQ(FLastSaved.SaveLastDir, QStringLiteral("/old/"));
}

TEST_F(SaveResultToFileTest, LeavesAnExistingFileIntactWhenTheEncoderFails)
{
    struct TCase
    {
        const char *Name;
        QImage Image;
    };
    // JPEG stops at 65,535 pixels a side and WebP at 16,383; an empty image encodes nowhere.
    const TCase cases[] = {
        {"wide.jpg", QImage(70000, 1, QImage::Format_ARGB32)},
        {"wide.webp", QImage(17000, 1, QImage::Format_ARGB32)},
        {"none.png", QImage()},
        {"kept.gif", TestPicture()},
    };
    const QByteArray old = "an older picture the user cares about";
    for (const TCase &test : cases) {
        const QString path = Path(QString::fromUtf8(test.Name));
        WriteContents(path, old);
        const TSaveResult result = SaveResultToFile(test.Image, path, true, FLastSaved);
        EXPECT_FALSE(result.Saved) << test.Name;
        EXPECT_EQ(result.FailureMessage, SaveFailed) << test.Name;
        EXPECT_EQ(Contents(path), old) << test.Name;
    }
    // Nothing of the failed attempts stays behind.
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(SaveResultToFileTest, ReplacesAnExistingFileWhenTheSaveSucceeds)
{
    const QString path = Path(QStringLiteral("again.png"));
    WriteContents(path, "older contents");
    ASSERT_TRUE(SaveResultToFile(TestPicture(), path, true, FLastSaved).Saved);
    EXPECT_EQ(Identify(path), QStringLiteral("PNG 96x64"));
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("again.png")});
}

// A disk that fills up in the middle of the write: the old file stays, nothing half-written is
// left behind. Needs the right to mount a small memory file system (root, as on the build machine).
TEST_F(SaveResultToFileTest, FullDiskLeavesTheExistingFileIntact)
{
    const QString disk = Path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    if (::mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here (not root)";
    const auto unmount = qScopeGuard([&] { ::umount2(disk.toLocal8Bit().constData(), MNT_DETACH); });
    // BMP: Qt's PNG writer leaks its row buffer when libpng fails, which would only blur this.
    const QString target = disk + QStringLiteral("/keep.bmp");
    WriteContents(target, QByteArray(1024, 'k'));
    // 640 KB of pixels: far more than the 63 KB that are left.
    QImage noise(400, 400, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, state | 0xFF000000u);
        }
    const TSaveResult result = SaveResultToFile(noise, target, true, FLastSaved);
    EXPECT_FALSE(result.Saved);
    EXPECT_EQ(result.FailureMessage, SaveFailed);
    EXPECT_EQ(Contents(target), QByteArray(1024, 'k'));
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("keep.bmp")})
        << "no temporary file left";
}

TEST_F(SaveResultToFileTest, OpaquePictureIsWrittenWithoutAnAlphaChannel)
{
    // An opaque picture that still carries an alpha channel, as the framed result does.
    const QImage opaque = TestPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const char *name : {"opaque.png", "opaque.tiff"}) {
        SCOPED_TRACE(name);
        const QString path = Path(name);
        ASSERT_TRUE(SaveResultToFile(opaque, path, true, FLastSaved).Saved);
        const QImage written(path);
        EXPECT_FALSE(written.hasAlphaChannel()) << "no channel that only says 255";
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
            opaque.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(SaveResultToFileTest, SavesInTheBackgroundAndHandsTheResultToTheCallersThread)
{
    const QString path = Path(QStringLiteral("automatic save.png"));
    const QString failing = Path(QStringLiteral("failing.jpg"));
    WriteContents(failing, "older picture");
    QObject context;
    QList<TSaveResult> results;
    QList<bool> onCallerThread;
    for (const auto &[name, image] :
        {std::pair {path, TestPicture()}, std::pair {failing, QImage(70000, 1, QImage::Format_RGB32)}})
        SaveResultToFileInBackground(image, name, true)
            .then(&context, [&](const TSaveResult &result) {
                results.append(result);
                onCallerThread.append(QThread::currentThread() == context.thread());
            });
    ASSERT_TRUE(WaitUntil([&] { return results.size() == 2; }, 30000));
    EXPECT_EQ(onCallerThread, (QList<bool> {true, true}));

    EXPECT_TRUE(results[0].Saved);
    EXPECT_TRUE(results[0].MarkClean);
    EXPECT_EQ(results[0].SavedAs.SaveLastFilename, path);
    EXPECT_EQ(results[0].SavedAs.SaveLastDir, FFolder.path() + u'/');
    const TToolOutput difference = RunTool(QStringLiteral("compare"),
        {QStringLiteral("-metric"), QStringLiteral("AE"), path, WriteReference(),
            QStringLiteral("null:")});
    EXPECT_EQ(difference.Text, QStringLiteral("0"));

    EXPECT_FALSE(results[1].Saved);
    EXPECT_EQ(results[1].FailureMessage, SaveFailed);
    EXPECT_TRUE(results[1].SavedAs.SaveLastFilename.isEmpty());
    EXPECT_EQ(Contents(failing), QByteArray("older picture"));
}

} // namespace
