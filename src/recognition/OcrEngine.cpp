// SPDX-License-Identifier: MIT
#include "recognition/OcrEngine.h"

#include "foundation/PrivateModule.h"

#include <algorithm>
#include <limits>

QString TOcrEngine::Load(const QString &folder, const QString &languages)
{
    // The module is loaded and the recognizer made only on this engine's first call; later calls
    // reuse the recognizer and just hand it the folder and languages again.
    if (!FRecognizer) {
        QString error;
        const TOcrModule *module = PrivateModuleTable<TOcrModule>(OcrModuleName, OcrModuleEntry, OcrModuleVersion, error);
        if (!module)
            return QStringLiteral("The text recognizer cannot be started. ") + error;
        FRecognizer.reset(module->MakeRecognizer());
    }
    return FRecognizer->Load(folder, languages);
}

std::optional<TOcrResult> TOcrEngine::Recognize(
    const TOcrPage &page, int top, int bottom, const TOcrOperation &operation)
{
    // Before any Load has made a recognizer, recognition reports nothing, as a failed one does.
    if (!FRecognizer)
        return std::nullopt;
    // The recognizer polls this lambda for cancellation; it holds Operation by reference, so
    // Operation must outlive the call.
    return FRecognizer->Recognize(page, top, bottom, [&operation] { return operation.CancelRequested(); });
}

QList<TOcrBand> OcrPageBands(const TOcrPage &page, int parts)
{
    // Lines of text up to 80 pixels of the picture tall are read whole in one band.
    const int overlap = 40 * page.Scale;
    // Example: a page 1000 rows tall at Scale 2 gives 1000 / 400 = 2 bands when Parts is 2 or
    // more; a page under 200 × Scale rows gives 1.
    const int count = std::clamp(page.Height / (200 * page.Scale), 1, std::max(1, parts));
    QList<TOcrBand> bands;
    for (int i = 0; i < count; ++i) {
        // The keep ranges split the page without gap or overlap: with 1000 rows, 2 bands and Scale
        // 2, they keep rows 0–499 and 500–999 and read rows 0–579 and 420–999.
        const int keepTop = page.Height * i / count, keepBottom = page.Height * (i + 1) / count;
        bands.append({std::max(0, keepTop - overlap), std::min(page.Height, keepBottom + overlap), keepTop, keepBottom});
    }
    // The outer bands keep everything beyond them, so no word is lost for a middle lying off the
    // page.
    bands.first().KeepTop = std::numeric_limits<int>::min();
    bands.last().KeepBottom = std::numeric_limits<int>::max();
    return bands;
}
