// SPDX-License-Identifier: MIT
// The text tool's rendering: the lines of a text drawn into a layer in the text's font.
#include "editor/TextAnnotationDrawing.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A transparent straight-alpha layer, so any pixel with non-zero alpha is ink from the drawing.
QImage Layer(int width = 400, int height = 300)
{
    QImage layer(width, height, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    return layer;
}

// A negative Height gives the size in pixels, as DefaultTextFont's -32 does; Style 0 is the plain
// face.
TTextFont Font(const QString &name = QStringLiteral("DejaVu Sans"), int pixels = 32,
    const QColor &color = Qt::black, int style = 0)
{
    TTextFont font;
    font.Name = name;
    font.Height = -pixels;
    font.Style = style;
    font.Color = color;
    return font;
}

// The rectangle of every pixel with some ink in rows [top, bottom); empty when there is none.
QRect InkBox(const QImage &image, int top = 0, int bottom = -1)
{
    // A negative bottom means the scan runs to the last row.
    if (bottom < 0)
        bottom = image.height();
    // A default QRect is null, and uniting a null rectangle with a pixel gives that pixel, so the
    // box stays empty only when no row has ink.
    QRect box;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Draws one text into a fresh layer of the given size, starting at origin.
QImage Drawn(const QString &text, const TTextFont &font, QPoint origin, QSize size = {400, 300})
{
    QImage layer = Layer(size.width(), size.height());
    DrawTextAnnotation(layer, text, font, origin);
    return layer;
}

// Lines end at \n, \r, \r\n taken as one break, U+2028 and U+2029. Empty text has no lines, while
// a trailing break adds an empty last line.
TEST(TextAnnotationDrawingTest, EveryKindOfLineBreakEndsALine)
{
    struct TCase
    {
        QString Text;
        QStringList Lines;
    };
    const TCase cases[] = {
        {QString(), {}},
        {QStringLiteral("one"), {QStringLiteral("one")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\nb\rc"),
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\u2028b\u2029c"),
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\n"), {QStringLiteral("a"), QString()}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(TextAnnotationLines(c.Text), c.Lines);
    }
}

TEST(TextAnnotationDrawingTest, NewWindowsStartWithTheDesktopFontAt24PointsInBlack)
{
    const TTextFont font = DefaultTextFont();
    EXPECT_EQ(font.Name, QStringLiteral("DejaVu Sans")) << "the tests pin the desktop's font";
    // 24 points at 96 pixels per inch is 24 * 96 / 72 = 32 pixels.
    EXPECT_EQ(font.Height, -32) << "24 points at 96 pixels per inch";
    EXPECT_EQ(font.SizeInPoints(), 24);
    EXPECT_EQ(font.Style, 0);
    EXPECT_EQ(font.Color, QColor(Qt::black));
}

// The origin is the top-left corner of the first line, not its baseline: the ink begins within a
// few pixels of x and ends within one line height below y.
TEST(TextAnnotationDrawingTest, TextStartsWhereItWasPlaced)
{
    const QPoint origin(50, 60);
    const TTextFont font = Font();
    const QRect ink = InkBox(Drawn(QStringLiteral("Hello"), font, origin));
    ASSERT_FALSE(ink.isEmpty());
    const float lineHeight = TextAnnotationLineHeight(font);
    EXPECT_GE(ink.left(), origin.x() - 1);
    EXPECT_LE(ink.left(), origin.x() + 5) << "no padding before the first glyph";
    EXPECT_GE(ink.top(), origin.y());
    EXPECT_LE(ink.bottom(), origin.y() + lineHeight);
    EXPECT_GT(ink.width(), 60) << "the whole word, not wrapped";
}

// Lines sit floor(k * lineHeight) below the origin; the middle band is narrowed by 3 pixels on
// each side so glyph parts reaching past a line's edge do not count as ink of the empty line.
TEST(TextAnnotationDrawingTest, EmptyMiddleLineKeepsItsPlace)
{
    const TTextFont font = Font();
    const float lineHeight = TextAnnotationLineHeight(font);
    ASSERT_GT(lineHeight, 32) << "a line is taller than the em";
    const QPoint origin(20, 10);
    const QImage layer = Drawn(QStringLiteral("Hg\n\nHg"), font, origin);
    const int second = origin.y() + int(std::floor(lineHeight));
    const int third = origin.y() + int(std::floor(2 * lineHeight));
    const QRect first = InkBox(layer, 0, second);
    const QRect middle = InkBox(layer, second + 3, third - 3);
    const QRect last = InkBox(layer, third, layer.height());
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(last.isEmpty());
    EXPECT_TRUE(middle.isEmpty()) << "the empty line draws nothing";
    EXPECT_NEAR(last.top() - first.top(), 2 * lineHeight, 1.0)
        << "the third line sits two line heights below the first";
    EXPECT_EQ(last.left(), first.left());
    EXPECT_EQ(last.height(), first.height());
}

// Only pixels with alpha 255 are checked, since glyph edges are partly covered; each must carry
// the colour with full alpha, so the half-transparent green comes out opaque.
TEST(TextAnnotationDrawingTest, GlyphsTakeTheFontsColourFullyOpaque)
{
    struct TCase
    {
        const char *Name;
        QColor Color;
    };
    const TCase cases[] = {
        {"red", QColor(0xE0, 0x10, 0x20)},
        {"dark blue", QColor(0x00, 0x00, 0x8B)},
        {"half transparent green", QColor(0x10, 0xC0, 0x30, 0x80)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage layer = Drawn(
            QStringLiteral("MW"), Font(QStringLiteral("DejaVu Sans"), 48, c.Color), {10, 10});
        int solid = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) {
                const QRgb pixel = layer.pixel(x, y);
                if (qAlpha(pixel) == 255) {
                    ++solid;
                    ASSERT_EQ(pixel, c.Color.rgb() | 0xFF000000u) << x << "," << y;
                }
            }
        EXPECT_GT(solid, 100) << "the strokes are covered fully";
    }
}

// Bold must widen the word, and doubling the pixel height must make the ink more than half again
// as tall.
TEST(TextAnnotationDrawingTest, StyleAndSizeOfTheFontAreDrawn)
{
    const QImage plain = Drawn(QStringLiteral("Text"), Font(), {10, 10});
    const QImage bold = Drawn(QStringLiteral("Text"),
        Font(QStringLiteral("DejaVu Sans"), 32, Qt::black, TTextFont::StyleBold), {10, 10});
    const QImage large
        = Drawn(QStringLiteral("Text"), Font(QStringLiteral("DejaVu Sans"), 64), {10, 10});
    EXPECT_GT(InkBox(bold).width(), InkBox(plain).width());
    EXPECT_GT(InkBox(large).height(), InkBox(plain).height() * 3 / 2);
}

// A family that is not installed must draw pixel for pixel like DejaVu Sans, so the text never
// disappears.
TEST(TextAnnotationDrawingTest, AFamilyThatIsNotInstalledDrawsWithTheStandIn)
{
    const QImage missing
        = Drawn(QStringLiteral("Hello"), Font(QStringLiteral("No Such Family 4711")), {10, 10});
    const QImage standIn
        = Drawn(QStringLiteral("Hello"), Font(QStringLiteral("DejaVu Sans")), {10, 10});
    ASSERT_FALSE(InkBox(missing).isEmpty());
    EXPECT_EQ(missing, standIn);
}

TEST(TextAnnotationDrawingTest, UnusualTextsDrawWithoutTrouble)
{
    struct TCase
    {
        const char *Name;
        QString Text;
    };
    // 100 lines of 99 repeated letters, cycling a to z, joined by 99 breaks, then a 'z' ending the
    // last line: 9900 + 99 + 1 = 10000 characters.
    QString tenThousand;
    for (int line = 0; line < 100; ++line)
        tenThousand += QString(99, QChar(u'a' + line % 26)) + u'\n';
    tenThousand.chop(1);
    tenThousand += u'z';
    ASSERT_EQ(tenThousand.size(), 10000);
    const TCase cases[] = {
        {"combining marks", QStringLiteral("e\u0301\u0323 a\u0308\u0304 n\u0303")},
        {"right-to-left run",
            QStringLiteral("abc \u05E9\u05DC\u05D5\u05DD def \u0645\u0631\u062D\u0628\u0627")},
        {"emoji", QStringLiteral("ok \U0001F600 \U0001F44D\U0001F3FD fine")},
        {"10,000 characters", tenThousand},
        {"one line of 10,000 characters", QString(10000, u'W')},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage layer = Drawn(c.Text, Font(), {10, 10});
        const QRect ink = InkBox(layer);
        ASSERT_FALSE(ink.isEmpty());
        // No text may draw above the origin, and at most one pixel left of it.
        EXPECT_GE(ink.top(), 10);
        EXPECT_GE(ink.left(), 9);
    }
    // A hundred lines of more than 32 pixels each run far past 300 rows, and 99 letters run past
    // 400 columns, so the ink must reach both edges of the layer.
    const QRect longText = InkBox(Drawn(tenThousand, Font(), {10, 10}));
    EXPECT_EQ(longText.bottom(), 299) << "the lines run on to the layer's edge, cut off there";
    EXPECT_EQ(longText.right(), 399) << "no line is wrapped";
}

} // namespace
