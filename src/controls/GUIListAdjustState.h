// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The fingerprint of everything a panel list's layout depends on, so that a list whose inputs
// did not change is not laid out again. Two independent 64-bit hashes keep a collision from
// silently skipping a needed layout.
struct TGUIListAdjustState
{
    std::uint64_t Hash1 = 0;
    std::uint64_t Hash2 = 0;
    int ControlCount = 0; // all children
    int LayoutControlCount = 0; // children that take part

    bool operator==(const TGUIListAdjustState &other) const = default;
};

// Feeds values into both hashes of a fingerprint. Kind: 1 for a horizontal list, 2 for a
// vertical one, so that the same inputs give different prints for the two kinds.
class TGUIListAdjustHasher
{
public:
    explicit TGUIListAdjustHasher(std::uint64_t kind)
        : FHash1(0xCBF29CE484222325ULL ^ kind)
        , FHash2(0x84222325CBF29CE4ULL + kind)
    {
    }

    void Add(std::uint64_t value)
    {
        FHash1 = (FHash1 ^ value) * 0x100000001B3ULL;
        FHash2 ^= value + 0x9E3779B97F4A7C15ULL + (FHash2 << 6) + (FHash2 >> 2);
    }

    TGUIListAdjustState State(int controlCount, int layoutControlCount) const
    {
        return {FHash1, FHash2, controlCount, layoutControlCount};
    }

private:
    std::uint64_t FHash1;
    std::uint64_t FHash2;
};
