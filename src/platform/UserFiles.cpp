// SPDX-License-Identifier: MIT
#include "UserFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's text for an errno value, in the local encoding.
QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

quint32 CurrentUserId()
{
    return static_cast<quint32>(::geteuid());
}

bool EnsureUserOnlyFolder(const QString &folder, QString *error, TOpenFolderRule rule)
{
    // With a final "/" the system would follow a link in the folder's place.
    QByteArray path = QFile::encodeName(folder);
    // "/tmp/x//" becomes "/tmp/x"; a lone "/" stays as it is.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    auto fail = [&](const QString &reason) {
        *error = QStringLiteral("%1: %2").arg(folder, reason);
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no folder"));
    // An existing entry is accepted here; the checks below decide whether it is usable.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return fail(SystemReason(errno));
    struct stat info
    {
    };
    // lstat reports on a link itself rather than on its target, so a link in the folder's place is
    // caught below.
    if (::lstat(path.constData(), &info) != 0)
        return fail(SystemReason(errno));
    if (S_ISLNK(info.st_mode))
        return fail(QStringLiteral("is a link"));
    if (!S_ISDIR(info.st_mode))
        return fail(QStringLiteral("is not a folder"));
    if (info.st_uid != ::geteuid())
        return fail(QStringLiteral("belongs to another user"));
    // Whoever could write here may already have placed a file of their own; closing the folder
    // now would not take that file out again.
    if (rule == TOpenFolderRule::Refuse && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return fail(QStringLiteral("others may write to it"));
    // The chmod runs only when a group or other bit is set, so a folder with mode 0755 ends up at
    // 0700; this is also how rule Close takes the folder back after others could write to it.
    if ((info.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return fail(SystemReason(errno));
    return true;
}

bool IsOwnedByCurrentUser(const QString &path)
{
    struct stat info
    {
    };
    // lstat makes a link count by its own owner, not by its target's.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid == ::geteuid();
}

bool CanRemoveFile(const QString &path, QString *reason)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        *reason = SystemReason(errno);
        return false;
    }
    // Folders are refused with the system's text for EISDIR.
    if (S_ISDIR(info.st_mode)) {
        *reason = SystemReason(EISDIR);
        return false;
    }
    // Removing an entry needs write and search permission on the folder holding it; AT_EACCESS
    // checks with the effective ids.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        *reason = SystemReason(errno);
        return false;
    }
    return true;
}
