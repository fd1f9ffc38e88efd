// SPDX-License-Identifier: MIT
#include "SaveDialogRules.h"

#include "foundation/CapturoError.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"

namespace {

// Maps the save dialog's 1-based filter index to its translated filter text, its canonical suffix,
// and a file name carrying that suffix. SaveDialogFilterIndex clamps a remembered index to the
// filters currently offered, so the index passed on stays in range. ApplySaveFormatExtension asks
// SaveFormatSuffix first, so an index outside 1..5 throws before the name is looked at. WebP is
// appended last, so without it the highest index is 4.
constexpr int LastFormatWithoutWebP = 4;
constexpr int LastFormat = 5;

} // namespace

QStringList SaveDialogFilters(bool canEncodeWebP)
{
    QStringList filters {
        Translate(QStringLiteral("PNG File"), QStringLiteral("Capturo.png-file"))
            + QStringLiteral(" (*.png)"),
        Translate(QStringLiteral("JPG File"), QStringLiteral("Capturo.jpg-file"))
            + QStringLiteral(" (*.jpg *.jpeg)"),
        Translate(QStringLiteral("BMP File"), QStringLiteral("Capturo.bmp-file"))
            + QStringLiteral(" (*.bmp)"),
        Translate(QStringLiteral("TIFF File"), QStringLiteral("Capturo.tiff-file"))
            + QStringLiteral(" (*.tif *.tiff)"),
    };
    if (canEncodeWebP)
        filters.append(Translate(QStringLiteral("WEBP File"), QStringLiteral("Capturo.webp-file"))
            + QStringLiteral(" (*.webp)"));
    return filters;
}

int SaveDialogFilterIndex(int rememberedIndex, bool canEncodeWebP)
{
    const int last = canEncodeWebP ? LastFormat : LastFormatWithoutWebP;
    // Remembered 5 without WebP gives last 4 and so 1 (PNG); a remembered 0 also gives 1.
    return rememberedIndex < 1 || rememberedIndex > last ? 1 : rememberedIndex;
}

QString SaveFormatSuffix(int formatIndex)
{
    switch (formatIndex) {
    case 1:
        return QStringLiteral("png");
    case 2:
        return QStringLiteral("jpg");
    case 3:
        return QStringLiteral("bmp");
    case 4:
        return QStringLiteral("tiff");
    case 5:
        return QStringLiteral("webp");
    default:
        throw ECapturoError(TranslateText(QStringLiteral("Invalid image format selection.")));
    }
}

QString ApplySaveFormatExtension(const QString &fileName, int formatIndex)
{
    const QString suffix = SaveFormatSuffix(formatIndex);
    const int nameStart = fileName.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot before nameStart belongs to a folder and is ignored: "shots.v2/img" with index 1
    // becomes "shots.v2/img.png".
    const int extensionStart = dot >= nameStart ? dot : fileName.size();
    const QString extension = fileName.mid(extensionStart).toLower();
    // The extension is compared in lower case, so "x.JPEG" with index 2 is kept; the alternative
    // spellings survive only for their own format, and "x.jpeg" with index 1 becomes "x.png".
    if ((formatIndex == 2 && extension == QLatin1String(".jpeg"))
        || (formatIndex == 4 && extension == QLatin1String(".tif")))
        return fileName;
    // Whatever extension there was is dropped: "a.jpg" with index 1 becomes "a.png".
    return fileName.left(extensionStart) + QLatin1Char('.') + suffix;
}
