// SPDX-License-Identifier: MIT
// What a companion-suite command does to the program, in order, with a host that records it.
#include "app/SuiteLink.h"

#include <gtest/gtest.h>

namespace {

class TRecordingSuiteHost : public ISuiteCommandHost
{
public:
    bool IsShuttingDown() const override { return ShuttingDown; }
    bool IsSuiteHostGone() const override { return HostGone; }
    void KillApplication() override { Calls.append(QStringLiteral("kill")); }
    QString CurrentLanguage() const override { return Language; }
    void SwitchColorScheme(bool dark) override
    {
        Calls.append(dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
    void SwitchLanguageEverywhere(const QString &languageName) override
    {
        Calls.append(QStringLiteral("language ") + languageName);
    }
    void ShowForSuite() override { Calls.append(QStringLiteral("show")); }
    bool CanPlaceMainWindow() const override { return CanPlace; }
    void PlaceMainWindow(QPoint at) override
    {
        Calls.append(QStringLiteral("place %1,%2").arg(at.x()).arg(at.y()));
    }

    bool ShuttingDown = false;
    bool HostGone = false;
    bool CanPlace = true;
    QString Language = QStringLiteral("English");
    QStringList Calls;
};

QString KnownLanguage(const QString &value)
{
    for (const char *name : {"English", "German"})
        if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    return {};
}

TEST(SuiteLinkTest, CommandSwitchesColoursAndLanguageThenShowsAndPlacesTheWindow)
{
    const struct
    {
        const char *Text;
        QString Language; // the current one
        bool CanPlace;
        QStringList Calls;
    } cases[] = {
        {"SKIPC1\n\n\n", QStringLiteral("English"), true, {QStringLiteral("show")}},
        {"SKIPC1\n10\n-20\n/DarkMode /LANGUAGE:german", QStringLiteral("English"), true,
            {QStringLiteral("dark"), QStringLiteral("language German"), QStringLiteral("show"),
                QStringLiteral("place 10,-20")}},
        // The language in use is not applied again.
        {"SKIPC1\n10\n20\n/LANGUAGE:German /LightMode", QStringLiteral("German"), true,
            {QStringLiteral("light"), QStringLiteral("show"), QStringLiteral("place 10,20")}},
        // Under a capture, the editor or a dialog the window is shown but stays where it is.
        {"SKIPC1\n10\n20\n/SHOW", QStringLiteral("English"), false, {QStringLiteral("show")}},
        // Refused commands change nothing.
        {"SKIPC1\n10\n\n/SHOW", QStringLiteral("English"), true, {}},
        {"SKIPC1\n\n\n/DarkMode /LANGUAGE:Klingon", QStringLiteral("English"), true, {}},
        {"SKIPC1\n\n\n/DarkMode /DarkMode", QStringLiteral("English"), true, {}},
        {"OVUI1\n1\n0", QStringLiteral("English"), true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TRecordingSuiteHost host;
        host.Language = c.Language;
        host.CanPlace = c.CanPlace;
        const qint64 answer = ExecuteSuiteCommand(host, QString::fromUtf8(c.Text), KnownLanguage);
        EXPECT_EQ(answer, c.Calls.isEmpty() ? 0 : 1);
        EXPECT_EQ(host.Calls, c.Calls);
    }
}

TEST(SuiteLinkTest, NothingHappensOnceTheProgramEndsOrItsSuiteIsGone)
{
    const QString command = QStringLiteral("SKIPC1\n1\n2\n/DarkMode");
    TRecordingSuiteHost ending;
    ending.ShuttingDown = true;
    EXPECT_EQ(ExecuteSuiteCommand(ending, command, KnownLanguage), 0);
    EXPECT_TRUE(ending.Calls.isEmpty());

    // A command after the hosting suite ended ends the program, valid or not.
    for (const QString &text : {command, QStringLiteral("garbage")}) {
        TRecordingSuiteHost orphan;
        orphan.HostGone = true;
        EXPECT_EQ(ExecuteSuiteCommand(orphan, text, KnownLanguage), 0);
        EXPECT_EQ(orphan.Calls, QStringList {QStringLiteral("kill")});
    }
}

TEST(SuiteLinkTest, DesktopPixelsBecomeLogicalPositions)
{
    // A plain screen, a doubled screen to its right, and a screen at 1.5 above them.
    const QList<TScreenScale> screens = {
        {QRect(0, 0, 1920, 1080), 1.0},
        {QRect(1920, 0, 1280, 720), 2.0},
        {QRect(0, -800, 1280, 800), 1.5},
    };
    const struct
    {
        QPoint Pixel;
        QPoint Logical;
    } cases[] = {
        {{140, 90}, {140, 90}},
        {{1919, 1079}, {1919, 1079}},
        {{1920, 0}, {1920, 0}}, // the doubled screen's corner stays where it is
        {{1920 + 1000, 600}, {1920 + 500, 300}},
        {{1920 + 2559, 1439}, {1920 + 1280, 720}},
        {{300, -800}, {200, -800}},
        {{-50, -50}, {-50, -50}}, // on no screen: the first screen's scale
        // Beyond any desktop: bounded, never overflowing.
        {{2147483647, -2147483647 - 1}, {32767, -32768}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScreenPixelToLogical(c.Pixel, screens), c.Logical)
            << c.Pixel.x() << "," << c.Pixel.y();
    EXPECT_EQ(ScreenPixelToLogical(QPoint(7, 8), {}), QPoint(7, 8));
}

} // namespace
