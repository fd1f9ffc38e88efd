// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QImage>

#include <array>

// One of the largest same-coloured regions of a screenshot.
struct ShapeRegion
{
    // x in 0..1 of the width, y in 0..1 of the height.
    float CenterX = 0;
    float CenterY = 0;
    // Share of the samples.
    float Area = 0;
    // 1..12: how much longer the region is than it is wide.
    float Elongation = 0;
    // Direction of its long axis, radians.
    float Angle = 0;
    // 0..1: how far it is from filling its bounding box.
    float Irregularity = 0;
    // Palette colour (0..3) of the region's first sample.
    int Label = 0;
};

// What the generated backgrounds know of a screenshot: its dominant colours with where they lie
// and how much of it they cover, its main edge direction and its largest regions. Computed once
// per screenshot; the renderers draw from it alone, so the same screenshot always gives the
// same background.
struct TShapeBackgroundPalette
{
    static constexpr int MaxShapes = 20;

    // Most important first.
    std::array<TGPColor, 4> Colors {};
    // Mean position of the samples nearest to each colour, in 0..1 of the width and height;
    // (0.5, 0.5) for a colour no sample is nearest to.
    std::array<QPointF, 4> Centroids {};
    // Share of the samples nearest to each colour.
    std::array<float, 4> Weights {};
    std::array<ShapeRegion, MaxShapes> Shapes {};
    int ShapeCount = 0;
    // Dominant edge direction, radians, and how strongly it dominates (0..1).
    float Orientation = 0;
    float Coherence = 0;
    // Share of regions that repeat an earlier similar one (n / 8, at most 1).
    float Repetition = 0;
    // How far the regions are from filling their bounding boxes; 0.5 without regions.
    float Irregularity = 0;
    float MeanLuminance = 0;
    // A hash of the sample colours, 31 bits: a per-picture phase.
    int Seed = 0;
};

// Analyses at most 96 x 96 evenly spread samples of Bitmap, whatever its size. Throws
// std::invalid_argument ("Cannot detect colors of an empty screenshot.") for an empty bitmap
// and ("Shape analysis requires a 24-bit screenshot.") for one with an alpha channel or without
// plain RGB pixels; both texts translated.
TShapeBackgroundPalette AnalyzeScreenshotPalette(const QImage &bitmap);
