// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The per-user folder for sockets and lock files: $XDG_RUNTIME_DIR, or Qt's private fallback
// under /tmp (created with mode 0700) when the session does not set it. No trailing "/".
QString RuntimeDirectory();

// Creates Folder with mode 0700 when it is missing and checks that it is a real folder (not a
// link) owned by this user that nobody else can enter. Returns false with Error filled otherwise.
bool EnsurePrivateFolder(const QString &folder, QString *error);
