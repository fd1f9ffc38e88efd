// SPDX-License-Identifier: MIT
#include "drawing/ShrunkImageCache.h"

#include "PixelAssert.h"

#include <QPainter>

namespace {

// Every pixel different, so a shrink of the wrong part or a stale one shows.
QImage Pattern(int width, int height, int seed = 0)
{
    // Opaque qRgb values in a premultiplied format are stored unchanged. Red steps by 7 per
    // column, green by 11 per row and blue by x * y, all modulo 256. The seed shifts red and blue,
    // so two seeds give different pictures of the same size. For example, x = 3, y = 2 and seed 0
    // give (21, 22, 6).
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 11) % 256, (x * y + seed) % 256));
    }
    return image;
}

// The reference result copies the part first and then scales it smoothly without keeping the
// aspect ratio. The tests compare the cache's results with this for exact equality, so the cache
// must scale the same way.
QImage Fresh(const QImage &source, const QRect &from, QSize target)
{
    return source.copy(from).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Two QImages share one pixel buffer through Qt's implicit sharing when their bits pointers are
// equal. The tests use this to tell a result served from the cache from one computed again.
bool SharesPixels(const QImage &a, const QImage &b)
{
    return a.constBits() == b.constBits();
}

} // namespace

TEST(ShrunkImageCacheTest, RepeatedShrinkIsServedFromTheCacheAndEqualsAFreshOne)
{
    const QImage source = Pattern(64, 48);
    const struct
    {
        QRect From;
        QSize Target;
    } cases[] = {
        {QRect(0, 0, 64, 48), QSize(16, 12)}, // the whole picture
        {QRect(8, 4, 40, 30), QSize(10, 15)}, // a part of it, read in place
    };
    for (const auto &c : cases) {
        // Each case gets a new cache, so its first Shrink cannot be served by an entry from the
        // case before. The bounds are wide enough that nothing is evicted here.
        TShrunkImageCache cache(4, 1 << 20);
        const QImage first = cache.Shrink(source, c.From, c.Target);
        const QImage second = cache.Shrink(source, c.From, c.Target);
        EXPECT_EQ(first, Fresh(source, c.From, c.Target));
        EXPECT_TRUE(SharesPixels(first, second)) << "not served from the cache";
        EXPECT_EQ(second, first);
    }
}

TEST(ShrunkImageCacheTest, AChangedPictureIsShrunkAfresh)
{
    TShrunkImageCache cache(4, 1 << 20);
    QImage source = Pattern(64, 48);
    const QRect whole = source.rect();
    const QImage before = cache.Shrink(source, whole, QSize(16, 12));
    // The fill writes new pixels into the source. After it, the cache must not hand back the
    // earlier result. The earlier result keeps its own pixels, which is why it still differs from
    // the new one.
    source.fill(Qt::red);
    const QImage after = cache.Shrink(source, whole, QSize(16, 12));
    EXPECT_FALSE(SharesPixels(before, after));
    EXPECT_EQ(after, Fresh(source, whole, QSize(16, 12)));
    EXPECT_NE(after, before);
}

TEST(ShrunkImageCacheTest, APictureWithAnOpenPainterIsNeverServedStale)
{
    // An open painter writes into the picture without changing its cache key.
    TShrunkImageCache cache(4, 1 << 20);
    QImage source = Pattern(64, 48);
    // The painter stays open over both Shrink calls, so the second call comes while painting is
    // still in progress.
    QPainter painter(&source);
    const QImage before = cache.Shrink(source, source.rect(), QSize(16, 12));
    painter.fillRect(source.rect(), Qt::blue);
    const QImage after = cache.Shrink(source, source.rect(), QSize(16, 12));
    // The painter is ended only after the second shrink, so that shrink saw the picture while it
    // was still open. Ending it before the reference is built makes sure the reference reads the
    // finished blue picture.
    painter.end();
    EXPECT_EQ(after, Fresh(source, source.rect(), QSize(16, 12)));
    EXPECT_NE(after, before);
}

TEST(ShrunkImageCacheTest, OtherPartsSizesAndPicturesAreSeparateEntries)
{
    TShrunkImageCache cache(8, 1 << 20);
    const QImage source = Pattern(64, 48);
    const QImage other = Pattern(64, 48, 99);
    // The first entry is taken before three other keys are added, four entries in all within a
    // bound of 8. The last check proves that none of the other keys replaced it.
    const QImage base = cache.Shrink(source, source.rect(), QSize(16, 12));
    EXPECT_EQ(cache.Shrink(source, source.rect(), QSize(32, 24)),
        Fresh(source, source.rect(), QSize(32, 24)));
    EXPECT_EQ(cache.Shrink(source, QRect(0, 0, 32, 48), QSize(16, 12)),
        Fresh(source, QRect(0, 0, 32, 48), QSize(16, 12)));
    EXPECT_EQ(cache.Shrink(other, other.rect(), QSize(16, 12)),
        Fresh(other, other.rect(), QSize(16, 12)));
    EXPECT_TRUE(SharesPixels(base, cache.Shrink(source, source.rect(), QSize(16, 12))));
}

TEST(ShrunkImageCacheTest, KeepsOnlyTheMostRecentEntriesWithinItsBounds)
{
    const QImage source = Pattern(64, 48);
    const QSize a(16, 12), b(20, 15), c(24, 18);

    // With a count bound of 2, the shrinks for a, b and c leave only b and c. The check on b finds
    // it still shared, and the check on a finds it computed again.
    TShrunkImageCache byCount(2, 1 << 20);
    const QImage oldest = byCount.Shrink(source, source.rect(), a);
    const QImage kept = byCount.Shrink(source, source.rect(), b);
    byCount.Shrink(source, source.rect(), c);
    EXPECT_TRUE(SharesPixels(kept, byCount.Shrink(source, source.rect(), b)));
    EXPECT_FALSE(SharesPixels(oldest, byCount.Shrink(source, source.rect(), a)));

    // A result larger than the whole budget is handed out but not kept.
    TShrunkImageCache byBytes(4, 16 * 12 * 4 - 1);
    // A 16 x 12 result at 4 bytes per pixel takes 768 bytes, and the budget is 767. The result is
    // returned but never stored, so each call computes it again.
    const QImage large = byBytes.Shrink(source, source.rect(), a);
    EXPECT_FALSE(SharesPixels(large, byBytes.Shrink(source, source.rect(), a)));
}

TEST(ShrunkImageCacheTest, APartReachingOutsideThePictureReadsAsACopyWould)
{
    TShrunkImageCache cache(4, 1 << 20);
    const QImage source = Pattern(64, 48);
    // The rectangle reaches to (80, 60), past the 64 x 48 picture. QImage::copy fills the part
    // outside the picture with zero pixels, and the cache has to give the same result.
    const QRect beyond(40, 30, 40, 30);
    EXPECT_EQ(cache.Shrink(source, beyond, QSize(10, 10)), Fresh(source, beyond, QSize(10, 10)));
}

TEST(ShrunkImageCacheTest, DrawingAnUnchangedPictureAgainGivesTheSamePixels)
{
    // Through the surface: the second draw comes from the cache and must look like the first;
    // after a change of the bitmap the third must show the change.
    TShrunkImageCache::Shared().Clear();
    TGPBitmap bitmap(Pattern(64, 48), TGPPixelFormat::PixelFormat32bppPARGB);
    // Each draw uses a new 16 x 12 surface with bicubic interpolation. copy() gives the returned
    // image pixels of its own, independent of the surface that ends with the lambda.
    auto draw = [&bitmap]() {
        TSurface s(16, 12);
        s.Graphics->SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
        s.Graphics->DrawImage(bitmap, MakeRect(0.0f, 0.0f, 16.0f, 12.0f));
        return s.Bitmap->ToQImage().copy();
    };
    const QImage first = draw();
    EXPECT_EQ(draw(), first);
    // The fill covers x 0 to 32 of the 64 columns, so it covers the left half of the 16-wide
    // result. The single green pixel alone would be a small change, and the fill makes the change
    // plain.
    bitmap.SetPixel(10, 10, 0xFF00FF00);
    TGPGraphics(&bitmap.Pixels()).FillRectangle(TGPSolidBrush(0xFF0000FF), MakeRect(0, 0, 32, 48));
    const QImage changed = draw();
    EXPECT_NE(changed, first);
    // Pixel (2, 6) at a scale of 4 reads source columns near 8 to 12, inside the blue half. The
    // tolerance of 2 allows for rounding in the filter.
    EXPECT_TRUE(ColorNear(changed.pixel(2, 6), 0xFF0000FF, 2));
}

TEST(ShrunkImageCacheTest, ABitmapWithAnOpenSurfaceIsDrawnAsItIsNow)
{
    // A surface kept open on the bitmap draws into it between two shrunk draws of it.
    TShrunkImageCache::Shared().Clear();
    const IGPBitmap bitmap = std::make_shared<TGPBitmap>(Pattern(64, 48));
    // This Graphics stays alive on the bitmap across both draws, and it is the only thing that
    // writes into the bitmap between them.
    const IGPGraphics open = TGPGraphics::FromImage(bitmap);
    auto draw = [&bitmap]() {
        TSurface s(16, 12);
        s.Graphics->SetInterpolationMode(TGPInterpolationMode::InterpolationModeHighQualityBicubic);
        s.Graphics->DrawImage(*bitmap, MakeRect(0.0f, 0.0f, 16.0f, 12.0f));
        return s.Bitmap->ToQImage().copy();
    };
    const QImage before = draw();
    open->Clear(0xFF00FF00);
    const QImage after = draw();
    EXPECT_NE(after, before);
    // Clear paints the whole bitmap green, so the centre of the shrunk result must be green within
    // rounding.
    EXPECT_TRUE(ColorNear(after.pixel(8, 6), 0xFF00FF00, 2));
}
