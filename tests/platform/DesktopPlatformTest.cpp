// SPDX-License-Identifier: MIT
// Choosing the desktop back end: the switch, the session's kind, and how a Wayland compositor is
// found and checked.
#include "platform/DesktopPlatform.h"
#include "platform/wayland/PortalGlobalShortcuts.h"
#include "platform/wayland/WaylandPlatform.h"
#include "platform/x11/X11Platform.h"

#include <QLocalServer>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DesktopPlatformTest, TheSwitchNamesTheKindInAnyCase)
{
    const QString program = QStringLiteral("capturo");
    const struct
    {
        QStringList Arguments;
        std::optional<TDesktopKind> Kind;
        bool Error;
    } cases[] = {
        {{program}, std::nullopt, false},
        {{program, QStringLiteral("shot.png")}, std::nullopt, false},
        {{program, QStringLiteral("--platform"), QStringLiteral("wayland")}, TDesktopKind::Wayland, false},
        {{program, QStringLiteral("-tray"), QStringLiteral("--PLATFORM"), QStringLiteral("X11")}, TDesktopKind::X11, false},
        {{program, QStringLiteral("--platform=Wayland")}, TDesktopKind::Wayland, false},
        {{program, QStringLiteral("--platform")}, std::nullopt, true},
        {{program, QStringLiteral("--platform"), QStringLiteral("mir")}, std::nullopt, true},
        {{program, QStringLiteral("--platform=")}, std::nullopt, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        QString error;
        EXPECT_EQ(RequestedDesktopKind(c.Arguments, error), c.Kind);
        EXPECT_EQ(!error.isEmpty(), c.Error) << error.toStdString();
    }
}

TEST(DesktopPlatformTest, TheSessionIsWaylandWhenItSaysSoOrHasACompositor)
{
    const struct
    {
        const char *SessionType;
        const char *WaylandDisplay;
        TDesktopKind Kind;
    } cases[] = {
        {nullptr, nullptr, TDesktopKind::X11},
        {"x11", nullptr, TDesktopKind::X11},
        {"tty", nullptr, TDesktopKind::X11},
        {"wayland", nullptr, TDesktopKind::Wayland},
        {"Wayland", nullptr, TDesktopKind::Wayland},
        {nullptr, "wayland-0", TDesktopKind::Wayland},
        {"x11", "wayland-1", TDesktopKind::Wayland}, // a nested compositor in an X11 session
        {nullptr, " ", TDesktopKind::X11},
    };
    for (const auto &c : cases) {
        QProcessEnvironment environment;
        if (c.SessionType)
            environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QString::fromLatin1(c.SessionType));
        if (c.WaylandDisplay)
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.WaylandDisplay));
        EXPECT_EQ(SessionDesktopKind(environment), c.Kind)
            << (c.SessionType ? c.SessionType : "-") << " " << (c.WaylandDisplay ? c.WaylandDisplay : "-");
    }
}

TEST(DesktopPlatformTest, TheCompositorsSocketIsInTheRuntimeFolderUnlessNamedWhole)
{
    QProcessEnvironment environment;
    EXPECT_TRUE(WaylandSocketPath(environment).isEmpty());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    EXPECT_TRUE(WaylandSocketPath(environment).isEmpty()) << "no runtime folder to look in";
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/1000"));
    EXPECT_EQ(WaylandSocketPath(environment), QStringLiteral("/run/user/1000/wayland-1"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("/tmp/nested/wayland-9"));
    EXPECT_EQ(WaylandSocketPath(environment), QStringLiteral("/tmp/nested/wayland-9"));
}

// A compositor is there when something accepts connections on its socket.
TEST(DesktopPlatformTest, AWaylandDisplayIsReachableOnlyWhenItsSocketAnswers)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray savedDisplay = qgetenv("WAYLAND_DISPLAY");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        savedDisplay.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", savedDisplay);
        savedRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
    });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    const TWaylandPlatform platform;
    EXPECT_TRUE(platform.DisplayProblem().startsWith(QStringLiteral("no Wayland compositor answers at ")))
        << platform.DisplayProblem().toStdString();

    QLocalServer compositor;
    ASSERT_TRUE(compositor.listen(runtime.filePath(QStringLiteral("wayland-test"))));
    EXPECT_TRUE(platform.DisplayProblem().isEmpty()) << platform.DisplayProblem().toStdString();

    qunsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(platform.DisplayProblem(), QStringLiteral("WAYLAND_DISPLAY is not set"));
}

// A Wayland client is never given keys pressed elsewhere while it waits for a capture (the
// desktop's shortcuts portal binds lasting shortcuts only): nothing registers, and the reason says
// what to do instead; the X11 back end has no such reason.
TEST(DesktopPlatformTest, OnWaylandNoWaitKeyRegistersAndTheReasonSaysWhatToDo)
{
    TWaylandPlatform wayland;
    const std::unique_ptr<IGlobalHotkeys> keys = wayland.MakeCaptureWaitKeys();
    EXPECT_FALSE(keys->Register(1, 2, 'S'));
    EXPECT_FALSE(keys->IsRegistered(1));
    EXPECT_TRUE(keys->Unavailable().contains(QStringLiteral("capturo --capture-area")));
    EXPECT_TRUE(TX11Platform().MakeHotkeys()->Unavailable().isEmpty());
}

// The desktop is asked for a key in the shortcut rule's words: modifiers in a fixed order, then
// xkbcommon's name of the key.
TEST(DesktopPlatformTest, APortalShortcutNamesModifiersAndTheKeysSymbol)
{
    const struct
    {
        quint32 Modifiers;
        quint32 Key;
        const char *Trigger;
    } cases[] = {
        {3, 'A', "CTRL+ALT+a"},
        {4, 123, "SHIFT+F12"},
        {8, 44, "LOGO+Print"},
        {15, '7', "CTRL+ALT+SHIFT+LOGO+7"},
        {2, 33, "CTRL+Prior"},
        {0, 19, "Pause"},
        {2, 0xBA, ""}, // no name in the rule's list: nothing is asked for
    };
    for (const auto &example : cases)
        EXPECT_EQ(PortalShortcutTrigger(example.Modifiers, example.Key), QString::fromLatin1(example.Trigger))
            << example.Trigger;
}

} // namespace
