// SPDX-License-Identifier: MIT
#include "editor/EditorDocument.h"

#include "editor/PixelFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Green = 0xFF00FF00;

// A loaded document that counts the undo steps it records.
struct Fixture
{
    TEditorDocument document;
    TEditorCleanState clean;
    QList<TEditorEditBase> recorded;

    explicit Fixture(const QImage &capture = CaptureImage(40, 30, Blue), bool saved = true)
    {
        document.OnRecordEdit = [this](const TEditorEditBase &base) { recorded.append(base); };
        document.SetImage(capture, QColor(White), saved, clean);
    }

    // A gesture that paints the given pixels, given in source space.
    void Paint(std::initializer_list<std::pair<QPoint, QRgb>> pixels,
        const QPoint &imageOrigin = QPoint(33, 33), const QSize &resultSize = QSize(106, 96))
    {
        document.BeginEdit(imageOrigin, resultSize);
        QImage *gesture = document.GestureLayer();
        for (const auto &[point, color] : pixels)
            gesture->setPixel(point - document.LayerOrigin(), color);
        document.ComposeGesture();
    }
};

QRgb LayerPixel(const TEditorDocument &document, const QPoint &source)
{
    return document.DrawingLayer()->pixel(source - document.LayerOrigin());
}

// The drawing layer as the document's edits make it, drawn from scratch.
QImage ComposedFromScratch(const TEditorDocument &document)
{
    QImage layer(document.DrawingLayer()->size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    for (const TEditorAnnotation &edit : document.Annotations())
        painter.drawImage(edit.Origin - document.LayerOrigin(), edit.Bitmap->ToImage());
    return layer;
}

} // namespace

TEST(EditorDocumentTest, EmptyPictureIsRefusedBeforeAnythingChanges)
{
    Fixture f;
    f.Paint({{{5, 5}, Red}});
    f.document.CommitEdit();
    const int revision = f.document.DocumentRevision();
    for (const QImage &empty : {QImage(), QImage(0, 5, QImage::Format_RGB32)}) {
        try {
            f.document.SetImage(empty, QColor(White), false, f.clean);
            FAIL() << "an empty picture was loaded";
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), "Cannot edit an empty screenshot.");
        }
    }
    EXPECT_EQ(f.document.DocumentRevision(), revision);
    EXPECT_EQ(f.document.Annotations().size(), 1);
    EXPECT_EQ(f.document.SourceBitmap().size(), QSize(40, 30));
}

TEST(EditorDocumentTest, SetImageCropsOnlyWhenAllFourCornersMatch)
{
    struct Case
    {
        const char *name;
        QImage capture;
        QSize userSize;
        QPoint cropOrigin;
        QRgb autoColor;
    };
    const Case cases[] = {
        {"one differing pixel", CaptureImage(20, 10, Blue, {{{7, 3}, Red}}), QSize(1, 1),
            QPoint(7, 3), Blue},
        {"one colour", CaptureImage(20, 10, Blue), QSize(20, 10), QPoint(0, 0), Blue},
        {"corners differ", CaptureImage(20, 10, Blue, {{{19, 9}, Red}, {{7, 3}, Red}}),
            QSize(20, 10), QPoint(0, 0), White},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.capture);
        EXPECT_EQ(f.document.UserBitmap().size(), c.userSize);
        EXPECT_EQ(f.document.CropOrigin(), c.cropOrigin);
        EXPECT_EQ(f.document.AutoColor().rgb(), c.autoColor);
        EXPECT_EQ(f.document.SourceBitmap().size(), QSize(20, 10));
    }
}

TEST(EditorDocumentTest, PaletteOfTheGeneratedBackgroundsComesFromTheUncroppedPicture)
{
    // Blue all round a small red middle: cropped to the red, but the palette still sees blue
    // as the dominant colour.
    QImage capture = CaptureImage(40, 30, Blue);
    QPainter(&capture).fillRect(QRect(15, 10, 10, 10), QColor::fromRgb(Red));
    Fixture f(capture);
    ASSERT_EQ(f.document.UserBitmap().size(), QSize(10, 10));
    EXPECT_EQ(f.document.ShapePalette().Colors[0], TGPColor(Blue));
    EXPECT_EQ(f.document.ShapePalette().Colors[1], TGPColor(Red));

    f.document.SetImage(CaptureImage(8, 8, Green), QColor(White), false, f.clean);
    EXPECT_EQ(f.document.ShapePalette().Colors[0], TGPColor(Green));
    f.document.ResetDocument();
    EXPECT_EQ(f.document.ShapePalette().Colors[0], TGPColor(0));
}

TEST(EditorDocumentTest, CommitKeepsOneTrimmedAnnotationAndOneUndoStep)
{
    Fixture f;
    const int revision = f.document.DocumentRevision();
    EXPECT_EQ(f.document.DrawingLayer(), nullptr);
    f.Paint({{{2, 3}, Red}, {{4, 6}, Red}});
    // A new document's first layer reaches 105 pixels beyond the capture and over the result.
    EXPECT_EQ(f.document.LayerOrigin(), QPoint(-105, -105));
    EXPECT_EQ(f.document.DrawingLayer()->size(), QSize(40 + 210, 30 + 210));
    EXPECT_EQ(LayerPixel(f.document, QPoint(4, 6)), Red);

    f.document.CommitEdit();
    ASSERT_EQ(f.document.Annotations().size(), 1);
    const TEditorAnnotation &annotation = f.document.Annotations().first();
    EXPECT_EQ(annotation.Rect(), QRect(QPoint(2, 3), QPoint(4, 6)));
    EXPECT_EQ(annotation.Bitmap->Pixel(0, 0), Red);
    EXPECT_EQ(f.document.GestureLayer(), nullptr);
    EXPECT_FALSE(f.document.EditInProgress());
    ASSERT_EQ(f.recorded.size(), 1);
    EXPECT_TRUE(f.recorded.first().Annotations.isEmpty());
    EXPECT_FALSE(f.recorded.first().Layer.HasLayer());
    EXPECT_EQ(f.recorded.first().Layer.Origin, QPoint(-105, -105));
    // Only a new picture starts a new revision; stale background results key on it.
    EXPECT_EQ(f.document.DocumentRevision(), revision);
    f.document.SetImage(CaptureImage(5, 5, Blue), QColor(White), true, f.clean);
    EXPECT_EQ(f.document.DocumentRevision(), revision + 1);
    EXPECT_TRUE(f.document.Annotations().isEmpty());
    EXPECT_EQ(f.document.LayerOrigin(), QPoint(-105, -105));
}

TEST(EditorDocumentTest, PendingLayerCoversTheWholeResult)
{
    // A result far larger than the capture margin: the frame and band around the screenshot.
    // With Auto crop on the result starts at the crop origin (10, 8) minus the image origin.
    for (const bool autoCrop : {false, true}) {
        SCOPED_TRACE(autoCrop);
        Fixture f(CaptureImage(40, 30, White, {{{10, 8}, Blue}}));
        f.document.SetAutoCrop(autoCrop);
        const QPoint layerOrigin = autoCrop ? QPoint(-190, -142) : QPoint(-200, -150);
        f.Paint({{layerOrigin, Red}}, QPoint(200, 150), QSize(500, 400));
        EXPECT_EQ(f.document.LayerOrigin(), layerOrigin);
        EXPECT_EQ(f.document.DrawingLayer()->size(), QSize(500, 400));
        EXPECT_EQ(f.document.GestureLayer()->size(), QSize(500, 400));
        f.document.CommitEdit();
        ASSERT_EQ(f.document.Annotations().size(), 1);
        EXPECT_EQ(f.document.Annotations().first().Origin, layerOrigin);
    }
}

TEST(EditorDocumentTest, CancelRestoresTheLayerAndEdits)
{
    Fixture f;
    f.Paint({{{5, 5}, Red}});
    f.document.CommitEdit();
    const TEditorAnnotations before = f.document.Annotations();
    const QImage *layerBefore = f.document.DrawingLayer();
    const QPoint originBefore = f.document.LayerOrigin();

    f.Paint({{{6, 6}, Green}}, QPoint(300, 300), QSize(700, 700));
    ASSERT_TRUE(f.document.EditInProgress());
    f.document.CancelEdit();
    EXPECT_FALSE(f.document.EditInProgress());
    EXPECT_EQ(f.document.Annotations(), before);
    EXPECT_EQ(f.document.DrawingLayer(), layerBefore);
    EXPECT_EQ(f.document.LayerOrigin(), originBefore);
    EXPECT_EQ(f.document.GestureLayer(), nullptr);
    EXPECT_EQ(f.recorded.size(), 1);

    // A cancelled move puts the edit back where it was.
    f.document.BeginEdit(QPoint(33, 33), QSize(106, 96));
    f.document.SetMove(0, QPoint(5, 5));
    f.document.MoveAnnotationTo(QPoint(20, 20));
    f.document.CancelEdit();
    EXPECT_EQ(f.document.Annotations(), before);
    EXPECT_EQ(f.document.MoveIndex(), -1);
    EXPECT_EQ(f.recorded.size(), 1);
}

TEST(EditorDocumentTest, GestureThatLeavesNothingVisibleIsCancelled)
{
    Fixture f;
    f.Paint({{{5, 5}, 0x00FF0000}}); // a colour with alpha 0
    f.document.CommitEdit();
    EXPECT_TRUE(f.document.Annotations().isEmpty());
    EXPECT_FALSE(f.document.EditInProgress());
    EXPECT_TRUE(f.recorded.isEmpty());
    EXPECT_EQ(f.document.DrawingLayer(), nullptr);
}

TEST(EditorDocumentTest, MoveThatEndsWhereItBeganAddsNoUndoStep)
{
    Fixture f;
    f.Paint({{{5, 5}, Red}});
    f.document.CommitEdit();
    const TEditorAnnotation original = f.document.Annotations().first();

    const QPoint ends[] = {QPoint(5, 5), QPoint(9, 2)};
    for (const QPoint &end : ends) {
        SCOPED_TRACE(end.x());
        const qsizetype steps = f.recorded.size();
        f.document.BeginEdit(QPoint(33, 33), QSize(106, 96));
        f.document.SetMove(0, QPoint(5, 5));
        f.document.MoveAnnotationTo(end);
        f.document.CommitEdit();
        const bool moved = end != original.Origin;
        EXPECT_EQ(f.recorded.size(), steps + (moved ? 1 : 0));
        EXPECT_EQ(f.document.Annotations().first().Origin, end);
        EXPECT_EQ(f.document.Annotations().first().Bitmap, original.Bitmap);
        EXPECT_EQ(f.document.MoveIndex(), -1);
    }
}

TEST(EditorDocumentTest, RebuildDrawsTheAnnotationsInOrderAndGrowsToCoverThem)
{
    Fixture f;
    f.Paint({{{5, 5}, Red}, {{6, 5}, Red}});
    f.document.CommitEdit();
    f.Paint({{{6, 5}, Blue}});
    f.document.CommitEdit();

    // An undo step hands back edits outside the current layer: the rebuild must reach them.
    TEditorAnnotations edits = f.document.Annotations();
    const QImage green = PixelImage(2, 1, QImage::Format_ARGB32, Green);
    edits.append({std::make_shared<const TInkedPixels>(green), QPoint(500, 400)});
    f.document.RestoreEdits({f.document.LayerOrigin(), QSize()}, edits);
    f.document.RebuildDrawingLayer();

    ASSERT_NE(f.document.DrawingLayer(), nullptr);
    EXPECT_EQ(f.document.LayerOrigin(), QPoint(5, 5));
    EXPECT_EQ(f.document.DrawingLayer()->size(), QSize(497, 396));
    EXPECT_EQ(f.document.DrawingLayer()->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(LayerPixel(f.document, QPoint(5, 5)), Red);
    EXPECT_EQ(LayerPixel(f.document, QPoint(6, 5)), Blue); // the later edit on top
    EXPECT_EQ(LayerPixel(f.document, QPoint(501, 400)), Green);
    EXPECT_EQ(qAlpha(LayerPixel(f.document, QPoint(100, 100))), 0);
}

// An undo step keeps where the layer lay, not its pixels: restoring it draws the layer again from
// the step's edits, at the same place and size.
TEST(EditorDocumentTest, AStepsLayerIsDrawnAgainFromItsEdits)
{
    Fixture f;
    f.Paint({{{5, 5}, Red}, {{6, 5}, Red}});
    f.document.CommitEdit();
    const TEditorLayerPlace afterFirst = f.document.LayerPlace();
    f.Paint({{{6, 5}, Blue}, {{20, 9}, Blue}});
    f.document.CommitEdit();
    ASSERT_EQ(f.recorded.size(), 2);
    const TEditorEditBase beforeSecond = f.recorded.last();
    EXPECT_EQ(beforeSecond.Layer, afterFirst);

    const TEditorLayerPlace afterSecond = f.document.LayerPlace();
    const TEditorAnnotations both = f.document.Annotations();
    f.document.RestoreEdits(beforeSecond.Layer, beforeSecond.Annotations);
    ASSERT_NE(f.document.DrawingLayer(), nullptr);
    EXPECT_EQ(f.document.LayerPlace(), afterFirst);
    EXPECT_EQ(LayerPixel(f.document, QPoint(6, 5)), Red) << "the later edit is gone";
    EXPECT_EQ(qAlpha(LayerPixel(f.document, QPoint(20, 9))), 0);

    f.document.RestoreEdits(afterSecond, both);
    EXPECT_EQ(f.document.LayerPlace(), afterSecond);
    EXPECT_EQ(LayerPixel(f.document, QPoint(5, 5)), Red);
    EXPECT_EQ(LayerPixel(f.document, QPoint(6, 5)), Blue);
    EXPECT_EQ(LayerPixel(f.document, QPoint(20, 9)), Blue);

    // A step without a layer leaves none.
    f.document.RestoreEdits({QPoint(-105, -105), QSize()}, {});
    EXPECT_EQ(f.document.DrawingLayer(), nullptr);
    EXPECT_EQ(f.document.LayerOrigin(), QPoint(-105, -105));
}

// Undo and redo draw the layer again where the edits differ only, in the layer they had: edits
// over several tiles that overlap, taken away and brought back, leave the layer exactly as a
// composition from scratch.
TEST(EditorDocumentTest, UndoAndRedoRedrawTheChangedEditsInPlace)
{
    Fixture f(CaptureImage(300, 200, White));
    const QPoint imageOrigin(40, 40);
    const QSize resultSize(380, 280);
    const auto draw = [&](const std::function<void(QPainter &)> &paint) {
        f.document.BeginEdit(imageOrigin, resultSize);
        {
            QPainter painter(f.document.GestureLayer());
            painter.translate(-f.document.LayerOrigin());
            paint(painter);
        }
        f.document.ComposeGesture();
        f.document.CommitEdit();
    };
    draw([](QPainter &p) { p.setPen(QPen(Qt::red, 3)); p.drawLine(0, 0, 299, 199); });
    draw([](QPainter &p) { p.fillRect(QRect(100, 20, 150, 120), QColor(0, 0, 255, 128)); });
    draw([](QPainter &p) { p.setPen(QPen(Qt::green, 5)); p.drawLine(290, 0, 0, 190); });
    ASSERT_EQ(f.document.Annotations().size(), 3);
    ASSERT_EQ(f.recorded.size(), 3);
    const TEditorLayerPlace place = f.document.LayerPlace();
    const QImage *layer = f.document.DrawingLayer();
    const TEditorAnnotations all = f.document.Annotations();

    struct Step
    {
        const char *name;
        TEditorAnnotations edits;
    };
    const Step steps[] = {
        {"the last edit undone", f.recorded.at(2).Annotations},
        {"the last two undone", f.recorded.at(1).Annotations},
        {"one redone", f.recorded.at(2).Annotations},
        {"all redone", all},
        {"all undone", {}},
        {"the middle one alone", {all.at(1)}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        f.document.RestoreEdits(place, step.edits);
        ASSERT_EQ(f.document.DrawingLayer(), layer) << "the same layer, drawn in place";
        EXPECT_EQ(*f.document.DrawingLayer(), ComposedFromScratch(f.document));
    }
}

TEST(EditorDocumentTest, CleanAfterMarkCleanAndAfterReturningToTheSameBitmaps)
{
    Fixture f(CaptureImage(40, 30, Blue), false);
    // Never saved: closing asks even without edits, unless confirmations are off.
    EXPECT_FALSE(f.document.HasUnsavedChanges(f.clean));
    EXPECT_TRUE(f.document.NeedsClosePrompt(false, f.clean));
    EXPECT_FALSE(f.document.NeedsClosePrompt(true, f.clean));
    f.document.SetDocumentSaved(true);
    EXPECT_FALSE(f.document.NeedsClosePrompt(false, f.clean));

    f.Paint({{{5, 5}, Red}});
    f.document.CommitEdit();
    EXPECT_TRUE(f.document.HasUnsavedChanges(f.clean));
    EXPECT_TRUE(f.document.NeedsClosePrompt(false, f.clean));
    f.document.MarkClean(f.clean);
    EXPECT_FALSE(f.document.HasUnsavedChanges(f.clean));

    f.Paint({{{7, 7}, Red}});
    f.document.CommitEdit();
    EXPECT_TRUE(f.document.HasUnsavedChanges(f.clean));
    // Undo: back to the list the last step recorded, the same bitmap objects.
    const TEditorEditBase base = f.recorded.last();
    f.document.RestoreEdits(base.Layer, base.Annotations);
    EXPECT_FALSE(f.document.HasUnsavedChanges(f.clean));

    // Equal pixels in another bitmap are another edit.
    TEditorAnnotations copy = base.Annotations;
    copy[0].Bitmap = std::make_shared<const TInkedPixels>(copy[0].Bitmap->ToImage());
    f.document.RestoreEdits({base.Layer.Origin, QSize()}, copy);
    EXPECT_TRUE(f.document.HasUnsavedChanges(f.clean));
    f.document.RestoreEdits(base.Layer, base.Annotations);

    // The window's own state and input under way count too.
    struct Case
    {
        const char *name;
        TEditorCleanState current;
        TEditorPendingInput input;
    };
    TEditorCleanState margin = f.clean;
    margin.PictureOptions.Margin += 1;
    TEditorCleanState crop = f.clean;
    crop.AutoCrop = !crop.AutoCrop;
    TEditorCleanState watermark = f.clean;
    watermark.NoWatermark = !watermark.NoWatermark;
    TEditorCleanState caption = f.clean;
    caption.CaptionState = "top";
    const Case changed[] = {
        {"picture options", margin, {}},
        {"auto crop", crop, {}},
        {"watermark", watermark, {}},
        {"caption", caption, {}},
        {"text typed", f.clean, {true, " hello ", false, false}},
    };
    for (const Case &c : changed) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(f.document.HasUnsavedChanges(c.current, c.input));
    }
    EXPECT_FALSE(f.document.HasUnsavedChanges(f.clean, {true, "  ", false, false}));

    // A stroke in progress counts while the button is held.
    f.document.BeginEdit(QPoint(33, 33), QSize(106, 96));
    EXPECT_FALSE(f.document.HasUnsavedChanges(f.clean, {}));
    EXPECT_TRUE(f.document.HasUnsavedChanges(f.clean, {false, {}, true, false}));
    EXPECT_FALSE(f.document.HasUnsavedChanges(f.clean, {true, {}, true, false}));
}

TEST(EditorDocumentTest, AnnotationsKeepTheirSourcePositionWhenAutoCropSwitches)
{
    // A white border around a 10 x 8 picture at (6, 4).
    QImage capture = CaptureImage(30, 20, White);
    for (int y = 4; y < 12; ++y)
        for (int x = 6; x < 16; ++x)
            capture.setPixel(x, y, Blue);
    Fixture f(capture);
    ASSERT_EQ(f.document.CropOrigin(), QPoint(6, 4));

    // With Auto crop on, result point (ImageOrigin + p) is displayed pixel p = source p + crop.
    const QPoint imageOrigin(33, 33);
    f.document.SetAutoCrop(true);
    EXPECT_EQ(f.document.DisplayedBitmap().size(), QSize(10, 8));
    f.document.BeginEdit(imageOrigin, QSize(76, 74));
    const QPoint result = imageOrigin + QPoint(2, 1); // displayed (2, 1), source (8, 5)
    f.document.GestureLayer()->setPixel(result + f.document.ImageToLayerOffset(imageOrigin), Red);
    f.document.ComposeGesture();
    f.document.CommitEdit();
    ASSERT_EQ(f.document.Annotations().size(), 1);
    EXPECT_EQ(f.document.Annotations().first().Origin, QPoint(8, 5));

    // Switched off, the same edit lies on the same capture pixel, now displayed at (8, 5).
    f.document.SetAutoCrop(false);
    EXPECT_EQ(f.document.DisplayedBitmap().size(), QSize(30, 20));
    f.document.RebuildDrawingLayer();
    EXPECT_EQ(f.document.Annotations().first().Origin, QPoint(8, 5));
    const QPoint shown = imageOrigin + QPoint(8, 5) + f.document.ImageToLayerOffset(imageOrigin);
    EXPECT_EQ(f.document.DrawingLayer()->pixel(shown), Red);
}

namespace {

// A stroke shown piece by piece must look exactly like the same stroke composed at once.
TEST(EditorDocumentGestureTest, ComposingOnlyTheTouchedPartEqualsComposingEverything)
{
    QImage capture(60, 40, QImage::Format_RGB32);
    capture.fill(qRgb(200, 210, 220));
    TEditorDocument piecewise;
    TEditorDocument whole;
    for (TEditorDocument *document : {&piecewise, &whole}) {
        document->SetImage(capture, Qt::white, false, {});
        // An earlier edit below the stroke, so the touched part has something to restore.
        document->BeginEdit(QPoint(10, 10), QSize(80, 60));
        document->GestureLayer()->fill(qRgba(0, 0, 255, 128));
        document->ComposeGesture();
        document->CommitEdit();
        document->BeginEdit(QPoint(10, 10), QSize(80, 60));
    }
    for (int step = 0; step < 5; ++step) {
        // Overlapping dabs: a part composed twice must not take the gesture twice.
        const QRect dab(5 + step * 3, 8 + step * 2, 6, 6);
        for (TEditorDocument *document : {&piecewise, &whole}) {
            QPainter painter(document->GestureLayer());
            painter.fillRect(dab, QColor(255, 0, 0, 200));
        }
        piecewise.ComposeGesture(dab);
        whole.ComposeGesture();
        ASSERT_EQ(*piecewise.DrawingLayer(), *whole.DrawingLayer()) << "after dab " << step;
    }
    // The layer the edit painted on is handed over at the end and never written again.
    piecewise.CommitEdit();
    const QImage committed = *piecewise.DrawingLayer();
    piecewise.BeginEdit(QPoint(10, 10), QSize(80, 60));
    piecewise.GestureLayer()->fill(qRgba(0, 255, 0, 255));
    piecewise.ComposeGesture(piecewise.GestureLayer()->rect());
    piecewise.CancelEdit();
    EXPECT_EQ(*piecewise.DrawingLayer(), committed);
}

} // namespace
