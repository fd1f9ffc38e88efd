// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/ShapePalette.h"

#include <QColor>
#include <QImage>

// Previews of the backgrounds for the swatches, Size x Size pixels, opaque 24-bit RGB.

// The sample colours of the settings previews, which have no screenshot to take colours from.
inline const QColor ThumbnailSampleA = QColor(72, 117, 205);
inline const QColor ThumbnailSampleB = QColor(87, 194, 184);
inline const QColor ThumbnailSampleC = QColor(239, 168, 137);

// The preview of a background made from the screenshot, for the editor's swatches: the matching
// gradients (0, 1) from Displayed, and the generated backgrounds (12..20) from Palette with a
// band of 0.12 of the size. Rendered once per screenshot. Throws std::invalid_argument for the indexes whose swatches show a colour or a
// built-in picture instead (2..11) and for those outside 0..20.
QImage RenderBackgroundThumbnail(
    int index, int size, const QImage &displayed, const TShapeBackgroundPalette &palette);

// A stand-in screenshot for the settings previews: 192 x 128 pixels of sample colour A with a
// rectangle of B at the lower left and one of C at the upper right.
QImage SettingsSampleBitmap();

// The preview of a background without a screenshot, for the settings dialog: the gradients in
// the sample colours (0, 1), white and the sample colours (2..5), the built-in pictures (6..11)
// and the generated backgrounds (12..20) of the settings sample bitmap. Throws ECapturoError ("Invalid screenshot
// background.", translated) for any other index.
QImage RenderSettingsThumbnail(int index, int size);
