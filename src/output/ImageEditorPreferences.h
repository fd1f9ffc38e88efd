// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

struct TWindowsSettings;

// The external image editor as the editor window offers it: its button caption and the command
// line template with "{file}".
struct TImageEditorPreferences
{
    QString Caption;
    QString CommandLine;
};

// From the settings. An editor the user never chose is Pinta when it is installed ("Edit in
// Pinta"), else the desktop's image application ("Edit in default app"); a caption the user
// gave is kept.
TImageEditorPreferences GetImageEditorPreferences(const TWindowsSettings &settings);
