// SPDX-License-Identifier: MIT
#include "editor/EditorAnnotation.h"

#include "editor/PixelFixtures.h"

#include <gtest/gtest.h>

// Two bitmaps with the same pixels are built here. Equality goes by which bitmap object an edit
// holds and by its origin, not by pixel content: lookalike matches bitmap pixel for pixel, yet its
// edit compares unequal.
TEST(EditorAnnotationTest, TheSameEditMeansTheSameBitmapObjectAtTheSamePlace)
{
    const auto bitmap = std::make_shared<const TInkedPixels>(LayerImage(2, 3, {{{0, 0}, 0xFFFF0000}}));
    const auto lookalike = std::make_shared<const TInkedPixels>(bitmap->ToImage());
    ASSERT_EQ(bitmap->ToImage(), lookalike->ToImage());

    const TEditorAnnotation edit {bitmap, QPoint(4, 5)};
    EXPECT_EQ(edit, (TEditorAnnotation {bitmap, QPoint(4, 5)}));
    EXPECT_NE(edit, (TEditorAnnotation {lookalike, QPoint(4, 5)}));
    EXPECT_NE(edit, (TEditorAnnotation {bitmap, QPoint(4, 6)}));

    // Lists compare edit by edit, which is how a document tells whether it changed.
    const TEditorAnnotations clean {edit};
    EXPECT_EQ(clean, TEditorAnnotations {edit});
    EXPECT_NE(clean, TEditorAnnotations {(TEditorAnnotation {lookalike, QPoint(4, 5)})});
    // A list holding the same edit twice differs from the one-edit list, so the count of edits
    // matters as well as each edit.
    EXPECT_NE(clean, (TEditorAnnotations {edit, edit}));
}

TEST(EditorAnnotationTest, RectIsWhereThePixelsLieInSourceSpace)
{
    const auto bitmap = std::make_shared<const TInkedPixels>(LayerImage(2, 3, {{{0, 0}, 0xFFFF0000}}));
    const TEditorAnnotation edit {bitmap, QPoint(-4, 5)};
    EXPECT_TRUE(edit.HasBitmap());
    // Rect takes its top-left from the origin and its size from the bitmap. Origin (-4, 5) with a
    // 2 x 3 bitmap gives QRect(-4, 5, 2, 3), and negative origins are kept as they are.
    EXPECT_EQ(edit.Rect(), QRect(-4, 5, 2, 3));

    const TEditorAnnotation nothing {nullptr, QPoint(1, 1)};
    EXPECT_FALSE(nothing.HasBitmap());
    EXPECT_TRUE(nothing.Rect().isEmpty());
    // A bitmap object holding a null QImage counts as no bitmap, just like a null pointer.
    const TEditorAnnotation nullImage {std::make_shared<const TInkedPixels>(QImage()), QPoint(1, 1)};
    EXPECT_FALSE(nullImage.HasBitmap());
}
