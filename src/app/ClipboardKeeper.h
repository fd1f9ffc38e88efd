// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// On X11 what a program copied lives in that program: it is gone when the program ends, unless
// a clipboard manager takes it over (Qt hands it over by itself when one runs). Without one, the
// copied picture is handed to a small process of this program (ServeClipboard) that keeps
// offering it until another program copies something. Where the desktop has a program of its
// own for that (wl-copy on Wayland), the picture goes there instead. Call before the
// application ends.
void KeepClipboardAfterExit(const QString &programPath);

// The "--serve-clipboard FILE" start: offers the PNG in File (which it deletes) on the clipboard
// until another program takes the clipboard over. Returns the process's exit status; 2 at once,
// touching nothing, when File is not a clipboard file of ours.
int ServeClipboard(int argc, char **argv, const QString &fileName);

// Whether FileName is a file KeepClipboardAfterExit may have made: a regular file of this user
// (not a link), named as it names them, in the runtime folder itself.
bool IsClipboardFileOfOurs(const QString &fileName);

inline constexpr const char *ServeClipboardSwitch = "--serve-clipboard";
