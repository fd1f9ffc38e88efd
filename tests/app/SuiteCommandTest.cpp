// SPDX-License-Identifier: MIT
// The companion suite's command texts, read with the program's own language registry (built-in
// English and the suite's German and Chinese Traditional).
#include "app/SuiteCommand.h"
#include "SuiteLanguages.h"
#include "foundation/TranslationEngine.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SuiteCommandTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FLanguages = std::make_unique<TSuiteLanguages>(); }
    static void TearDownTestSuite() { FLanguages.reset(); }

    static std::optional<TSuiteCommand> Parse(const QString &text)
    {
        return ParseSuiteCommand(text, ResolveLanguageSwitch);
    }

private:
    static inline std::unique_ptr<TSuiteLanguages> FLanguages;
};

struct TAcceptedCase
{
    const char16_t *Text;
    std::optional<QPoint> Position;
    std::optional<bool> DarkMode;
    const char *Language; // "" for none
};

TEST_F(SuiteCommandTest, AcceptsWhatTheRulesAllow)
{
    const TAcceptedCase cases[] = {
        // The bare command: shows the program, nothing else.
        {u"SKIPC1\n\n\n", {}, {}, ""},
        {u"SKIPC1\n100\n200\n", QPoint(100, 200), {}, ""},
        {u"SKIPC1\r\n-40\r\n+7\r\n/show", QPoint(-40, 7), {}, ""},
        {u"SKIPC1\n2147483647\n-2147483648\n", QPoint(2147483647, -2147483648), {}, ""},
        {u"SKIPC1\n0\n0\n/SHOW", QPoint(0, 0), {}, ""},
        // Blanks, tabs and line breaks around the list are trimmed away.
        {u"SKIPC1\n\n\n \t/SHOW\t/DarkMode  \r\n", {}, true, ""},
        {u"SKIPC1\n\n\n/darkmode", {}, true, ""},
        {u"SKIPC1\n\n\n/LightMode", {}, false, ""},
        {u"SKIPC1\n\n\n/LIGHMODE", {}, false, ""},
        // Dark wins over light, in either order.
        {u"SKIPC1\n\n\n/LightMode /DarkMode", {}, true, ""},
        {u"SKIPC1\n\n\n/DarkMode /LighMode", {}, true, ""},
        // Languages by name, file name or path, in any case; the registry's spelling is used.
        {u"SKIPC1\n\n\n/LANGUAGE:German", {}, {}, "German"},
        {u"SKIPC1\n\n\n/language:GERMAN", {}, {}, "German"},
        {u"SKIPC1\n\n\n/LANGUAGE:/opt/kx27-orvane/Translations/german.txt", {}, {}, "German"},
        {u"SKIPC1\n\n\n\"/LANGUAGE:C:\\Program Files\\kx27\\Translations\\german.TXT\"", {}, {},
            "German"},
        {u"SKIPC1\n\n\n/LANGUAGE:chinese_traditional.txt", {}, {}, "Chinese Traditional"},
        {u"SKIPC1\n\n\n/LANGUAGE:\"chinese traditional\" /SHOW", {}, {}, "Chinese Traditional"},
        // Quotes toggle anywhere inside an argument and are dropped.
        {u"SKIPC1\n\n\n/S\"HO\"W \"/Dark\"Mode", {}, true, ""},
        {u"SKIPC1\n5\n6\n\"/SHOW\" /LANGUAGE:german /LightMode", QPoint(5, 6), false, "German"},
    };
    for (const TAcceptedCase &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        const auto command = Parse(text);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->Position, c.Position);
        EXPECT_EQ(command->DarkMode, c.DarkMode);
        EXPECT_EQ(command->Language, QLatin1String(c.Language));
    }
}

TEST_F(SuiteCommandTest, RefusesWhatBreaksARule)
{
    const char16_t *cases[] = {
        // Fewer than three line feeds.
        u"",
        u"SKIPC1",
        u"SKIPC1\n\n",
        u"SKIPC1\r\n\r\n\r",
        // Another header: exact and case-sensitive; only one CR before the LF is dropped.
        u"skipc1\n\n\n",
        u"SKIPC1 \n\n\n",
        u" SKIPC1\n\n\n",
        u"SKIPC2\n\n\n",
        u"SKIPC1\r\r\n\n\n",
        u"\nSKIPC1\n\n\n",
        // Only one coordinate, or one that is not a 32-bit decimal integer.
        u"SKIPC1\n100\n\n/SHOW",
        u"SKIPC1\n\n100\n",
        u"SKIPC1\n 100\n200\n",
        u"SKIPC1\n100 \n200\n",
        u"SKIPC1\n1e3\n200\n",
        u"SKIPC1\n0x10\n200\n",
        u"SKIPC1\n10.5\n200\n",
        u"SKIPC1\n-\n200\n",
        u"SKIPC1\n+\n200\n",
        u"SKIPC1\n--1\n200\n",
        u"SKIPC1\n2147483648\n0\n",
        u"SKIPC1\n0\n-2147483649\n",
        u"SKIPC1\n99999999999999999999999999\n0\n",
        u"SKIPC1\n\u0661\u0662\n0\n", // digits of another script
        // Line breaks inside the argument list.
        u"SKIPC1\n\n\n/SHOW\n/DarkMode",
        u"SKIPC1\n\n\n/SHOW\r/DarkMode",
        u"SKIPC1\n\n\n\"/LANGUAGE:Ger\nman\"",
        u"SKIPC1\n\n\n\"/LANGUAGE:German\n\" /SHOW",
        u"SKIPC1\n\n\n/LANGUAGE:German\r /SHOW",
        // Unbalanced quotes.
        u"SKIPC1\n\n\n\"/SHOW",
        u"SKIPC1\n\n\n/SHOW \"",
        u"SKIPC1\n\n\n/SH\"OW /DarkMode",
        // Unknown or empty arguments.
        u"SKIPC1\n\n\n/SHOWX",
        u"SKIPC1\n\n\n/SHOW extra",
        u"SKIPC1\n\n\nSHOW",
        u"SKIPC1\n\n\n-SHOW",
        u"SKIPC1\n\n\n\"\"",
        u"SKIPC1\n\n\n/SHOW \"\"",
        u"SKIPC1\n\n\n/Dark Mode",
        // Arguments given twice, in any spelling.
        u"SKIPC1\n\n\n/SHOW /show",
        u"SKIPC1\n\n\n/DarkMode /DarkMode",
        u"SKIPC1\n\n\n/LightMode /LightMode",
        u"SKIPC1\n\n\n/LightMode /LighMode",
        u"SKIPC1\n\n\n/LANGUAGE:German /LANGUAGE:German",
        u"SKIPC1\n\n\n/LANGUAGE:German /language:English",
        // Languages the program does not know.
        u"SKIPC1\n\n\n/LANGUAGE:",
        u"SKIPC1\n\n\n/LANGUAGE: german", // an empty name, then a stray word
        u"SKIPC1\n\n\n/LANGUAGE:Klingon",
        u"SKIPC1\n\n\n/LANGUAGE:/opt/kx27-orvane/Translations/",
        u"SKIPC1\n\n\n/LANGUAGE:Germanic",
        u"SKIPC1\n\n\n/LANGUAGE",
    };
    for (const char16_t *c : cases) {
        const QString text = QString::fromUtf16(c);
        EXPECT_FALSE(Parse(text)) << text.toStdString();
    }
}

TEST_F(SuiteCommandTest, LargestPayloadsAreReadWholeAndSafely)
{
    // A payload holds at most 32,767 characters.
    constexpr qsizetype MaxCharacters = 65536 / 2 - 1;
    const QString head = QStringLiteral("SKIPC1\n1\n2\n");
    const auto padded = [&](const QString &tail) {
        return head + QString(MaxCharacters - head.size() - tail.size(), u' ') + tail;
    };
    const auto blanks = Parse(padded(QStringLiteral("/DarkMode")));
    ASSERT_TRUE(blanks);
    EXPECT_EQ(blanks->DarkMode, true);
    EXPECT_EQ(blanks->Position, QPoint(1, 2));

    const QString blanks2 = QString((MaxCharacters - head.size() - 18) / 2, u'\t');
    const auto quoted = Parse(head + QStringLiteral("\"/LANGUAGE:") + blanks2
        + QStringLiteral("German") + blanks2 + u'"');
    ASSERT_TRUE(quoted) << "one argument of blanks inside quotes, trimmed to its name";
    EXPECT_EQ(quoted->Language, QStringLiteral("German"));
    EXPECT_FALSE(Parse(padded(QStringLiteral("\"/SHOW")))) << "its quote is never closed";

    QString repeated = head;
    while (repeated.size() + 6 <= MaxCharacters)
        repeated += QStringLiteral("/SHOW ");
    EXPECT_FALSE(Parse(repeated));
    QString longName = head + QStringLiteral("/LANGUAGE:");
    longName += QString(MaxCharacters - longName.size(), u'x');
    EXPECT_FALSE(Parse(longName));
    EXPECT_FALSE(Parse(head + QStringLiteral("/SHOW")
        + QString(MaxCharacters - head.size() - 14, u'\n') + QStringLiteral("/DarkMode")));
    EXPECT_FALSE(Parse(
        QStringLiteral("SKIPC1\n") + QString(MaxCharacters - 9, u'7') + QStringLiteral("\n1\n")));
}

TEST_F(SuiteCommandTest, GarbageIsRefusedWithoutHarm)
{
    // Texts made of the characters that matter to the reader, and of any UTF-16 unit.
    const QString alphabet = QStringLiteral("SKIPC1\n\r\t \"/-+0123456789:.\\DarkModeLANGUAGE");
    QRandomGenerator random(20240607);
    for (int round = 0; round < 3000; ++round) {
        const bool anyUnit = round % 3 == 0;
        QString text = round % 2 ? QStringLiteral("SKIPC1\n") : QString();
        const int length = random.bounded(1, 200);
        for (int i = 0; i < length; ++i)
            text += anyUnit ? QChar(char16_t(random.bounded(1, 0x10000)))
                            : alphabet.at(random.bounded(int(alphabet.size())));
        if (Parse(text)) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("SKIPC1\n"))) << text.toStdString();
        }
    }
}

TEST(SuiteArgumentsTest, RecordsEachArgument)
{
    const auto all = ParseSuiteArguments(
        QStringLiteral("/SHOW\t/DarkMode /LighMode \"/LANGUAGE:Chinese Simplified\""));
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->Show);
    EXPECT_TRUE(all->Dark);
    EXPECT_TRUE(all->Light);
    EXPECT_EQ(all->Language, QStringLiteral("Chinese Simplified"));

    const auto none = ParseSuiteArguments(QStringLiteral(" \t "));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Show || none->Dark || none->Light || none->Language);
}

} // namespace
