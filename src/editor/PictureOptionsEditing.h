// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/PictureOptions.h"

#include <QSize>
#include <QString>

struct TScreenshotDefaults;

// How the editor's controls edit the picture options, apart from the widgets: the rules that
// keep the four sliders consistent, the reading of the options from the texts the sliders
// write, and the options a new screenshot starts with.

// The slider the user moved last. When two sliders disagree, the other one gives way to it.
enum class TTrackBar
{
    None,
    Width,
    Padding,
    Rounding,
    Shadow
};

// Positions of the background size, border width, corner rounding and shadow sliders.
struct TSliderValues
{
    int Width = 0;
    int Padding = 0;
    int Rounding = 0;
    int Shadow = 0;

    bool operator==(const TSliderValues &other) const = default;
};

// The shadow never reaches beyond the background band and the corners never round more than the
// border is wide: a slider pushed past its partner drags the partner along, and a partner pushed
// below it pulls it down.
TSliderValues CoupleSliders(TSliderValues values, TTrackBar lastMoved);

// What the sliders and the ratio field hold, as text: the options are read from these, so a
// value typed or stored anywhere goes through the same checks.
struct TPictureOptionTexts
{
    QString Background;
    QString Padding;
    QString Radius;
    QString Shadow;
    QString Ratio; // "width:height"; empty for a free ratio
};

// Width : height from "a:b" with "." as the decimal separator, clamped to 0.25..4; 0 (free) for
// anything else, including a zero on either side.
float ParseRatio(const QString &text);

// Reads the texts into Options; the background, border colour and rainbow flag are kept. The
// corner radius is limited by the displayed screenshot (half its shorter side plus the border)
// and the shadow by the band. Options is written only when some bit of it changes; returns
// whether it did.
bool ReadPictureOptions(
    const TPictureOptionTexts &texts, QSize displayedSize, TPictureOptions &options);

// The options a new screenshot starts with; without the default background the band, border,
// corners and shadow are all 0, and the ratio is always free.
TPictureOptions DefaultPictureOptions(const TScreenshotDefaults &defaults);
