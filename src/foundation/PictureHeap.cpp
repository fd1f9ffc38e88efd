// SPDX-License-Identifier: MIT
#include "foundation/PictureHeap.h"

#include <QtGlobal>

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
// Ten 32-bit copies of the picture: the decoder's, the converted and the cropped one, the
// composed result with its layers and the encoder's rows, with room to spare. Untouched pages
// cost nothing; the bound keeps the reservation sane for a 16K picture.
constexpr std::size_t CopiesReserved = 10;
constexpr std::size_t ReservationLimit = std::size_t(1) << 30;
constexpr std::size_t ReservationBase = std::size_t(64) << 20;

} // namespace

void ReservePictureHeap(QSize pictureSize)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's allocator keeps heaps of its own; this would only add a large
    // block to its quarantine.
    Q_UNUSED(pictureSize);
#else
    // All blocks from the heap, however large; freed ones kept for the next copy.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(ReservationLimit * 2, INT32_MAX)));
    if (!pictureSize.isValid())
        return;
    const std::size_t pictureBytes = std::size_t(pictureSize.width()) * std::size_t(pictureSize.height()) * 4;
    const std::size_t bytes = std::min(ReservationLimit, ReservationBase + CopiesReserved * pictureBytes);
    // Grows the heap by the reservation without touching it, advises it, and gives it back to
    // the heap's free top, where the next allocations are cut from.
    void *block = std::malloc(bytes);
    if (!block)
        return; // a machine that refuses the reservation frames all the same, only slower
    const std::uintptr_t begin = (std::uintptr_t(block) + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (std::uintptr_t(block) + bytes) & ~(HugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    std::free(block);
#endif
}
