// SPDX-License-Identifier: MIT
#include "MonospaceFont.h"

#include <QFontDatabase>

// The order is the preference; the first installed family wins.
QStringList MonospaceFontCandidates()
{
    return {QStringLiteral("Comic Code"), QStringLiteral("Consolas"),
        QStringLiteral("Droid Sans Mono"), QStringLiteral("Source Code Pro"),
        QStringLiteral("Monoid"), QStringLiteral("Ubuntu Mono"), QStringLiteral("Courier New"),
        QStringLiteral("Courier"),
        // The monospaced families Linux desktops ship.
        QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Mono"),
        QStringLiteral("Liberation Mono")};
}

QString MonospaceFontName(const QStringList &installedFamilies)
{
    for (const QString &candidate : MonospaceFontCandidates())
        if (installedFamilies.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString MonospaceFontName()
{
    // The font database is asked on every call; nothing is cached.
    return MonospaceFontName(QFontDatabase::families());
}
