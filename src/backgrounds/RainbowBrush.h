// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPLinearGradientBrush.h"

// The seven-colour rainbow from red through yellow, green, cyan and blue to violet, running from
// Point1 to Point2 and mirrored beyond them, so that a long stroke or caption swings back
// instead of jumping from violet to red. Shared by the rainbow border, the rainbow captions and
// the rainbow tool colours, which must look alike.
IGPLinearGradientBrush MakeRainbowBrush(TGPPointF point1, TGPPointF point2);
