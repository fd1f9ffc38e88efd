// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QMutex>
#include <QRect>
#include <QSize>

#include <vector>

// Pictures recently shrunk with smooth averaging, so that drawing the same unchanged picture at
// the same size again (the editor repaints its view many times between two changes of a
// screenshot of 4K or more) costs a plain blit instead of a full rescale.
//
// Entries are found by the source's QImage::cacheKey(), the source rectangle and the target
// size. The key changes whenever the pixels are reached for writing (QImage detaches), so a
// changed picture is never served stale. A painter that is already open on a picture writes
// without changing its key, so a picture that is being painted on is shrunk afresh every time.
// Safe from any thread: lookups and updates take a lock, the scaling itself runs outside it.
class TShrunkImageCache
{
public:
    // Keeps at most MaxEntries results and MaxBytes of pixels; larger results are not kept.
    TShrunkImageCache(int maxEntries, qsizetype maxBytes);

    // The cache that TGPGraphics::DrawImage uses: four entries, 64 MB.
    static TShrunkImageCache &Shared();

    // From (inside Source) scaled smoothly to Target, from the cache when possible. The whole
    // picture is scaled without a copy of it; a part of it is read in place.
    QImage Shrink(const QImage &source, const QRect &from, QSize target);

    void Clear();

private:
    struct TEntry
    {
        qint64 SourceKey;
        QRect From;
        QSize Target;
        QImage Scaled;
    };

    int FMaxEntries;
    qsizetype FMaxBytes;
    QMutex FLock;
    std::vector<TEntry> FEntries; // most recently used first
};
