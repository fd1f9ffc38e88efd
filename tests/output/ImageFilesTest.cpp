// SPDX-License-Identifier: MIT
#include "output/ImageFiles.h"

#include "foundation/CapturoError.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ECapturoError &error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

TEST(ImageFormatExtensionTest, NamesTheCanonicalExtensionAndRefusesOtherIndexes)
{
    const QStringList expected {QStringLiteral(".png"), QStringLiteral(".jpg"),
        QStringLiteral(".bmp"), QStringLiteral(".tiff"), QStringLiteral(".webp")};
    for (int index = 1; index <= 5; ++index)
        EXPECT_EQ(ImageFormatExtension(index), expected.at(index - 1)) << index;
    for (int index : {0, 6, -1, 100})
        EXPECT_EQ(ErrorOf([index] { ImageFormatExtension(index); }),
            QStringLiteral("Invalid image format selection."))
            << index;
}

TEST(ApplyImageFormatExtensionTest, ForcesTheNameToTheChosenFormat)
{
    struct TCase
    {
        const char *Name;
        int Index;
        const char *Expected;
    };
    const TCase cases[] = {
        {"shot.final", 1, "shot.png"},
        {"shot.JPEG", 2, "shot.JPEG"},
        {"shot.jpeg", 1, "shot.png"},
        {"shot.jpg", 2, "shot.jpg"},
        {"a.tif", 4, "a.tif"},
        {"a.TIF", 4, "a.TIF"},
        {"a.tiff", 2, "a.jpg"},
        {"a.tif", 3, "a.bmp"},
        {"a.jpeg", 4, "a.tiff"},
        {"a.png", 5, "a.webp"},
        {"no extension", 3, "no extension.bmp"},
        {"/home/u/shots.v2/picture", 1, "/home/u/shots.v2/picture.png"},
        {"/home/u/shots.v2/picture.PNG", 1, "/home/u/shots.v2/picture.png"},
        {"trailing.", 2, "trailing.jpg"},
        {"/tmp/Screenshot - 2024-03-07 14-05-09-042.png", 4,
            "/tmp/Screenshot - 2024-03-07 14-05-09-042.tiff"},
    };
    for (const TCase &test : cases)
        EXPECT_EQ(ApplyImageFormatExtension(QString::fromUtf8(test.Name), test.Index),
            QString::fromUtf8(test.Expected))
            << test.Name << " " << test.Index;
    EXPECT_EQ(ErrorOf([] { ApplyImageFormatExtension(QStringLiteral("a.png"), 6); }),
        QStringLiteral("Invalid image format selection."));
}

TEST(ProbeImageCodecsTest, AnswersWhatTheCodecsCanReallyDo)
{
    struct TCase
    {
        const char *Format;
        bool CanDecode;
        bool CanEncode;
    };
    // This machine has the image-format plug-ins; GIF is read-only in Qt.
    const TCase cases[] = {{"png", true, true}, {"webp", true, true}, {"tiff", true, true},
        {"gif", true, false}, {"no-such-format", false, false}};
    for (const TCase &test : cases) {
        const TImageCodecSupport support = ProbeImageCodecs(QByteArray(test.Format));
        EXPECT_EQ(support.CanDecode, test.CanDecode) << test.Format;
        EXPECT_EQ(support.CanEncode, test.CanEncode) << test.Format;
    }
    const TImageCodecSupport webp = ProbeWebPCodecs();
    EXPECT_TRUE(webp.CanDecode && webp.CanEncode);
}

TEST(ImageOpenFilterPatternTest, OffersWebPOnlyWhenAsked)
{
    EXPECT_EQ(ImageOpenFilterPattern(false),
        QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff"));
    EXPECT_EQ(ImageOpenFilterPattern(true),
        QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff;*.webp"));
}

class LoadImageFileTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = FFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray Encoded(const QImage &image, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImageWriter(&buffer, format).write(image));
        return bytes;
    }

    QTemporaryDir FFolder;
};

TEST_F(LoadImageFileTest, BlendsTransparentPixelsOverWhiteIntoA24BitPicture)
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 128));
    const QImage loaded = LoadImageFile(Write(QStringLiteral("t.png"), Encoded(image, "png")));
    ASSERT_EQ(loaded.size(), QSize(4, 2));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB888);
    EXPECT_EQ(loaded.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(loaded.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_NEAR(qRed(loaded.pixel(1, 0)), 127, 1);
}

TEST_F(LoadImageFileTest, DecodesByContentWhateverTheExtensionSays)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 220));
    const QImage loaded
        = LoadImageFile(Write(QStringLiteral("really a jpeg.png"), Encoded(image, "jpeg")));
    ASSERT_EQ(loaded.size(), QSize(16, 8));
    EXPECT_NEAR(qBlue(loaded.pixel(8, 4)), 220, 4);
    EXPECT_NEAR(qRed(loaded.pixel(8, 4)), 20, 4);
}

TEST_F(LoadImageFileTest, RefusesMissingTruncatedAndEmptyFiles)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QByteArray png = Encoded(image, "png");
    EXPECT_NE(ErrorOf([this] { LoadImageFile(FFolder.filePath(QStringLiteral("none.png"))); }),
        QStringLiteral("(no error)"));
    const QString truncated = Write(QStringLiteral("cut.png"), png.left(png.size() / 2));
    EXPECT_NE(ErrorOf([&] { LoadImageFile(truncated); }), QStringLiteral("(no error)"));
    const QString garbage = Write(QStringLiteral("noise.png"), QByteArray(300, 'x'));
    EXPECT_NE(ErrorOf([&] { LoadImageFile(garbage); }), QStringLiteral("(no error)"));
    const QString empty = Write(QStringLiteral("empty.ppm"), QByteArrayLiteral("P6\n0 0\n255\n"));
    EXPECT_NE(ErrorOf([&] { LoadImageFile(empty); }), QStringLiteral("(no error)"));
}

quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray PngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(Crc32(type + data), crc.data());
    return chunk + crc;
}

// A valid PNG header declaring 60,000 x 60,000 RGBA pixels (14 GB) with a few bytes of data.
QByteArray PngBomb()
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(60000), header.data());
    qToBigEndian(quint32(60000), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    const QByteArray idat = QByteArray::fromHex("789c030000000001"); // an empty zlib stream
    return QByteArray::fromHex("89504e470d0a1a0a") + PngChunk("IHDR", header)
        + PngChunk("IDAT", idat) + PngChunk("IEND", QByteArray());
}

TEST_F(LoadImageFileTest, RefusesAHugeDeclaredSizeWithoutAllocatingIt)
{
    const QString bomb = Write(QStringLiteral("bomb.png"), PngBomb());
    const QString error = ErrorOf([&] { LoadImageFile(bomb); });
    EXPECT_EQ(error, QStringLiteral("The image is too large to open."));
}

} // namespace
