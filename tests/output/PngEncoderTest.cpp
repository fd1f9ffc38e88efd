// SPDX-License-Identifier: MIT
#include "output/PngEncoder.h"

#include "foundation/CapturoError.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Noise that deflate cannot squeeze away, so every band has real work and a row filtered
// against the wrong row above shows in the pixels.
QImage Noise(QSize size, QImage::Format format, bool withAlpha, quint32 seed = 7)
{
    // The fixed seed gives the same pixels for the same arguments, so a failing case repeats
    // exactly.
    QRandomGenerator random(seed);
    // Pixels are always built in ARGB32 and converted at the end, so one scanline layout of QRgb
    // words serves every requested format.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 value = random.generate();
            // Smooth in part, so that every row filter gets chosen somewhere.
            const int smooth = (x + 3 * y) & 0xFF;
            // Red is always random. Green is the smooth ramp in four of every seven columns, and
            // blue its mirror in two of every five rows. Alpha is random only when withAlpha is
            // set, else 255, so the picture stays opaque.
            line[x] = qRgba(int(value & 0xFF), (x % 7 < 4) ? smooth : int((value >> 8) & 0xFF),
                (y % 5 < 2) ? 255 - smooth : int((value >> 16) & 0xFF),
                withAlpha ? int(value >> 24) : 255);
        }
    }
    // For RGB888 this repacks to three bytes a pixel, and for the premultiplied format the colours
    // are scaled by alpha.
    return image.convertToFormat(format);
}

// Collects the encoder's whole output in memory; the buffer has to be open for writing before
// WritePng is called.
QByteArray Encode(const QImage &image, int threads)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WritePng(image, buffer, threads);
    return bytes;
}

QImage Decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is forced to png, so the reader decodes the bytes as PNG instead of guessing from
    // their content.
    QImageReader reader(&buffer, "png");
    return reader.read();
}

// Reads the four bytes at the offset as a big-endian 32-bit number, the byte order PNG uses for
// lengths, sizes and CRCs; four bytes must exist there. Example: bytes 00 00 02 59 give 601.
quint32 BigEndian(const QByteArray &bytes, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// What ReadChunks gathers from a file: the chunk types in file order, and whether every CRC
// checked out.
struct TChunks
{
    QByteArray Header; // IHDR's data
    QByteArray Data; // all IDAT data joined
    QStringList Types;
    bool CrcsMatch = true;
};

// Each chunk is a 4-byte length, a 4-byte type, length bytes of data and a 4-byte CRC, so it takes
// 12 + length bytes.
TChunks ReadChunks(const QByteArray &file)
{
    TChunks chunks;
    // Skips the eight-byte signature, which the test checks on its own.
    qsizetype at = 8;
    // Stops once fewer than 12 bytes are left, the size of a chunk with no data such as IEND.
    while (at + 12 <= file.size()) {
        const quint32 length = BigEndian(file, at);
        const QByteArray type = file.mid(at + 4, 4);
        const QByteArray data = file.mid(at + 8, length);
        // The CRC covers the type and the data but not the length, so it is started on the type
        // and continued over the data.
        const uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef *>(type.constData()), 4),
            reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
        // One bad CRC leaves the flag false for the rest of the walk.
        chunks.CrcsMatch = chunks.CrcsMatch && crc == BigEndian(file, at + 8 + length);
        chunks.Types.append(QString::fromLatin1(type));
        if (type == "IHDR")
            chunks.Header = data;
        if (type == "IDAT")
            chunks.Data += data;
        at += 12 + length;
    }
    return chunks;
}

// Inflates a whole zlib stream; zlib checks the header and the Adler-32 at its end.
bool InflatesWhole(const QByteArray &stream, qsizetype expectedSize)
{
    // Zero-initialised so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return false;
    // One byte more room than expected, so a stream that inflates to too much shows as a larger
    // total_out instead of stopping at exactly the expected size.
    QByteArray out(expectedSize + 1, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_FINISH);
    const bool whole
        = status == Z_STREAM_END && qsizetype(z.total_out) == expectedSize && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}

} // namespace

TEST(PngEncoderTest, TheFileDecodesToThePicturePixelForPixel)
{
    const struct
    {
        const char *Name;
        QImage Image;
        int ColorType;
    } cases[] = {
        {"opaque RGB32 noise", Noise({601, 499}, QImage::Format_RGB32, false), 2},
        {"opaque ARGB32 (written without alpha)", Noise({640, 480}, QImage::Format_ARGB32, false),
            2},
        {"translucent ARGB32", Noise({512, 300}, QImage::Format_ARGB32, true), 6},
        {"translucent premultiplied", Noise({300, 333}, QImage::Format_ARGB32_Premultiplied, true),
            6},
        {"24-bit", Noise({257, 129}, QImage::Format_RGB888, false), 2},
        {"one pixel", Noise({1, 1}, QImage::Format_RGB32, false), 2},
        {"one column", Noise({1, 3000}, QImage::Format_RGB32, false), 2},
        // Rows so long that each band of the filtering is one row.
        {"three long rows", Noise({30000, 3}, QImage::Format_RGB32, false), 2},
        {"several bands of many rows", Noise({1400, 1100}, QImage::Format_RGB32, false), 2},
    };
    for (const auto &c : cases) {
        // The reference is the input in ARGB32, so the decoded picture is compared in the same
        // format, whatever format the reader returns.
        const QImage expected = c.Image.convertToFormat(QImage::Format_ARGB32);
        // Each case is encoded with one, two and three threads, and every run must pass all the
        // checks below.
        for (int threads : {1, 2, 3}) {
            SCOPED_TRACE(std::string(c.Name) + ", threads " + std::to_string(threads));
            const QByteArray file = Encode(c.Image, threads);
            // The eight-byte PNG signature.
            ASSERT_TRUE(file.startsWith("\x89PNG\r\n\x1a\n"));
            const TChunks chunks = ReadChunks(file);
            EXPECT_TRUE(chunks.CrcsMatch);
            EXPECT_EQ(chunks.Types.first(), QStringLiteral("IHDR"));
            EXPECT_EQ(chunks.Types.last(), QStringLiteral("IEND"));
            ASSERT_EQ(chunks.Header.size(), 13);
            // IHDR holds the width and then the height as 32-bit big-endian numbers, followed by
            // bit depth at byte 8 and colour type at byte 9: 2 is RGB, 6 is RGB with alpha.
            EXPECT_EQ(BigEndian(chunks.Header, 0), quint32(c.Image.width()));
            EXPECT_EQ(BigEndian(chunks.Header, 4), quint32(c.Image.height()));
            EXPECT_EQ(int(chunks.Header[8]), 8);
            EXPECT_EQ(int(chunks.Header[9]), c.ColorType);
            // Each inflated row is one filter-type byte followed by the pixels. Example: 601 wide
            // RGB gives 1 + 601 * 3 = 1804 bytes a row, and 1804 * 499 for the picture.
            const qsizetype rowBytes = 1 + c.Image.width() * (c.ColorType == 6 ? 4 : 3);
            EXPECT_TRUE(InflatesWhole(chunks.Data, rowBytes * c.Image.height()));
            const QImage decoded = Decode(file);
            ASSERT_EQ(decoded.size(), c.Image.size());
            // An opaque input written as colour type 2 decodes with alpha 255, which matches its
            // ARGB32 reference.
            EXPECT_TRUE(decoded.convertToFormat(QImage::Format_ARGB32) == expected);
        }
    }
}

TEST(PngEncoderTest, TheFileIsNoLargerThanQtsDefaultWriters)
{
    // Noise compresses badly, a screen-like picture well: both kinds of result.
    QImage screen(1600, 900, QImage::Format_RGB32);
    // A light background with rows of dark, slightly slanted dots: mostly flat colour, like a
    // desktop.
    screen.fill(qRgb(246, 246, 248));
    for (int y = 40; y < 880; y += 22)
        for (int x = 60; x < 1500; ++x)
            if ((x * 7 + y) % 11 < 5)
                screen.setPixel(x, y + (x % 9), qRgb(30, 30, 30 + x % 40));
    // Each picture is written once by Qt's own PNG writer, fed RGB32 so that it has no alpha to
    // write. The encoder's file must not be larger with either one or two threads.
    for (const QImage &image : {Noise({1200, 800}, QImage::Format_ARGB32, false), screen}) {
        QByteArray qt;
        QBuffer buffer(&qt);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(
            QImageWriter(&buffer, "png").write(image.convertToFormat(QImage::Format_RGB32)));
        for (int threads : {1, 2}) {
            const QByteArray ours = Encode(image, threads);
            EXPECT_LE(ours.size(), qt.size()) << "threads " << threads;
        }
    }
}

TEST(PngEncoderTest, FailuresAreReported)
{
    // A null image cannot be encoded and must raise ECapturoError.
    EXPECT_THROW(Encode(QImage(), 1), ECapturoError);
    QBuffer closed;
    // The buffer is never opened, so writing to it fails, and that must also come out as
    // ECapturoError; the thread count is left to WritePng's default.
    EXPECT_THROW(WritePng(Noise({20, 20}, QImage::Format_RGB32, false), closed), ECapturoError);
}
