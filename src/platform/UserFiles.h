// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

// Ownership and access checks for the files the program keeps for one user, so that a folder
// shared by all users (the temporary folder) cannot hand it a file that someone else planted.

// The user id this process acts as.
quint32 CurrentUserId();

// Creates Folder (its parent must exist) with mode 0700 when it is missing. Accepts it only when
// it is a real folder, not a link, owned by this user and not writable by its group or by
// others: only then can nobody else have put a file into it. Read access for others is taken
// away. Returns false with Error filled otherwise.
// Rule Close is for a folder whose contents are checked on their own (the message channel
// replaces its socket): one that others could write to is closed instead of refused.
enum class TOpenFolderRule
{
    Refuse,
    Close
};
bool EnsureUserOnlyFolder(
    const QString &folder, QString *error, TOpenFolderRule rule = TOpenFolderRule::Refuse);

// Whether Path itself (a link is not followed) exists and belongs to this user.
bool IsOwnedByCurrentUser(const QString &path);

// Whether this process can delete Path, a file of this user: it is not a folder, and its folder
// grants write and search access on a writable file system. False with Reason filled otherwise.
bool CanRemoveFile(const QString &path, QString *reason);
