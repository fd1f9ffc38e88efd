// SPDX-License-Identifier: MIT
#include "ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool ShellOpen(const QString &target)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Addresses are told by "scheme://" (or mailto:); everything else is a path, so that a file
    // named "notes:2024.png" is not taken for an address of scheme "notes".
    const QUrl address(trimmed, QUrl::StrictMode);
    const bool isAddress = !trimmed.startsWith(QLatin1Char('/')) && address.isValid()
        && !address.scheme().isEmpty()
        && (trimmed.contains(QStringLiteral("://"))
            || address.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0);
    const QUrl url
        = isAddress ? address : QUrl::fromLocalFile(QFileInfo(trimmed).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}
