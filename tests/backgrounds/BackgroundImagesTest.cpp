// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundImages.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The stored picture as its decoder gives it, independently of the collection.
QImage Stored(int imageIndex)
{
    // Decodes the resource straight through QImageReader, bypassing the collection and anything it
    // keeps. It converts to RGB32 so that the QImage == comparisons below, which also compare
    // formats, can match GetBitmap's result pixel for pixel.
    return QImageReader(TBackgroundImages::ResourcePath(imageIndex))
        .read()
        .convertToFormat(QImage::Format_RGB32);
}

// The mean colour of Block of Picture, per channel.
std::array<double, 3> Mean(const QImage &picture, const QRect &block)
{
    // Sums each channel over the block's pixels. QRect's right() and bottom() are inclusive, so a
    // block (40, 15, 8, 5) covers x 40..47 and y 15..19, which is 40 pixels.
    std::array<double, 3> sum {};
    for (int y = block.top(); y <= block.bottom(); ++y) {
        for (int x = block.left(); x <= block.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
        }
    }
    // The divisor is the pixel count as a double, so the means keep their fractions: 40 pixels
    // summing to 4100 in red give 102.5.
    const double count = double(block.width()) * block.height();
    return {sum[0] / count, sum[1] / count, sum[2] / count};
}

::testing::AssertionResult Near(QRgb pixel, const std::array<double, 3> &expected, double tolerance)
{
    // Fails as soon as any one channel lies further than Tolerance from its expected mean; the
    // message prints all three channels of both sides.
    const int got[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (size_t i = 0; i < 3; ++i) {
        if (std::abs(got[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                << "pixel (" << got[0] << ", " << got[1] << ", " << got[2] << "), expected ("
                << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

// The table is in index order, so index 2 must be shapes3, the only 1920 x 1080 picture. Each path
// must follow the ":/backgrounds/<name>.jpg" pattern.
TEST(BackgroundImagesTest, HoldsTheSixPicturesInOrderAtTheirStoredSizes)
{
    const struct
    {
        const char *Name;
        QSize Stored;
    } pictures[] = {
        {"gradient1", {2000, 2000}},
        {"gradient2", {2000, 2000}},
        {"shapes3", {1920, 1080}},
        {"shapes5", {2000, 2000}},
        {"shapes1", {2000, 1500}},
        {"shapes2", {2000, 1500}},
    };
    TBackgroundImages images;
    // ASSERT rather than EXPECT, because with a different count the loop would index past the
    // six-entry table.
    ASSERT_EQ(images.Count(), int(std::size(pictures)));
    for (int index = 0; index < images.Count(); ++index) {
        const QString path = TBackgroundImages::ResourcePath(index);
        EXPECT_EQ(path, QStringLiteral(":/backgrounds/%1.jpg").arg(pictures[index].Name));
        // Loading the path with QImage decodes the stored file itself, so the sizes checked are
        // those of the resources, not of anything the collection scales.
        const QImage stored(path);
        EXPECT_EQ(stored.size(), pictures[index].Stored) << pictures[index].Name;
    }
}

// Each case asks for a shape unlike its picture's, from 1 x 1 up to 2400 x 40 out of a 2000 x 1500
// picture (wider, yet far flatter). The result must have exactly that size and no alpha channel.
TEST(BackgroundImagesTest, GetBitmapGivesTheSizeAsked)
{
    const struct
    {
        int Index;
        QSize Size;
    } cases[] = {
        {0, {1, 1}},
        {1, {64, 64}},
        {2, {300, 20}},
        {3, {17, 240}},
        {4, {1000, 1000}},
        {5, {2400, 40}},
    };
    TBackgroundImages images;
    for (const auto &c : cases) {
        const QImage bitmap = images.GetBitmap(c.Index, c.Size.width(), c.Size.height());
        EXPECT_EQ(bitmap.size(), c.Size) << "picture " << c.Index;
        EXPECT_FALSE(bitmap.hasAlphaChannel()) << "picture " << c.Index;
    }
}

// At the stored size the result must equal a fresh decode exactly, so no resampling may touch the
// pixels when nothing needs scaling.
TEST(BackgroundImagesTest, AtItsStoredSizeThePictureIsTheStoredOne)
{
    // These repeat the stored sizes listed in the first test, in the same index order.
    const QSize stored[]
        = {{2000, 2000}, {2000, 2000}, {1920, 1080}, {2000, 2000}, {2000, 1500}, {2000, 1500}};
    TBackgroundImages images;
    for (int index = 0; index < images.Count(); ++index) {
        const QSize size = stored[index];
        EXPECT_TRUE(images.GetBitmap(index, size.width(), size.height()) == Stored(index))
            << "picture " << index;
    }
}

TEST(BackgroundImagesTest, ShrinkingAveragesThePixelsItCombines)
{
    // Smooth scaling: each pixel of a picture shrunk by a whole factor is the mean of the block
    // it stands for (a sampling shrink would show the patterns' edges instead).
    const struct
    {
        // Each case shrinks by whole factors, which may differ per axis. Picture 4 (2000 x 1500)
        // shrunk by 8 and 5 becomes 250 x 300, and picture 5 shrunk by 5 and 1 shrinks only
        // across.
        int Index;
        int FactorX;
        int FactorY;
    } cases[] = {{2, 4, 4}, {3, 2, 2}, {4, 8, 5}, {5, 5, 1}};
    TBackgroundImages images;
    for (const auto &c : cases) {
        const QImage stored = Stored(c.Index);
        // For every case the stored sides divide exactly (1920 / 4 = 480, 1080 / 4 = 270, 1500 / 5
        // = 300), so the blocks tile the stored picture with nothing left over.
        const QSize size(stored.width() / c.FactorX, stored.height() / c.FactorY);
        const QImage shrunk = images.GetBitmap(c.Index, size.width(), size.height());
        ASSERT_EQ(shrunk.size(), size);
        // Gives about seven rows and nine columns of samples, starting off the zero edge. For
        // picture 2 at 480 x 270 the rows are 3, 41, 79, … and the columns 5, 58, 111, …
        for (int y = 3; y < size.height(); y += size.height() / 7) {
            for (int x = 5; x < size.width(); x += size.width() / 9) {
                // Output pixel (x, y) stands for the FactorX by FactorY block starting at (x *
                // FactorX, y * FactorY); for picture 4, pixel (5, 3) stands for (40, 15, 8, 5).
                const QRect block(x * c.FactorX, y * c.FactorY, c.FactorX, c.FactorY);
                // Three levels per channel leave room for the scaler's rounding while still
                // telling an average apart from a single sampled pixel.
                EXPECT_TRUE(Near(shrunk.pixel(x, y), Mean(stored, block), 3))
                    << "picture " << c.Index << " at " << x << ", " << y;
            }
        }
    }
}

TEST(BackgroundImagesTest, StretchingKeepsTheCornersAndBlendsBetweenPixels)
{
    TBackgroundImages images;
    const QImage stored = Stored(2);
    // Doubling picture 2 gives 3840 x 2160, so stored pixel (u, v) spans stretched pixels 2u..2u +
    // 1 across and 2v..2v + 1 down.
    const QImage stretched = images.GetBitmap(2, 2 * stored.width(), 2 * stored.height());
    const int right = stored.width() - 1, bottom = stored.height() - 1;
    const QPoint corners[] = {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}};
    for (const QPoint corner : corners) {
        const QRgb pixel = stored.pixel(corner);
        // Left and top corners map to stretched 0. Right and bottom corners map to the last
        // stretched pixel: 2 * 1919 + 1 = 3839 across and 2 * 1079 + 1 = 2159 down. Each stretched
        // corner must keep its stored corner's colour within 2 levels.
        EXPECT_TRUE(Near(stretched.pixel(2 * corner.x() + (corner.x() ? 1 : 0),
                             2 * corner.y() + (corner.y() ? 1 : 0)),
            {double(qRed(pixel)), double(qGreen(pixel)), double(qBlue(pixel))}, 2))
            << corner.x() << ", " << corner.y();
    }
    // Every stretched pixel lies between the stored pixels around it.
    for (int y = 101; y < stretched.height() - 2; y += 173) {
        // Odd steps (173 down, 191 across) from odd starts spread the samples over both phases of
        // the doubling. Stopping two short of each edge keeps the 3 x 3 neighbourhood inside the
        // stored picture.
        for (int x = 77; x < stretched.width() - 2; x += 191) {
            // Stretched pixel (x, y) falls within stored pixel (x / 2, y / 2), and the block
            // reaches one stored pixel beyond it on each side; for example, x = 77 gives stored
            // columns 37..39.
            const QRect around(x / 2 - 1, y / 2 - 1, 3, 3);
            const QRgb pixel = stretched.pixel(x, y);
            using TChannel = int (*)(QRgb);
            // Each channel is checked on its own through a pointer to qRed, qGreen or qBlue, so
            // each bound comes from the neighbourhood's extremes in that channel.
            for (const TChannel channel : {TChannel(qRed), TChannel(qGreen), TChannel(qBlue)}) {
                // Starting from opposite ends of the 0..255 range lets the first neighbour set
                // both bounds.
                int low = 255, high = 0;
                for (int v = around.top(); v <= around.bottom(); ++v)
                    for (int u = around.left(); u <= around.right(); ++u) {
                        low = std::min(low, channel(stored.pixel(u, v)));
                        high = std::max(high, channel(stored.pixel(u, v)));
                    }
                // One level of slack each way allows for rounding; a value further out would mean
                // the stretch overshoots its neighbours.
                EXPECT_GE(channel(pixel), low - 1) << x << ", " << y;
                EXPECT_LE(channel(pixel), high + 1) << x << ", " << y;
            }
        }
    }
}

// Four threads ask at once for picture 4 at 200 x 150, a shrink by 10 each way. Every result must
// be right, and all of them must be equal.
TEST(BackgroundImagesTest, ThreadsAskingAtOnceGetTheSamePicture)
{
    // The first request of a picture decodes it under the lock; the others wait for it.
    TBackgroundImages images;
    // The vector is sized before any thread starts, so the reference each thread holds to its own
    // element stays valid, and no two threads write the same element.
    std::vector<QImage> results(4);
    std::vector<std::thread> threads;
    for (QImage &result : results)
        threads.emplace_back([&images, &result] { result = images.GetBitmap(4, 200, 150); });
    for (std::thread &thread : threads)
        thread.join();
    for (const QImage &result : results) {
        ASSERT_EQ(result.size(), QSize(200, 150));
        // The centre pixel (100, 75) stands for stored pixels 1000..1009 by 750..759. It is
        // compared with the mean of a 20 x 20 block around that spot, with a wider tolerance of 8
        // because the two blocks differ.
        EXPECT_TRUE(Near(result.pixel(100, 75), Mean(Stored(4), QRect(990, 740, 20, 20)), 8));
        EXPECT_TRUE(result == results.front());
    }
}

// Compares fifteen pairs of 16 x 16 renderings; for each pair, one differing pixel is enough for
// EXPECT_NE to pass.
TEST(BackgroundImagesTest, EachPictureIsDistinct)
{
    TBackgroundImages images;
    for (int a = 0; a < images.Count(); ++a) {
        for (int b = a + 1; b < images.Count(); ++b)
            EXPECT_NE(images.GetBitmap(a, 16, 16), images.GetBitmap(b, 16, 16)) << a << ", " << b;
    }
}

TEST(BackgroundImagesTest, RepeatedRequestsGiveTheSamePicture)
{
    TBackgroundImages images;
    // A 40 x 30 request also changes the aspect ratio of picture 3, which is 2000 x 2000.
    const QImage first = images.GetBitmap(3, 40, 30);
    EXPECT_EQ(images.GetBitmap(3, 40, 30), first);
    // A caller painting on its copy leaves the kept picture alone, at any size: at the stored
    // size the caller's picture may share the kept one until it is written.
    for (const QSize size : {QSize(40, 30), QSize(2000, 2000)}) {
        // QImage is implicitly shared, so fill detaches Painted from whatever it shares. Before
        // and the next request must then be unaffected, whether the collection hands out a fresh
        // scaling or its kept picture.
        const QImage before = images.GetBitmap(3, size.width(), size.height());
        QImage painted = images.GetBitmap(3, size.width(), size.height());
        painted.fill(Qt::black);
        EXPECT_TRUE(images.GetBitmap(3, size.width(), size.height()) == before);
    }
    // After the painting, the stored-size picture must still match a fresh decode of the file.
    EXPECT_TRUE(images.GetBitmap(3, 2000, 2000) == Stored(3));
}

TEST(BackgroundImagesTest, RejectsIndexesOutsideTheCollectionAndEmptySizes)
{
    TBackgroundImages images;
    // -1, 6 (one past the last) and 100 all fall outside 0..5 and must throw std::out_of_range, as
    // must ResourcePath for 6.
    for (int index : {-1, 6, 100})
        EXPECT_THROW(images.GetBitmap(index, 10, 10), std::out_of_range) << index;
    EXPECT_THROW(TBackgroundImages::ResourcePath(6), std::out_of_range);
    // Index 0 is valid here, so the std::invalid_argument can come only from the zero width or the
    // negative height.
    EXPECT_THROW(images.GetBitmap(0, 0, 10), std::invalid_argument);
    EXPECT_THROW(images.GetBitmap(0, 10, -1), std::invalid_argument);
}

TEST(BackgroundImagesTest, TheProgramHasOneCollection)
{
    // Both calls must return the same object, and that object must serve picture 2 unchanged at
    // its stored 1920 x 1080.
    EXPECT_EQ(&BackgroundImagesInstance(), &BackgroundImagesInstance());
    EXPECT_TRUE(BackgroundImagesInstance().GetBitmap(2, 1920, 1080) == Stored(2));
}
