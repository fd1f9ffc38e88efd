// SPDX-License-Identifier: MIT
#include "RequestIds.h"

int TRequestIdCounter::Next()
{
    // Unsigned arithmetic wraps without undefined behaviour; the id is that value's bits as an
    // int, so it runs on through the negative numbers and skips 0.
    std::uint32_t last = FLast.load(std::memory_order_relaxed);
    std::uint32_t next = 0;
    do {
        next = last + 1;
        if (next == 0)
            next = 1;
    } while (!FLast.compare_exchange_weak(last, next, std::memory_order_relaxed));
    return static_cast<int>(next);
}

int NextRequestID()
{
    static TRequestIdCounter counter;
    return counter.Next();
}
