// SPDX-License-Identifier: MIT
#include "recognition/OcrScanThreads.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct TScanThread
{
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Ended;
};

std::mutex ThreadsMutex;
// Never destroyed: a process that ends without joining them (a test program) must not end in
// std::terminate over a thread still joinable.
std::vector<TScanThread> &Threads = *new std::vector<TScanThread>;

// Joins the threads that have ended (all of them when Everything: the caller has waited).
void JoinEnded(bool everything)
{
    const std::lock_guard lock(ThreadsMutex);
    std::erase_if(Threads, [everything](TScanThread &scan) {
        if (!everything && !scan.Ended->load())
            return false;
        if (scan.Ended->load())
            scan.Thread.join();
        else
            scan.Thread.detach();
        return true;
    });
}

bool AllEnded()
{
    const std::lock_guard lock(ThreadsMutex);
    for (const TScanThread &scan : Threads)
        if (!scan.Ended->load())
            return false;
    return true;
}

} // namespace

void StartOcrScanThread(std::function<void()> run)
{
    JoinEnded(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([run = std::move(run), ended] {
        run();
        ended->store(true);
    });
    const std::lock_guard lock(ThreadsMutex);
    Threads.push_back({std::move(thread), std::move(ended)});
}

void JoinOcrScanThreads(std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!AllEnded() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    JoinEnded(true);
}
