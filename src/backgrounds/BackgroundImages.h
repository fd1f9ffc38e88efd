// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <array>
#include <mutex>

// The pictures shipped inside the program behind the backgrounds 6..11 ("Static gradient 1"
// to "Static pattern 4"); background index = image index + 6. Each picture is decoded from
// its resource the first time any size of it is asked for and kept until the program ends.
//
// Threads: GetBitmap may be called from any thread at the same time (the UI thread composing
// the result, a thread rendering previews); the first decoding of a picture is done once,
// under a lock, and the decoded pictures are only read afterwards.
class TBackgroundImages
{
public:
    static constexpr int ImageCount = 6;

    int Count() const { return ImageCount; }

    // The picture of ImageIndex (0..Count() - 1) stretched smoothly to Width x Height,
    // a new image owned by the caller. Throws std::out_of_range for an index outside
    // 0..Count() - 1, std::invalid_argument for a size without area, and std::runtime_error
    // when the built-in picture cannot be decoded.
    QImage GetBitmap(int imageIndex, int width, int height);

    // The resource path of a picture, in collection order ("gradient1", "gradient2",
    // "shapes3", "shapes5", "shapes1", "shapes2").
    static QString ResourcePath(int imageIndex);

    // Forgets the decoded pictures (80 MB together); the next GetBitmap decodes again. For a
    // program that waits in the tray between two screenshots.
    void Release();

private:
    QImage Decoded(int imageIndex);

    std::mutex FDecoding;
    std::array<QImage, ImageCount> FDecoded;
};

// The program's one collection, made on first use and freed when the program ends.
TBackgroundImages &BackgroundImagesInstance();
