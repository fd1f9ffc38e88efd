// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The name the user reads for background Index (0..MaxBackgroundIndex), in the current
// language; empty for any other index. Shared by the settings dialog's tiles and the editor's
// swatches, which must call a background the same.
QString BackgroundDisplayName(int index);
