// SPDX-License-Identifier: MIT
#include "SaveLocations.h"

#include "foundation/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Chooses the folder and file name for screenshots saved without asking. ScreenshotSaveFolder
// tries the configured folder, then Pictures/Capturo, Pictures, Desktop and home, creating only
// the first two when missing, and returns each with a trailing slash. DefaultScreenshotFileName
// supplies a time-stamped name, and UniqueScreenshotPath numbers that name until NameTaken finds
// it free. No state is kept between calls; the file system is consulted through QFileInfo and
// QDir.
QString WithTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool IsFolder(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// Any directory entry, also a link whose target is gone.
bool NameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString DefaultScreenshotFileName(const QDateTime &localTime)
{
    // The milliseconds keep apart the names of captures taken within the same second.
    return Translate(QStringLiteral("Screenshot"), QStringLiteral("Capturo.screenshot"))
        + QStringLiteral(" - ") + localTime.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss-zzz"))
        + QStringLiteral(".png");
}

QString DefaultScreenshotFileName()
{
    return DefaultScreenshotFileName(QDateTime::currentDateTime());
}

QString ExpandHomeFolder(const QString &path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    // mid(1) keeps the slash: "~/shots" becomes the home path followed by "/shots".
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

QString ScreenshotSaveFolder(const QString &configuredFolder)
{
    const QString configured = ExpandHomeFolder(configuredFolder.trimmed());
    if (!configured.isEmpty()) {
        const QString folder = WithTrailingSlash(configured);
        // The result of mkpath is not checked here.
        if (!QFileInfo(folder).isDir())
            QDir().mkpath(folder);
        return folder;
    }

    // Qt reads the XDG user folders and answers their usual place in the home folder when the
    // user has configured none; an empty answer means no home folder at all.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty()) {
        const QString own = WithTrailingSlash(pictures) + QStringLiteral("Capturo/");
        if (!QFileInfo(own).isDir())
            QDir().mkpath(own);
        // Checked again after mkpath, because creating the subfolder can fail, for example in a
        // read-only Pictures folder.
        if (IsFolder(own))
            return own;
        if (IsFolder(pictures))
            return WithTrailingSlash(pictures);
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (IsFolder(desktop))
        return WithTrailingSlash(desktop);
    const QString home = QDir::homePath();
    if (IsFolder(home))
        return WithTrailingSlash(home);
    return {};
}

QString UniqueScreenshotPath(const QString &path)
{
    if (!NameTaken(path))
        return path;
    const int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A name without a dot in its last part gets the number at the end: "photo" gives "photo (1)".
    const int extensionStart = dot >= nameStart ? dot : path.size();
    const QString base = path.left(extensionStart);
    const QString extension = path.mid(extensionStart);
    // The loop has no upper bound and starts at 1 on every call: with "a.png" and "a (1).png"
    // taken it returns "a (2).png".
    for (qint64 n = 1;; ++n) {
        const QString candidate
            = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extension;
        if (!NameTaken(candidate))
            return candidate;
    }
}
