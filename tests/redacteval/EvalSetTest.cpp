// SPDX-License-Identifier: MIT
#include "redacteval/EvalSet.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

constexpr QSize FullHd(1920, 1080);

// Seed 7 draws one picture per scene kind. Redrawing them in reverse, after other pictures, must
// give the same name, truth JSON and pixels. So a picture depends only on its seed, index and
// size, not on what was drawn before it.
TEST(EvalSetTest, APictureIsTheSameEveryTimeItIsDrawn)
{
    // One picture of each kind of scene, drawn in a different order the second time and with
    // other pictures drawn in between, as a smaller --count would.
    const int count = int(SceneKinds().size());
    QList<TGeneratedPicture> first;
    for (int index = 0; index < count; ++index)
        first.append(RenderPicture(7, index, FullHd));
    for (int index = count - 1; index >= 0; --index) {
        const TGeneratedPicture again = RenderPicture(7, index, FullHd);
        EXPECT_EQ(again.Name, first[index].Name);
        EXPECT_EQ(TruthToJson(again.Truth), TruthToJson(first[index].Truth))
            << again.Name.toStdString();
        // QImage's operator== compares pixel data, so this checks every pixel.
        EXPECT_TRUE(again.Image == first[index].Image) << again.Name.toStdString();
    }
    // The same index with seed 8 must give a different truth.
    EXPECT_NE(TruthToJson(RenderPicture(8, 0, FullHd).Truth), TruthToJson(first[0].Truth))
        << "the seed matters";
}

TEST(EvalSetTest, TheTruthOfEveryKindOfPictureIsSound)
{
    // Two rounds of the scenes, in full HD and at 200 % on a 4K screen.
    QSet<QString> kinds, scenes, themes;
    for (const QSize size : {FullHd, QSize(3840, 2160)}) {
        for (int index = 0; index < 2 * SceneKinds().size(); ++index) {
            const TGeneratedPicture picture = RenderPicture(1, index, size);
            // Each picture must come out at exactly the requested size, and the scene's Scale must
            // be 1 in full HD and 2 on the 4K screen.
            EXPECT_EQ(picture.Image.size(), size);
            EXPECT_EQ(TruthProblems(picture.Truth, picture.Image), QStringList())
                << picture.Name.toStdString();
            EXPECT_EQ(picture.LayoutProblems, QStringList()) << picture.Name.toStdString();
            // Each picture must hold more than 40 ordinary words and at least one value, pass
            // TruthProblems and report no layout problems.
            EXPECT_GT(picture.Truth.Ordinary.size(), 40) << picture.Name.toStdString();
            EXPECT_FALSE(picture.Truth.Sensitive.isEmpty()) << picture.Name.toStdString();
            for (const TTruthValue &value : picture.Truth.Sensitive)
                kinds.insert(value.Kind);
            scenes.insert(picture.Truth.Scene.Kind);
            themes.insert(picture.Truth.Scene.Theme);
            EXPECT_EQ(picture.Truth.Scene.Scale, size == FullHd ? 1 : 2);
        }
    }
    // Taken over both sizes, the pictures must use every sensitive kind, every scene kind and
    // exactly four themes.
    EXPECT_EQ(kinds, QSet<QString>(SensitiveKinds().begin(), SensitiveKinds().end()));
    EXPECT_EQ(scenes, QSet<QString>(SceneKinds().begin(), SceneKinds().end()));
    EXPECT_EQ(themes.size(), 4);
}

TEST(TruthProblemsTest, FaultsThatWouldSpoilTheScoresAreFound)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // A black line at y 10 from x 10 to 29, inside the card's box {10, 9, 20, 3}, which spans x 10
    // to 29 and y 9 to 11.
    for (int x = 10; x < 30; ++x)
        picture.setPixel(x, 10, qRgb(0, 0, 0));
    picture.setPixel(32, 10, qRgb(0, 0, 0)); // the ink of "next" below
    const TTruthValue ink {QStringLiteral("card"), QStringLiteral("4242"), {10, 9, 20, 3}};
    const struct
    {
        const char *Name;
        QList<TTruthValue> Sensitive;
        QList<TTruthWord> Ordinary;
        // The cases are checked against TruthProblems. A card expiry alone is refused, while a
        // security code inside the card's box is accepted. {50, 30} has no ink, and {95, 45, 10,
        // 10} reaches x 104 past the 100-pixel width. An ordinary box at x 20 inside the card's
        // box overlaps it. "next", from x 29 to 33, only shares column 29 with the card and must
        // pass.
        const char *Problem; // nullptr: none
    } cases[] = {
        {"sound", {ink}, {}, nullptr},
        {"expiry without a card",
            {{QStringLiteral("card_expiry"), QStringLiteral("08/27"), {10, 10, 20, 1}}}, {},
            "without a card number"},
        {"security code with a card",
            {ink, {QStringLiteral("card_cvc"), QStringLiteral("123"), {29, 10, 1, 1}}}, {},
            nullptr},
        {"a box without ink", {ink}, {{QStringLiteral("blank"), {50, 30, 10, 10}}}, "without ink"},
        {"a box outside", {ink}, {{QStringLiteral("far"), {95, 45, 10, 10}}},
            "outside the picture"},
        {"boxes overlapping", {ink}, {{QStringLiteral("on top"), {20, 9, 5, 3}}}, "overlapping"},
        {"boxes sharing one column", {ink}, {{QStringLiteral("next"), {29, 9, 5, 3}}}, nullptr},
    };
    for (const auto &c : cases) {
        TPictureTruth truth;
        truth.Width = 100;
        truth.Height = 50;
        truth.Sensitive = c.Sensitive;
        truth.Ordinary = c.Ordinary;
        const QStringList problems = TruthProblems(truth, picture);
        // A faulty case must produce exactly one problem containing the expected phrase; a sound
        // case produces none.
        if (!c.Problem)
            EXPECT_EQ(problems, QStringList()) << c.Name;
        else
            EXPECT_TRUE(
                problems.size() == 1 && problems[0].contains(QString::fromLatin1(c.Problem)))
                << c.Name << ": " << problems.join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
