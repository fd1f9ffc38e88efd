// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// The mean of the per-channel differences of two opaque RGB colours, rounded: 0 for equal
// colours, 255 for black against white. Alpha is ignored. Shared by the editor's colour picks
// and the backgrounds that match the picture's corners, which must agree on what "differs" means.
int ColorDistance(const QColor &a, const QColor &b);

// The contrast ratio of two opaque colours as WCAG 2 defines it, from their relative
// luminances: 1 for equal colours up to 21 for black against white. Marks drawn on a control
// (a tick, a selected tab's bar) are chosen and checked by it, 3 being the least for a shape and
// 4.5 for text.
double ContrastRatio(const QColor &a, const QColor &b);
