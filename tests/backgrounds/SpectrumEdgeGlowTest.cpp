// SPDX-License-Identifier: MIT
#include "backgrounds/GeneratedBackgrounds.h"

#include <gtest/gtest.h>

namespace {

// QImage counts every non-const access to its pixels (scanLine(), bits()) in the low half of
// its cache key, and each access may copy an image that is shared. Workers writing their rows
// through scanLine() would write that counter from several threads at once.
qint64 PixelAccesses(const QImage &image)
{
    return image.cacheKey() & 0xFFFFFFFF;
}

TEST(SpectrumEdgeGlowTest, WorkersWriteThroughOnePointerTakenBeforeThey)
{
    // Large enough to be shared out among threads.
    const QSize size(1600, 900);
    const QImage glow = SpectrumEdgeGlowImage(size.width(), size.height(), 30.0f);
    ASSERT_EQ(glow.size(), size);
    QImage accessedOnce(size, QImage::Format_ARGB32_Premultiplied);
    accessedOnce.bits();
    EXPECT_EQ(PixelAccesses(glow), PixelAccesses(accessedOnce));

    // Every worker's rows are written: white inside, the glow on the outline of each edge.
    EXPECT_EQ(glow.pixel(800, 450), qRgb(255, 255, 255));
    for (const QPoint &onOutline :
        {QPoint(800, 30), QPoint(800, 869), QPoint(30, 450), QPoint(1569, 450)})
        EXPECT_NE(glow.pixel(onOutline), qRgb(255, 255, 255))
            << onOutline.x() << ", " << onOutline.y();
}

} // namespace
