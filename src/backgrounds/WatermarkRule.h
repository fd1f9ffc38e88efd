// SPDX-License-Identifier: MIT
#pragma once

// Whether the result carries the watermark: never when the user turned it off; always on a
// background band wider than 20 pixels, which has room for it; on a narrower band only when the
// captions adjust to the picture and one of them has text, as the caption band then makes room.
bool WatermarkVisible(bool noWatermark, int margin, bool captionsAutoAdjust, bool captionHasText);
