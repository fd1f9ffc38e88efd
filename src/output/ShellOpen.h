// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Opens a file, a folder or a web address (trimmed) with the application the desktop has for
// it. "scheme://..." and "mailto:..." are addresses; anything else is a path, made absolute.
// Returns false when the target is empty or no application could be started.
bool ShellOpen(const QString &target);
