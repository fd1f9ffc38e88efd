// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>

// The program's logo, a square Height logical pixels tall, rendered for a screen of
// DevicePixelRatio so that it stays sharp. In companion mode the suite's place is taken by a
// neutral one-colour mark for the scheme; the program's own logo reads on both schemes. A null
// pixmap for a height below 1.
QPixmap ProductLogo(int height, qreal devicePixelRatio, bool companionMode, bool dark);

// The window and tray icon; with SuiteMode (the companion suite hosts the program or installed
// it) a neutral one, as the suite presents its tools under its own name.
QIcon ProductIcon(bool suiteMode = false);
