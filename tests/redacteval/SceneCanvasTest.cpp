// SPDX-License-Identifier: MIT
#include "redacteval/SceneCanvas.h"

#include <gtest/gtest.h>

namespace {

// Returns a new canvas that the caller owns; each test wraps it in std::unique_ptr. The canvas
// uses the first theme and DejaVu fonts at the given pixel size.
TSceneCanvas *MakeCanvas(QSize size, int scale, int pixels = 13)
{
    return new TSceneCanvas(size, scale, EvalThemes().first(),
        {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"), pixels});
}

// Found without the canvas's help: every pixel that is not the background.
QRect PixelsOtherThan(const QImage &image, QRgb background)
{
    // Bounds start inverted so the first differing pixel sets them all; right staying -1 means no
    // pixel differs and yields an empty QRect.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // ORing in 0xff000000 sets alpha to full on both sides, so only RGB is compared.
            if ((image.pixel(x, y) | 0xff000000u) != (background | 0xff000000u)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The two-corner QRect constructor is inclusive, so the width is right - left + 1.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(SceneCanvasTest, ABoxIsExactlyTheInkOfItsText)
{
    const struct
    {
        int Scale;
        int Pixels;
        QColor Text;
        QColor Background;
        const char *Content;
        bool Mono;
    } cases[] = {
        {1, 13, QColor("#1f1f1f"), QColor("#ffffff"), "Quarterly", false},
        {1, 11, QColor("#a8a8a8"), QColor("#ffffff"), "jonas.martin@globex.co.uk",
            false}, // light grey
        {1, 16, QColor("#ffffff"), QColor("#2f80ed"), "+44 20 7946 0958", false}, // on a bubble
        {2, 13, QColor("#e4e4e4"), QColor("#242424"), "AB12-CD34-EF56-GH78", true}, // HiDPI, dark
        {2, 11, QColor("#1f1f1f"), QColor("#ffffff"), "jq", false}, // descender and a dot
    };
    for (const auto &c : cases) {
        std::unique_ptr<TSceneCanvas> canvas(
            MakeCanvas(QSize(400, 60) * c.Scale, c.Scale, c.Pixels));
        canvas->Painter().fillRect(QRectF(0, 0, 400, 60), c.Background);
        const QString text = QString::fromLatin1(c.Content);
        // The baseline is fractional, so the recorded box must follow wherever the text actually
        // lands after rounding.
        canvas->Value(QStringLiteral("code"), {20.3, 35.6}, text,
            c.Mono ? canvas->Mono() : canvas->Font(), c.Text);
        const TPictureTruth truth = canvas->Truth();
        const QImage image = canvas->TakeImage();
        ASSERT_EQ(truth.Sensitive.size(), 1) << c.Content;
        EXPECT_EQ(truth.Sensitive[0].Text, text);
        // The box must equal the bounds of every non-background pixel, including light grey text,
        // text on a coloured bubble, HiDPI output and a descender with a dot.
        EXPECT_EQ(truth.Sensitive[0].Box, PixelsOtherThan(image, c.Background.rgb()))
            << c.Content << " at " << c.Scale << "x";
    }
}

TEST(SceneCanvasTest, OrdinaryTextIsOneEntryPerWordAndAValueIsWhole)
{
    std::unique_ptr<TSceneCanvas> canvas(MakeCanvas({700, 50}, 1));
    const QColor ink(Qt::black);
    // Words pieces split into one entry per word, while Secret keeps its whole text as one value.
    // Glued pieces follow the previous piece with no space between.
    canvas->Runs({10, 30},
        {Words(QStringLiteral("Call me at")),
            Secret(QStringLiteral("phone"), QStringLiteral("+1 (555) 123-4567")),
            Words(QStringLiteral("or =")), Words(QStringLiteral("\"")),
            Glued(Secret(QStringLiteral("labelled"), QStringLiteral("x y z"))),
            Glued(Words(QStringLiteral("\""))), Words(QStringLiteral("  soon"))},
        canvas->Font(), ink);
    const TPictureTruth truth = canvas->Truth();
    QStringList words;
    for (const TTruthWord &word : truth.Ordinary)
        words.append(word.Text);
    // Quotes and "=" are drawn but are no words.
    EXPECT_EQ(words,
        QStringList({QStringLiteral("Call"), QStringLiteral("me"), QStringLiteral("at"),
            QStringLiteral("or"), QStringLiteral("soon")}));
    ASSERT_EQ(truth.Sensitive.size(), 2);
    EXPECT_EQ(truth.Sensitive[0].Text, QStringLiteral("+1 (555) 123-4567"));
    EXPECT_EQ(truth.Sensitive[1].Text, QStringLiteral("x y z"));
    // Left to right without overlaps.
    QList<QRect> boxes;
    // Boxes are gathered in drawing order: Call, me, at, the phone number, or, "x y z" and soon.
    // Each box must start right of the previous one's last column.
    for (const TTruthWord &word : truth.Ordinary.mid(0, 3))
        boxes.append(word.Box);
    boxes += {truth.Sensitive[0].Box, truth.Ordinary[3].Box, truth.Sensitive[1].Box,
        truth.Ordinary[4].Box};
    for (qsizetype i = 1; i < boxes.size(); ++i)
        EXPECT_GT(boxes[i].left(), boxes[i - 1].right()) << i;
    // A glued piece follows the one before without the space: one space further left than the
    // same piece written apart.
    const qreal glued = canvas->Runs({10, 30},
        {Words(QStringLiteral("a")), Glued(Secret(QStringLiteral("code"), QStringLiteral("b")))},
        canvas->Font(), ink);
    const qreal apart = canvas->Runs({10, 30},
        {Words(QStringLiteral("a")), Secret(QStringLiteral("code"), QStringLiteral("b"))},
        canvas->Font(), ink);
    // Runs returns an x position, and the glued version must end exactly one space advance further
    // left.
    EXPECT_DOUBLE_EQ(apart - glued, canvas->Advance(canvas->Font(), QStringLiteral(" ")));
    EXPECT_TRUE(canvas->Problems().isEmpty());
}

TEST(SceneCanvasTest, WrappingNeverSplitsAValue)
{
    std::unique_ptr<TSceneCanvas> canvas(MakeCanvas({300, 300}, 1));
    const QFont font = canvas->Font();
    const QString email = QStringLiteral("oliver.kowalski@mail.example.net");
    // The width fits the email alone with 10 pixels to spare, but not after "write to" on the same
    // line.
    const qreal width = canvas->Advance(font, email) + 10;
    const TTextBlock block
        = canvas->Layout({Words(QStringLiteral("write to")), Secret(QStringLiteral("email"), email),
                             Words(QStringLiteral("or call us today please"))},
            font, width, 20);
    QList<qreal> lines;
    for (const TTextBlock::TPlaced &piece : block.Pieces) {
        // Distinct baseline heights count the lines; there must be at least 3.
        if (!lines.contains(piece.Baseline.y()))
            lines.append(piece.Baseline.y());
        // No piece may run past the block width; the 0.01 allows for floating-point rounding.
        EXPECT_LE(piece.Baseline.x() + canvas->Advance(font, piece.Text), width + 0.01)
            << piece.Text.toStdString();
    }
    EXPECT_GE(lines.size(), 3);
    const auto value = std::find_if(block.Pieces.begin(), block.Pieces.end(),
        [](const TTextBlock::TPlaced &piece) { return !piece.Kind.isEmpty(); });
    ASSERT_NE(value, block.Pieces.end());
    EXPECT_EQ(value->Text, email);
    // Piece positions are relative to the block, so x 0 means the value opens a new line rather
    // than being split.
    EXPECT_EQ(value->Baseline.x(), 0) << "the value starts its own line";
}

TEST(SceneCanvasTest, TextOutsideTheWindowIsAProblem)
{
    std::unique_ptr<TSceneCanvas> canvas(MakeCanvas({300, 100}, 2));
    // Text is expected to stay inside the 100 × 50 text area: "inside" starting at x 10 fits,
    // while "across" starting at x 80 runs past x 100 and adds one problem.
    canvas->SetTextArea(QRectF(0, 0, 100, 50));
    canvas->Text({10, 30}, QStringLiteral("inside"), canvas->Font(), Qt::black);
    EXPECT_TRUE(canvas->Problems().isEmpty());
    canvas->Text({80, 30}, QStringLiteral("across"), canvas->Font(), Qt::black);
    EXPECT_EQ(canvas->Problems().size(), 1);
}

} // namespace
