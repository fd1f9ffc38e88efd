// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QImage>
#include <QStringList>

#include <optional>

// The desktop's picture of its screens through the Screenshot portal
// (org.freedesktop.portal.Screenshot). Without Interactive the desktop takes the whole screen
// at once (some desktops ask the user the first time); with it the desktop's own dialog lets the
// user choose what to take. Nothing when the user cancelled the desktop's dialog. Throws
// EPortalError with a message for the user when the desktop refuses, fails or hands over
// something that cannot be read. Runs the event loop while it waits.
std::optional<QImage> TakePortalScreenshot(bool interactive);

// Reads the picture file the portal handed over at Path and removes it when the portal made it
// for this request: a regular file of this user, its only name, written since RequestStarted,
// in one of TemporaryFolders (some portals write every screenshot to one fixed file in the shared
// temporary folder, readable by other users). A file elsewhere (a picture folder) is the user's
// and stays. A link, or a file of another user, is refused and left alone. Throws EPortalError.
QImage ReadPortalPicture(const QString &path, const QDateTime &requestStarted, const QStringList &temporaryFolders);

// The folders a portal's temporary files lie in: the shared temporary folder, TMPDIR and the
// user's runtime folder.
QStringList PortalTemporaryFolders();
