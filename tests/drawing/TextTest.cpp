// SPDX-License-Identifier: MIT
#include "PixelAssert.h"

namespace {

// The tests rely on this family being installed. The case-insensitive lookup test expects this
// exact spelling back.
const QString Family = QStringLiteral("DejaVu Sans");

class TextTest : public ::testing::Test
{
protected:
    // gtest builds the fixture anew for each test, so every test starts on a clear 200 x 100
    // premultiplied surface.
    TSurface Surface {200, 100};
    // A 20-pixel regular font. Its GetHeight is used below as the height of one line.
    TGPFont Font {Family, 20, FontStyleRegular, TGPUnit::UnitPixel};
    IGPStringFormat Typographic = TGPStringFormat::GenericTypographic();

    // Measure passes the text, font, box and format to MeasureString, with null as the fifth
    // argument. When lines is given, it receives the number of lines laid out.
    TGPRectF Measure(const QString &text, const TGPRectF &box, const TGPStringFormat *format,
        int *lines = nullptr)
    {
        return Surface.Graphics->MeasureString(text, Font, box, format, nullptr, lines);
    }
};

// A box with zero width and height sets no bound, so the text is laid out from the box's origin
// without wrapping.
const TGPRectF Unbounded = MakeRect(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

TEST_F(TextTest, MissingFamiliesAndBadSizesAreReported)
{
    // Building the family must throw. FAIL runs only if it does not, and the catch checks which
    // status was reported.
    try {
        TGPFontFamily family(QStringLiteral("No Such Family 4711"));
        FAIL();
    } catch (const EGdipError &e) {
        EXPECT_EQ(e.Status(), TGPStatus::FontFamilyNotFound);
    }
    EXPECT_THROW(TGPFont(Family, 0), EGdipError);
    // The lookup ignores case and gives back the family's own spelling of its name.
    EXPECT_EQ(TGPFontFamily(QStringLiteral("dejavu sans")).GetFamilyName(), Family);
    EXPECT_FALSE(TGPFontFamily::GenericSansSerif()->GetFamilyName().isEmpty());
}

TEST_F(TextTest, FontUnitsConvertToPixels)
{
    // Points convert at 4/3 pixels each, so 12 pt gives 16 px. By the same rule, 15 pt gives 20
    // px, which is Font's size, so both measured widths must agree.
    EXPECT_FLOAT_EQ(TGPFont(Family, 12, FontStyleRegular, TGPUnit::UnitPoint).GetPixelSize(), 16);
    EXPECT_FLOAT_EQ(Font.GetPixelSize(), 20);
    const TGPRectF point = Measure(QStringLiteral("Wide"), Unbounded, Typographic.get());
    TGPFont sameInPoints(Family, 15, FontStyleRegular, TGPUnit::UnitPoint);
    const TGPRectF other = Surface.Graphics->MeasureString(
        QStringLiteral("Wide"), sameInPoints, Unbounded, Typographic.get());
    EXPECT_NEAR(point.Width, other.Width, 0.5);
}

TEST_F(TextTest, DefaultFormatPadsBySixthOfTheEmEachSide)
{
    const TGPRectF typographic = Measure(QStringLiteral("Capturo"), Unbounded, Typographic.get());
    // A null format uses the default layout, which adds padding. The difference is 20 / 3, a sixth
    // of the 20-pixel em on each side, against the typographic format's width.
    const TGPRectF padded = Measure(QStringLiteral("Capturo"), Unbounded, nullptr);
    EXPECT_GT(typographic.Width, 50);
    EXPECT_NEAR(padded.Width - typographic.Width, 20.0 / 3.0, 0.1);
    // A single line of typographic text is as tall as the font's line height.
    EXPECT_NEAR(typographic.Height, Font.GetHeight(), 0.5);
}

TEST_F(TextTest, WrapsAtWordsAndCutsLinesThatDoNotFit)
{
    const QString text = QStringLiteral("one two three four five six");
    int lines = 0;
    const TGPRectF wrapped
        = Measure(text, MakeRect(0.0f, 0.0f, 80.0f, 0.0f), Typographic.get(), &lines);
    EXPECT_GE(lines, 3);
    EXPECT_LE(wrapped.Width, 80);
    // The height of the wrapped text is its line count times one line height.
    EXPECT_NEAR(wrapped.Height, lines * Font.GetHeight(), 1.0);

    // Two and a half lines of room: the line limit keeps two, without it the third shows cut.
    const float room = 2.5f * Font.GetHeight();
    // With the line limit, the third line, which fits only half, is dropped. The open format
    // counts it and shows it cut.
    TGPStringFormat limited(StringFormatFlagsLineLimit);
    TGPStringFormat open(0);
    int limitedLines = 0, openLines = 0;
    const TGPRectF a = Measure(text, MakeRect(0.0f, 0.0f, 80.0f, room), &limited, &limitedLines);
    const TGPRectF b = Measure(text, MakeRect(0.0f, 0.0f, 80.0f, room), &open, &openLines);
    EXPECT_EQ(limitedLines, 2);
    EXPECT_EQ(openLines, 3);
    EXPECT_NEAR(a.Height, 2 * Font.GetHeight(), 0.5);
    // The open format's height stops at the room given, not at three full lines, because the third
    // line is cut at the box.
    EXPECT_NEAR(b.Height, room, 0.5);

    // With no wrapping, the text stays on one line even though it is wider than 80.
    TGPStringFormat noWrap(StringFormatFlagsNoWrap);
    int single = 0;
    Measure(text, MakeRect(0.0f, 0.0f, 80.0f, 0.0f), &noWrap, &single);
    EXPECT_EQ(single, 1);
}

TEST_F(TextTest, AlignmentPlacesTheMeasuredBox)
{
    // The box runs from x 10 to 190 and from y 10 to 90, so its horizontal centre is 100 and its
    // bottom is 90.
    const TGPRectF box = MakeRect(10.0f, 10.0f, 180.0f, 80.0f);
    const TGPRectF near = Measure(QStringLiteral("Hi"), box, Typographic.get());
    auto centred = Typographic->Clone();
    centred->SetAlignment(TGPStringAlignment::StringAlignmentCenter);
    // Center places the text around the box's horizontal middle, and Far sets the line against the
    // box's bottom.
    centred->SetLineAlignment(TGPStringAlignment::StringAlignmentFar);
    const TGPRectF c = Measure(QStringLiteral("Hi"), box, centred.get());
    // The default near alignment starts at the box's left edge.
    EXPECT_FLOAT_EQ(near.X, 10);
    EXPECT_NEAR(c.X + c.Width / 2, 100, 0.5);
    EXPECT_NEAR(c.Y + c.Height, 90, 0.5);

    // Without a box, centring is around the origin.
    const TGPRectF around
        = Measure(QStringLiteral("Hi"), MakeRect(50.0f, 0.0f, 0.0f, 0.0f), centred.get());
    // Centring in a zero box is around its X of 50.
    EXPECT_NEAR(around.X + around.Width / 2, 50, 0.5);
}

TEST_F(TextTest, CharacterRangesCoverTheirCharacters)
{
    auto format = Typographic->Clone();
    // Each pair is a start and a length: "abc" from 0 and "def" from 4.
    format->SetMeasurableCharacterRanges({{0, 3}, {4, 3}});
    const TGPRectF box = MakeRect(5.0f, 5.0f, 0.0f, 0.0f);
    const auto regions
        = Surface.Graphics->MeasureCharacterRanges(QStringLiteral("abc def"), Font, box, *format);
    // MeasureCharacterRanges gives one region per range, in the order of the ranges.
    ASSERT_EQ(regions.size(), 2u);
    const TGPRectF first = regions[0]->GetBounds();
    const TGPRectF second = regions[1]->GetBounds();
    const TGPRectF whole = Measure(QStringLiteral("abc def"), box, format.get());
    EXPECT_NEAR(first.X, 5, 0.5);
    EXPECT_GT(second.X, first.X + first.Width); // the space lies between them
    // The whole text's width may include the overhang of its last glyph.
    EXPECT_NEAR(second.X + second.Width, whole.X + whole.Width, 1.5);
    // A negative start is rejected with an exception.
    EXPECT_THROW(format->SetMeasurableCharacterRanges({{-1, 2}}), EGdipError);
}

TEST_F(TextTest, HotkeyPrefixIsHiddenOrShown)
{
    // HotkeyPrefixHide keeps the '&' from being laid out, so "&Save" measures as "Save". Without
    // it, the '&' is shown and adds width.
    auto hidden = Typographic->Clone();
    hidden->SetHotkeyPrefix(TGPHotkeyPrefix::HotkeyPrefixHide);
    EXPECT_NEAR(Measure(QStringLiteral("&Save"), Unbounded, hidden.get()).Width,
        Measure(QStringLiteral("Save"), Unbounded, Typographic.get()).Width, 0.01);
    EXPECT_GT(Measure(QStringLiteral("&Save"), Unbounded, Typographic.get()).Width,
        Measure(QStringLiteral("Save"), Unbounded, Typographic.get()).Width);
}

TEST_F(TextTest, DrawStringPaintsInsideItsBoxAndClipsUnlessTold)
{
    TGPSolidBrush black(0xFF000000);
    // The lambda counts the non-transparent pixels inside the box grown by 1 pixel on each side,
    // and those outside it, over the whole surface.
    auto inside = [this](const TGPRectF &r) {
        int painted = 0, outside = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (GetAlpha(Surface.At(x, y)) == 0)
                    continue;
                const bool in = x >= r.X - 1 && x < r.X + r.Width + 1 && y >= r.Y - 1
                    && y < r.Y + r.Height + 1;
                ++(in ? painted : outside);
            }
        }
        return std::make_pair(painted, outside);
    };
    // At 20 px, "Clipping" is wider than the 40-pixel box, so clipping is needed to keep it
    // inside.
    const TGPRectF box = MakeRect(20.0f, 20.0f, 40.0f, 15.0f); // narrower than the word
    TGPStringFormat clipped(StringFormatFlagsNoWrap);
    Surface.Graphics->DrawString(QStringLiteral("Clipping"), Font, box, &clipped, black);
    const auto [painted, outside] = inside(box);
    EXPECT_GT(painted, 20);
    EXPECT_EQ(outside, 0);

    // Clearing to transparent means the second count sees only the second draw.
    Surface.Graphics->Clear(0);
    // NoClip lets glyphs run past the box, and NoWrap keeps the word on the one line that
    // overflows.
    TGPStringFormat unclipped(StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
    Surface.Graphics->DrawString(QStringLiteral("Clipping"), Font, box, &unclipped, black);
    EXPECT_GT(inside(box).second, 20);
}

TEST_F(TextTest, TextOutlinesMatchTheMeasuredText)
{
    // The outline is made with the same family, style and size 20 as Font, at the same origin. Its
    // bounds must lie within the measured box, allowing 1 pixel.
    auto path = TGPGraphicsPath::Create();
    path->AddString(QStringLiteral("Ag"), Font.GetFamily(), FontStyleRegular, 20,
        MakePoint(10.0f, 10.0f), Typographic);
    const TGPRectF outline = path->GetBounds();
    const TGPRectF measured
        = Measure(QStringLiteral("Ag"), MakeRect(10.0f, 10.0f, 0.0f, 0.0f), Typographic.get());
    EXPECT_GT(outline.Width, 15);
    EXPECT_GE(outline.X, measured.X - 1);
    EXPECT_LE(outline.X + outline.Width, measured.X + measured.Width + 1);
    EXPECT_GE(outline.Y, measured.Y);
    EXPECT_LE(outline.Y + outline.Height, measured.Y + measured.Height + 1);
}

TEST_F(TextTest, GradientBrushesPaintText)
{
    // The gradient runs from red at x 0 to blue at x 200. Below x 20 it is at most a tenth of the
    // way to blue.
    TGPLinearGradientBrush gradient(MakeRect(0.0f, 0.0f, 200.0f, 10.0f), 0xFFFF0000, 0xFF0000FF,
        TGPLinearGradientMode::LinearGradientModeHorizontal);
    TGPFont big(Family, 60, FontStyleBold, TGPUnit::UnitPixel);
    Surface.Graphics->DrawString(
        QStringLiteral("MM"), big, MakePoint(0.0f, 0.0f), Typographic.get(), gradient);
    int reddest = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Only fully opaque pixels are read. Anti-aliased edges are premultiplied and would
            // show less red.
            if (GetAlpha(Surface.At(x, y)) == 255)
                reddest = qMax(reddest, int(GetRed(Surface.At(x, y))));
        }
    }
    EXPECT_GT(reddest, 200);
}
