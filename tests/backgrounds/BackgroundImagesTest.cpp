// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundImages.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QImage Stretched(int imageIndex, QSize size)
{
    return QImage(TBackgroundImages::ResourcePath(imageIndex))
        .convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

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
    ASSERT_EQ(images.Count(), int(std::size(pictures)));
    for (int index = 0; index < images.Count(); ++index) {
        const QString path = TBackgroundImages::ResourcePath(index);
        EXPECT_EQ(path, QStringLiteral(":/backgrounds/%1.jpg").arg(pictures[index].Name));
        const QImage stored(path);
        EXPECT_EQ(stored.size(), pictures[index].Stored) << pictures[index].Name;
    }
}

TEST(BackgroundImagesTest, GetBitmapStretchesThePictureToTheSizeAsked)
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
        EXPECT_EQ(bitmap, Stretched(c.Index, c.Size)) << "picture " << c.Index;
    }
}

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
    const QImage first = images.GetBitmap(3, 40, 30);
    EXPECT_EQ(images.GetBitmap(3, 40, 30), first);
    // A caller painting on its copy leaves the kept picture alone.
    QImage painted = images.GetBitmap(3, 40, 30);
    painted.fill(Qt::black);
    EXPECT_EQ(images.GetBitmap(3, 40, 30), first);
    EXPECT_EQ(images.GetBitmap(3, 2000, 2000), Stretched(3, {2000, 2000}));
}

TEST(BackgroundImagesTest, RejectsIndexesOutsideTheCollectionAndEmptySizes)
{
    TBackgroundImages images;
    for (int index : {-1, 6, 100})
        EXPECT_THROW(images.GetBitmap(index, 10, 10), std::out_of_range) << index;
    EXPECT_THROW(TBackgroundImages::ResourcePath(6), std::out_of_range);
    EXPECT_THROW(images.GetBitmap(0, 0, 10), std::invalid_argument);
    EXPECT_THROW(images.GetBitmap(0, 10, -1), std::invalid_argument);
}

TEST(BackgroundImagesTest, TheProgramHasOneCollection)
{
    EXPECT_EQ(&BackgroundImagesInstance(), &BackgroundImagesInstance());
    EXPECT_EQ(BackgroundImagesInstance().GetBitmap(2, 24, 24), Stretched(2, {24, 24}));
}
