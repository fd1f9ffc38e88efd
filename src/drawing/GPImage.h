// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GPImageCodecs.h"
#include "drawing/GdipTypes.h"

#include <QImage>

class QIODevice;

enum TGPImageLockMode : int
{
    ImageLockModeRead = 1,
    ImageLockModeWrite = 2
};

struct TGPBitmapData
{
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    TGPPixelFormat PixelFormat = TGPPixelFormat::PixelFormat32bppARGB;
    uchar *Scan0 = nullptr;
};

// An image in one of the layer's pixel formats. 32-bit ARGB keeps the byte order B, G, R, A in
// memory and 24-bit RGB the order B, G, R, so locked pixel data reads as it does elsewhere.
class TGPImage : public TGdiplusBase
{
public:
    int GetWidth() const { return FImage.width(); }
    int GetHeight() const { return FImage.height(); }
    TGPPixelFormat GetPixelFormat() const { return FFormat; }
    float GetHorizontalResolution() const;
    float GetVerticalResolution() const;
    void SetResolution(float dpiX, float dpiY);
    void RotateFlip(TGPRotateFlipType type);
    // Raises UnknownImageFormat when no encoder for the format is installed, Win32Error when
    // the file cannot be written.
    void Save(const QString &fileName, TGPImageFormat format) const;
    void Save(QIODevice &stream, TGPImageFormat format) const;

    const QImage &ToQImage() const { return FImage; }
    // The pixels themselves, for surfaces that draw on them.
    QImage &Pixels() { return FImage; }

    static QImage::Format QtFormat(TGPPixelFormat format);

protected:
    TGPImage(QImage image, TGPPixelFormat format);

    QImage FImage;
    TGPPixelFormat FFormat;
};

class TGPBitmap : public TGPImage
{
public:
    // A transparent (or, without alpha, black) bitmap; raises InvalidParameter for a size that
    // is not positive.
    TGPBitmap(int width, int height, TGPPixelFormat format = TGPPixelFormat::PixelFormat32bppARGB);
    // A copy of image in the format closest to it.
    explicit TGPBitmap(const QImage &image);
    TGPBitmap(const QImage &image, TGPPixelFormat format);
    static IGPBitmap Create(
        int width, int height, TGPPixelFormat format = TGPPixelFormat::PixelFormat32bppARGB)
    {
        return std::make_shared<TGPBitmap>(width, height, format);
    }
    // Raises FileNotFound for a missing file, UnknownImageFormat for one that cannot be read.
    static IGPBitmap FromFile(const QString &fileName);
    static IGPBitmap FromStream(QIODevice &stream);

    // Straight ARGB; raises InvalidParameter outside the bitmap.
    TGPColor GetPixel(int x, int y) const;
    void SetPixel(int x, int y, TGPColor color);
    IGPBitmap Clone(const TGPRect &rect, TGPPixelFormat format) const;
    IGPBitmap Clone() const { return Clone(MakeRect(0, 0, GetWidth(), GetHeight()), FFormat); }

    // Direct access to a rectangle of pixels in a chosen format, written back on unlock when
    // the mode includes writing. One lock at a time: a second raises WrongState.
    TGPBitmapData LockBits(const TGPRect &rect, int mode, TGPPixelFormat format);
    void UnlockBits(const TGPBitmapData &data);

    // The picture flattened onto a background colour, as the screen shows it.
    QImage GetHBITMAP(TGPColor background) const;

private:
    bool FLocked = false;
    TGPRect FLockRect;
    int FLockMode = 0;
    QImage FLockBuffer;
};
