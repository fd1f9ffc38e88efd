// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

// What the install and package tests run: the build's own cmake and cpack, the desktop's
// validators and the installed program, each awaited to its end (bounded, for a hung tool).
struct TCommandResult
{
    bool Finished = false;
    int ExitCode = -1;
    QString Command;
    QString Output; // standard output and error together

    bool Succeeded() const { return Finished && ExitCode == 0; }
    // For a failure message.
    QByteArray Report() const { return (Command + QStringLiteral(":\n") + Output).toLocal8Bit(); }
};

inline TCommandResult RunCommand(
    const QString &program, const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    TCommandResult result;
    // Packaging compresses the whole program; the bound is only there for a tool that hangs.
    result.Finished
        = process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit;
    if (!result.Finished)
        process.kill();
    result.ExitCode = process.exitCode();
    result.Command = program + u' ' + arguments.join(u' ');
    result.Output = QString::fromLocal8Bit(process.readAll());
    return result;
}

inline QString ReadTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A desktop entry file as groups of keys; comments and blank lines dropped. Enough for the
// files this project writes: the validators check the format itself.
using TDesktopEntry = QMap<QString, QMap<QString, QString>>;

inline TDesktopEntry ParseDesktopEntry(const QString &text)
{
    TDesktopEntry entry;
    QString group;
    for (const QString &rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            entry[group];
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            entry[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return entry;
}
