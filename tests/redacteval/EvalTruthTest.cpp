// SPDX-License-Identifier: MIT
#include "redacteval/EvalTruth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The sample mixes non-ASCII text (€, •, é) with quotes and a backslash, so writing and reading
// must round-trip escapes as well as plain text.
TPictureTruth Sample()
{
    TPictureTruth truth;
    truth.Width = 1920;
    truth.Height = 1080;
    truth.Scene = {QStringLiteral("checkout"), QStringLiteral("dark"), QStringLiteral("Noto Sans"),
        QStringLiteral("Hack"), 13, 1};
    truth.Sensitive
        = {{QStringLiteral("card"), QStringLiteral("4242 4242 4242 4242"), {10, 20, 150, 12}},
            {QStringLiteral("labelled"), QStringLiteral("say \"hi\" \\ back"), {0, 0, 1, 1}}};
    truth.Ordinary = {{QStringLiteral("€24,99"), {300, 20, 40, 12}},
        {QStringLiteral("••••"), {1, 2, 3, 4}}, {QStringLiteral("Café"), {5, 6, 7, 8}}};
    return truth;
}

TEST(EvalTruthTest, TheJsonReadsBackAsWritten)
{
    const TPictureTruth truth = Sample();
    const QByteArray json = TruthToJson(truth);
    QString error;
    const std::optional<TPictureTruth> read = TruthFromJson(json, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(*read, truth);
    // Plain ASCII, and the documented keys first in their order.
    for (const char c : json)
        EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << int(c);
    // Width and height must be the first two keys, in that order.
    EXPECT_TRUE(json.startsWith("{\"width\":1920,\"height\":1080,")) << json.left(40).constData();
    // Another parser agrees.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(object[QStringLiteral("sensitive")]
                  .toArray()[1]
                  .toObject()[QStringLiteral("text")]
                  .toString(),
        QStringLiteral("say \"hi\" \\ back"));
}

TEST(EvalTruthTest, BrokenTruthIsRefused)
{
    // The inputs fail in these ways: empty input, an array instead of an object, zero width, a
    // kind of "password", a box of three numbers, and an ordinary entry without a box. Each must
    // be refused with a non-empty error.
    const char *cases[] = {
        "",
        "[]",
        "{\"width\":0,\"height\":10}",
        "{\"width\":10,\"height\":10,\"sensitive\":[{\"kind\":\"password\",\"text\":\"x\",\"box\":["
        "0,0,1,1]}]}",
        "{\"width\":10,\"height\":10,\"sensitive\":[{\"kind\":\"email\",\"text\":\"x\",\"box\":[0,"
        "0,1]}]}",
        "{\"width\":10,\"height\":10,\"ordinary\":[{\"text\":\"x\"}]}",
    };
    for (const char *json : cases) {
        QString error;
        EXPECT_FALSE(TruthFromJson(json, &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
}

TEST(RedactResultTest, RegionsAndTheTextFlagAreRead)
{
    QString error;
    const std::optional<TRedactResult> result = RedactResultFromJson(
        R"({"regions": [[10, 20, 30, 40], [0, 0, 5.4, 5.6]], "text_found": true})", &error);
    ASSERT_TRUE(result) << error.toStdString();
    // Fractional coordinates are rounded to the nearest integer: 5.4 becomes 5 and 5.6 becomes 6.
    EXPECT_EQ(result->Regions, (QList<QRect> {{10, 20, 30, 40}, {0, 0, 5, 6}}));
    EXPECT_TRUE(result->TextFound);

    const std::optional<TRedactResult> none
        = RedactResultFromJson(R"({"regions": [], "text_found": false})", &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Regions.isEmpty());
    EXPECT_FALSE(none->TextFound);

    // Empty input, an object without regions, a region of three numbers and a region holding a
    // string must all be refused.
    for (const char *broken :
        {"", "{}", R"({"regions": [[1, 2, 3]]})", R"({"regions": [["a", 2, 3, 4]]})"})
        EXPECT_FALSE(RedactResultFromJson(broken, &error)) << broken;
}

} // namespace
