// SPDX-License-Identifier: MIT
#include "recognition/OcrPixels.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// The stride of 12 bytes holds two 4-byte pixels and 4 bytes of padding, so the packed result is 2
// × 2 × 4 = 16 bytes with the padding dropped. A fully transparent pixel turns into opaque white.
// The half-transparent one is blended onto white with rounding: for c = 200, (25600 + 32385 + 127)
// / 255 = 227.
TEST(OcrPixelsTest, RowsArePackedAndTranslucentPixelsFlattenedOntoWhite)
{
    // Two rows of two pixels with four bytes of padding after each row.
    const std::vector<uchar> block = {
        10, 20, 30, 255, /**/ 0, 0, 0, 0, /**/ 9, 9, 9, 9, //
        200, 100, 50, 128, /**/ 1, 2, 3, 255, /**/ 9, 9, 9, 9};
    const QByteArray packed = PrepareOcrPixels(block.data(), 2, 2, 12, 100);
    ASSERT_EQ(packed.size(), 16);
    const auto *p = reinterpret_cast<const uchar *>(packed.constData());
    const std::vector<uchar> expected = {10, 20, 30, 255, /**/ 255, 255, 255, 255, //
        // (c·128 + 255·127 + 127) div 255 for c = 200, 100, 50
        uchar((200 * 128 + 255 * 127 + 127) / 255), uchar((100 * 128 + 255 * 127 + 127) / 255),
        uchar((50 * 128 + 255 * 127 + 127) / 255), 255, /**/ 1, 2, 3, 255};
    EXPECT_EQ(std::vector<uchar>(p, p + 16), expected);
}

// The pointer starts at the second pixel and the stride is −4, so the first output row is read
// from block + 4 (value 2) and the next from block + 0 (value 1).
TEST(OcrPixelsTest, BottomUpRowsComeOutTopDown)
{
    const std::vector<uchar> block = {1, 1, 1, 255, /**/ 2, 2, 2, 255};
    // The first row given is the last in memory: a negative step walks back.
    const QByteArray packed = PrepareOcrPixels(block.data() + 4, 1, 2, -4, 100);
    EXPECT_EQ(uchar(packed[0]), 2);
    EXPECT_EQ(uchar(packed[4]), 1);
}

// The refused cases are: no pixels; a zero width; a negative height; a width of 101 over a limit
// of 100; a stride of 7 or −7, shorter than the 8 bytes a row needs; and 40000 × 40000 × 4 bytes,
// which is within the limit of 50000 but too large in total. Every case must throw
// std::invalid_argument with the fixed message.
TEST(OcrPixelsTest, BadBlocksAreRefused)
{
    const std::vector<uchar> block(64, 0);
    const struct
    {
        const uchar *Pixels;
        int Width, Height;
        qint64 Stride;
        int Max;
    } cases[] = {
        {nullptr, 2, 2, 8, 100}, {block.data(), 0, 2, 8, 100}, {block.data(), 2, -1, 8, 100},
        {block.data(), 101, 1, 404, 100}, {block.data(), 2, 2, 7, 100}, {block.data(), 2, 2, -7, 100},
        {block.data(), 40000, 40000, 160000, 50000}, // more than 2 GiB in all
    };
    for (const auto &c : cases) {
        try {
            PrepareOcrPixels(c.Pixels, c.Width, c.Height, c.Stride, c.Max);
            // This is reached only when PrepareOcrPixels returned instead of throwing.
            ADD_FAILURE() << c.Width << "x" << c.Height << " stride " << c.Stride;
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), "Invalid OCR bitmap dimensions or stride.");
        }
    }
}

} // namespace
