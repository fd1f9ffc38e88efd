// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

// Where screenshots are written and what they are called when the user is not asked.

// "Screenshot - yyyy-mm-dd hh-nn-ss-zzz.png" in the current language, for the given local time
// (24-hour clock, three-digit milliseconds). The overload without a time reads the clock.
QString DefaultScreenshotFileName(const QDateTime &localTime);
QString DefaultScreenshotFileName();

// Path with a leading "~" (alone or before "/") replaced by the home folder, as a shell does;
// anything else, also "~user", unchanged.
QString ExpandHomeFolder(const QString &path);

// The folder new screenshots go to, ending in "/", or empty when there is none.
// A configured folder (trimmed, not empty, a leading "~" expanded) wins and is created when
// missing; that it could not be created is left for the save to report. Otherwise the Pictures
// folder's "Capturo/" subfolder, created when missing; when that fails the Pictures folder
// itself, then the Desktop, then the home folder, each only when it exists.
QString ScreenshotSaveFolder(const QString &configuredFolder);

// Path itself when nothing of that name exists, else the first of "base (1).ext",
// "base (2).ext", ... that is free, always counted from the original base (so "a (1).png" taken
// gives "a (2).png", never "a (1) (1).png"). The extension is the part from the last dot of the
// file name. A dangling link counts as taken: writing through it would put the file elsewhere.
QString UniqueScreenshotPath(const QString &path);
