// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QRgb>
#include <QString>

#include <array>

// The colour picker's texts and derived colours.

// Alpha, red, green and blue, each as two upper-case hex digits: "FF3366CC".
QString HexColorCode(QRgb argb);
// "51, 102, 204": red, green and blue in decimal.
QString RgbColorCode(QRgb argb);
// Three colours that go with Color, channel by channel: the inverse (255 - c), |85 - c| and
// |170 - c|.
std::array<QColor, 3> ComplementingColors(const QColor &color);
