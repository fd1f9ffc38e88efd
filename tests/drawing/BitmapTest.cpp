// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <string>

// The straight colour written comes back within 2 per channel, since the test name has it stored
// premultiplied. Reading x = 4 of a 4-wide bitmap throws, as does making one of width 0.
TEST(BitmapTest, PremultipliedPixelsReadAsStraightColours)
{
    TSurface s(4, 4);
    s.Bitmap->SetPixel(1, 1, 0x80FF8000);
    EXPECT_TRUE(ColorNear(s.At(1, 1), 0x80FF8000, 2));
    EXPECT_EQ(s.At(0, 0), 0u); // new bitmaps are transparent
    EXPECT_THROW(s.Bitmap->GetPixel(4, 0), EGdipError);
    EXPECT_THROW(TGPBitmap(0, 5), EGdipError);
}

// Row 1 starts one stride after Scan0, and pixel 2 lies 2 * 3 bytes into it. The 24-bit format
// stores blue, green, red.
TEST(BitmapTest, LockedPixelsUseTheByteOrderOfTheFormat)
{
    TGPBitmap bitmap(3, 2, TGPPixelFormat::PixelFormat24bppRGB);
    bitmap.SetPixel(2, 1, 0xFF102030);
    TGPBitmapData data = bitmap.LockBits(
        MakeRect(0, 0, 3, 2), ImageLockModeRead, TGPPixelFormat::PixelFormat24bppRGB);
    const uchar *pixel = data.Scan0 + data.Stride + 2 * 3;
    EXPECT_EQ(pixel[0], 0x30); // blue first
    EXPECT_EQ(pixel[1], 0x20);
    EXPECT_EQ(pixel[2], 0x10);
    bitmap.UnlockBits(data);

    // A 32-bit lock of one pixel puts that pixel at Scan0, converted back with an opaque alpha.
    data = bitmap.LockBits(
        MakeRect(2, 1, 1, 1), ImageLockModeRead, TGPPixelFormat::PixelFormat32bppARGB);
    EXPECT_EQ(reinterpret_cast<const quint32 *>(data.Scan0)[0], 0xFF102030u);
    bitmap.UnlockBits(data);
}

// Writes go to the lock buffer, and only UnlockBits copies them into the bitmap. While the lock is
// held, a second lock throws, and unlocking twice throws as well.
TEST(BitmapTest, WrittenPixelsReturnOnUnlock)
{
    TGPBitmap bitmap(4, 4, TGPPixelFormat::PixelFormat32bppPARGB);
    TGPBitmapData data = bitmap.LockBits(
        MakeRect(1, 1, 2, 2), ImageLockModeWrite, TGPPixelFormat::PixelFormat32bppARGB);
    for (int y = 0; y < 2; ++y) {
        auto *line = reinterpret_cast<quint32 *>(data.Scan0 + y * data.Stride);
        line[0] = line[1] = 0x80FF0000;
    }
    EXPECT_THROW(bitmap.LockBits(
                     MakeRect(0, 0, 1, 1), ImageLockModeRead, TGPPixelFormat::PixelFormat32bppARGB),
        EGdipError);
    bitmap.UnlockBits(data);
    // (2, 2) is the bottom-right pixel of the lock, and (0, 0) lies outside it.
    EXPECT_TRUE(ColorNear(bitmap.GetPixel(2, 2), 0x80FF0000, 2));
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0u);
    EXPECT_THROW(bitmap.UnlockBits(data), EGdipError);
}

struct TWriteLockCase
{
    const char *Name;
    int Width; // of the bitmap; its height is 5
    TGPRect Lock;
};

// Each parameter is one lock of a 24-bit bitmap, five rows high.
class BitmapWriteLockTest : public ::testing::TestWithParam<TWriteLockCase>
{
};

// A 24-bit row of Width pixels is padded to 4 bytes, so most locks here have padding that must
// not reach the bitmap: not the pixels right of the lock, not past the last row (ASan).
TEST_P(BitmapWriteLockTest, A24BitWriteLockChangesExactlyItsPixels)
{
    const TWriteLockCase &c = GetParam();
    // Each pixel gets its own red and green from x and y, so a stray write shows up wherever it
    // lands. Alpha is opaque because the 24-bit format has none.
    const auto original = [](int x, int y) -> TGPColor {
        return 0xFF000000u | TGPColor(x * 40 + 10) << 16 | TGPColor(y * 40 + 10) << 8 | 0x77u;
    };
    TGPBitmap bitmap(c.Width, 5, TGPPixelFormat::PixelFormat24bppRGB);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < c.Width; ++x)
            bitmap.SetPixel(x, y, original(x, y));

    TGPBitmapData data
        = bitmap.LockBits(c.Lock, ImageLockModeWrite, TGPPixelFormat::PixelFormat24bppRGB);
    // The fill below writes Stride bytes per row, so the stride must at least cover the lock's own
    // pixels.
    ASSERT_GE(data.Stride, c.Lock.Width * 3);
    // Every byte of the buffer, padding included, as a caller that fills whole rows leaves it.
    for (int y = 0; y < c.Lock.Height; ++y)
        std::memset(data.Scan0 + y * data.Stride, 0xEE, size_t(data.Stride));
    bitmap.UnlockBits(data);

    const QRect lock(c.Lock.X, c.Lock.Y, c.Lock.Width, c.Lock.Height);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < c.Width; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, y), lock.contains(x, y) ? 0xFFEEEEEEu : original(x, y))
                << "pixel " << x << ", " << y;
}

// In OddWidthInside, for example, a lock 3 pixels wide has 9 bytes of pixels per row, so a row
// padded to 4 bytes carries 3 filled bytes that must not reach the bitmap. The last argument names
// each case after its Name.
INSTANTIATE_TEST_SUITE_P(Locks, BitmapWriteLockTest,
    ::testing::Values(TWriteLockCase {"OddWidthInside", 7, MakeRect(1, 1, 3, 2)},
        TWriteLockCase {"OnePixelWide", 6, MakeRect(2, 0, 1, 4)},
        TWriteLockCase {"RightEdge", 5, MakeRect(3, 1, 2, 2)},
        TWriteLockCase {"BottomRightCorner", 5, MakeRect(3, 3, 2, 2)},
        TWriteLockCase {"BottomEdgeFullWidth", 7, MakeRect(0, 4, 7, 1)},
        TWriteLockCase {"WholeBitmap", 5, MakeRect(0, 0, 5, 5)}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(BitmapTest, CloneAreaAndRotateFlip)
{
    TGPBitmap bitmap(4, 2, TGPPixelFormat::PixelFormat32bppARGB);
    bitmap.SetPixel(3, 0, 0xFFFF0000);
    // The clone covers columns 2 and 3, so source pixel (3, 0) lands at (1, 0). A clone of columns
    // 3 and 4 runs past the width of 4 and throws.
    const IGPBitmap part = bitmap.Clone(MakeRect(2, 0, 2, 2), TGPPixelFormat::PixelFormat32bppARGB);
    EXPECT_EQ(part->GetWidth(), 2);
    EXPECT_EQ(part->GetPixel(1, 0), 0xFFFF0000u);
    EXPECT_THROW(
        bitmap.Clone(MakeRect(3, 0, 2, 2), TGPPixelFormat::PixelFormat32bppARGB), EGdipError);

    bitmap.RotateFlip(TGPRotateFlipType::Rotate90FlipNone); // clockwise
    EXPECT_EQ(bitmap.GetWidth(), 2);
    EXPECT_EQ(bitmap.GetHeight(), 4);
    // Turned clockwise, the 4-by-2 bitmap becomes 2 by 4, and (x, y) goes to (1 - y, x): (3, 0)
    // becomes (1, 3).
    EXPECT_EQ(bitmap.GetPixel(1, 3), 0xFFFF0000u);
    bitmap.RotateFlip(TGPRotateFlipType::RotateNoneFlipX);
    // Flipping in x mirrors across the width of 2: x = 1 becomes 0.
    EXPECT_EQ(bitmap.GetPixel(0, 3), 0xFFFF0000u);
}

TEST(BitmapTest, FlattenedForTheScreenOnABackground)
{
    TGPBitmap bitmap(1, 1, TGPPixelFormat::PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, 0x80FF0000);
    const QImage flat = bitmap.GetHBITMAP(0xFF0000FF);
    // Half-opaque red over blue gives half of each, about 0x80 red and 0x7F blue, fully opaque.
    EXPECT_TRUE(ColorNear(flat.pixel(0, 0), 0xFF80007F, 2));
}

TEST(ImageCodecsTest, EncodersAreReadOnceAndIncludeTheSavedFormats)
{
    // The list of encoders is one object that every call returns, and lookups return the same
    // entry each time.
    const auto &first = GetImageEncoders();
    EXPECT_EQ(&first, &GetImageEncoders());
    for (TGPImageFormat format : {TGPImageFormat::ImageFormatPNG, TGPImageFormat::ImageFormatJPEG,
             TGPImageFormat::ImageFormatBMP}) {
        ASSERT_NE(FindImageEncoder(format), nullptr) << int(format);
        EXPECT_EQ(FindImageEncoder(format), FindImageEncoder(format));
    }
    EXPECT_EQ(
        FindImageEncoder(TGPImageFormat::ImageFormatPNG)->MimeType, QStringLiteral("image/png"));
}

TEST(ImageCodecsTest, SavedFilesLoadBack)
{
    QTemporaryDir dir;
    TGPBitmap bitmap(8, 6, TGPPixelFormat::PixelFormat32bppARGB);
    bitmap.SetPixel(1, 1, 0x80204060);
    bitmap.SetPixel(2, 2, 0xFFFFFFFF);
    const struct
    {
        TGPImageFormat Format;
        const char *Name;
        bool KeepsAlpha;
    } cases[] = {{TGPImageFormat::ImageFormatPNG, "a.png", true},
        {TGPImageFormat::ImageFormatBMP, "a.bmp", false},
        {TGPImageFormat::ImageFormatJPEG, "a.jpg", false}};
    // A format with no encoder is skipped. PNG keeps the half-transparent pixel exactly. BMP and
    // JPEG are only checked on an opaque white pixel, within 24 per channel, since JPEG is lossy.
    for (const auto &c : cases) {
        if (!FindImageEncoder(c.Format))
            continue;
        const QString file = dir.filePath(QString::fromLatin1(c.Name));
        bitmap.Save(file, c.Format);
        const IGPBitmap loaded = TGPBitmap::FromFile(file);
        EXPECT_EQ(loaded->GetWidth(), 8) << c.Name;
        EXPECT_EQ(loaded->GetHeight(), 6) << c.Name;
        if (c.KeepsAlpha)
            EXPECT_EQ(loaded->GetPixel(1, 1), 0x80204060u);
        else
            EXPECT_TRUE(ColorNear(loaded->GetPixel(2, 2), 0xFFFFFFFF, 24)) << c.Name;
    }
}

TEST(ImageCodecsTest, FailuresCarryTheirStatus)
{
    QTemporaryDir dir;
    // Returns the status carried by an EGdipError from the call, or Ok if nothing was thrown.
    auto statusOf = [](auto &&call) {
        try {
            call();
        } catch (const EGdipError &e) {
            return e.Status();
        }
        return TGPStatus::Ok;
    };
    // The file holds text, not image data, so loading it fails on its format rather than on its
    // absence.
    const QString garbage = dir.filePath(QStringLiteral("garbage.png"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    TGPBitmap bitmap(2, 2);
    EXPECT_EQ(statusOf([&] { TGPBitmap::FromFile(dir.filePath(QStringLiteral("none.png"))); }),
        TGPStatus::FileNotFound);
    EXPECT_EQ(statusOf([&] { TGPBitmap::FromFile(garbage); }), TGPStatus::UnknownImageFormat);
    EXPECT_EQ(statusOf([&] {
        bitmap.Save(
            dir.filePath(QStringLiteral("no/such/folder.png")), TGPImageFormat::ImageFormatPNG);
    }),
        TGPStatus::Win32Error);
}

TEST(ImageCodecsTest, StreamsRoundTrip)
{
    TGPBitmap bitmap(3, 3, TGPPixelFormat::PixelFormat32bppARGB);
    bitmap.SetPixel(0, 0, 0xFF00FF00);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    bitmap.Save(buffer, TGPImageFormat::ImageFormatPNG);
    // Saving leaves the buffer's position at its end; it is rewound so loading reads from the
    // start.
    buffer.seek(0);
    EXPECT_EQ(TGPBitmap::FromStream(buffer)->GetPixel(0, 0), 0xFF00FF00u);
}
