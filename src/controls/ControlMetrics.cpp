// SPDX-License-Identifier: MIT
#include "ControlMetrics.h"

// At 96 PPI lengths stay as given; at 144 they grow by half.
static_assert(ScaleForPpi(16, 96) == 16);
static_assert(ScaleForPpi(16, 144) == 24);
