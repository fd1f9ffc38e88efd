// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// The mean of the per-channel differences of two opaque RGB colours, rounded: 0 for equal
// colours, 255 for black against white. Alpha is ignored. Shared by the editor's colour picks
// and the backgrounds that match the picture's corners, which must agree on what "differs" means.
int ColorDistance(const QColor &a, const QColor &b);
