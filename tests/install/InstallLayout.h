// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The files an installation holds, relative to its prefix; a Debian package holds the same
// under usr/.
inline const QString AppId = QStringLiteral(CAPTURO_APP_ID);
inline const QList<int> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

inline QString ProgramFile()
{
    return QStringLiteral("bin/capturo");
}
// The modules the program loads on first use, beside it in lib/capturo/.
inline QStringList ModuleFiles()
{
    return {QStringLiteral("lib/capturo/capturo-https.so"), QStringLiteral("lib/capturo/capturo-ocr.so")};
}
inline QString DesktopFile()
{
    return QStringLiteral("share/applications/%1.desktop").arg(AppId);
}
inline QString MetainfoFile()
{
    return QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId);
}
inline QString ManPage()
{
    return QStringLiteral("share/man/man1/capturo.1");
}
inline QString SvgIcon()
{
    return QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId);
}

inline QString PngIcon(int size)
{
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
}

// Sorted, for comparing with a listing.
inline QStringList InstalledFiles()
{
    QStringList files = {ProgramFile(), DesktopFile(), MetainfoFile(), ManPage(), SvgIcon()};
    files += ModuleFiles();
    for (int size : IconSizes)
        files.append(PngIcon(size));
    files.sort();
    return files;
}
