// SPDX-License-Identifier: MIT
#pragma once

// Lengths of the controls are given for 96 DPI and scaled with the PPI they are shown at; Qt's
// logical pixels are 96-DPI pixels, so widgets pass 96 and pure layout functions take the PPI.
constexpr int ScaleForPpi(int value, int ppi)
{
    return static_cast<int>(static_cast<long long>(value) * ppi / 96);
}
