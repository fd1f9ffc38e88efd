// SPDX-License-Identifier: MIT
// The program's place in a Wayland desktop: the global key where the desktop offers the global
// shortcuts portal (sway has none, so a stand-in desktop answers behind the real portal and plays
// the keyboard's part), the tray icon in a real tray (waybar), and the desktop's colour scheme.
#include "WaylandProgramFixture.h"

#include <cstdlib>
#include <utility>

namespace {

class WaylandShortcutsTest : public WaylandCaptureTest
{
protected:
    bool StartDesktop() override
    {
        Desktop.OfferGlobalShortcuts();
        return Desktop.Start(QSize(1280, 800), 1);
    }

    // The next line the probe writes; empty when none comes within the time.
    static std::string NextLine(QProcess &probe, int timeoutMs = 60000)
    {
        if (!WaitUntil([&] { return probe.canReadLine() || probe.state() == QProcess::NotRunning; }, timeoutMs)
            || !probe.canReadLine())
            return {};
        return probe.readLine().trimmed().toStdString();
    }

    static std::string Ask(QProcess &probe, const char *command)
    {
        probe.write(QByteArray(command) + '\n');
        return NextLine(probe);
    }
};

TEST_P(WaylandShortcutsTest, TheDesktopBindsTheKeysAskedForAndItsPressesReachTheProgram)
{
    const QString probeProgram = ShareProgram(qEnvironmentVariable("CAPTURO_SHORTCUTS_PROBE"));
    ASSERT_FALSE(probeProgram.isEmpty()) << "CAPTURO_SHORTCUTS_PROBE names the probe";
    const std::unique_ptr<QProcess> probe
        = Desktop.Start(probeProgram, {}, ProgramEnvironment(), QProcess::ForwardedErrorChannel);
    ASSERT_EQ(NextLine(*probe), "ready");

    // Ctrl + Alt + A: the desktop binds it, and its press reaches the program.
    ASSERT_EQ(Ask(*probe, "register 1 3 65"), "registered 1 1");
    EXPECT_EQ(Desktop.BoundShortcuts(), QStringList {QStringLiteral("hotkey-1 CTRL+ALT+a")});
    ASSERT_EQ(Desktop.PressShortcut(QStringLiteral("CTRL+ALT+a")), 1);
    EXPECT_EQ(NextLine(*probe), "pressed 1 3 65");

    // A new key, as the settings change one: the new one is bound before the old one goes.
    ASSERT_EQ(Ask(*probe, "register 2 4 123"), "registered 2 1");
    ASSERT_EQ(Ask(*probe, "unregister 1"), "unregistered 1");
    EXPECT_EQ(Desktop.BoundShortcuts(), QStringList {QStringLiteral("hotkey-2 SHIFT+F12")});
    EXPECT_EQ(Desktop.PressShortcut(QStringLiteral("CTRL+ALT+a")), 0) << "the old key is free again";
    ASSERT_EQ(Desktop.PressShortcut(QStringLiteral("SHIFT+F12")), 1);
    EXPECT_EQ(NextLine(*probe), "pressed 2 4 123");

    // A key another program holds is refused; the one bound before still works.
    ASSERT_TRUE(Desktop.HoldShortcut(QStringLiteral("CTRL+ALT+b")));
    ASSERT_EQ(Ask(*probe, "register 3 3 66"), "registered 3 0");
    ASSERT_EQ(Desktop.PressShortcut(QStringLiteral("SHIFT+F12")), 1);
    EXPECT_EQ(NextLine(*probe), "pressed 2 4 123");

    probe->closeWriteChannel();
    EXPECT_TRUE(probe->waitForFinished(30000));
    EXPECT_EQ(probe->exitCode(), 0);
    EXPECT_TRUE(probe->readAll().isEmpty()) << "no other press was reported";
}

// The user's global key of a resident Capturo is bound at start; its press brings the window back
// once it was closed. (No tray here: the window shows at start.)
TEST_P(WaylandShortcutsTest, TheGlobalKeyBringsBackTheResidentProgramsWindow)
{
    WriteSettings(QStringLiteral(
        "KeepRunningInTray=1\nGlobalHotkeyEnabled=1\nGlobalHotkeyModifiers=3\nGlobalHotkeyKey=65\n"));
    ASSERT_FALSE(HasFatalFailure());
    Running = Desktop.Start(Program, {QStringLiteral("-tray")}, ProgramEnvironment());
    const auto bound = [&] {
        const QStringList shortcuts = Desktop.BoundShortcuts();
        return shortcuts.size() == 1 && shortcuts.first().endsWith(QStringLiteral(" CTRL+ALT+a"));
    };
    ASSERT_TRUE(WaitUntil(bound, 60000)) << Desktop.BoundShortcuts().join(u',').toStdString();
    const QString title = QStringLiteral("Capturo");
    ASSERT_TRUE(Desktop.WaitForWindowTitled(title, 60000));
    ASSERT_EQ(Desktop.Run(QStringLiteral("swaymsg"), {QStringLiteral("kill")}), 0) << "the window closed";
    ASSERT_TRUE(WaitUntil([&] { return !Desktop.WaitForWindowTitled(title, 1); }, 60000)) << "it hides";
    EXPECT_EQ(Running->state(), QProcess::Running) << "and the program keeps running";

    ASSERT_EQ(Desktop.PressShortcut(QStringLiteral("CTRL+ALT+a")), 1);
    EXPECT_TRUE(Desktop.WaitForWindowTitled(title, 60000)) << "the key shows the window";
}

INSTANTIATE_TEST_SUITE_P(Scale1, WaylandShortcutsTest, ::testing::Values(1));

class WaylandTrayTest : public WaylandCaptureTest
{
protected:
    bool StartDesktop() override
    {
        Desktop.ShowTray();
        return Desktop.Start(QSize(1280, 800), 1);
    }
};

// Started into the tray, the program shows its icon there and no window; a click on the icon
// brings the window.
TEST_P(WaylandTrayTest, TheTrayIconShowsAndItsClickBringsTheWindow)
{
    WriteSettings(QStringLiteral("KeepRunningInTray=1\n"));
    ASSERT_FALSE(HasFatalFailure());
    // QtDBus keeps what it learnt of the tray's watcher to the end; its suppression names a
    // function of Qt's, which only the slow unwinder finds (Qt keeps no frame pointers).
    Running = Desktop.Start(Program, {QStringLiteral("-tray")},
        ProgramEnvironment() << QStringLiteral("ASAN_OPTIONS=%1:fast_unwind_on_malloc=0").arg(qEnvironmentVariable("ASAN_OPTIONS")));
    const auto iconShows = [&] {
        const std::optional<QString> items = Desktop.Output(QStringLiteral("gdbus"),
            {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("--object-path"),
                QStringLiteral("/StatusNotifierWatcher"), QStringLiteral("--method"),
                QStringLiteral("org.freedesktop.DBus.Properties.Get"), QStringLiteral("org.kde.StatusNotifierWatcher"),
                QStringLiteral("RegisteredStatusNotifierItems")});
        return items && items->contains(QStringLiteral("/StatusNotifierItem"));
    };
    ASSERT_TRUE(WaitUntil(iconShows, 60000)) << "the icon is in the tray";
    const QString title = QStringLiteral("Capturo");
    EXPECT_FALSE(Desktop.WaitForWindowTitled(title, 1)) << "no window while the tray holds the program";

    // The bar draws the icon a moment after it learnt of it.
    const QPoint icon = Desktop.TrayIconCentre();
    const auto iconDrawn = [&] {
        const QImage screen = Desktop.Screen();
        return !screen.isNull() && screen.pixel(icon) != Desktop.TrayBackground();
    };
    ASSERT_TRUE(WaitUntil(iconDrawn, 60000)) << "the bar draws the icon";
    ASSERT_TRUE(Desktop.Drag(icon, icon)) << "a click on the icon";
    EXPECT_TRUE(Desktop.WaitForWindowTitled(title, 60000)) << "brings the window";
}

INSTANTIATE_TEST_SUITE_P(Scale1, WaylandTrayTest, ::testing::Values(1));

// "Follow the system" on Wayland: the desktop's preference (GNOME's setting, which the portal
// passes on) picks the window's colours.
class WaylandColourSchemeTest : public WaylandCaptureTest
{
protected:
    bool StartDesktop() override { return Desktop.Start(QSize(1280, 800), 1); }
};

TEST_P(WaylandColourSchemeTest, TheWindowTakesTheDesktopsColourScheme)
{
    const bool dark = GetParam() == 1;
    ASSERT_EQ(Desktop.Run(QStringLiteral("gsettings"),
                  {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                      dark ? QStringLiteral("prefer-dark") : QStringLiteral("prefer-light")}),
        0);
    Running = Desktop.Start(Program, {}, ProgramEnvironment());
    ASSERT_TRUE(Desktop.WaitForWindowTitled(QStringLiteral("Capturo"), 60000));

    // The window is centred; its middle is plain background, grey in either scheme once it has
    // faded in (the wallpaper there is not grey).
    QRgb previous = 0;
    QRgb middle = 0;
    const auto settled = [&] {
        const QImage screen = Desktop.Screen();
        if (screen.isNull())
            return false;
        previous = std::exchange(middle, screen.pixel(screen.width() / 2, screen.height() / 2));
        const int r = qRed(middle), g = qGreen(middle), b = qBlue(middle);
        return middle == previous && std::abs(r - g) < 8 && std::abs(g - b) < 8;
    };
    ASSERT_TRUE(WaitUntil(settled, 60000)) << "the window's background shows";
    if (dark)
        EXPECT_LT(qGray(middle), 80) << qGray(middle);
    else
        EXPECT_GT(qGray(middle), 180) << qGray(middle);
}

// 1 dark, 0 light.
INSTANTIATE_TEST_SUITE_P(Schemes, WaylandColourSchemeTest, ::testing::Values(1, 0));

} // namespace
