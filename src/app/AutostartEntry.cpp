// SPDX-License-Identifier: MIT
#include "AutostartEntry.h"

#include "foundation/CapturoError.h"
#include "foundation/ProductBranding.h"
#include "foundation/TextCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

ECapturoError EnableError()
{
    return ECapturoError(
        TranslateText(QStringLiteral("Could not enable starting Capturo when you log in.")));
}

ECapturoError DisableError()
{
    return ECapturoError(
        TranslateText(QStringLiteral("Could not disable starting Capturo when you log in.")));
}

} // namespace

QString DesktopEntryExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // The Exec value is a string value of the entry: its backslashes are escaped once more, and
    // a line break or tab in a folder name is written as its escape (a raw line break would end
    // the entry's line in the middle of the path).
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'\n', QStringLiteral("\\n"));
    quoted.replace(u'\t', QStringLiteral("\\t"));
    quoted.replace(u'\r', QStringLiteral("\\r"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
}

TAutostartEntry::TAutostartEntry(QString configHome, QString programPath)
    : FConfigHome(std::move(configHome))
    , FProgramPath(std::move(programPath))
{
}

TAutostartEntry TAutostartEntry::ForThisProgram()
{
    return TAutostartEntry(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
        QCoreApplication::applicationFilePath());
}

QString TAutostartEntry::FilePath() const
{
    return FConfigHome + QStringLiteral("/autostart/capturo.desktop");
}

QString TAutostartEntry::Contents() const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Capturo\n"
                          "Comment=Screenshot tool\n"
                          "Exec=%1 --startup\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(DesktopEntryExecArgument(FProgramPath), ProductDesktopId());
}

void TAutostartEntry::Write(bool enabled) const
{
    const QString path = FilePath();
    const QFileInfo entry(path);
    if (!enabled) {
        if ((entry.exists() || entry.isSymLink()) && !QFile::remove(path))
            throw DisableError();
        return;
    }
    if (!QDir().mkpath(entry.absolutePath()))
        throw EnableError();
    // Writing through a link would change whatever file it points to.
    if (entry.isSymLink() && !QFile::remove(path))
        throw EnableError();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Contents().toUtf8()) < 0 || !file.commit())
        throw EnableError();
}
