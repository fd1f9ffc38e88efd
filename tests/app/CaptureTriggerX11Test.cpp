// SPDX-License-Identifier: MIT
// The delayed and the Alt + X captures and the global hotkey of a real capturo process on a
// private X server, the keys pressed with xdotool wherever the focus is.
#include "EditorX11Fixture.h"

#include "platform/x11/X11Hotkeys.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class CaptureTriggerX11Test : public TEditorX11Fixture
{
protected:
    // The main window once it is shown and has the keyboard.
    QString ActiveMainWindow()
    {
        const QString window = Session->WaitForWindow(QStringLiteral("^Capturo$"));
        if (window.isEmpty() || !Session->WaitForOpaque(window))
            return {};
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        return window;
    }

    // The free-size tile chosen with the keyboard and its options opened (Space with a
    // modifier), then a card by its accelerator.
    void OpenOptionsAndChoose(const char *card) const
    {
        Xdotool({QStringLiteral("key"), QStringLiteral("Right"), QStringLiteral("Left"),
            QStringLiteral("ctrl+space")});
        Xdotool({QStringLiteral("key"), QString::fromLatin1(card)});
    }

    bool OverlayShown(int timeoutMs = 10000) const
    {
        return !Session->WaitForWindowOfSize(QStringLiteral("capturo"), Session->ScreenSize(), timeoutMs)
                    .isEmpty();
    }

    bool MinimisedOrHidden(const QString &window) const
    {
        return WaitFor([&] {
            return !Session->VisibleWindows(QStringLiteral("capturo")).contains(window);
        });
    }
};

TEST_F(CaptureTriggerX11Test, DelayedCaptureStartsTheOverlayWhenItsTimeIsUp)
{
    UseSettings(QStringLiteral("FreeCaptureDelay=1\n"));
    Runner->Start({});
    const QString main = ActiveMainWindow();
    ASSERT_FALSE(main.isEmpty());
    OpenOptionsAndChoose("alt+d");
    EXPECT_TRUE(MinimisedOrHidden(main)) << "the window gets out of the way while it waits";
    EXPECT_TRUE(OverlayShown()) << "the capture starts after its second";
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
}

TEST_F(CaptureTriggerX11Test, AltXStartsTheCaptureAndEscapeElsewhereCancelsTheWait)
{
    Runner->Start({});
    const QString main = ActiveMainWindow();
    ASSERT_FALSE(main.isEmpty());
    OpenOptionsAndChoose("alt+s");
    ASSERT_TRUE(MinimisedOrHidden(main));

    // Escape in another program's window cancels the wait and brings the window back.
    QProcess other;
    other.setProcessEnvironment(Session->Environment());
    other.start(QStringLiteral("xlogo"), {QStringLiteral("-name"), QStringLiteral("otherprogram")});
    const QString otherWindow = Session->WaitForWindow(QStringLiteral("otherprogram"));
    ASSERT_FALSE(otherWindow.isEmpty());
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), otherWindow});
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(WaitFor([&] {
        return Session->VisibleWindows(QStringLiteral("capturo")).contains(main);
    })) << "the main window is back";
    other.kill();
    other.waitForFinished(3000);

    // Wait again (Escape took the window back to its tiles); this time Alt + X, pressed
    // wherever the focus is, starts the capture.
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    OpenOptionsAndChoose("alt+s");
    ASSERT_TRUE(MinimisedOrHidden(main));
    Xdotool({QStringLiteral("key"), QStringLiteral("alt+x")});
    EXPECT_TRUE(OverlayShown());
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
}

TEST_F(CaptureTriggerX11Test, AltXHeldByAnotherProgramRefusesTheWaitWithTheMessage)
{
    TX11Hotkeys holder(Session->Display());
    ASSERT_TRUE(holder.Register(1, 1, 88)) << "another program takes Alt + X first";
    Runner->Start({});
    const QString main = ActiveMainWindow();
    ASSERT_FALSE(main.isEmpty());
    const QStringList before = Session->VisibleWindows(QStringLiteral("capturo"));
    OpenOptionsAndChoose("alt+s");
    const QString message = Session->WaitForNewWindow(QStringLiteral("capturo"), before);
    ASSERT_FALSE(message.isEmpty()) << "the message says the keys are in use";
    EXPECT_TRUE(Session->VisibleWindows(QStringLiteral("capturo")).contains(main))
        << "the window stays as it was";
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    // Escape was given back: the holder, not Capturo, decides about Alt + X, and another
    // program can take Escape.
    TX11Hotkeys other(Session->Display());
    EXPECT_TRUE(WaitFor([&] { return other.Register(2, 0, 27); }));
}

TEST_F(CaptureTriggerX11Test, GlobalHotkeyBringsTheWindowBackFromTheTray)
{
    // Ctrl + Shift + S.
    UseSettings(QStringLiteral(
        "KeepRunningInTray=1\nGlobalHotkeyEnabled=1\nGlobalHotkeyModifiers=6\nGlobalHotkeyKey=83\n"));
    Runner->Start({QStringLiteral("-tray")});
    ASSERT_TRUE(Runner->WaitForChannel());
    // The hotkey is taken once the program runs: another program cannot have it any more.
    TX11Hotkeys other(Session->Display());
    ASSERT_TRUE(WaitFor([&] { return !other.Register(1, 6, 83); })) << "Capturo holds it";
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+s")});
    EXPECT_FALSE(Session->WaitForWindow(QStringLiteral("^Capturo$")).isEmpty())
        << "the main window comes back";
}

} // namespace
