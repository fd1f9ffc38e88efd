// SPDX-License-Identifier: MIT
#include "output/ResultFileSave.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/QtWait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The one message expected from every save that is refused or fails to write; an empty name
// instead gives no message at all.
const QString SaveFailed = QStringLiteral(
    "Failed to save the screenshot. Ensure the directory exists and the filename is valid.");

// Smooth colours with hard edges: lossless formats must keep every pixel, lossy ones come close.
QImage TestPicture()
{
    // The left half (x below 48) ramps red with x and green with y, with blue fixed at 200. The
    // right half keeps red at 240, lowers green by 2 a row and ramps blue with x. At (47, 63) the
    // pixel is (235, 189, 200); at (95, 63) it is (240, 74, 95).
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
    // The P6 header gives the magic, the width and height, and the largest sample value; for the
    // test picture it is "P6\n96 64\n255\n".
    QByteArray bytes = QStringLiteral("P6\n%1 %2\n255\n")
                           .arg(image.width())
                           .arg(image.height())
                           .toLatin1();
    // Three bytes a pixel in red, green, blue order, row by row; alpha is dropped, so the
    // reference only suits opaque pictures.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
        }
    return bytes;
}

// ExitCode -1 with empty text means the tool did not finish.
struct TToolOutput
{
    int ExitCode = -1;
    QString Text;
};

// Waits at most a minute; a program that cannot start or does not finish in time gives the default
// result. Standard output and error are joined, so an answer printed on either stream is read the
// same way.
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

// What a child process found on a file system of its own; Failure says why it could not look.
struct TPrivateDiskReport
{
    QStringList Findings;
    QString Failure;
};

// Keeps writing after partial writes; on an error or a zero-byte write it stops without a report,
// which only shortens what the parent reads.
void WriteAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return;
        done += written;
    }
}

// Writes the text with a single write call and reports success only if all of it went in; a failed
// open also gives false.
bool WriteProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Runs Body in a child process that mounts a small memory file system (mount Flags and Options)
// on Folder, where only the child sees it: in a mount namespace of its own, and for a user who
// is not root in a user namespace where that user is root. So a full or a read-only disk can
// be had with and without root, and nothing stays mounted whatever happens. Body's findings
// come back as lines of text (the child cannot use the test's assertions).
TPrivateDiskReport OnPrivateDisk(const QString &folder, unsigned long flags, const char *options,
    const std::function<QStringList(const QString &disk)> &body)
{
    // The child writes its findings or a failure line into this pipe, and the parent reads until
    // end of file.
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return {{}, QStringLiteral("pipe: ") + QString::fromLocal8Bit(strerror(errno))};
    // These values are taken before the fork and so before unshare. Inside a new user namespace
    // whose map is not yet written, geteuid no longer returns the outer id.
    const QByteArray mountPoint = QFile::encodeName(folder);
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // A failed step is reported as "!", the step, ": " and the errno text, and the child ends
        // with status 1; the leading "!" is how the parent tells a failure from findings.
        const auto fail = [&](const char *step) {
            WriteAll(channel[1], QByteArray("!") + step + ": " + strerror(errno));
            ::_exit(1);
        };
        // A user who is not root creates both namespaces at once and becomes root in the new user
        // namespace, which is what lets it mount.
        if (uid != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                fail("user namespace");
            // setgroups has to be denied before an unprivileged process may write gid_map. Each
            // map "0 <id> 1" maps exactly one id, root inside, to the caller's id outside.
            if (!WriteProcFile("/proc/self/setgroups", "deny")
                || !WriteProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
                || !WriteProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
                fail("user namespace map");
        } else if (::unshare(CLONE_NEWNS) != 0) {
            fail("mount namespace");
        }
        // Mounts made here must not reach the rest of the machine through shared mounts.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            fail("private mounts");
        // The tmpfs lands on the folder with the caller's flags and options, such as MS_RDONLY or
        // size=64k.
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", flags, options) != 0)
            fail("mount");
        // Findings are joined with newlines, so a finding that itself holds a newline reaches the
        // parent as two entries.
        WriteAll(channel[1], body(folder).join(u'\n').toUtf8());
        // No exit handlers: they belong to the test process (and its leak check).
        ::_exit(0);
    }
    ::close(channel[1]);
    // The parent closes its write end first, so the read end sees end of file once the child
    // closes its copy or exits; if the fork failed, both ends are closed.
    if (child < 0) {
        ::close(channel[0]);
        return {{}, QStringLiteral("fork: ") + QString::fromLocal8Bit(strerror(errno))};
    }
    // Bounded: a child stuck in a lock that another thread held at the fork is killed.
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    bool ended = false;
    // Polls in one-second steps for at most 60 seconds; a poll that times out or is interrupted
    // goes round again.
    while (!ended && waited.elapsed() < 60000) {
        pollfd ready {channel[0], POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        // A read of zero bytes (end of file) or an error ends the loop.
        if (got > 0)
            answer.append(buffer, got);
        else
            ended = true;
    }
    ::close(channel[0]);
    // Only a child that overran the minute is killed; waitpid then reaps the child either way.
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!ended)
        return {{}, QStringLiteral("the child did not finish")};
    // A failure line, a death by signal and a non-zero exit all count as failure; the text read so
    // far is returned with the raw wait status.
    if (answer.startsWith('!') || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {{}, QString::fromLocal8Bit(answer) + QStringLiteral(" (status %1)").arg(status)};
    // An empty answer splits into a list holding one empty string, not an empty list.
    return {QString::fromUtf8(answer).split(u'\n'), {}};
}

class SaveResultToFileTest : public ::testing::Test
{
protected:
    // Every path lies inside the temporary folder, which QTemporaryDir removes with its contents
    // when the fixture ends.
    QString Path(const QString &name) const { return FFolder.filePath(name); }

    // Writes the hand-made PPM of the test picture into the folder and returns its path; this adds
    // a file to the folder.
    QString WriteReference()
    {
        const QString path = Path(QStringLiteral("reference.ppm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Ppm(TestPicture()));
        return path;
    }

    // A missing or unreadable file gives an empty array.
    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after
    // a failed open.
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
    // The extension picks the format regardless of case, and .tif and .tiff both make TIFF;
    // ImageMagick reports the BMP as BMP3.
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
        // The third argument is true here. The test on remembering shows that false gives a saved
        // file without MarkClean.
        const TSaveResult result = SaveResultToFile(TestPicture(), path, true, FLastSaved);
        ASSERT_TRUE(result.Saved) << test.Name;
        EXPECT_TRUE(result.FailureMessage.isEmpty());
        EXPECT_EQ(Identify(path), QString::fromUtf8(test.Identified)) << test.Name;
        // AE counts differing pixels and RMSE measures the error; the "null:" target discards the
        // difference image, so only the metric text comes back.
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
            // A text that is not a number reads as 0 and would pass the bound, so the conversion
            // itself is checked too.
            EXPECT_TRUE(number) << difference.Text.toStdString();
        }
    }
}

TEST_F(SaveResultToFileTest, KeepsTransparencyInPng)
{
    // Fully transparent apart from one opaque pixel at (2, 3), so both alpha 0 and alpha 1 must
    // survive.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(2, 3, qRgba(10, 20, 30, 255));
    const QString path = Path(QStringLiteral("alpha.png"));
    ASSERT_TRUE(SaveResultToFile(image, path, true, FLastSaved).Saved);
    const TToolOutput alpha = RunTool(QStringLiteral("identify"),
        {QStringLiteral("-format"), QStringLiteral("%[fx:p{0,0}.a] %[fx:p{2,3}.a]"), path});
    // fx reports alpha on a 0..1 scale: pixel (0, 0) must give 0 and pixel (2, 3) must give 1.
    EXPECT_EQ(alpha.Text, QStringLiteral("0 1"));
}

TEST_F(SaveResultToFileTest, RefusesNamesWithoutAKnownExtensionAndCreatesNothing)
{
    // Covers a format that is not offered, no extension, an extension after .png and a bare
    // trailing dot.
    for (const char *name : {"shot.gif", "shot.txt", "shot", "shot.png.bak", "shot."}) {
        const QString path = Path(QString::fromUtf8(name));
        const TSaveResult result = SaveResultToFile(TestPicture(), path, true, FLastSaved);
        EXPECT_FALSE(result.Saved) << name;
        EXPECT_FALSE(result.MarkClean) << name;
        EXPECT_EQ(result.FailureMessage, SaveFailed) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    // With Hidden included, this also rules out temporary files left behind in the folder.
    EXPECT_TRUE(QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(FLastSaved.SaveLastFilename.isEmpty());
}

TEST_F(SaveResultToFileTest, RemembersTheFileAndReportsWhetherTheWholeImageWasSaved)
{
    // Quotes and a newline in the name must pass through unchanged, both to the file system and
    // into the remembered name.
    const QString name = Path(QStringLiteral("my \"quoted\" 'shot'\nsecond line.png"));
    const TSaveResult whole = SaveResultToFile(TestPicture(), name, true, FLastSaved);
    EXPECT_TRUE(whole.Saved);
    EXPECT_TRUE(whole.MarkClean);
    EXPECT_EQ(Identify(name), QStringLiteral("PNG 96x64"));
    EXPECT_EQ(FLastSaved.SaveLastFilename, name);
    // The remembered folder ends in a slash.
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
    // Restored right after the save, so what follows does not run in the temporary folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(FLastSaved.SaveLastFilename, Path(QStringLiteral("relative.bmp")));
}

TEST_F(SaveResultToFileTest, DoesNothingForAnEmptyName)
{
    // A previous file is set so the test can see that an empty name leaves it alone.
    FLastSaved = {QStringLiteral("/old/file.png"), QStringLiteral("/old/")};
    // Names that are empty or only whitespace count as no name: nothing saved, no message, nothing
    // remembered changes.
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
    // A regular file, so a path that uses it as a folder cannot be created.
    WriteContents(Path(QStringLiteral("plain file")), "x");
    const QString cases[] = {
        Path(QStringLiteral("missing folder/shot.png")),
        Path(QStringLiteral("plain file/shot.png")),
    };
    // A failed save must leave both remembered values as they were.
    FLastSaved = {QStringLiteral("/old/file.png"), QStringLiteral("/old/")};
    for (const QString &path : cases) {
        const TSaveResult result = SaveResultToFile(TestPicture(), path, true, FLastSaved);
        EXPECT_FALSE(result.Saved) << path.toStdString();
        EXPECT_EQ(result.FailureMessage, SaveFailed) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    EXPECT_EQ(FLastSaved.SaveLastFilename, QStringLiteral("/old/file.png"));
    EXPECT_EQ(FLastSaved.SaveLastDir, QStringLiteral("/old/"));
}

// A folder on a read-only file system (a write-protected card, a read-only share): no mode
// bits are involved, so it holds for root too.
TEST_F(SaveResultToFileTest, FailsWithTheMessageOnAReadOnlyDisk)
{
    // The mount point must exist before the child can mount over it.
    const QString disk = Path(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const TPrivateDiskReport report
        = OnPrivateDisk(disk, MS_RDONLY, "size=64k", [](const QString &folder) {
              TLastSavedFile lastSaved {QStringLiteral("/old/file.png"), QStringLiteral("/old/")};
              const QString target = folder + QStringLiteral("/shot.png");
              const TSaveResult result = SaveResultToFile(TestPicture(), target, true, lastSaved);
              // Findings in order: Saved as 0 or 1, the message, whether the target exists, the
              // remembered file, and the folder's entries joined by commas (an empty string for
              // none).
              return QStringList {QString::number(result.Saved), result.FailureMessage,
                  QString::number(QFileInfo::exists(target)), lastSaved.SaveLastFilename,
                  QDir(folder)
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .join(u',')};
          });
    // A failure here means the private disk could not be set up, not that the save went wrong.
    ASSERT_TRUE(report.Failure.isEmpty()) << report.Failure.toStdString();
    EXPECT_EQ(report.Findings,
        (QStringList {QStringLiteral("0"), SaveFailed, QStringLiteral("0"),
            QStringLiteral("/old/file.png"), QString()}))
        << "not saved, the message, no file, the last file kept, nothing in the folder";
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
    // Each target is filled with these bytes first, and they must come through the failed attempt
    // unchanged.
    const QByteArray old = "an older picture the user cares about";
    for (const TCase &test : cases) {
        const QString path = Path(QString::fromUtf8(test.Name));
        WriteContents(path, old);
        // Three of these fail in the encoder and the GIF is refused by its name; all must give the
        // one message.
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
    // Contents that are not a picture, so Identify can only succeed on the new file.
    WriteContents(path, "older contents");
    ASSERT_TRUE(SaveResultToFile(TestPicture(), path, true, FLastSaved).Saved);
    EXPECT_EQ(Identify(path), QStringLiteral("PNG 96x64"));
    // Only the target remains, so no temporary file from the save is left beside it.
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("again.png")});
}

// A disk that fills up in the middle of the write: the old file stays, nothing half-written is
// left behind.
TEST_F(SaveResultToFileTest, FullDiskLeavesTheExistingFileIntact)
{
    const QString disk = Path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // Flags 0 make a writable tmpfs that holds at most 64 KB.
    const TPrivateDiskReport report = OnPrivateDisk(disk, 0, "size=64k", [](const QString &folder) {
        // BMP: Qt's PNG writer leaks its row buffer when libpng fails, which would only blur this.
        const QString target = folder + QStringLiteral("/keep.bmp");
        {
            // The old file is closed at the end of this block, before the save tries to replace
            // it.
            QFile old(target);
            if (!old.open(QIODevice::WriteOnly) || old.write(QByteArray(1024, 'k')) != 1024)
                return QStringList {QStringLiteral("the old file could not be written")};
        }
        // 640 KB of pixels: far more than the 63 KB that are left.
        QImage noise(400, 400, QImage::Format_RGB32);
        // A linear congruential generator with a fixed seed, multiplier and increment gives the
        // same noise each run; OR-ing in 0xFF000000 keeps every pixel opaque.
        quint32 state = 12345;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                noise.setPixel(x, y, state | 0xFF000000u);
            }
        TLastSavedFile lastSaved;
        const TSaveResult result = SaveResultToFile(noise, target, true, lastSaved);
        QFile kept(target);
        const bool intact
            = kept.open(QIODevice::ReadOnly) && kept.readAll() == QByteArray(1024, 'k');
        // Findings in order: Saved, the message, whether the 1024 bytes of 'k' are still there,
        // and the files left in the folder.
        return QStringList {QString::number(result.Saved), result.FailureMessage,
            QString::number(intact), QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u',')};
    });
    ASSERT_TRUE(report.Failure.isEmpty()) << report.Failure.toStdString();
    EXPECT_EQ(report.Findings,
        (QStringList {
            QStringLiteral("0"), SaveFailed, QStringLiteral("1"), QStringLiteral("keep.bmp")}))
        << "not saved, the message, the old file intact, no temporary file left";
}

TEST_F(SaveResultToFileTest, OpaquePictureIsWrittenWithoutAnAlphaChannel)
{
    // An opaque picture that still carries an alpha channel, as the framed result does.
    const QImage opaque = TestPicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // PNG and TIFF get the same check: no alpha channel in the file, and colours unchanged.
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
    // The continuations are run in this object's thread, which is the test's own.
    QObject context;
    QList<TSaveResult> results;
    QList<bool> onCallerThread;
    // One save that succeeds, and one over an older file whose 70000-pixel-wide JPEG the encoder
    // cannot write.
    for (const auto &[name, image] :
        {std::pair {path, TestPicture()}, std::pair {failing, QImage(70000, 1, QImage::Format_RGB32)}})
        SaveResultToFileInBackground(image, name, true)
            .then(&context, [&](const TSaveResult &result) {
                results.append(result);
                onCallerThread.append(QThread::currentThread() == context.thread());
            });
    // Waits up to 30 seconds for both continuations to have appended their results.
    ASSERT_TRUE(WaitUntil([&] { return results.size() == 2; }, 30000));
    EXPECT_EQ(onCallerThread, (QList<bool> {true, true}));

    // results[0] is checked as the PNG. On success, SavedAs carries the file and folder to
    // remember, with the folder ending in a slash.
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
    // A failed save hands back nothing to remember, and the older file stays as it was.
    EXPECT_TRUE(results[1].SavedAs.SaveLastFilename.isEmpty());
    EXPECT_EQ(Contents(failing), QByteArray("older picture"));
}

} // namespace
