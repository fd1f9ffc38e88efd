// SPDX-License-Identifier: MIT
// Keys grabbed on a private X server's desktop and pressed with xdotool, as a user presses them
// in whatever window has the focus.
#include "platform/x11/X11Hotkeys.h"
#include "support/XvfbSuite.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr quint32 Alt = 1, Ctrl = 2, Shift = 4;
constexpr quint32 KeyX = 88, KeyZ = 90, Escape = 27;

struct TPress
{
    int Id;
    quint32 Modifiers;
    quint32 Key;
};

class X11HotkeysTest : public TXvfbSuite<>
{
protected:
    // Hotkeys on the suite's server that note every press.
    std::unique_ptr<TX11Hotkeys> NewHotkeys(std::vector<TPress> &presses) const
    {
        auto hotkeys = std::make_unique<TX11Hotkeys>(Session->Display());
        hotkeys->OnHotkey = [&presses](int id, quint32 modifiers, quint32 key) {
            presses.push_back({id, modifiers, key});
        };
        return hotkeys;
    }

    void Keys(const QStringList &arguments) const
    {
        Session->Run(QStringLiteral("xdotool"), arguments);
    }

    // Presses Keys, then a marker key grabbed by Marker; returns once the marker arrived, so
    // everything pressed before it has been seen.
    bool PressThenMark(const QStringList &keys, TX11Hotkeys &marker, std::vector<TPress> &seen)
    {
        if (!marker.Register(99, Ctrl | Shift, 'M'))
            return false;
        Keys(QStringList {QStringLiteral("key")} + keys + QStringList {QStringLiteral("ctrl+shift+m")});
        const bool marked = QTest::qWaitFor([&] { return !seen.empty() && seen.back().Id == 99; }, 5000);
        marker.Unregister(99);
        if (marked)
            seen.pop_back();
        return marked;
    }
};

TEST_F(X11HotkeysTest, AGrabbedKeyPressedAnywhereReportsItsIdOnce)
{
    std::vector<TPress> presses;
    auto hotkeys = NewHotkeys(presses);
    ASSERT_TRUE(hotkeys->Register(7, Alt, KeyX));
    ASSERT_TRUE(hotkeys->Register(8, 0, Escape));
    ASSERT_TRUE(PressThenMark({QStringLiteral("alt+x"), QStringLiteral("Escape"),
                                  QStringLiteral("alt+shift+x"), QStringLiteral("ctrl+x")},
        *hotkeys, presses));
    ASSERT_EQ(presses.size(), 2u) << "Alt + Shift + X and Ctrl + X are not Alt + X";
    EXPECT_EQ(presses[0].Id, 7);
    EXPECT_EQ(presses[0].Modifiers, Alt);
    EXPECT_EQ(presses[0].Key, KeyX);
    EXPECT_EQ(presses[1].Id, 8);

    hotkeys->Unregister(7);
    presses.clear();
    ASSERT_TRUE(PressThenMark({QStringLiteral("alt+x")}, *hotkeys, presses));
    EXPECT_TRUE(presses.empty()) << "given back";
}

TEST_F(X11HotkeysTest, LockKeysDoNotMatterAndAutoRepeatIsNoNewPress)
{
    std::vector<TPress> presses;
    auto hotkeys = NewHotkeys(presses);
    ASSERT_TRUE(hotkeys->Register(1, Alt, KeyX));
    Keys({QStringLiteral("key"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")});
    ASSERT_TRUE(PressThenMark({QStringLiteral("alt+x")}, *hotkeys, presses));
    EXPECT_EQ(presses.size(), 1u) << "with Num Lock and Caps Lock on";
    Keys({QStringLiteral("key"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")});

    // A key held down: the server sends it again and again without a release.
    presses.clear();
    Keys({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("keydown"),
        QStringLiteral("x"), QStringLiteral("keydown"), QStringLiteral("x"),
        QStringLiteral("keydown"), QStringLiteral("x"), QStringLiteral("keyup"), QStringLiteral("x"),
        QStringLiteral("keyup"), QStringLiteral("alt")});
    ASSERT_TRUE(PressThenMark({}, *hotkeys, presses));
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(X11HotkeysTest, AKeyAnotherProgramHoldsIsRefusedAndLeavesNothingGrabbed)
{
    std::vector<TPress> first, second, third;
    auto holder = NewHotkeys(first);
    ASSERT_TRUE(holder->Register(1, Alt, KeyX));
    auto late = NewHotkeys(second);
    EXPECT_FALSE(late->Register(1, Alt, KeyX)) << "the server answers BadAccess";
    EXPECT_FALSE(late->IsRegistered(1));
    ASSERT_TRUE(PressThenMark({QStringLiteral("alt+x")}, *holder, first));
    EXPECT_EQ(first.size(), 1u) << "the holder keeps it";
    EXPECT_TRUE(second.empty());

    // Once the holder lets go, a third program gets every variant: the refused one kept none.
    holder.reset();
    auto third_ = NewHotkeys(third);
    EXPECT_TRUE(third_->Register(1, Alt, KeyX));
}

// A change of layout puts letters on other keys (the German layout swaps Y and Z): the grab
// follows its letter to the key that now makes it, and the key that made it before is free.
TEST_F(X11HotkeysTest, AGrabFollowsItsKeyAfterTheKeyboardMappingChanges)
{
    // The server's keymap, put back after every case: the suite's other tests press keys too.
    QTemporaryDir folder;
    const QString keymap = folder.filePath(QStringLiteral("keymap.xkb"));
    Session->Run(QStringLiteral("xkbcomp"), {Session->Display(), keymap});
    ASSERT_GT(QFileInfo(keymap).size(), 0);
    const auto restore = [&] {
        Session->Run(QStringLiteral("xkbcomp"), {keymap, Session->Display()});
    };
    const auto restoreAtEnd = qScopeGuard(restore);

    // The keycodes of y and z as the server maps them now ("keycode  29 = y Y ...").
    const QString table = Session->Run(QStringLiteral("xmodmap"), {QStringLiteral("-pke")});
    const auto keycodeOf = [&](const char *letter) {
        const QRegularExpression line(
            QStringLiteral("^keycode\\s+(\\d+) = %1 ").arg(QLatin1String(letter)),
            QRegularExpression::MultilineOption);
        return line.match(table).captured(1);
    };
    const QString y = keycodeOf("y"), z = keycodeOf("z");
    ASSERT_FALSE(y.isEmpty() || z.isEmpty()) << table.toStdString();

    struct TCase
    {
        const char *Name;
        QString Program;
        QStringList Arguments;
    };
    const TCase cases[] = {
        {"xmodmap swaps the keys", QStringLiteral("xmodmap"),
            {QStringLiteral("-e"), QStringLiteral("keycode %1 = z Z").arg(y), QStringLiteral("-e"),
                QStringLiteral("keycode %1 = y Y").arg(z)}},
        {"a German layout", QStringLiteral("setxkbmap"), {QStringLiteral("de")}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TPress> presses;
        auto hotkeys = NewHotkeys(presses);
        ASSERT_TRUE(hotkeys->Register(5, Alt, KeyZ));
        Session->Run(c.Program, c.Arguments);
        ASSERT_NE(Session->Run(QStringLiteral("xmodmap"), {QStringLiteral("-pke")}), table)
            << "the mapping changed";

        // xdotool presses the key that makes z now. The change reaches the program some time
        // after the tool ends: pressed until the hotkey answers, or in vain for ten seconds.
        QElapsedTimer waited;
        waited.start();
        bool answered = false;
        while (!answered && waited.elapsed() < 10000) {
            Keys({QStringLiteral("key"), QStringLiteral("alt+z")});
            answered = QTest::qWaitFor([&] { return !presses.empty(); }, 500);
        }
        ASSERT_TRUE(answered) << "Alt + Z on its new key";
        EXPECT_EQ(presses.front().Id, 5);
        EXPECT_EQ(presses.front().Key, KeyZ);

        // The old key makes y now: Alt + Y is not the hotkey.
        presses.clear();
        ASSERT_TRUE(PressThenMark({QStringLiteral("alt+y")}, *hotkeys, presses));
        EXPECT_TRUE(presses.empty()) << "the key Z left is not grabbed any more";
        hotkeys.reset();
        restore();
    }
}

TEST_F(X11HotkeysTest, KeysWithoutAKeysymOrAServerAreRefused)
{
    std::vector<TPress> presses;
    auto hotkeys = NewHotkeys(presses);
    EXPECT_FALSE(hotkeys->Register(1, Alt, 0xE5)) << "no key of the keyboard";
    TX11Hotkeys nowhere(QStringLiteral(":98765"));
    EXPECT_FALSE(nowhere.Register(1, Alt, KeyX));
    const struct
    {
        quint32 VirtualKey;
        quint32 Keysym;
    } keys[] = {{'A', 'a'}, {'7', '7'}, {112, 0xffbe}, {135, 0xffd5}, {44, 0xff61}, {19, 0xff13},
        {27, 0xff1b}, {9, 0}};
    for (const auto &k : keys)
        EXPECT_EQ(KeysymOfVirtualKey(k.VirtualKey), k.Keysym) << k.VirtualKey;
}

} // namespace
