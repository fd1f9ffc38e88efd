// SPDX-License-Identifier: MIT
#include "output/ClipboardImage.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each of the four pixels covers one case: fully transparent, opaque red, half-transparent black
// and opaque. Alpha must be blended against white, not just dropped.
TEST(ClipboardImageTest, TransparentPixelsBecomeWhiteAndOpaqueOnesStay)
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(200, 10, 10, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 128));
    image.setPixel(3, 0, qRgba(10, 20, 30, 255));
    const QImage flat = FlattenOverWhite(image);
    EXPECT_EQ(flat.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(flat.pixel(1, 0), qRgb(200, 10, 10));
    // Black at alpha 128 over white gives 255 × (255 − 128) / 255 = 127; the tolerance of 1 allows
    // either way of rounding.
    EXPECT_NEAR(qRed(flat.pixel(2, 0)), 127, 1) << "half-transparent black over white is grey";
    EXPECT_EQ(flat.pixel(3, 0), qRgb(10, 20, 30));
}

TEST(ClipboardImageTest, PngOfferedIsTheSamePicture)
{
    QImage image(5, 3, QImage::Format_RGB32);
    // Every pixel gets its own colour (red 0 to 200, green 0 to 160), so a shifted or swapped
    // pixel changes the comparison.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(x * 50, y * 80, 7));
    const std::unique_ptr<QMimeData> data(ImageMimeData(image));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    // Converting first means the comparison looks at the pixels, whichever format the PNG decoder
    // hands back.
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(data->hasImage());
}

} // namespace
