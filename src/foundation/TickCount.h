// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Milliseconds of a monotonic clock: for intervals, never for dates.
quint64 TickCountMs();
