// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrEngine.h"
#include "recognition/OcrOperation.h"
#include "recognition/OcrPreprocess.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>


// The recognizer threads of the process. Each thread keeps one recognizer, loaded once for the
// languages asked and reused for every picture after it (loading the models costs far more than
// a small picture). With two threads, two pictures are read at once, and a picture is cut in
// overlapping bands that whichever thread is free reads.
class TOcrEngines
{
public:
    static TOcrEngines &Instance();
    // The threads if Instance ever made them, else null.
    static TOcrEngines *Existing();

    // Queues the bitmap for the next free thread. Scale: how much it is enlarged for reading
    // (0: chosen by its text).
    std::shared_ptr<TOcrOperation> Start(
        TOcrBitmap bitmap, const QString &modelFolder, const QString &languages, int scale);

    // Cancels what runs and waits for the threads to end; runs when the process ends, before the
    // recognizer's own shared data goes.
    void Stop();

    TOcrEngines(const TOcrEngines &) = delete;
    TOcrEngines &operator=(const TOcrEngines &) = delete;

private:
    // A band of a page, read by whichever thread is free first.
    struct TBand
    {
        std::shared_ptr<TOcrOperation> Operation;
        std::shared_ptr<const TOcrPage> Page;
        TOcrBand Rows;
        std::optional<TOcrResult> Result;
        bool Done = false;
    };

    // What a thread takes from the queue: a picture, or a band of one.
    struct TJob
    {
        std::shared_ptr<TOcrOperation> Operation;
        std::shared_ptr<TBand> Band;
    };

    TOcrEngines();
    void Serve();
    void Read(TOcrEngine &engine, const std::shared_ptr<TOcrOperation> &operation, TOcrBitmap bitmap);
    void ReadBand(TOcrEngine &engine, TBand &band);
    // One of Bands still waiting in the queue, taken out of it; null when all were taken.
    std::shared_ptr<TBand> TakeQueuedBand(const std::vector<std::shared_ptr<TBand>> &bands);
    // The band's result once read.
    std::optional<TOcrResult> ResultOf(const std::shared_ptr<TBand> &band);

    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FBandDone;
    std::deque<TJob> FQueue;
    std::vector<std::shared_ptr<TOcrOperation>> FRunning;
    bool FStopping = false;
    std::vector<std::thread> FThreads;
};
