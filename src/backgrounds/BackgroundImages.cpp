// SPDX-License-Identifier: MIT
#include "backgrounds/BackgroundImages.h"

#include <QString>

#include <stdexcept>
#include <string>

namespace {

// Collection order: the image index is the position here.
constexpr std::array<const char *, TBackgroundImages::ImageCount> ImageNames
    = {"gradient1", "gradient2", "shapes3", "shapes5", "shapes1", "shapes2"};

// Every public entry point checks the index here before any lookup by position.
void CheckIndex(int imageIndex)
{
    if (imageIndex < 0 || imageIndex >= TBackgroundImages::ImageCount)
        throw std::out_of_range("background picture: no picture " + std::to_string(imageIndex));
}

} // namespace

QString TBackgroundImages::ResourcePath(int imageIndex)
{
    CheckIndex(imageIndex);
    return QStringLiteral(":/backgrounds/%1.jpg")
        .arg(QLatin1String(ImageNames[size_t(imageIndex)]));
}

QImage TBackgroundImages::Decoded(int imageIndex)
{
    // The lock is held through decoding, so two threads asking for the same picture decode it
    // once. Release takes the same lock.
    const std::lock_guard lock(FDecoding);
    // Callers have already checked the index.
    QImage &picture = FDecoded[size_t(imageIndex)];
    if (picture.isNull()) {
        QImage decoded(ResourcePath(imageIndex));
        // When decoding fails, the slot stays null, so the next call tries again.
        if (decoded.isNull())
            throw std::runtime_error(
                "background picture: cannot decode " + ResourcePath(imageIndex).toStdString());
        picture = decoded.convertToFormat(QImage::Format_RGB32);
    }
    return picture;
}

QImage TBackgroundImages::GetBitmap(int imageIndex, int width, int height)
{
    CheckIndex(imageIndex);
    if (width < 1 || height < 1)
        throw std::invalid_argument("background picture: size must be positive");
    // A shared copy taken under the lock: scaled outside it, and kept alive by this copy should
    // the collection be released meanwhile.
    const QImage source = Decoded(imageIndex);
    // The aspect ratio is ignored, so the result is exactly Width x Height.
    return source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TBackgroundImages::Release()
{
    const std::lock_guard lock(FDecoding);
    // Null images mark every slot as not decoded. Copies already handed out keep their own data.
    FDecoded.fill(QImage());
}

TBackgroundImages &BackgroundImagesInstance()
{
    // A function-local static is built on its first use, once, even when threads race.
    static TBackgroundImages instance;
    return instance;
}
