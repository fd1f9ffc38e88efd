// SPDX-License-Identifier: MIT
#include "recognition/OcrEngines.h"

#include "recognition/OcrEngine.h"

#include <leptonica/allheaders.h>
#include <omp.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int EngineThreads = 2;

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
    // The image library under the recognizer reports odd boxes on standard error; they are of
    // no use to anyone reading a scan's output.
    setMsgSeverity(L_SEVERITY_NONE);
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
        for (const TJob &job : FQueue) {
            if (job.Band)
                job.Band->Done = true; // its picture's thread stops waiting for it
            else
                job.Operation->Cancel();
        }
        for (const auto &operation : FRunning)
            operation->Cancel();
        FQueue.clear();
    }
    FWake.notify_all();
    FBandDone.notify_all();
    for (std::thread &thread : FThreads)
        thread.join();
}

std::shared_ptr<TOcrOperation> TOcrEngines::Start(
    TOcrBitmap bitmap, const QString &modelFolder, const QString &languages, int scale)
{
    auto operation = std::make_shared<TOcrOperation>(std::move(bitmap), modelFolder, languages, scale);
    {
        const std::lock_guard lock(FMutex);
        FQueue.push_back({operation, nullptr});
    }
    FWake.notify_one();
    return operation;
}

void TOcrEngines::Serve()
{
    // The distribution's recognizer is built with OpenMP; with its threads on, every call is
    // several times slower on a busy machine. The pictures are spread over these threads instead.
    omp_set_max_active_levels(0);
    TOcrEngine engine;
    for (;;) {
        TJob job;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, [this] { return FStopping || !FQueue.empty(); });
            if (FStopping)
                return;
            job = FQueue.front();
            FQueue.pop_front();
            if (!job.Band)
                FRunning.push_back(job.Operation);
        }
        if (job.Band) {
            ReadBand(engine, *job.Band);
            continue;
        }
        TOcrBitmap bitmap;
        if (job.Operation->BeginRun(bitmap)) {
            const QString error = engine.Load(job.Operation->ModelFolder(), job.Operation->Languages());
            // Registered after the recognizer made its data cache, so it runs before that goes.
            static std::once_flag stopAtExit;
            std::call_once(stopAtExit, [] { std::atexit([] { Instance().Stop(); }); });
            if (!error.isEmpty())
                job.Operation->Fail(error);
            else
                Read(engine, job.Operation, std::move(bitmap));
        }
        const std::lock_guard lock(FMutex);
        std::erase(FRunning, job.Operation);
    }
}

void TOcrEngines::Read(TOcrEngine &engine, const std::shared_ptr<TOcrOperation> &reading, TOcrBitmap bitmap)
{
    TOcrOperation &operation = *reading;
    try {
        const auto page = std::make_shared<const TOcrPage>(
            PrepareOcrPage(bitmap.Pixels, bitmap.Width, bitmap.Height, operation.Scale()));
        bitmap = TOcrBitmap();
        const int split = FThreads.size() > 1 ? OcrPageSplitRow(*page) : 0;
        std::shared_ptr<TBand> band;
        if (split > 0) {
            band = std::make_shared<TBand>();
            band->Operation = reading;
            band->Page = page;
            band->Top = split;
            {
                const std::lock_guard lock(FMutex);
                FQueue.push_front({nullptr, band});
            }
            FWake.notify_one();
        }
        std::optional<TOcrResult> result = engine.Recognize(*page, 0, split > 0 ? split : page->Height, operation);
        if (band) {
            const std::optional<TOcrResult> lower = LowerBand(engine, band);
            if (result && lower)
                result->Lines.append(lower->Lines);
            else
                result.reset();
        }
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

void TOcrEngines::ReadBand(TOcrEngine &engine, TBand &band)
{
    std::optional<TOcrResult> result;
    if (engine.Load(band.Operation->ModelFolder(), band.Operation->Languages()).isEmpty())
        result = engine.Recognize(*band.Page, band.Top, band.Page->Height, *band.Operation);
    {
        const std::lock_guard lock(FMutex);
        band.Result = std::move(result);
        band.Done = true;
    }
    FBandDone.notify_all();
}

std::optional<TOcrResult> TOcrEngines::LowerBand(TOcrEngine &engine, const std::shared_ptr<TBand> &band)
{
    std::unique_lock lock(FMutex);
    const auto queued = std::find_if(FQueue.begin(), FQueue.end(), [&](const TJob &job) { return job.Band == band; });
    if (queued != FQueue.end()) {
        FQueue.erase(queued);
        lock.unlock();
        ReadBand(engine, *band);
        lock.lock();
    }
    FBandDone.wait(lock, [&] { return band->Done; });
    return band->Result;
}
