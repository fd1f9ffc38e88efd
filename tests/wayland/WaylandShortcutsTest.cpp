// SPDX-License-Identifier: MIT
// The global key on a Wayland desktop that offers the global shortcuts portal: sway has none, so
// a stand-in desktop answers behind the real portal and plays the keyboard's part. The key the
// user chose is asked for, a press reaches the program, a change of key moves the binding, and a
// key another program holds is refused without losing the one bound before.
#include "WaylandProgramFixture.h"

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

} // namespace
