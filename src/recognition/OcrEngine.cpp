// SPDX-License-Identifier: MIT
#include "recognition/OcrEngine.h"

#include "foundation/PrivateModule.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

// The module's table, looked up once for the process; null with Error set when it is missing.
const TOcrModule *LoadedOcrModule(QString &error)
{
    static std::mutex mutex;
    static const TOcrModule *module = nullptr;
    static QString failure;
    const std::lock_guard lock(mutex);
    if (!module && failure.isEmpty()) {
        QString reason;
        const auto entry = reinterpret_cast<const TOcrModule *(*)()>(PrivateModuleSymbol(OcrModuleName, OcrModuleEntry, reason));
        const TOcrModule *candidate = entry ? entry() : nullptr;
        if (candidate && candidate->Version == OcrModuleVersion)
            module = candidate;
        else
            failure = QStringLiteral("The text recognizer cannot be started. %1")
                          .arg(entry ? QStringLiteral("Its file does not match this version of Capturo; reinstall Capturo.") : reason);
    }
    error = failure;
    return module;
}

} // namespace

QString TOcrEngine::Load(const QString &folder, const QString &languages)
{
    if (!FRecognizer) {
        QString error;
        const TOcrModule *module = LoadedOcrModule(error);
        if (!module)
            return error;
        FRecognizer.reset(module->MakeRecognizer());
    }
    return FRecognizer->Load(folder, languages);
}

std::optional<TOcrResult> TOcrEngine::Recognize(
    const TOcrPage &page, int top, int bottom, const TOcrOperation &operation)
{
    if (!FRecognizer)
        return std::nullopt;
    return FRecognizer->Recognize(page, top, bottom, [&operation] { return operation.CancelRequested(); });
}

QList<TOcrBand> OcrPageBands(const TOcrPage &page, int parts)
{
    // Lines of text up to 80 pixels of the picture tall are read whole in one band.
    const int overlap = 40 * page.Scale;
    const int count = std::clamp(page.Height / (200 * page.Scale), 1, std::max(1, parts));
    QList<TOcrBand> bands;
    for (int i = 0; i < count; ++i) {
        const int keepTop = page.Height * i / count, keepBottom = page.Height * (i + 1) / count;
        bands.append({std::max(0, keepTop - overlap), std::min(page.Height, keepBottom + overlap), keepTop, keepBottom});
    }
    bands.first().KeepTop = std::numeric_limits<int>::min();
    bands.last().KeepBottom = std::numeric_limits<int>::max();
    return bands;
}
