// SPDX-License-Identifier: MIT
#include "recognition/RedactScreenRules.h"

#include <gtest/gtest.h>

namespace {

TEST(RedactScreenRulesTest, RandomCodesAreToldFromWordsAndNames)
{
    const struct
    {
        const char *Token;
        bool Random;
    } cases[] = {
        {"CDZ7KY6S", true}, {"rt4jtnxsux67", true}, {"8ledg9jjvptl", true}, {"pjkk4lxmiswp", true},
        {"2161FYQ2", true}, {"6pthh8qOqagrxoy@rdb&qndhbatnrtr3yl6m", true}, // two misread characters
        {"sk_live_abplpxqk73gvkozquqc5n1ih", true},
        {"Windows10", false}, {"Release2024", false}, {"sha256sum", false}, {"utf8mb4_unicode_ci", false},
        {"h264Decoder", false}, {"app_postgres_1", false}, {"password", false}, {"A1b2", false},
        {"@bc12xyz9", false}, // a misread character never starts a code
        {"8yarcuyfmsry", true}, // six consonants in a row
    };
    for (const auto &c : cases)
        EXPECT_EQ(LooksLikeRandomCode(QString::fromLatin1(c.Token)), c.Random) << c.Token;
}

TEST(RedactScreenRulesTest, LabelsAreKnownThroughSmallMisreadings)
{
    const struct
    {
        const char *Words;
        bool Label;
    } cases[] = {
        {"Password", true}, {"User name", true}, {"Usemame", true}, // "rn" read as "m"
        {"Passwrd", true}, {"API key", true}, {"Full name", false}, {"Pin", true}, {"Pen", false},
        {"Passwords", true}, {"Language", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsLooseLabel(QString::fromLatin1(c.Words)), c.Label) << c.Words;
}

// Rows of words as the engine reports them: each entry a word with its box and engine line.
struct TPlacedWord
{
    const char *Text;
    int Left, Top, Line;
};

// The covered words, joined by "|".
std::string Covered(const QList<TPlacedWord> &placed, bool secondary = false)
{
    QList<TRedactWord> words;
    for (const TPlacedWord &word : placed) {
        const int width = 9 * int(qstrlen(word.Text));
        words.append({QString::fromLatin1(word.Text), {word.Left, word.Top, word.Left + width, word.Top + 14}, word.Line});
    }
    const TSensitiveRegions found = FindSensitiveRegions(words, {0, 0, 3000, 2000});
    QStringList covered;
    for (const TRedactWord &word : words) {
        for (const TOcrRect &rect : secondary ? found.Secondary : found.Primary) {
            if (rect.Intersected(word.Bounds) == word.Bounds) {
                covered.append(word.Text);
                break;
            }
        }
    }
    return covered.join(u'|').toStdString();
}

TEST(RedactScreenRulesTest, ScreenSecretsAreCoveredBesideTheExactRules)
{
    // A form: labels on the left, values 300 pixels to the right, each its own engine line.
    EXPECT_EQ(Covered({{"Username:", 20, 100, 0}, {"zoe.okafor", 400, 100, 1}, {"Full", 20, 140, 2},
                  {"name", 60, 140, 2}, {"Zoe", 400, 140, 3}, {"Okafor", 440, 140, 3}}),
        "zoe.okafor");
    EXPECT_EQ(Covered({{"Passwrd", 20, 100, 0}, {"hunter2", 400, 100, 1}, {"Change", 900, 100, 1}}),
        "hunter2") << "the value's cell ends at a wide gap";
    // Settings whose names end in a secret's name.
    EXPECT_EQ(Covered({{"MYSQL_ROOT_PASSWORD=", 20, 100, 0}, {"s3cr3t", 210, 100, 0}}), "s3cr3t");
    EXPECT_EQ(Covered({{"aws_secret_access_key", 20, 100, 0}, {"=", 220, 100, 0}, {"wJalrXUtnFEMI", 240, 100, 0}}),
        "wJalrXUtnFEMI");
    // A container list: the random identifier, not its image or status.
    EXPECT_EQ(Covered({{"j3cem8fb2uzx", 20, 100, 0}, {"postgres:16", 140, 100, 0}, {"Up", 260, 100, 0}}),
        "j3cem8fb2uzx");
    // A security code after "CVV" misread as "cw" counts beside a card.
    EXPECT_EQ(Covered({{"cw:", 20, 100, 0}, {"433", 60, 100, 0}}, true), "433");
    EXPECT_EQ(Covered({{"Welcome", 20, 100, 0}, {"back", 100, 100, 0}, {"Windows10", 200, 100, 0}}), "");
}

TEST(RedactScreenRulesTest, MisreadLabelsAndRequestCredentials)
{
    EXPECT_EQ(LabelRepairedReading(QStringLiteral("Usemame: zoe Passwrd=x Password: y")).toStdString(),
        "usr    : zoe pwd    =x Password: y");
    // One row each: the misread label's value, an HTTP request's credentials.
    EXPECT_EQ(Covered({{"Usemame:", 20, 100, 0}, {"zoe.okafor", 110, 100, 0}}), "zoe.okafor");
    EXPECT_EQ(Covered({{"-H", 20, 100, 0}, {"\"Authorization:", 50, 100, 0}, {"Bearer", 200, 100, 0},
                  {"yfcrmmxw4omvyd33dk17173tzne4", 260, 100, 0}, {"lywayaua6k\"", 520, 100, 0}}),
        "yfcrmmxw4omvyd33dk17173tzne4|lywayaua6k\"");
    EXPECT_EQ(Covered({{"Authorization:", 20, 100, 0}, {"Basic", 160, 100, 0}, {"dXNlcjpwYXNzd29yZA==", 220, 100, 0}}),
        "dXNlcjpwYXNzd29yZA==");
    EXPECT_EQ(Covered({{"Basic", 20, 100, 0}, {"settings", 80, 100, 0}}), "");
}

} // namespace
