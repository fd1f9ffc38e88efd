// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// "capturo --frame INPUT -o OUTPUT [options]": frames a picture file the way the editor frames a
// new screenshot, with the user's default picture options, and writes it in the format of
// OUTPUT's extension. Needs no display and never talks to a running Capturo.
struct TFrameRequest
{
    QString Input;
    QString Output;
    // Overrides of the user's defaults for this run.
    std::optional<int> BackgroundIndex;
    std::optional<int> BackgroundWidth;
    std::optional<int> BorderWidth;
    std::optional<int> CornerRadius;
    std::optional<int> ShadowSize;
    // "--no-watermark"; without it the user's setting decides.
    bool NoWatermark = false;
};

// Exit statuses of the command.
enum TFrameExit
{
    feSuccess = 0,
    feFileError = 1, // the input cannot be read or the output cannot be written
    feUsage = 2, // the command line is wrong, or the output names no format that can be written
};

// Whether Arguments (the whole command line) ask for the frame command: "--frame" in any letter
// case, wherever it stands.
bool IsFrameCommand(const QStringList &arguments);
// The request, or nothing with Error saying what is wrong with the command line.
std::optional<TFrameRequest> ParseFrameCommand(const QStringList &arguments, QString &error);
// The lines --help prints for it.
QString FrameCommandHelp();

// Runs the command; messages go to standard error. Returns a TFrameExit.
int RunFrameCommand(int argc, char **argv, const QStringList &arguments);
