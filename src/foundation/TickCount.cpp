// SPDX-License-Identifier: MIT
#include "TickCount.h"

#include <chrono>

quint64 TickCountMs()
{
    using namespace std::chrono;
    // steady_clock ignores changes to the wall clock, so later readings are never smaller.
    return static_cast<quint64>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
