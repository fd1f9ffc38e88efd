// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// "capturo --redact INPUT -o OUTPUT [--json]": reads the text of a picture file, covers what is
// sensitive (e-mail addresses, card numbers, phone numbers, keys, values after "password:" and
// the like) with the average colour beneath it and writes the result. Needs no display and never
// talks to a running Capturo.
struct TRedactRequest
{
    QString Input;
    QString Output;
    bool Json = false; // print the rectangles found on standard output
};

enum TRedactExit
{
    reSuccess = 0, // whether or not anything was found
    reFileError = 1, // the input cannot be read or the output cannot be written
    reUsage = 2, // the command line is wrong, or the output names no format that can be written
    reScanFailed = 3, // no recognizer language, time-out, too large
};

// Whether Arguments (the whole command line) ask for the redact command: "--redact" in any letter
// case, wherever it stands.
bool IsRedactCommand(const QStringList &arguments);
std::optional<TRedactRequest> ParseRedactCommand(const QStringList &arguments, QString &error);
QString RedactCommandHelp();

// Runs the command; messages go to standard error. Returns a TRedactExit.
int RunRedactCommand(int argc, char **argv, const QStringList &arguments);
