// SPDX-License-Identifier: MIT
#include "RuntimeDirectory.h"

#include "UserFiles.h"

#include <QStandardPaths>

QString RuntimeDirectory()
{
    const QString fromSession = qEnvironmentVariable("XDG_RUNTIME_DIR").trimmed();
    QString folder = fromSession.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        : fromSession;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool EnsurePrivateFolder(const QString &folder, QString *error)
{
    // Another user must never be able to place a socket of their own here.
    return EnsureUserOnlyFolder(folder, error, TOpenFolderRule::Close);
}
