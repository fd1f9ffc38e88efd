// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Why no X11 display can be used: "DISPLAY is not set", or what went wrong connecting to the one
// DISPLAY names. Empty when a connection could be made (it is closed again at once).
QString X11DisplayProblem();
