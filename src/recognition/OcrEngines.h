// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrOperation.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The recognizer threads of the process. Each thread keeps one recognizer, loaded once for the
// languages asked and reused for every picture after it (loading the models costs far more than
// a small picture); two threads let two pictures be read at once on a machine with two cores.
class TOcrEngines
{
public:
    static TOcrEngines &Instance();

    // Queues the bitmap for the next free thread; Scale is how much it is enlarged for reading.
    std::shared_ptr<TOcrOperation> Start(TOcrBitmap bitmap, const QString &modelFolder, const QString &languages, int scale);

    // Cancels what runs and waits for the threads to end; runs when the process ends, before the
    // recognizer's own shared data goes.
    void Stop();

    TOcrEngines(const TOcrEngines &) = delete;
    TOcrEngines &operator=(const TOcrEngines &) = delete;

private:
    TOcrEngines();
    void Serve();

    std::mutex FMutex;
    std::condition_variable FWake;
    std::deque<std::shared_ptr<TOcrOperation>> FQueue;
    std::vector<std::shared_ptr<TOcrOperation>> FRunning;
    bool FStopping = false;
    std::vector<std::thread> FThreads;
};
