// SPDX-License-Identifier: MIT
#include "backgrounds/RainbowBrush.h"

IGPLinearGradientBrush MakeRainbowBrush(TGPPointF point1, TGPPointF point2)
{
    // These endpoints equal the first and last stops of the blend set below.
    auto brush = std::make_shared<TGPLinearGradientBrush>(
        point1, point2, MakeColor(255, 0, 0), MakeColor(176, 0, 255));
    brush->SetWrapMode(TGPWrapMode::WrapModeTileFlipXY);
    // Seven stops, one every sixth of the way, with pure green at the midpoint.
    brush->SetInterpolationColors(std::make_shared<TGPColorBlend>(
        std::vector<TGPColor> {MakeColor(255, 0, 0), MakeColor(255, 128, 0), MakeColor(255, 255, 0),
            MakeColor(0, 255, 0), MakeColor(0, 255, 255), MakeColor(0, 0, 255),
            MakeColor(176, 0, 255)},
        std::vector<float> {0.0f, 1.0f / 6, 2.0f / 6, 0.5f, 4.0f / 6, 5.0f / 6, 1.0f}));
    return brush;
}
