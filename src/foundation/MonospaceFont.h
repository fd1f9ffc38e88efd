// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The font families tried, in order, for text that must line up (licence texts, codes).
QStringList MonospaceFontCandidates();

// The first candidate installed on this system; the desktop's general font when none is.
// InstalledFamilies: the families to choose from (the system's by default).
QString MonospaceFontName(const QStringList &installedFamilies);
QString MonospaceFontName();
