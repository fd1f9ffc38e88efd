// SPDX-License-Identifier: MIT
#include "recognition/OcrEngines.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int EngineThreads = 2;

// One thread's recognizer, loaded for one set of languages at a time.
class TEngine
{
public:
    ~TEngine() { FApi.End(); }

    // Empty on success, else why the models could not be loaded.
    QString Load(const QString &folder, const QString &languages)
    {
        if (FLoaded && folder == FFolder && languages == FLanguages)
            return {};
        FApi.End();
        FLoaded = false;
        if (FApi.Init(folder.toLocal8Bit().constData(), languages.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) != 0)
            return QStringLiteral("The text recognizer could not load its language data (%1).").arg(languages);
        // The recognizer's own messages (resolution guesses, empty pages) are of no use here.
        FApi.SetVariable("debug_file", "/dev/null");
        // Light text on dark ground is turned around before recognition; trying each line the
        // other way round as well would only double the work.
        FApi.SetVariable("tessedit_do_invert", "0");
        FFolder = folder;
        FLanguages = languages;
        FLoaded = true;
        return {};
    }

    // Nothing when the recognizer failed or was cancelled.
    std::optional<TOcrResult> Recognize(const TOcrPage &page, TOcrOperation &operation)
    {
        FApi.SetPageSegMode(tesseract::PSM_AUTO);
        FApi.SetImage(page.Pixels.data(), page.Width, page.Height, 1, page.Width);
        FApi.SetSourceResolution(96 * page.Scale);
        tesseract::ETEXT_DESC monitor;
        monitor.cancel = [](void *what, int) { return static_cast<TOcrOperation *>(what)->CancelRequested(); };
        monitor.cancel_this = &operation;
        TOcrResult result;
        if (FApi.Recognize(&monitor) != 0 || operation.CancelRequested()) {
            FApi.Clear();
            return std::nullopt;
        }
        std::unique_ptr<tesseract::ResultIterator> words(FApi.GetIterator());
        if (words && !words->Empty(tesseract::RIL_WORD)) {
            do {
                if (words->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || result.Lines.isEmpty())
                    result.Lines.append(TOcrResultLine());
                const std::unique_ptr<char[]> text(words->GetUTF8Text(tesseract::RIL_WORD));
                int left = 0, top = 0, right = 0, bottom = 0;
                if (!text || !words->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom))
                    continue;
                const float scale = float(page.Scale);
                TOcrResultLine &line = result.Lines.last();
                line.Words.append({QString::fromUtf8(text.get()), left / scale, top / scale,
                    (right - left) / scale, (bottom - top) / scale});
                if (!line.Text.isEmpty())
                    line.Text += u' ';
                line.Text += line.Words.last().Text;
            } while (words->Next(tesseract::RIL_WORD));
        }
        result.Lines.removeIf([](const TOcrResultLine &line) { return line.Words.isEmpty(); });
        FApi.Clear();
        return result;
    }

private:
    tesseract::TessBaseAPI FApi;
    QString FFolder;
    QString FLanguages;
    bool FLoaded = false;
};

void Run(TEngine &engine, TOcrOperation &operation, TOcrBitmap bitmap)
{
    try {
        const TOcrPage page = PrepareOcrPage(bitmap.Pixels, bitmap.Width, bitmap.Height, operation.Scale());
        bitmap = TOcrBitmap();
        std::optional<TOcrResult> result = engine.Recognize(page, operation);
        if (operation.CancelRequested())
            operation.Acknowledge();
        else if (!result)
            operation.Fail(QString());
        else
            operation.Complete(std::move(*result));
    } catch (const std::exception &error) { // out of memory on a huge picture
        operation.Fail(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

TOcrEngines &TOcrEngines::Instance()
{
    // Never destroyed as a static: the threads are stopped by Stop at exit instead, while the
    // recognizer's cache of language data, made after this object, still exists.
    static TOcrEngines *engines = new TOcrEngines;
    return *engines;
}

TOcrEngines::TOcrEngines()
{
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, EngineThreads);
    for (int i = 0; i < threads; ++i)
        FThreads.emplace_back([this] { Serve(); });
}

void TOcrEngines::Stop()
{
    {
        const std::lock_guard lock(FMutex);
        if (FStopping)
            return;
        FStopping = true;
        for (const auto &operation : FQueue)
            operation->Cancel();
        for (const auto &operation : FRunning)
            operation->Cancel();
        FQueue.clear();
    }
    FWake.notify_all();
    for (std::thread &thread : FThreads)
        thread.join();
}

std::shared_ptr<TOcrOperation> TOcrEngines::Start(
    TOcrBitmap bitmap, const QString &modelFolder, const QString &languages, int scale)
{
    auto operation = std::make_shared<TOcrOperation>(std::move(bitmap), modelFolder, languages, scale);
    {
        const std::lock_guard lock(FMutex);
        FQueue.push_back(operation);
    }
    FWake.notify_one();
    return operation;
}

void TOcrEngines::Serve()
{
    // The distribution's recognizer is built with OpenMP; with its threads on, every call is
    // several times slower on a busy machine. Each picture gets a thread of its own instead.
    omp_set_max_active_levels(0);
    TEngine engine;
    for (;;) {
        std::shared_ptr<TOcrOperation> operation;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [this] { return FStopping || !FQueue.empty(); });
            if (FStopping)
                return;
            operation = FQueue.front();
            FQueue.pop_front();
            FRunning.push_back(operation);
        }
        TOcrBitmap bitmap;
        if (operation->BeginRun(bitmap)) {
            const QString error = engine.Load(operation->ModelFolder(), operation->Languages());
            // Registered after the recognizer made its data cache, so it runs before that goes.
            static std::once_flag stopAtExit;
            std::call_once(stopAtExit, [] { std::atexit([] { Instance().Stop(); }); });
            if (!error.isEmpty())
                operation->Fail(error);
            else
                Run(engine, *operation, std::move(bitmap));
        }
        const std::lock_guard lock(FMutex);
        std::erase(FRunning, operation);
    }
}
