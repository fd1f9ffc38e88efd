// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The external image editor: a command template in which "{file}" (any case) stands for the
// image file, split into a program and its arguments and started directly, never through a
// shell, so no character of a file name or of the template can run anything else.
//
// Splitting, close to what a shell user expects:
// - spaces and tabs outside quotes separate arguments;
// - "..." groups; inside it a backslash escapes only ", \, $ and { (other backslashes stay);
// - '...' groups and takes every character as it stands;
// - outside quotes a backslash takes the next character as it stands ("\{file}" is the literal
//   text, "\ " a space inside an argument);
// - $NAME and ${NAME} outside single quotes become the environment variable's value (empty when
//   unset), as one piece of the argument, never split;
// - "{file}" is replaced inside its argument by the file's absolute path as it is, in any
//   quoting; a template without it gets the path as its last argument.
// The program is the first argument; a program written in quotes must be followed by a space,
// a tab or the end.
struct TImageEditorCommand
{
    QString Program;
    QStringList Arguments;

    bool operator==(const TImageEditorCommand &other) const = default;
};

// An empty template means the default, the desktop's own image application. Raises
// ECapturoError with a message for the user when the template spans several lines, leaves a
// quote open, names no program or puts "{file}" into the program, or when the file is empty.
TImageEditorCommand BuildImageEditorCommand(
    const QString &commandTemplate, const QString &filePath);

// Builds the command and starts it detached from this program. Raises ECapturoError saying the
// image was saved but the editor could not be opened (and why) when building or starting fails.
void StartImageEditor(const QString &commandTemplate, const QString &filePath);

// The template in Settings' syntax that passes Text as one argument.
QString QuoteImageEditorArgument(const QString &text);

// The editor offered when the user has chosen none: Pinta when it is installed (a "pinta"
// program on Path, a colon-separated list of folders, else its flatpak in one of
// FlatpakInstallations), otherwise xdg-open. The overload without arguments looks at $PATH and
// the user's and the system's flatpak installations.
QString DetectDefaultImageEditorCommand(
    const QString &path, const QStringList &flatpakInstallations);
QString DetectDefaultImageEditorCommand();
