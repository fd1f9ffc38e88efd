// SPDX-License-Identifier: MIT
#include "drawing/ShrunkImageCache.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

// The rectangle From of Source (inside it), without copying its pixels where the format allows:
// a view on Source's own lines, which Source must outlive.
QImage PartOf(const QImage &source, const QRect &from)
{
    if (from == source.rect())
        return source;
    if (source.depth() % 8 != 0 || source.colorCount() > 0)
        return source.copy(from);
    const uchar *first = source.constScanLine(from.y()) + from.x() * (source.depth() / 8);
    return QImage(first, from.width(), from.height(), source.bytesPerLine(), source.format());
}

} // namespace

TShrunkImageCache::TShrunkImageCache(int maxEntries, qsizetype maxBytes)
    : FMaxEntries(maxEntries)
    , FMaxBytes(maxBytes)
{
}

TShrunkImageCache &TShrunkImageCache::Shared()
{
    static TShrunkImageCache cache(4, qsizetype(64) * 1024 * 1024);
    return cache;
}

QImage TShrunkImageCache::Shrink(const QImage &source, const QRect &from, QSize target)
{
    // Outside the picture a part reads as transparent (or black), as a copy of it would.
    const bool inside = source.rect().contains(from);
    // A painter open on the picture changes its pixels without changing its key.
    const bool cacheable = inside && !source.paintingActive();
    const qint64 key = source.cacheKey();
    if (cacheable) {
        QMutexLocker locker(&FLock);
        const auto found = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry &e) {
            return e.SourceKey == key && e.From == from && e.Target == target;
        });
        if (found != FEntries.end()) {
            std::rotate(FEntries.begin(), found, found + 1);
            return FEntries.front().Scaled;
        }
    }

    const QImage part = inside ? PartOf(source, from) : source.copy(from);
    QImage scaled = part.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaling to the same size hands back the part itself, which may borrow Source's pixels.
    if (scaled.size() == part.size())
        scaled = part.copy();
    if (!cacheable || scaled.sizeInBytes() > FMaxBytes)
        return scaled;

    QMutexLocker locker(&FLock);
    std::erase_if(FEntries, [&](const TEntry &e) {
        return e.SourceKey == key && e.From == from && e.Target == target;
    });
    FEntries.insert(FEntries.begin(), {key, from, target, scaled});
    qsizetype bytes = 0;
    size_t keep = 0;
    while (keep < FEntries.size() && int(keep) < FMaxEntries
        && bytes + FEntries[keep].Scaled.sizeInBytes() <= FMaxBytes) {
        bytes += FEntries[keep].Scaled.sizeInBytes();
        ++keep;
    }
    FEntries.resize(keep);
    return scaled;
}

void TShrunkImageCache::Clear()
{
    QMutexLocker locker(&FLock);
    FEntries.clear();
}
