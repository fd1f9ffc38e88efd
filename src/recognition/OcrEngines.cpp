// SPDX-License-Identifier: MIT
#include "recognition/OcrEngines.h"

#include "recognition/OcrEngine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace {

// At most this many threads; hardware_concurrency may report 0, which the clamp turns into 1.
constexpr int EngineThreads = 2;

// Set once by Instance, so Existing can answer from any thread without starting the threads.
std::atomic<TOcrEngines *> Made {nullptr};

} // namespace

TOcrEngines &TOcrEngines::Instance()
{
    // Never destroyed as a static: the threads are stopped by Stop before the process ends
    // instead, while the recognizer's cache of language data, made after this object, still
    // exists.
    static TOcrEngines *engines = [] {
        // Runs once even when the first calls come from several threads at the same time, as a
        // function-local static's initialization does.
        auto *made = new TOcrEngines;
        Made.store(made);
        return made;
    }();
    return *engines;
}

TOcrEngines *TOcrEngines::Existing()
{
    return Made.load();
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
        // A second Stop, such as the atexit one after an explicit call, returns here; joining the
        // threads again would throw.
        if (FStopping)
            return;
        FStopping = true;
        // A queued band's picture is running and gets cancelled by the loop below; marking the
        // band Done without a result lets that picture's ResultOf return.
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
    // Idle threads wake to see FStopping and return; a picture's thread waiting in ResultOf wakes
    // to see its bands Done.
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
        // After Stop no thread would ever take it: it ends cancelled at once.
        if (FStopping) {
            operation->Cancel();
            return operation;
        }
        // A null band marks a whole picture.
        FQueue.push_back({operation, nullptr});
    }
    FWake.notify_one();
    return operation;
}

void TOcrEngines::Serve()
{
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
            // Only whole pictures are tracked as running, so that Stop can cancel them; bands
            // share their picture's operation.
            if (!job.Band)
                FRunning.push_back(job.Operation);
        }
        if (job.Band) {
            ReadBand(engine, *job.Band);
            continue;
        }
        TOcrBitmap bitmap;
        // False when the operation was cancelled or closed while queued; it is then only taken out
        // of FRunning.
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
        // Taken out once finished, so a later Stop does not cancel an operation that has already
        // ended.
        std::erase(FRunning, job.Operation);
    }
}

void TOcrEngines::Read(TOcrEngine &engine, const std::shared_ptr<TOcrOperation> &reading, TOcrBitmap bitmap)
{
    TOcrOperation &operation = *reading;
    try {
        // The bitmap is dropped as soon as the page exists, so its memory is freed for the rest of
        // the reading.
        const auto page = std::make_shared<const TOcrPage>(
            PrepareOcrPage(bitmap.Pixels, bitmap.Width, bitmap.Height, operation.Scale()));
        bitmap = TOcrBitmap();
        // Twice as many bands as threads, so that a band with little text does not leave a thread
        // idle while the other reads a dense one.
        std::vector<std::shared_ptr<TBand>> bands;
        for (const TOcrBand &rows : OcrPageBands(*page, int(FThreads.size())))
            bands.push_back(std::make_shared<TBand>(TBand {reading, page, rows, std::nullopt, false}));
        {
            const std::lock_guard lock(FMutex);
            // Every band but the first goes to the front of the queue in page order, ahead of
            // pictures waiting there, so a free thread takes them before another picture; this
            // thread reads the first one itself.
            for (auto band = bands.rbegin(); band + 1 != bands.rend(); ++band)
                FQueue.push_front({nullptr, *band});
        }
        FWake.notify_all();
        ReadBand(engine, *bands.front());
        // This thread then reads whatever bands of its picture no other thread took; once none are
        // queued, ResultOf waits for those still being read.
        while (const std::shared_ptr<TBand> band = TakeQueuedBand(bands))
            ReadBand(engine, *band);
        // Starts empty; any band without a result empties the whole, which ends in Fail with no
        // reason or, when cancelled, in Acknowledge.
        std::optional<TOcrResult> result = TOcrResult();
        for (const std::shared_ptr<TBand> &band : bands) {
            const std::optional<TOcrResult> part = ResultOf(band);
            if (!part || !result) {
                result.reset();
                continue;
            }
            // Each line from the band that holds its middle.
            for (TOcrResultLine line : part->Lines) {
                line.Words.removeIf([&](const TOcrResultWord &word) {
                    // Word boxes are in picture pixels and keep ranges in page rows, hence the
                    // Scale: a word at Y 100 with Height 20 on a doubled page has its middle at
                    // row 220.
                    const float middle = (word.Y + word.Height / 2) * float(page->Scale);
                    return middle < float(band->Rows.KeepTop) || middle >= float(band->Rows.KeepBottom);
                });
                if (line.Words.isEmpty())
                    continue;
                QStringList texts;
                for (const TOcrResultWord &word : std::as_const(line.Words))
                    texts.append(word.Text);
                // The line's text is rebuilt from the words kept, as some of them may belong to
                // the neighbouring band.
                line.Text = texts.join(u' ');
                result->Lines.append(line);
            }
        }
        // Cancellation is tested first, so a cancelled reading ends Canceled even when every band
        // returned a result.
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
    // A failed Load leaves the band without a result, which makes its whole picture fail.
    if (engine.Load(band.Operation->ModelFolder(), band.Operation->Languages()).isEmpty())
        result = engine.Recognize(*band.Page, band.Rows.Top, band.Rows.Bottom, *band.Operation);
    {
        // Result and Done change under the mutex ResultOf waits with, so the waiting thread cannot
        // miss the notification.
        const std::lock_guard lock(FMutex);
        band.Result = std::move(result);
        band.Done = true;
    }
    FBandDone.notify_all();
}

std::shared_ptr<TOcrEngines::TBand> TOcrEngines::TakeQueuedBand(const std::vector<std::shared_ptr<TBand>> &bands)
{
    const std::lock_guard lock(FMutex);
    // Only bands of this picture are taken; bands of a picture another thread is reading stay
    // queued for it.
    const auto queued = std::find_if(FQueue.begin(), FQueue.end(), [&](const TJob &job) {
        return job.Band && std::find(bands.begin(), bands.end(), job.Band) != bands.end();
    });
    if (queued == FQueue.end())
        return nullptr;
    std::shared_ptr<TBand> band = queued->Band;
    FQueue.erase(queued);
    return band;
}

std::optional<TOcrResult> TOcrEngines::ResultOf(const std::shared_ptr<TBand> &band)
{
    std::unique_lock lock(FMutex);
    // Empty when the recognizer failed or was cancelled, or when Stop marked the band Done unread.
    FBandDone.wait(lock, [&] { return band->Done; });
    return band->Result;
}
