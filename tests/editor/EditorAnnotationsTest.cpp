// SPDX-License-Identifier: MIT
#include "editor/EditorAnnotations.h"

#include "editor/PixelFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Opaque red in ARGB order, with alpha in the top byte.
constexpr QRgb Red = 0xFFFF0000;

// Wraps the image, unchanged, in a shared TInkedPixels placed at origin, so each case controls the
// format and the transparent pixels itself.
TEditorAnnotation Annotation(const QPoint &origin, const QImage &bitmap)
{
    return {std::make_shared<const TInkedPixels>(bitmap), origin};
}

// A fully visible square of Size pixels at Origin.
TEditorAnnotation Opaque(const QPoint &origin, int size = 1)
{
    return Annotation(origin, PixelImage(size, size, QImage::Format_ARGB32, Red));
}

} // namespace

TEST(EditorAnnotationsTest, AnnotationFromLayerTrimsToTheVisiblePixels)
{
    // Each case gives the layer, the origin passed in, and the box of visible pixels it expects,
    // in layer coordinates. Visibility goes by alpha alone: a red pixel with alpha 0 is empty,
    // while alpha 1 still counts.
    struct Case
    {
        const char *name;
        QImage layer;
        QPoint origin;
        QRect box; // in the layer; empty for "no bitmap"
    };
    const Case cases[] = {
        {"no layer", QImage(), QPoint(3, 4), QRect()},
        {"empty layer", LayerImage(6, 5), QPoint(-105, -105), QRect()},
        {"colour without alpha is invisible", LayerImage(6, 5, {{{2, 2}, 0x00FF0000}}),
            QPoint(0, 0), QRect()},
        {"one faint pixel", LayerImage(6, 5, {{{2, 3}, 0x01FF0000}}), QPoint(10, 20),
            QRect(2, 3, 1, 1)},
        {"two pixels span their box", LayerImage(6, 5, {{{1, 0}, Red}, {{4, 4}, Red}}),
            QPoint(-105, -105), QRect(1, 0, 4, 5)},
        {"the box is found across rows", LayerImage(6, 5, {{{4, 1}, Red}, {{1, 3}, Red}}),
            QPoint(0, 0), QRect(1, 1, 4, 3)},
        {"corner to corner", LayerImage(6, 5, {{{0, 0}, Red}, {{5, 4}, Red}}), QPoint(7, -7),
            QRect(0, 0, 6, 5)},
        {"the last column alone", LayerImage(6, 5, {{{5, 2}, Red}}), QPoint(0, 0),
            QRect(5, 2, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TEditorAnnotation annotation = AnnotationFromLayer(c.layer, c.origin);
        // With nothing visible, the annotation keeps the origin it was given instead of shifting
        // it.
        if (c.box.isEmpty()) {
            EXPECT_FALSE(annotation.HasBitmap());
            EXPECT_EQ(annotation.Origin, c.origin);
            continue;
        }
        ASSERT_TRUE(annotation.HasBitmap());
        // Worked through "two pixels span their box": pixels at (1, 0) and (4, 4) give the box (1,
        // 0, 4, 5), so origin (-105, -105) becomes (-104, -105) and the bitmap is the 4 x 5 copy
        // of that box.
        EXPECT_EQ(annotation.Origin, c.origin + c.box.topLeft());
        EXPECT_EQ(annotation.Bitmap->ToImage(), c.layer.copy(c.box));
    }
}

// Told where a gesture painted, the trim reads only there: the pixels found and their box are
// those of the whole scan, and a pixel outside the painted region is not even looked at.
TEST(EditorAnnotationsTest, AnnotationFromLayerReadsOnlyWhereTheGesturePainted)
{
    // Two pixels share row 20 near the top, and one sits near the bottom-right corner, far from
    // the others.
    const QImage layer = LayerImage(300, 200, {{{10, 20}, Red}, {{150, 20}, Red}, {{290, 190}, Red}});
    const TEditorAnnotation whole = AnnotationFromLayer(layer, QPoint(-5, -5));
    ASSERT_TRUE(whole.HasBitmap());

    // The region covers the first two pixels with one rectangle and the third with another. The
    // limited scan must therefore find the same box, from (10, 20) to (290, 190), as the full
    // scan.
    QRegion painted(QRect(0, 0, 160, 30));
    painted += QRect(280, 180, 20, 20);
    const TEditorAnnotation told = AnnotationFromLayer(layer, QPoint(-5, -5), painted);
    ASSERT_TRUE(told.HasBitmap());
    EXPECT_EQ(told.Rect(), whole.Rect());
    EXPECT_EQ(told.Bitmap->ToImage(), whole.Bitmap->ToImage());
    // The limited scan may hold no more bytes than the full one.
    EXPECT_LT(told.Bytes(), whole.Bytes() + 1);

    // The last pixel lies outside what the gesture said it painted.
    const TEditorAnnotation partial = AnnotationFromLayer(layer, QPoint(0, 0), QRegion(0, 0, 160, 30));
    ASSERT_TRUE(partial.HasBitmap());
    EXPECT_EQ(partial.Rect(), QRect(QPoint(10, 20), QPoint(150, 20)));
    EXPECT_FALSE(AnnotationFromLayer(layer, QPoint(0, 0), QRegion(100, 100, 50, 50)).HasBitmap());
}

TEST(EditorAnnotationsTest, AnnotationFromLayerOwnsStraightAlphaPixels)
{
    // In a premultiplied layer, red 0x80 at alpha 0x80 stands for full red. The annotation must
    // give it back as red 0xFF with alpha 0x80 kept.
    QImage layer(4, 4, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    layer.setPixel(1, 2, qRgba(0x80, 0, 0, 0x80)); // half-transparent pure red, premultiplied
    const TEditorAnnotation annotation = AnnotationFromLayer(layer, QPoint(0, 0));
    ASSERT_TRUE(annotation.HasBitmap());
    // The single pixel is trimmed to a 1 x 1 bitmap, so the origin moves onto it.
    EXPECT_EQ(annotation.Origin, QPoint(1, 2));
    const QRgb pixel = annotation.Bitmap->Pixel(0, 0);
    EXPECT_EQ(qAlpha(pixel), 0x80);
    EXPECT_EQ(qRed(pixel), 0xFF);

    // Drawing on the layer afterwards must not reach the committed edit.
    QImage straight = LayerImage(3, 3, {{{1, 1}, Red}});
    const TEditorAnnotation kept = AnnotationFromLayer(straight, QPoint(0, 0));
    // Repainting the whole source layer afterwards leaves the annotation's pixel red, so the
    // bitmap does not share storage with the layer.
    straight.fill(0xFF00FF00);
    EXPECT_EQ(kept.Bitmap->Pixel(0, 0), Red);
}

// The expected value is the index of the chosen annotation, or -1 for none; later entries in the
// list lie on top.
TEST(EditorAnnotationsTest, HitTestFindsTheTopmostVisiblePixelNearThePoint)
{
    // A 3x3 bitmap whose only visible pixel is its centre.
    const TEditorAnnotation ring = Annotation(QPoint(10, 10), LayerImage(3, 3, {{{1, 1}, Red}}));
    // A 2x2 bitmap whose only visible pixel is its bottom-left one; in memory the row after the
    // first starts with it, so a window not clipped to the width would find it from the right.
    const TEditorAnnotation bottomLeft
        = Annotation(QPoint(0, 0), LayerImage(2, 2, {{{0, 1}, Red}}));
    const TEditorAnnotation empty {nullptr, QPoint(0, 0)};
    const TEditorAnnotation nullImage {std::make_shared<const TInkedPixels>(QImage()), QPoint(0, 0)};

    struct Case
    {
        const char *name;
        TEditorAnnotations annotations;
        QPoint point;
        int tolerance;
        int expected;
    };
    // An exact hit on a visible pixel beats any near hit. Among exact hits, and among near hits,
    // the later index wins. The tolerance reaches the same distance along both axes and includes
    // its end: (8, 8) lies within 2 of (10, 10), but (7, 10) does not. The INT_MAX case checks
    // that a point at the edge of the int range still misses.
    const Case cases[] = {
        {"no annotations", {}, QPoint(0, 0), 4, -1},
        {"a visible pixel", {Opaque(QPoint(5, 5))}, QPoint(5, 5), 0, 0},
        {"the topmost of two wins", {Opaque(QPoint(0, 0), 4), Opaque(QPoint(2, 2), 4)},
            QPoint(3, 3), 0, 1},
        {"a lower one where the upper one does not reach",
            {Opaque(QPoint(0, 0), 4), Opaque(QPoint(2, 2), 4)}, QPoint(1, 1), 0, 0},
        {"an exact hit below beats a near hit on top",
            {Opaque(QPoint(10, 10)), Opaque(QPoint(11, 10))}, QPoint(10, 10), 2, 0},
        {"near hits take the topmost", {Opaque(QPoint(10, 10)), Opaque(QPoint(11, 10))},
            QPoint(10, 12), 2, 1},
        {"a transparent pixel is not a hit", {ring}, QPoint(10, 10), 0, -1},
        {"but it is near one", {ring}, QPoint(10, 10), 1, 0},
        {"the tolerance is inclusive", {Opaque(QPoint(11, 10))}, QPoint(13, 10), 2, 0},
        {"and no wider", {Opaque(QPoint(11, 10))}, QPoint(13, 10), 1, -1},
        {"above and left of the bitmap", {Opaque(QPoint(10, 10))}, QPoint(8, 8), 2, 0},
        {"too far above and left", {Opaque(QPoint(10, 10))}, QPoint(7, 10), 2, -1},
        {"right of the bitmap, clipped to its width", {bottomLeft}, QPoint(3, 0), 2, -1},
        {"below the bitmap, clipped to its height", {bottomLeft}, QPoint(0, 3), 2, 0},
        {"negative source positions", {Opaque(QPoint(-105, -105))}, QPoint(-105, -104), 1, 0},
        {"far away", {Opaque(QPoint(0, 0))}, QPoint(std::numeric_limits<int>::max(), 0), 32, -1},
        {"annotations without a bitmap are skipped", {Opaque(QPoint(0, 0)), empty, nullImage},
            QPoint(0, 0), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitTestAnnotations(c.annotations, c.point, c.tolerance), c.expected);
    }
}

// The expected values match the ceiling of 4 / scale, clamped to 1 to 32. For example, 3.0 gives
// 1.33 and so 2, and 0.13 gives 30.8 and so 31. A zero or negative scale gives the maximum of 32.
TEST(EditorAnnotationsTest, HitToleranceIsAboutFourScreenPixels)
{
    struct Case
    {
        double scale;
        int tolerance;
    };
    const Case cases[] = {
        {1.0, 4},
        {2.0, 2},
        {3.0, 2},
        {4.0, 1},
        {8.0, 1},
        {0.5, 8},
        {0.13, 31},
        {0.125, 32},
        {0.1, 32},
        {0.0, 32},
        {-1.0, 32},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(HitTestTolerance(c.scale), c.tolerance);
    }
}
