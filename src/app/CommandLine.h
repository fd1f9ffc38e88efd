// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's command line. A switch is an argument that begins with "-" or "/"; the rest of it
// names the switch without regard to case. "--startup" is the exception: it must be the whole
// argument. The first argument that is not a switch is an image file to open; an absolute path
// (a "/" followed by more than a switch name) is a file, not a switch.
class TCommandLine
{
public:
    // Arguments as main() receives them, the program itself first.
    explicit TCommandLine(QStringList arguments);

    const QStringList &Arguments() const { return FArguments; }

    bool HasSwitch(const QString &name) const;
    // Whether one argument is the switch Name ("-tray" and "/TRAY" are the switch "tray";
    // "--frame" and "--FRAME" the switch "-frame").
    static bool IsSwitchNamed(const QString &argument, const QString &name);
    // The same for a switch written in full as the help shows it ("--frame", "-o").
    static bool IsSwitchWritten(const QString &argument, const char *written);
    bool HasStartupSwitch() const;

    // Hidden suite pre-start, suite server, and tray start.
    bool IsHiddenStart() const { return HasSwitch(QStringLiteral("HIDDEN")); }
    bool IsOrvaneServer() const { return HasSwitch(QStringLiteral("OVSERVER")); }
    bool IsTrayStart() const { return HasSwitch(QStringLiteral("TRAY")); }

    // Whether the main window is shown when the program starts (an image file argument and the
    // autostart switch are decided later, during window creation).
    bool ShowsWindowAtStart() const;

    // Every non-switch argument (and the file after "--open") made absolute against
    // CurrentFolder, in order: a desktop's "Open With" passes all the chosen pictures at once.
    QStringList FileArguments(const QString &currentFolder) const;
    QStringList FileArguments() const;
    // The first of them; empty when none.
    QString FirstFileArgument(const QString &currentFolder) const;
    QString FirstFileArgument() const;

    // The value after "/IPCHOSTPID:" of the first argument that starts with it: a process id,
    // 0 when it is not a number in 0..4294967295, and nothing when no argument starts with it.
    std::optional<quint32> IpcHostPidArgument() const;

    // The text after "/LANGUAGE:" of the first argument that starts with it (any case).
    std::optional<QString> LanguageSwitchValue() const;

    // A capture asked for with "--capture-area" or "--capture-window" (for desktop shortcuts):
    // "area", "window", or empty.
    QString CaptureRequest() const;

    // "--help" and "--version", answered without starting the program.
    bool WantsHelp() const;
    bool WantsVersion() const;
    static QString HelpText();

private:
    QStringList FArguments;
};
