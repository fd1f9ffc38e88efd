// SPDX-License-Identifier: MIT
#include "output/ImageFiles.h"

#include "foundation/CapturoError.h"
#include "support/PngChunks.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Returns the ECapturoError message, or "(no error)" when nothing is thrown. Any other exception
// type propagates and fails the test.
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
    // Selections are 1-based: index 1 is .png and index 5 is .webp.
    for (int index = 1; index <= 5; ++index)
        EXPECT_EQ(ImageFormatExtension(index), expected.at(index - 1)) << index;
    // Zero, one past the end, a negative index and a far-off one all give the same message.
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
    // Only the last path component's suffix counts, so the dot in "shots.v2" is ignored. A suffix
    // naming another format is replaced rather than added to (a.tiff with index 2 becomes a.jpg).
    // A name with no suffix, or a trailing dot, gets the extension without a doubled dot
    // (trailing. becomes trailing.jpg).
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
    // An out-of-range index is refused even when the name itself is fine.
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
    // The alternative spellings .jpeg and .tif are offered for opening. .webp is appended last,
    // and only when asked for.
    EXPECT_EQ(ImageOpenFilterPattern(false),
        QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff"));
    EXPECT_EQ(ImageOpenFilterPattern(true),
        QStringLiteral("*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff;*.webp"));
}

class LoadImageFileTest : public ::testing::Test
{
protected:
    // EXPECT_TRUE records a failed open but still returns the path. The QFile closes when it goes
    // out of scope, so the bytes are written before anyone reads them.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = FFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Encodes into memory through a QBuffer, so tests can cut or alter the bytes before writing
    // them out.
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
    // Format_RGB888 is 24 bits per pixel with no alpha, so transparency must be resolved while
    // loading.
    EXPECT_EQ(loaded.format(), QImage::Format_RGB888);
    EXPECT_EQ(loaded.pixel(0, 0), qRgb(255, 0, 0));
    // A pixel that was never set keeps the transparent fill and so loads as white.
    EXPECT_EQ(loaded.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_NEAR(qRed(loaded.pixel(1, 0)), 127, 1);
}

TEST_F(LoadImageFileTest, DecodesByContentWhateverTheExtensionSays)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 220));
    // JPEG bytes under a .png name: the content, not the suffix, decides the decoder.
    const QImage loaded
        = LoadImageFile(Write(QStringLiteral("really a jpeg.png"), Encoded(image, "jpeg")));
    ASSERT_EQ(loaded.size(), QSize(16, 8));
    // JPEG is lossy, so the channels get a tolerance of 4.
    EXPECT_NEAR(qBlue(loaded.pixel(8, 4)), 220, 4);
    EXPECT_NEAR(qRed(loaded.pixel(8, 4)), 20, 4);
}

// Decoders that fill a missing end in (JPEG with grey, BMP with black) must not hand over a
// half picture as a whole one; those that refuse by themselves must go on refusing.
TEST_F(LoadImageFileTest, RefusesAPictureCutShortInAnyFormatThatCanTell)
{
    QImage image(120, 90, QImage::Format_RGB32);
    // Colours change across the whole picture, so the lost end of a cut file is real picture data.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        // A progressive JPEG spreads the picture over several scans, a second JPEG layout the
        // truncation check has to handle.
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(image));
    }
    const struct
    {
        const char *Name;
        QByteArray Whole;
    } formats[] = {
        {"jpeg", Encoded(image, "jpeg")},
        {"progressive jpeg", progressive},
        {"png", Encoded(image, "png")},
        {"bmp", Encoded(image, "bmp")},
        {"24-bit bmp", Encoded(image.convertToFormat(QImage::Format_RGB888), "bmp")},
        {"tiff", Encoded(image, "tiff")},
        {"webp", Encoded(image, "webp")},
    };
    for (const auto &format : formats) {
        SCOPED_TRACE(format.Name);
        // The same two file names are rewritten for every format and cut.
        const QString whole = Write(QStringLiteral("whole"), format.Whole);
        EXPECT_EQ(LoadImageFile(whole).size(), image.size());
        for (const qsizetype kept :
            {format.Whole.size() / 2, format.Whole.size() * 9 / 10, format.Whole.size() - 2}) {
            SCOPED_TRACE(kept);
            const QString cut = Write(QStringLiteral("cut"), format.Whole.left(kept));
            EXPECT_NE(ErrorOf([&] { LoadImageFile(cut); }), QStringLiteral("(no error)"));
        }
    }
}

// A JPEG's own segments may hold another picture (an Exif thumbnail) with an end marker of its
// own: only the main picture's end counts.
TEST_F(LoadImageFileTest, AJpegThumbnailsEndIsNotThePicturesEnd)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 200));
    const QByteArray picture = Encoded(image, "jpeg");
    const QByteArray thumbnail = Encoded(image.scaled(8, 6), "jpeg");
    // The APP1 payload is "Exif", two zero bytes, then a whole JPEG thumbnail that ends with its
    // own end marker.
    QByteArray app1 = QByteArrayLiteral("Exif") + QByteArray(2, '\0') + thumbnail;
    QByteArray length(2, '\0');
    // A JPEG segment length is big-endian and counts its own two bytes, hence the + 2.
    qToBigEndian(quint16(app1.size() + 2), length.data());
    const QByteArray withThumbnail
        = picture.left(2) + QByteArrayLiteral("\xFF\xE1") + length + app1 + picture.mid(2);
    EXPECT_EQ(
        LoadImageFile(Write(QStringLiteral("thumb.jpg"), withThumbnail)).size(), image.size());
    // Cutting 200 bytes removes the main picture's end while the thumbnail's end marker still
    // stands earlier in the file.
    const QString cut
        = Write(QStringLiteral("cut.jpg"), withThumbnail.left(withThumbnail.size() - 200));
    EXPECT_NE(ErrorOf([&] { LoadImageFile(cut); }), QStringLiteral("(no error)"));
}

TEST_F(LoadImageFileTest, SaysWhyAFileIsRefused)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QByteArray png = Encoded(image, "png");
    const QByteArray jpeg = Encoded(image, "jpeg");
    QByteArray damaged = png;
    // XOR with 0x55 flips four bits of one byte and keeps the file's full length, so the reason
    // given differs from the cut-file case.
    damaged[damaged.size() / 2] = char(damaged.at(damaged.size() / 2) ^ 0x55); // in the pixel data
    const struct
    {
        QString Path;
        QString Reason;
    } cases[] = {
        {FFolder.filePath(QStringLiteral("none.png")), QStringLiteral("The file does not exist.")},
        {FFolder.path(), QStringLiteral("It is a folder, not a file.")},
        {Write(QStringLiteral("zero.png"), QByteArray()), QStringLiteral("The file is empty.")},
        {Write(QStringLiteral("notes.png"), QByteArray(300, 'x')),
            QStringLiteral("The file is not a picture in a format Capturo reads.")},
        {Write(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2)),
            QStringLiteral("The picture is incomplete: the file ends early.")},
        {Write(QStringLiteral("cut.png"), png.left(png.size() / 2)),
            QStringLiteral("The picture is incomplete: the file ends early.")},
        {Write(QStringLiteral("bad.png"), damaged),
            QStringLiteral("The picture is damaged or incomplete (Unable to read image data).")},
    };
    // Each reason is compared in full; a path in the message names the failing case.
    for (const auto &c : cases)
        EXPECT_EQ(ErrorOf([&] { LoadImageFile(c.Path); }).toStdString(), c.Reason.toStdString())
            << c.Path.toStdString();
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
    // A PPM header declaring 0 by 0 pixels: well-formed, but it holds no picture.
    const QString empty = Write(QStringLiteral("empty.ppm"), QByteArrayLiteral("P6\n0 0\n255\n"));
    EXPECT_NE(ErrorOf([&] { LoadImageFile(empty); }), QStringLiteral("(no error)"));
}

// Writes each value as four big-endian bytes, the byte order PNG uses for its integers; 45455
// becomes 00 00 B1 8F.
QByteArray BigEndian(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (const quint32 value : values) {
        QByteArray word(4, '\0');
        qToBigEndian(value, word.data());
        bytes += word;
    }
    return bytes;
}

// sRGB as PNG writers state it without the sRGB chunk: gamma 1/2.2 and sRGB's primaries.
const QByteArray SRgbGamma = PngChunk("gAMA", BigEndian({45455}));
const QByteArray SRgbChromaticities
    = PngChunk("cHRM", BigEndian({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}));

QImage Noise(QSize size)
{
    QImage noise(size, QImage::Format_RGB32);
    // A linear congruential generator with a fixed seed gives the same noise every run. The top 24
    // bits of the state become RGB, and alpha is forced to 0xFF.
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return noise;
}

// A screenshot's pixels are what it shows: whichever way its file says "sRGB", they are kept.
TEST_F(LoadImageFileTest, KeepsThePixelsOfAnSRgbPictureExactly)
{
    // Noise makes neighbouring pixels differ, so even a small colour conversion changes many
    // pixels and breaks the exact comparison.
    const QImage noise = Noise(QSize(200, 150));
    const QByteArray png = Encoded(noise, "png");
    const struct
    {
        const char *Name;
        QByteArray Chunks;
    } cases[] = {
        {"untagged", QByteArray()},
        {"gAMA and cHRM", SRgbGamma + SRgbChromaticities},
        {"gAMA", SRgbGamma},
        {"sRGB, gAMA and cHRM",
            PngChunk("sRGB", QByteArray(1, '\0')) + SRgbGamma + SRgbChromaticities},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage loaded = LoadImageFile(
            Write(QStringLiteral("tagged.png"), PngWithChunksAfterHeader(png, c.Chunks)));
        // Exact equality: whichever way the file says sRGB, not a single pixel may change.
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), noise);
    }
}

// A picture really in another colour space is converted, or its colours would be wrong.
TEST_F(LoadImageFileTest, ConvertsAPictureInAnotherColourSpace)
{
    const QImage noise = Noise(QSize(64, 48));
    const QByteArray png = Encoded(noise, "png");
    const struct
    {
        const char *Name;
        QByteArray Chunks;
    } cases[] = {
        {"linear", PngChunk("gAMA", BigEndian({100000}))},
        {"wide primaries",
            SRgbGamma
                + PngChunk(
                    "cHRM", BigEndian({31270, 32900, 68000, 32000, 26500, 69000, 15000, 6000}))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray tagged = PngWithChunksAfterHeader(png, c.Chunks);
        // The expectation comes from Qt's own conversion of the same tagged file. ASSERT_NE
        // confirms the tag really changes the pixels, so ignoring it cannot pass.
        QImage expected = QImage::fromData(tagged);
        ASSERT_TRUE(expected.colorSpace().isValid());
        expected.convertToColorSpace(QColorSpace::SRgb);
        expected = expected.convertToFormat(QImage::Format_RGB32);
        expected.setColorSpace(QColorSpace()); // the loaded picture's pixels are sRGB, untagged
        ASSERT_NE(expected, noise);
        const QImage loaded = LoadImageFile(Write(QStringLiteral("tagged.png"), tagged));
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), expected);
    }
}

TEST_F(LoadImageFileTest, RefusesAHugeDeclaredSizeWithoutAllocatingIt)
{
    const QString bomb = Write(QStringLiteral("bomb.png"), PngBomb());
    const QString error = ErrorOf([&] { LoadImageFile(bomb); });
    // The refusal has one message, whether the declared size is far off or, as below, just past
    // the limit.
    EXPECT_EQ(error, QStringLiteral("The image is too large to open."));
    // Just beyond what a 16K x 8K screenshot needs.
    const QString beyond = Write(QStringLiteral("beyond.png"), PngBomb(16384, 8193));
    EXPECT_EQ(
        ErrorOf([&] { LoadImageFile(beyond); }), QStringLiteral("The image is too large to open."));
}

// Qt's own limit (128 MB) would refuse a screenshot of an 8K screen 8,192 pixels wide (142 MB).
TEST_F(LoadImageFileTest, OpensAn8KScreenshot)
{
    // 8192 × 4320 pixels at 4 bytes each is 141,557,760 bytes, about 142 MB.
    QImage image(8192, 4320, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    // Only the last pixel differs from the fill, so checking it proves the picture was decoded to
    // its end.
    image.setPixel(8191, 4319, qRgb(250, 1, 2));
    const QString path = Write(QStringLiteral("8k.png"), Encoded(image, "png"));
    const QImage loaded = LoadImageFile(path);
    ASSERT_EQ(loaded.size(), image.size());
    EXPECT_EQ(loaded.pixel(8191, 4319), qRgb(250, 1, 2));
    EXPECT_EQ(loaded.pixel(0, 0), qRgb(30, 60, 90));
}

} // namespace
