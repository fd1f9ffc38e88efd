// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>

// Ids of background requests (version check, share upload, share deletion). A handler on the
// user-interface thread compares the id of an answer with the id it is waiting for, so 0 stands
// for "none" and is never handed out, also after the counter wraps around.
class TRequestIdCounter
{
public:
    explicit TRequestIdCounter(std::uint32_t last = 0)
        : FLast(last)
    {
    }

    // The next id; safe from any thread.
    int Next();

private:
    std::atomic<std::uint32_t> FLast;
};

// The next id of the process-wide counter.
int NextRequestID();
