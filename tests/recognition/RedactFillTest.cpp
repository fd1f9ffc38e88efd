// SPDX-License-Identifier: MIT
#include "recognition/RedactFill.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(RedactFillTest, EachRectangleTakesTheOpaqueAverageBeneathIt)
{
    // Left half red, right half blue (half transparent); a rectangle across both.
    QImage rendered(40, 20, QImage::Format_ARGB32);
    rendered.fill(QColor(200, 0, 0));
    QPainter painter(&rendered);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(20, 0, 20, 20, QColor(0, 0, 101, 128));
    painter.end();

    EXPECT_EQ(RegionAverageColor(rendered, QRect(10, 0, 20, 20)), QColor(100, 0, 50));
    EXPECT_FALSE(RegionAverageColor(rendered, QRect(50, 0, 5, 5)).isValid());

    // The target is a layer whose top-left lies at (5, 5) of the rendered picture.
    QImage layer(40, 20, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    FillRegionsWithAverage(rendered, {QRect(10, 0, 20, 20), QRect(-10, -10, 15, 15)}, layer, QPoint(5, 5));
    EXPECT_EQ(layer.pixelColor(5, 0), QColor(100, 0, 50, 255)) << "moved by the origin, opaque";
    EXPECT_EQ(layer.pixelColor(24, 14), QColor(100, 0, 50, 255));
    EXPECT_EQ(layer.pixelColor(25, 0).alpha(), 0);
    // The second rectangle was clipped to (0, 0, 5, 5): all red, drawn outside the layer.
    EXPECT_EQ(layer.pixelColor(0, 0).alpha(), 0);
}

} // namespace
