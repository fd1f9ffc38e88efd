// SPDX-License-Identifier: MIT
#include "app/MainTrayIcon.h"
#include "foundation/KeyCode.h"
#include "foundation/ProductBranding.h"
#include "foundation/TranslationEngine.h"
#include "support/XvfbSession.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

namespace {

// The tray asks for its state through the lambda given to it, which returns the fixture's State,
// so a test changes the menu by assigning State.
class MainTrayIconTest : public ::testing::Test
{
protected:
    // A popup still open at the end of a test is closed so that it does not carry into the next
    // one.
    void TearDown() override
    {
        if (Tray.Menu()->isVisible())
            Tray.Menu()->close();
    }

    // Entries are found by object name among the menu's children. On a miss the helper records a
    // failure and returns nullptr, so the tests that use an entry further ASSERT on it first.
    QAction *Action(const char *name) const
    {
        QAction *action = Tray.Menu()->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // Opens the menu as a click on the icon does and waits until it is on screen.
    bool OpenMenu()
    {
        // The screen point (100, 100) is fixed; opening goes through popup so the menu runs
        // whatever it does before it is shown.
        Tray.Menu()->popup(QPoint(100, 100));
        return QTest::qWaitForWindowExposed(Tray.Menu());
    }

    TTrayMenuState State {true, QStringLiteral("Snip &Rectangle"), QStringLiteral("Snip &Window")};
    TMainTrayIcon Tray {[this] { return State; }};
};

TEST_F(MainTrayIconTest, MenuHoldsTheEntriesInTheirOrder)
{
    QStringList names;
    // The names include the separators, so the check covers their positions as well.
    for (const QAction *action : Tray.Menu()->actions())
        names.append(action->objectName());
    EXPECT_EQ(names,
        QStringList(
            {"mnuRestore", "N1", "mnuFreeSnip", "mnuWindowSnip", "N2", "mnuSettings", "Exit1"}));
    EXPECT_TRUE(Action("N1")->isSeparator());
    EXPECT_TRUE(Action("N2")->isSeparator());
    // The icon's context menu is the same menu object that the tests inspect.
    EXPECT_EQ(Tray.Icon()->contextMenu(), Tray.Menu());
    EXPECT_EQ(Tray.Icon()->objectName(), QStringLiteral("TrayIcon"));
    EXPECT_EQ(Tray.Menu()->objectName(), QStringLiteral("TrayPopupMenu"));
    EXPECT_FALSE(Tray.Icon()->icon().isNull());
}

TEST_F(MainTrayIconTest, MenuFollowsTheStateEachTimeItIsUpdated)
{
    // One tray through all cases: Restore must come back after it was hidden, and the captions
    // must not stick to the first ones seen.
    const TTrayMenuState cases[] = {
        {false, QStringLiteral("Snip &Rectangle\tPrint"), QStringLiteral("Snip &Window")},
        {true, QStringLiteral("Snip &Rectangle"), QStringLiteral("Snip &Window\tCtrl+Print")},
        {false, QStringLiteral("Bereich"), QStringLiteral("Fenster")},
        {true, QString(), QString()},
    };
    // Each UpdateMenu pulls the current State: N1 follows Restore's visibility, while N2, Settings
    // and Exit stay visible; the empty captions show that an empty string is taken as well.
    for (const TTrayMenuState &state : cases) {
        State = state;
        Tray.UpdateMenu();
        const std::string label = state.FreeCaption.toStdString() + " / "
            + state.WindowCaption.toStdString() + (state.ShowRestore ? " with" : " without");
        EXPECT_EQ(Action("mnuRestore")->isVisible(), state.ShowRestore) << label;
        EXPECT_EQ(Action("N1")->isVisible(), state.ShowRestore) << label;
        EXPECT_EQ(Action("mnuFreeSnip")->text(), state.FreeCaption) << label;
        EXPECT_EQ(Action("mnuWindowSnip")->text(), state.WindowCaption) << label;
        EXPECT_TRUE(Action("N2")->isVisible()) << label;
        EXPECT_TRUE(Action("mnuSettings")->isVisible()) << label;
        EXPECT_TRUE(Action("Exit1")->isVisible()) << label;
    }
}

TEST_F(MainTrayIconTest, OpeningTheMenuAsksForTheState)
{
    // The state is set without calling UpdateMenu, so any change the test sees comes from opening
    // the menu.
    State = {false, QStringLiteral("Free\tPrint"), QStringLiteral("Window\tAlt+Print")};
    ASSERT_TRUE(OpenMenu());
    EXPECT_FALSE(Action("mnuRestore")->isVisible());
    EXPECT_EQ(Action("mnuFreeSnip")->text(), QStringLiteral("Free\tPrint"));
    EXPECT_EQ(Action("mnuWindowSnip")->text(), QStringLiteral("Window\tAlt+Print"));
    // The menu is closed first, so the second popup is a fresh opening that asks again.
    Tray.Menu()->close();

    State.ShowRestore = true;
    ASSERT_TRUE(OpenMenu());
    EXPECT_TRUE(Action("mnuRestore")->isVisible());
}

TEST_F(MainTrayIconTest, ClickingAnEntryEmitsItsRequestOnly)
{
    using TSignal = void (TMainTrayIcon::*)();
    struct TCase
    {
        const char *Action;
        TSignal Signal;
    };
    const TCase cases[] = {
        {"mnuRestore", &TMainTrayIcon::RestoreRequested},
        {"mnuFreeSnip", &TMainTrayIcon::SnipRectangleRequested},
        {"mnuWindowSnip", &TMainTrayIcon::SnipWindowRequested},
        {"mnuSettings", &TMainTrayIcon::SettingsRequested},
        {"Exit1", &TMainTrayIcon::ExitRequested},
    };
    for (const TCase &c : cases) {
        // Five new spies per round, one per signal, so each round counts just its own click.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const TCase &other : cases)
            spies.push_back(std::make_unique<QSignalSpy>(&Tray, other.Signal));
        ASSERT_TRUE(OpenMenu()) << c.Action;
        QAction *action = Action(c.Action);
        ASSERT_NE(action, nullptr);
        // actionGeometry is in menu coordinates, and the centre of that rectangle is where the
        // click goes; an empty rectangle would leave nothing to click.
        const QRect entry = Tray.Menu()->actionGeometry(action);
        ASSERT_FALSE(entry.isEmpty()) << c.Action;
        QTest::mouseClick(Tray.Menu(), Qt::LeftButton, {}, entry.center());
        // Only the spy whose case is the clicked one, matched by address, may count 1.
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(spies[i]->count(), &cases[i] == &c ? 1 : 0)
                << "clicked " << c.Action << ", signal of " << cases[i].Action;
        // Triggering an entry also closes the menu.
        EXPECT_FALSE(Tray.Menu()->isVisible()) << c.Action;
    }
}

TEST_F(MainTrayIconTest, IconClicksThatRestore)
{
    struct TCase
    {
        QSystemTrayIcon::ActivationReason Reason;
        bool Restores;
    };
    const TCase cases[] = {
        {QSystemTrayIcon::DoubleClick, true},
        // A single left click on a StatusNotifierItem tray.
        {QSystemTrayIcon::Trigger, true},
        {QSystemTrayIcon::MiddleClick, false},
        {QSystemTrayIcon::Context, false},
    };
    for (const TCase &c : cases) {
        QSignalSpy restore(&Tray, &TMainTrayIcon::RestoreRequested);
        QSignalSpy exit(&Tray, &TMainTrayIcon::ExitRequested);
        // Emitting activated by hand stands for a click on the icon; only DoubleClick and Trigger
        // restore, and no click ever asks to exit.
        Q_EMIT Tray.Icon()->activated(c.Reason);
        EXPECT_EQ(restore.count(), c.Restores ? 1 : 0) << int(c.Reason);
        EXPECT_TRUE(exit.isEmpty()) << int(c.Reason);
    }
}

TEST_F(MainTrayIconTest, StringsFollowTheLanguageAndTheDisplayName)
{
    // Each line pairs the KeyCode of a string name with its text, in the form the language loader
    // reads.
    const auto entry = [](const char *name, const char *text) {
        return KeyCode(QString::fromLatin1(name)) + u'=' + QString::fromUtf8(text);
    };
    // The first line is the section header, and the lines after it are the translated strings.
    ApplyLanguage(
        {QStringLiteral("[Custom_Strings_Capturo]"), entry("action-restore", "&Wiederherstellen"),
            entry("action-snip-rectangle", "&Bereich"), entry("action-snip-window", "&Fenster"),
            entry("settings", "Einstellungen"), entry("action-exit", "&Beenden")});
    // The icon's tooltip follows the display name, not the language.
    SetProductDisplayName(QStringLiteral("Screenshot"));
    Tray.UI_SetStrings();

    const std::pair<const char *, const char *> expected[] = {
        {"mnuRestore", "&Wiederherstellen"},
        {"mnuFreeSnip", "&Bereich"},
        {"mnuWindowSnip", "&Fenster"},
        {"mnuSettings", "Einstellungen"},
        {"Exit1", "&Beenden"},
    };
    for (const auto &[name, text] : expected) {
        const QAction *action = Action(name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(text)) << name;
    }
    EXPECT_EQ(Tray.Icon()->toolTip(), QStringLiteral("Screenshot"));

    // Both settings are global to the process, so they are put back before the test ends; the
    // checks below confirm that the English defaults return.
    ApplyLanguage({});
    SetProductDisplayName(QString::fromLatin1(ProductName));
    Tray.UI_SetStrings();
    EXPECT_EQ(Action("mnuRestore")->text(), QStringLiteral("&Restore"));
    EXPECT_EQ(Action("Exit1")->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(Tray.Icon()->toolTip(), QStringLiteral("Capturo"));
}

// This variable tells a child run of this binary to answer the tray probe rather than test.
constexpr const char *TrayProbeVariable = "CAPTURO_TRAY_PROBE";

// Runs this test binary again on the session's display, as an xcb client, where it only answers
// whether Qt finds a system tray there.
QString ProbeTray(const TXvfbSession &session)
{
    QProcessEnvironment environment = session.Environment();
    // The child finds the variable and only prints whether a tray is available.
    environment.insert(QString::fromLatin1(TrayProbeVariable), QStringLiteral("1"));
    // A StatusNotifierItem watcher on the developer's D-Bus session would answer in place of the
    // X11 tray under test.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // The filter names exactly the current test, so the child runs this test alone, takes the
    // probe branch and exits.
    probe.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("-platform"), QStringLiteral("xcb"),
            QStringLiteral("--gtest_filter=%1.%2")
                .arg(QString::fromLatin1(test->test_suite_name()),
                    QString::fromLatin1(test->name()))});
    // After 30 s the child is killed and a text other than 0 or 1 is returned, so the EXPECT that
    // follows fails with a readable value.
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished(1000);
        return QStringLiteral("no answer");
    }
    const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    const qsizetype at = output.indexOf(QStringLiteral("tray-available="));
    if (at < 0)
        return QStringLiteral("no answer: ") + output;
    // 15 is the length of "tray-available=", so mid takes the single digit printed after it.
    return output.mid(at + 15, 1);
}

TEST(MainTrayIconOnX11Test, QtFindsTheTrayOnceTheHostRuns)
{
    // In the child run this branch prints the answer on standard output and returns before any
    // session starts.
    if (qEnvironmentVariableIsSet(TrayProbeVariable)) {
        std::cout << "tray-available=" << (QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0)
                  << std::endl;
        return;
    }
    TXvfbSession session;
    ASSERT_TRUE(session.Start()) << session.Error().toStdString();
    // The same display is probed twice, before and after the tray host starts, so only the host
    // can explain a change from 0 to 1.
    EXPECT_EQ(ProbeTray(session), QStringLiteral("0")) << "a window manager alone has no tray";
    ASSERT_TRUE(session.StartTrayHost()) << session.Error().toStdString();
    EXPECT_EQ(ProbeTray(session), QStringLiteral("1"));
}

} // namespace
