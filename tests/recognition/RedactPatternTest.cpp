// SPDX-License-Identifier: MIT
#include "recognition/RedactLabels.h"
#include "recognition/RedactPattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString Found(const TRedactPattern &pattern, const QString &text, int group = 0)
{
    TPatternMatch match;
    if (!pattern.FirstMatch(text, 0, match) || !match.Has(group))
        return QStringLiteral("<none>");
    return text.mid(match.Start(group), match.End(group) - match.Start(group));
}

TEST(RedactPatternTest, WordClassesAreAsciiWhilePropertiesAreUnicode)
{
    const TRedactPattern word(QStringLiteral("\\w+"), TRedactPattern::CaseInsensitive);
    EXPECT_EQ(Found(word, QStringLiteral("éclair")), QStringLiteral("clair")) << "é is no \\w";
    const TRedactPattern letters(QStringLiteral("\\p{L}+"), 0);
    EXPECT_EQ(Found(letters, QStringLiteral("1 éclair")), QStringLiteral("éclair"));
    const TRedactPattern caseless(QStringLiteral("[A-Z]+"), TRedactPattern::CaseInsensitive);
    EXPECT_EQ(Found(caseless, QStringLiteral("-abc-")), QStringLiteral("abc"));
}

TEST(RedactPatternTest, AllMatchesAdvanceAndLinesEndAtAnyNewline)
{
    const TRedactPattern digits(QStringLiteral("[0-9]+"), 0);
    const std::vector<TPatternMatch> matches = digits.AllMatches(QStringLiteral("a1 22 333"));
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[2].Start(), 6);
    const TRedactPattern lines(QStringLiteral("(?m)^x$"), 0);
    EXPECT_EQ(lines.AllMatches(QStringLiteral("x\r\nx\nx\rx")).size(), 4u);
    const TRedactPattern empty(QStringLiteral("z*"), 0);
    EXPECT_EQ(empty.AllMatches(QStringLiteral("ab")).size(), 3u) << "empty matches move on";
}

TEST(RedactPatternTest, InvalidUtf16AndRunawayPatternsEndQuietly)
{
    QString text = QStringLiteral("key 1234 ");
    text.append(QChar(0xD800)); // a lone surrogate, as a broken engine may give
    text.append(QStringLiteral(" 5678"));
    const TRedactPattern digits(QStringLiteral("[0-9]{4}"), 0);
    EXPECT_EQ(digits.AllMatches(text).size(), 2u);

    // Nested repetition over a text that almost matches backtracks without end unless limited.
    const TRedactPattern runaway(QStringLiteral("^(a|aa)+$"), 0);
    QString hostile(5000, u'a');
    hostile.append(u'b');
    TPatternMatch match;
    EXPECT_FALSE(runaway.FirstMatch(hostile, 0, match));

    EXPECT_THROW(TRedactPattern(QStringLiteral("(unclosed"), 0), std::invalid_argument);
}

TEST(RedactLabelsTest, TheLabelPatternEndsWhereTheValueBegins)
{
    const TRedactPattern label(BuildLabelPattern(), TRedactPattern::CaseInsensitive);
    const struct
    {
        const char *Text;
        const char *Label; // null: no match
        int ValueStart;
    } cases[] = {
        {"Password: hunter2", "Password", 10},
        {"api_key=abc", "api_key", 8},
        {"API-Key = abc", "API-Key", 10},
        {"apikey is abc", "apikey", 10},
        {"\"token\": \"x\"", "token", 9},
        {"pin code:\n  1234", "pin code", 12},
        {"mypassword: x", nullptr, 0},
        {"password-reset: x", nullptr, 0},
        {"password 1234", nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        TPatternMatch match;
        const bool found = label.FirstMatch(text, 0, match);
        ASSERT_EQ(found, c.Label != nullptr);
        if (found) {
            EXPECT_EQ(text.mid(match.Start(1), match.End(1) - match.Start(1)), QString::fromUtf8(c.Label));
            EXPECT_EQ(match.End(), c.ValueStart);
        }
    }
}

TEST(RedactLabelsTest, PasswordLabelsAndStops)
{
    for (const char *yes : {"password", "PWD", "db password", "database_password", "smtp-pass", "pass phrase", "passphrase"})
        EXPECT_TRUE(IsPasswordLabel(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"token", "passwords", "my password", "password ", "pin"})
        EXPECT_FALSE(IsPasswordLabel(QString::fromUtf8(no))) << no;
    EXPECT_EQ(RedactLabels().size(), 35);

    const TRedactPattern stop(BuildStopPattern(), TRedactPattern::CaseInsensitive);
    TPatternMatch match;
    const QString value = QStringLiteral("s3cret, user: bob");
    ASSERT_TRUE(stop.FirstMatch(value, 0, match));
    EXPECT_EQ(match.Start(), 6) << "the value ends before the next label";
    EXPECT_FALSE(stop.FirstMatch(QStringLiteral("correct horse battery"), 0, match));
}

} // namespace
