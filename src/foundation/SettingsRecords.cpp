// SPDX-License-Identifier: MIT
#include "foundation/SettingsRecords.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A folder that already ends with "/" is returned unchanged, so the slash is never doubled.
QString WithTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

TCaptureDefaults TCaptureDefaults::Defaults()
{
    return TCaptureDefaults();
}

void TCaptureDefaults::Normalize()
{
    // Delays outside 1 to 99 seconds are pulled to the nearest bound, so a stored 0 becomes 1.
    FreeDelay = std::clamp(FreeDelay, MinDelay, MaxDelay);
    WindowDelay = std::clamp(WindowDelay, MinDelay, MaxDelay);
}

TScreenshotDefaults TScreenshotDefaults::Defaults()
{
    return TScreenshotDefaults();
}

void TScreenshotDefaults::Normalize()
{
    // A background index out of range is reset to the default instead of clamped. Likewise, a
    // padding colour beyond 24 bits is reset.
    if (BackgroundIndex < 0 || BackgroundIndex > MaxBackgroundIndex)
        BackgroundIndex = DefaultBackgroundIndex;
    BackgroundWidth = std::clamp(BackgroundWidth, 0, MaxBackgroundWidth);
    Padding = std::clamp(Padding, 0, MaxPadding);
    if (PaddingColor < 0 || PaddingColor > 0xFFFFFF)
        PaddingColor = DefaultPaddingColor;
    // With a padding of 3, a stored radius of 10 becomes 3. A background width of 0 likewise
    // forces the shadow to 0.
    CornerRadius = std::clamp(CornerRadius, 0, std::min(Padding, MaxCornerRadius));
    ShadowSize = std::clamp(ShadowSize, 0, std::min(BackgroundWidth, MaxShadowSize));
}

TWindowsSettings TWindowsSettings::Defaults()
{
    // Only the two fields that depend on the machine are filled at run time; every other field
    // keeps its declared default.
    TWindowsSettings result;
    result.ScreenshotSaveDirectory = DefaultScreenshotSaveDirectory();
    result.ImageEditorCommand = QString::fromUtf8(DefaultImageEditorCommand);
    return result;
}

QString DefaultScreenshotSaveDirectory()
{
    // Qt answers the XDG user folder, or its usual place in the home folder when the user has
    // not configured one; an empty answer means there is no home folder to speak of.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Pictures is used first, with a "Capturo/" subfolder, then the Desktop itself, then the home
    // folder. Each answer ends with a slash.
    if (!pictures.isEmpty())
        return WithTrailingSlash(pictures) + QStringLiteral("Capturo/");
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty())
        return WithTrailingSlash(desktop);
    return WithTrailingSlash(QDir::homePath());
}
