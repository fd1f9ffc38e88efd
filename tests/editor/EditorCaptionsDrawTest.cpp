// SPDX-License-Identifier: MIT
#include "editor/EditorCaptions.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Top text is drawn with the red brush and bottom text with the blue one, so InkOf can tell the
// two captions apart.
constexpr TGPColor Red = 0xFFFF0000;
constexpr TGPColor Blue = 0xFF0000FF;

// The pixel count and the inclusive bounding box of the matching ink. The starting edges lose to
// the first pixel found, and if Pixels stays 0 the box is meaningless.
struct TInk
{
    int Pixels = 0;
    int Left = 1 << 30, Right = -1, Top = 1 << 30, Bottom = -1;
};

// Where pixels of a colour landed; anti-aliased edges count by their dominant channel.
TInk InkOf(const QImage &image, bool red)
{
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Transparent pixels are skipped. A pixel counts as red unless its blue channel is
            // higher, and as blue unless its red channel is higher, so equal channels count for
            // both colours.
            if (qAlpha(p) == 0 || (red ? qRed(p) < qBlue(p) : qBlue(p) < qRed(p)))
                continue;
            ++ink.Pixels;
            ink.Left = std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            ink.Top = std::min(ink.Top, y);
            ink.Bottom = std::max(ink.Bottom, y);
        }
    return ink;
}

// Renders into a fresh bitmap the size of the layout, with top text in red and bottom text in
// blue. The graphics object lives in its own block, so it is gone before the bitmap is converted.
QImage Render(const TEditorCaptions &captions, const TCaptionLayout &layout)
{
    const auto bitmap = std::make_shared<TGPBitmap>(layout.Size.width(), layout.Size.height());
    {
        TGPGraphics graphics {IGPImage(bitmap)};
        captions.Draw(graphics, layout, TGPSolidBrush(Red), TGPSolidBrush(Blue));
    }
    return bitmap->ToQImage().convertToFormat(QImage::Format_ARGB32);
}

TCaptionLayout LayoutOf(const TEditorCaptions &captions)
{
    // A 100 x 80 screenshot on a 200 x 180 base, with padding 10, margin 40, shadow 5, ratio 0 and
    // no watermark.
    return captions.Layout(QSize(100, 80), QSize(200, 180), 10, 40, 5, 0, QSize());
}

TEST(EditorCaptionsDrawTest, DrawsEachTextCentredInItsBoxWithItsBrush)
{
    TEditorCaptions captions;
    captions.SetTopText(QStringLiteral("Top"));
    captions.SetBottomText(QStringLiteral("Bottom"));
    const TCaptionLayout layout = LayoutOf(captions);
    const QImage image = Render(captions, layout);

    const TInk top = InkOf(image, true);
    ASSERT_GT(top.Pixels, 0);
    EXPECT_GE(top.Top, layout.TopText.top());
    EXPECT_LE(top.Bottom, layout.TopText.bottom());
    // Both captions are checked against the top box's horizontal centre, within 3 pixels. This
    // relies on the two boxes sharing their left and width in this layout.
    const int centre = layout.TopText.left() + layout.TopText.width() / 2;
    EXPECT_NEAR((top.Left + top.Right) / 2.0, centre, 3);

    const TInk bottom = InkOf(image, false);
    ASSERT_GT(bottom.Pixels, 0);
    EXPECT_GE(bottom.Top, layout.BottomText.top());
    EXPECT_LE(bottom.Bottom, layout.BottomText.bottom());
    EXPECT_NEAR((bottom.Left + bottom.Right) / 2.0, centre, 3);
}

// Growing the box by 40 pixels each way moves centred text by half of that, both ways.
TEST(EditorCaptionsDrawTest, CentresTextInBoxesOfAnySize)
{
    TEditorCaptions captions;
    captions.SetTopText(QStringLiteral("Top"));
    TCaptionLayout layout;
    layout.Size = QSize(240, 200);
    // Edges takes left, top, right and bottom. The box grows from 144 x 60 to 184 x 100, so the
    // ink moves 20 pixels right and down, and its unchanged pixel count shows the glyphs are not
    // scaled.
    layout.TopText = TCaptionLayout::Edges(8, 8, 152, 68);
    const TInk small = InkOf(Render(captions, layout), true);
    layout.TopText = TCaptionLayout::Edges(8, 8, 192, 108);
    const TInk large = InkOf(Render(captions, layout), true);
    ASSERT_GT(small.Pixels, 0);
    EXPECT_NEAR(large.Left - small.Left, 20, 1);
    EXPECT_NEAR(large.Top - small.Top, 20, 1);
    EXPECT_EQ(large.Pixels, small.Pixels);
}

TEST(EditorCaptionsDrawTest, DrawsNothingForBlankTexts)
{
    TEditorCaptions captions;
    captions.SetTopText(QStringLiteral("   "));
    const TCaptionLayout plain = LayoutOf(captions);
    // A top text of only spaces leaves no red ink, and it stays blank even after a bottom text
    // makes blue ink appear.
    EXPECT_EQ(InkOf(Render(captions, plain), true).Pixels, 0);

    captions.SetBottomText(QStringLiteral("b"));
    const QImage image = Render(captions, LayoutOf(captions));
    EXPECT_EQ(InkOf(image, true).Pixels, 0);
    EXPECT_GT(InkOf(image, false).Pixels, 0);
}

// Without "Automatically adjust background" a long text gets the space below the frame only:
// the whole lines that fit are drawn, nothing spills onto the frame or out of the band, and a box
// lower than one line shows nothing.
TEST(EditorCaptionsDrawTest, DrawsOnlyWholeLinesThatFitTheBand)
{
    TEditorCaptions captions;
    captions.SetAutoAdjust(false);
    captions.SetBottomText(
        QStringLiteral("A bottom caption far too long for the little space below the frame"));
    const TCaptionLayout low = LayoutOf(captions);
    ASSERT_LT(low.BottomText.height(), 22); // one line of DejaVu Sans at 19 pixels
    EXPECT_EQ(InkOf(Render(captions, low), false).Pixels, 0);

    const TCaptionLayout layout
        = captions.Layout(QSize(100, 80), QSize(200, 220), 10, 60, 5, 0, QSize());
    ASSERT_GT(layout.BottomText.height(), 22);
    ASSERT_LT(layout.BottomText.height(), 44);
    const TInk ink = InkOf(Render(captions, layout), false);
    ASSERT_GT(ink.Pixels, 0);
    EXPECT_GE(ink.Top, layout.BottomText.top());
    EXPECT_LE(ink.Bottom, layout.BottomText.bottom());
}

// Marks stacked beyond the line would otherwise paint over the frame and the other caption.
TEST(EditorCaptionsDrawTest, ClipsTallMarksToTheCaptionBand)
{
    TEditorCaptions captions;
    captions.SetAutoAdjust(false);
    // One base letter carries sixteen combining marks, alternating between marks above (from
    // U+0300) and marks below (from U+0316). Eight of each stack well beyond the line in both
    // directions.
    QString stacked = QStringLiteral("a");
    for (int i = 0; i < 16; ++i)
        stacked += QChar(i % 2 == 0 ? 0x0300 + i / 2 : 0x0316 + i / 2);
    captions.SetTopText(stacked);
    const TCaptionLayout layout
        = captions.Layout(QSize(100, 80), QSize(200, 220), 10, 60, 5, 0, QSize());
    const TInk ink = InkOf(Render(captions, layout), true);
    ASSERT_GT(ink.Pixels, 0);
    // Ink that reaches exactly the band's first and last rows shows the marks were cut at the
    // band, not that they fell short of it.
    EXPECT_EQ(ink.Top, layout.TopText.top()) << "the marks reach the edge of the band";
    EXPECT_EQ(ink.Bottom, layout.TopText.bottom());
}

} // namespace
