// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// An argument of a desktop entry's Exec line, quoted by the desktop-entry rules: in double
// quotes, with ", `, $ and \ escaped, then written as a string value (every \ doubled) and with
// % doubled so it is not taken for a field code.
QString DesktopEntryExecArgument(const QString &argument);

// The log-in start of the desktop: the entry `<ConfigHome>/autostart/capturo.desktop` that
// starts ProgramPath with --startup. ConfigHome is $XDG_CONFIG_HOME (or ~/.config).
class TAutostartEntry
{
public:
    TAutostartEntry(QString configHome, QString programPath);

    QString FilePath() const;
    QString Contents() const;
    // Writes the entry again (a moved program updates it) or removes it. Throws ECapturoError
    // with the message for the user when the folder or the file cannot be written or removed;
    // removing an entry that does not exist succeeds. A link in the entry's place is replaced
    // by a file, never written through.
    void Write(bool enabled) const;

    // The entry of the running program in the user's configuration folder.
    static TAutostartEntry ForThisProgram();

private:
    QString FConfigHome;
    QString FProgramPath;
};
