// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "app/FrameCommand.h"
#include "app/RedactCommand.h"
#include "platform/DesktopPlatform.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Both prefixes are matched without regard to letter case, and each carries its value directly
// after the colon.
const QString IpcHostPidPrefix = QStringLiteral("/IPCHOSTPID:");
const QString LanguagePrefix = QStringLiteral("/LANGUAGE:");

// "/" opens both switches and absolute paths here. Switch names hold no further "/", so an
// argument with one is a path, and so is a file in the root folder; only the switches that carry
// a value may contain anything.
bool IsSwitch(const QString &argument)
{
    // Anything beginning with "-" is a switch, so a file whose name starts with "-" can only be
    // named through "--open".
    if (argument.startsWith(u'-'))
        return true;
    if (!argument.startsWith(u'/'))
        return false;
    if (argument.startsWith(IpcHostPidPrefix, Qt::CaseInsensitive)
        || argument.startsWith(LanguagePrefix, Qt::CaseInsensitive))
        return true;
    // For example, "/tray" has no further "/" and is no file, so it is a switch. "/home/u/a.png"
    // is a path. "/a.png" is a file only if it exists in the root folder.
    return !argument.mid(1).contains(u'/') && !QFileInfo(argument).isFile();
}

} // namespace

TCommandLine::TCommandLine(QStringList arguments)
    : FArguments(std::move(arguments))
{
}

bool TCommandLine::HasSwitch(const QString &name) const
{
    // Index 0 holds the program and is skipped.
    for (qsizetype i = 1; i < FArguments.size(); ++i)
        if (IsSwitchNamed(FArguments.at(i), name))
            return true;
    return false;
}

bool TCommandLine::IsSwitchNamed(const QString &argument, const QString &name)
{
    // Only the first character is dropped, so "--help" is compared as "-help". The names passed in
    // therefore keep a "-" for the double-dash forms, and "/-help" matches as well.
    return IsSwitch(argument) && argument.mid(1).compare(name, Qt::CaseInsensitive) == 0;
}

bool TCommandLine::IsSwitchWritten(const QString &argument, const char *written)
{
    // Written is the full form, such as "--capture-area", and its first character is dropped to
    // give the name.
    return IsSwitchNamed(argument, QString::fromLatin1(written).mid(1));
}

bool TCommandLine::HasStartupSwitch() const
{
    // Only the exact "--startup" counts, in any case; "/startup" or "-startup" does not.
    for (qsizetype i = 1; i < FArguments.size(); ++i)
        if (FArguments.at(i).compare(QStringLiteral("--startup"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TCommandLine::ShowsWindowAtStart() const
{
    return !IsHiddenStart() && !IsOrvaneServer() && !IsTrayStart();
}

QStringList TCommandLine::FileArguments(const QString &currentFolder) const
{
    QStringList files;
    for (qsizetype i = 1; i < FArguments.size(); ++i) {
        const QString &argument = FArguments.at(i);
        // "--open FILE" names the file whatever it begins with.
        if (argument.compare(QStringLiteral("--open"), Qt::CaseInsensitive) == 0
            && i + 1 < FArguments.size() && !FArguments.at(i + 1).isEmpty()) {
            // The word is consumed; a relative path is resolved against CurrentFolder and cleaned.
            // For example, "../a.png" in /home/u/pics gives /home/u/a.png.
            files.append(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(FArguments.at(++i))));
            continue;
        }
        // "--platform KIND": the word after it is the kind of desktop, not a file.
        if (argument.compare(QLatin1String(PlatformSwitch), Qt::CaseInsensitive) == 0) {
            // The next word is skipped even if it is missing, in which case the loop simply ends.
            ++i;
            continue;
        }
        // Empty arguments and switches are never files.
        if (argument.isEmpty() || IsSwitch(argument))
            continue;
        files.append(QDir::cleanPath(QDir(currentFolder).absoluteFilePath(argument)));
    }
    return files;
}

QStringList TCommandLine::FileArguments() const
{
    return FileArguments(QDir::currentPath());
}

QString TCommandLine::FirstFileArgument(const QString &currentFolder) const
{
    // value(0) gives an empty string when no file was named.
    return FileArguments(currentFolder).value(0);
}

QString TCommandLine::FirstFileArgument() const
{
    return FirstFileArgument(QDir::currentPath());
}

std::optional<quint32> TCommandLine::IpcHostPidArgument() const
{
    for (qsizetype i = 1; i < FArguments.size(); ++i) {
        const QString &argument = FArguments.at(i);
        if (!argument.startsWith(IpcHostPidPrefix, Qt::CaseInsensitive))
            continue;
        const QString number = argument.mid(IpcHostPidPrefix.size());
        bool ok = false;
        // Only the first occurrence counts.
        const qulonglong value = number.toULongLong(&ok, 10);
        const bool digitsOnly = !number.isEmpty()
            && std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
        // A present but malformed value gives 0, not nullopt. Digits are required because a sign
        // such as "+5" would otherwise parse, and anything above 4294967295 is refused the same
        // way.
        if (!ok || !digitsOnly || value > 0xFFFFFFFFull)
            return 0u;
        return static_cast<quint32>(value);
    }
    return std::nullopt;
}

std::optional<QString> TCommandLine::LanguageSwitchValue() const
{
    for (qsizetype i = 1; i < FArguments.size(); ++i) {
        const QString &argument = FArguments.at(i);
        // The first occurrence wins, and its value may be empty, as in "/LANGUAGE:".
        if (argument.startsWith(LanguagePrefix, Qt::CaseInsensitive))
            return argument.mid(LanguagePrefix.size());
    }
    return std::nullopt;
}

QString TCommandLine::CaptureRequest() const
{
    // When both are given, area wins over window.
    if (HasSwitch(QStringLiteral("-capture-area")))
        return QStringLiteral("area");
    if (HasSwitch(QStringLiteral("-capture-window")))
        return QStringLiteral("window");
    return {};
}

bool TCommandLine::WantsHelp() const
{
    // Accepts "--help", "/-help", "-h", "/h", "-?" and "/?".
    return HasSwitch(QStringLiteral("-help")) || HasSwitch(QStringLiteral("h"))
        || HasSwitch(QStringLiteral("?"));
}

bool TCommandLine::WantsVersion() const
{
    return HasSwitch(QStringLiteral("-version"));
}

QString TCommandLine::HelpText()
{
    // The general text comes first, followed by the frame and the redact help.
    return QStringLiteral(
        "Usage: capturo [options] [image file]\n"
        "\n"
        "Captures a rectangle or a window of the screen, frames it and saves, copies or shares "
        "it.\n"
        "An image file given on the command line opens in the editor; when Capturo already runs,\n"
        "the file is handed to the running instance.\n"
        "\n"
        "Options, each written as shown (a switch begins with \"-\" or \"/\" and its letter case\n"
        "does not matter, so -tray, /TRAY and -Tray are the same switch; a word without either\n"
        "in front is the name of an image file):\n"
        "  --capture-area     capture a dragged rectangle at once (for desktop shortcuts)\n"
        "  --capture-window   capture one window at once\n"
        "  --open FILE        open FILE in the editor (the same as giving FILE alone)\n"
        "  -tray              start in the notification area without showing the window\n"
        "  --startup          the same, used when Capturo starts at log-in\n"
        "  -darkmode          use the dark colour scheme\n"
        "  -lightmode         use the light colour scheme\n"
        "  /LANGUAGE:NAME     show the user interface in the language NAME\n"
        "  --platform KIND    reach the desktop as x11 or wayland (default: the session's)\n"
        "  --help             show this help and exit\n"
        "  --version          show the version and exit\n"
        "\n"
        "Framing and redacting picture files without the editor:\n")
        + FrameCommandHelp() + RedactCommandHelp();
}
