// SPDX-License-Identifier: MIT
#include "platform/wayland/PortalScreenshot.h"

#include "platform/CaptureTiming.h"
#include "platform/wayland/PortalRequest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The desktop may ask the user before the first screenshot; an interactive pick waits for them.
constexpr int QuietTimeoutMs = 60000;
// Ten minutes against the quiet call's one; TakePortalScreenshot picks between the two by its
// interactive flag.
constexpr int InteractiveTimeoutMs = 600000;
// A screenshot file larger than this is no screenshot (a 16K x 8K PNG is far smaller).
constexpr qint64 MaxPictureBytes = qint64(1) << 30;

// Owns one open descriptor and closes it when the scope ends, so every throw in ReadPortalPicture
// after the open still closes the file; copying is deleted so no two owners close the same number.
// A negative value from a failed open is held but never closed.
class TFileDescriptor
{
public:
    explicit TFileDescriptor(int descriptor)
        : FDescriptor(descriptor)
    {
    }
    ~TFileDescriptor()
    {
        if (FDescriptor >= 0)
            ::close(FDescriptor);
    }
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    int Get() const { return FDescriptor; }

private:
    int FDescriptor;
};

// Reads exactly Size bytes, looping because read may return fewer: for 5000 bytes it may get 4096,
// then 904. EINTR is retried; an end of file before Size (the file shrank since fstat) or any
// other error throws.
QByteArray ReadAll(int descriptor, qint64 size)
{
    QByteArray bytes;
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(descriptor, bytes.data() + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw EPortalError(QStringLiteral("The desktop's screenshot file could not be read."));
        done += got;
    }
    return bytes;
}

// Compares the file's parent folder, not the file itself, so /tmp/a/shot.png is not in /tmp.
// cleanPath makes "/tmp/" and "/tmp" equal; empty entries are skipped.
bool InFolder(const QString &path, const QStringList &folders)
{
    const QString parent = QFileInfo(path).absolutePath();
    for (const QString &folder : folders)
        if (!folder.isEmpty() && QDir::cleanPath(folder) == QDir::cleanPath(parent))
            return true;
    return false;
}

} // namespace

// QDir::tempPath follows TMPDIR, so it may repeat /tmp; a duplicate does no harm, since InFolder
// only needs one match.
QStringList PortalTemporaryFolders()
{
    QStringList folders {QStringLiteral("/tmp"), QStringLiteral("/var/tmp"), QDir::tempPath()};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        folders.append(runtime);
    return folders;
}

QImage ReadPortalPicture(const QString &path, const QDateTime &requestStarted, const QStringList &temporaryFolders)
{
    const QByteArray name = QFile::encodeName(path);
    // Not through a link: in a folder every user can write to, another user could have put one
    // at the portal's fixed name.
    const TFileDescriptor file(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        throw EPortalError(QStringLiteral("The desktop's screenshot file %1 could not be opened.").arg(path));
    struct stat opened {};
    // Tested on the opened descriptor, not the name, so the checks describe the very file that
    // gets read.
    if (::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        throw EPortalError(QStringLiteral("The desktop's screenshot %1 is not a file.").arg(path));
    if (opened.st_uid != ::geteuid())
        throw EPortalError(
            QStringLiteral("The desktop's screenshot %1 belongs to another user; it was not used.").arg(path));
    // The upper bound also caps the buffer ReadAll allocates.
    if (opened.st_size <= 0 || opened.st_size > MaxPictureBytes)
        throw EPortalError(QStringLiteral("The desktop's screenshot %1 is empty or too large.").arg(path));
    const QByteArray bytes = ReadAll(file.Get(), opened.st_size);
    MarkCaptureTime("picture read");

    // Modification time in milliseconds, to compare with requestStarted: a request at 1000000 ms
    // and a file stamped 998500 gives 998500 + 2000 >= 1000000, so it counts as written for this
    // request.
    const qint64 writtenMs = qint64(opened.st_mtim.tv_sec) * 1000 + opened.st_mtim.tv_nsec / 1000000;
    // File times may lag the clock by a tick of the file system's own.
    const bool written = writtenMs + 2000 >= requestStarted.toMSecsSinceEpoch();
    struct stat named {};
    // The name must still lead to the file that was read (same device and inode), so a file
    // swapped in at the name after the open is never removed; a link count of 1 spares a file with
    // another name.
    const bool same = ::lstat(name.constData(), &named) == 0 && named.st_dev == opened.st_dev
        && named.st_ino == opened.st_ino;
    if (written && same && opened.st_nlink == 1 && InFolder(path, temporaryFolders))
        ::unlink(name.constData());

    // Decoded from the bytes in memory, since the file may be gone by now.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    MarkCaptureTime("picture decoded");
    if (picture.isNull())
        throw EPortalError(QStringLiteral("The desktop's screenshot could not be decoded (%1).").arg(reader.errorString()));
    // One pixel format for every caller, whatever format the portal wrote.
    return picture.convertToFormat(QImage::Format_RGB32);
}

std::optional<QImage> TakePortalScreenshot(bool interactive)
{
    // Taken before asking, so a file the portal writes during the wait is newer than it.
    const QDateTime started = QDateTime::currentDateTimeUtc();
    MarkCaptureTime("portal asked");
    // The empty string is the parent window: the dialog is tied to no window of this program.
    const TPortalResponse response = CallPortal(QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("Screenshot"), {QString()},
        {{QStringLiteral("interactive"), interactive}, {QStringLiteral("modal"), true}},
        interactive ? InteractiveTimeoutMs : QuietTimeoutMs);
    MarkCaptureTime("portal answered");
    // Tested before the plain cancel: only the interactive call treats a cancel as the user's
    // choice and hands back nothing.
    if (response.Code == TPortalResponse::Cancelled && interactive)
        return std::nullopt;
    // Without a dialog of its own, a cancel is the user's no to the desktop's question.
    if (response.Code == TPortalResponse::Cancelled)
        throw EPortalError(QStringLiteral("The desktop did not allow Capturo to take a screenshot."));
    if (response.Code != TPortalResponse::Success)
        throw EPortalError(interactive
                ? QStringLiteral("The desktop could not offer its own way to choose what to capture.")
                : QStringLiteral("The desktop refused to take a screenshot."));
    // A missing "uri" gives an empty URL, which is no local file and so throws below.
    const QUrl uri(response.Results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        throw EPortalError(QStringLiteral("The desktop handed over its screenshot as \"%1\", which Capturo cannot read.")
                               .arg(uri.toString()));
    return ReadPortalPicture(uri.toLocalFile(), started, PortalTemporaryFolders());
}
