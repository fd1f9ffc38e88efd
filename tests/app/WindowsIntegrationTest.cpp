// SPDX-License-Identifier: MIT
#include "app/AutostartEntry.h"
#include "app/WindowsIntegration.h"

#include "foundation/CapturoError.h"
#include "foundation/ProductBranding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

constexpr quint32 Ctrl = 2, Shift = 4;

class TTestIntegration : public TWindowsIntegration
{
public:
    TTestIntegration()
        : TWindowsIntegration([this] { ++Pressed; })
    {
    }

    std::set<std::pair<quint32, quint32>> Taken;
    std::map<int, std::pair<quint32, quint32>> Registered;
    int Pressed = 0;

protected:
    bool RegisterKey(int id, quint32 modifiers, quint32 key) override
    {
        if (Taken.count({modifiers, key}))
            return false;
        Registered[id] = {modifiers, key};
        return true;
    }
    void UnregisterKey(int id) override { Registered.erase(id); }
};

std::string MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ECapturoError &error) {
        return error.Message().toStdString();
    }
    return {};
}

TEST(WindowsIntegrationTest, InvalidCombinationsAreRefusedWithTheirMessage)
{
    TTestIntegration integration;
    for (const auto &[modifiers, key] : std::initializer_list<std::pair<quint32, quint32>> {
             {Ctrl, 123}, {0, 36}, {0, 'A'}, {16, 'A'}}) {
        EXPECT_EQ(MessageOf([&] { integration.ConfigureHotkey(true, modifiers, key); }),
            "Select a valid hotkey. Letters and numbers require a modifier; F12 is reserved.")
            << modifiers << "+" << key;
    }
    EXPECT_FALSE(integration.HotkeyRegistered());
    for (const auto &[modifiers, key] : std::initializer_list<std::pair<quint32, quint32>> {
             {Ctrl, 122}, {0, 122}, {0, 44}})
        EXPECT_NO_THROW(integration.ConfigureHotkey(true, modifiers, key));
}

TEST(WindowsIntegrationTest, ANewCombinationIsTakenBeforeTheOldIsGivenBack)
{
    TTestIntegration integration;
    integration.ConfigureHotkey(true, Ctrl | Shift, 'S');
    ASSERT_EQ(integration.Registered.size(), 1u);
    EXPECT_EQ(integration.Registered.begin()->first, 1);

    // D is taken: the message, and Ctrl + Shift + S keeps working.
    integration.Taken.insert({Ctrl | Shift, 'D'});
    EXPECT_EQ(MessageOf([&] { integration.ConfigureHotkey(true, Ctrl | Shift, 'D'); }),
        "The desktop could not register this hotkey. It may already be in use or reserved. "
        "Please select another combination.");
    ASSERT_EQ(integration.Registered.size(), 1u);
    EXPECT_EQ(integration.Registered.at(1), std::make_pair(Ctrl | Shift, quint32('S')));
    integration.HotkeyPressed(1, Ctrl | Shift, 'S');
    EXPECT_EQ(integration.Pressed, 1);

    integration.ConfigureHotkey(true, Ctrl | Shift, 'F');
    ASSERT_EQ(integration.Registered.size(), 1u);
    EXPECT_EQ(integration.Registered.begin()->first, 2) << "the other id";
    integration.HotkeyPressed(1, Ctrl | Shift, 'S');
    EXPECT_EQ(integration.Pressed, 1) << "the old id is gone";
    integration.HotkeyPressed(2, Ctrl | Shift, 'F');
    EXPECT_EQ(integration.Pressed, 2);

    // The same again changes nothing; off gives it back.
    integration.ConfigureHotkey(true, Ctrl | Shift, 'F');
    EXPECT_EQ(integration.Registered.begin()->first, 2);
    integration.ConfigureHotkey(false, 0, 0);
    EXPECT_TRUE(integration.Registered.empty());
    EXPECT_FALSE(integration.HotkeyRegistered());
    integration.HotkeyPressed(2, Ctrl | Shift, 'F');
    EXPECT_EQ(integration.Pressed, 2);
}

// The Exec line read back the way a desktop reads it: the string value's escapes first, then
// the quoted arguments.
QStringList ExecArguments(const QString &exec)
{
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] == u'\\' && i + 1 < exec.size()) {
            const QChar next = exec[++i];
            value += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next;
        } else {
            value += exec[i];
        }
    }
    QStringList arguments;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < value.size()) {
                current += value[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            quoted = any = true;
        } else if (c == u' ') {
            if (any || !current.isEmpty())
                arguments.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        arguments.append(current);
    // Field codes come last, quoted or not: "%%" is a literal "%".
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

QString EntryValue(const QString &entryPath, const QByteArray &key)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return {};
}

QString ExecOf(const QString &entryPath)
{
    return EntryValue(entryPath, "Exec");
}

TEST(AutostartEntryTest, ExecNamesTheProgramExactlyWhateverItsPath)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    for (const QString &program : {QStringLiteral("/usr/bin/capturo"),
             QStringLiteral("/home/a b/My \"Tools\"/capturo"),
             QStringLiteral("/opt/odd $HOME `x` back\\slash 100%/capturo")}) {
        const TAutostartEntry entry(config.path(), program);
        entry.Write(true);
        EXPECT_EQ(ExecArguments(ExecOf(entry.FilePath())),
            QStringList({program, QStringLiteral("--startup")}))
            << ExecOf(entry.FilePath()).toStdString();
    }
    EXPECT_EQ(QFileInfo(config.filePath(QStringLiteral("autostart"))).isDir(), true)
        << "the folder is made when missing";
}

// Session settings list the entry with the icon the installation puts into the icon theme.
TEST(AutostartEntryTest, ShowsTheInstalledProgramIcon)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const TAutostartEntry entry(config.path(), QStringLiteral("/usr/bin/capturo"));
    entry.Write(true);
    EXPECT_EQ(EntryValue(entry.FilePath(), "Icon").toStdString(), ProductDesktopId().toStdString());
    EXPECT_FALSE(ProductDesktopId().isEmpty());
}

TEST(AutostartEntryTest, OffRemovesTheEntryAndSucceedsWithoutOne)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const TAutostartEntry entry(config.path(), QStringLiteral("/usr/bin/capturo"));
    EXPECT_NO_THROW(entry.Write(false)) << "nothing to remove, not even the folder";
    entry.Write(true);
    ASSERT_TRUE(QFile::exists(entry.FilePath()));
    entry.Write(false);
    EXPECT_FALSE(QFile::exists(entry.FilePath()));
}

TEST(AutostartEntryTest, ALinkInItsPlaceIsReplacedNotWrittenThrough)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("autostart")));
    const QString target = config.filePath(QStringLiteral("elsewhere.txt"));
    QFile other(target);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keep me");
    other.close();
    const TAutostartEntry entry(config.path(), QStringLiteral("/usr/bin/capturo"));
    ASSERT_TRUE(QFile::link(target, entry.FilePath()));
    entry.Write(true);
    EXPECT_FALSE(QFileInfo(entry.FilePath()).isSymLink());
    EXPECT_EQ(ExecArguments(ExecOf(entry.FilePath())).value(0), QStringLiteral("/usr/bin/capturo"));
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}

TEST(AutostartEntryTest, AFolderThatCannotBeMadeGivesTheEnableMessage)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // A file where the folder should be: no folder can be made there, whoever runs the test.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TAutostartEntry entry(config.path(), QStringLiteral("/usr/bin/capturo"));
    EXPECT_EQ(MessageOf([&] { entry.Write(true); }),
        "Could not enable starting Capturo when you log in.");
}

TEST(AutostartEntryTest, TheIntegrationWritesAndRemovesTheEntryOfThisProgram)
{
    // The user's configuration folder as Qt finds it ($XDG_CONFIG_HOME; the tests' own one).
    const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/capturo.desktop");
    TWindowsIntegration integration([] {});
    integration.SetStartWithWindows(true);
    EXPECT_EQ(ExecArguments(ExecOf(entry)),
        QStringList({QCoreApplication::applicationFilePath(), QStringLiteral("--startup")}));
    integration.SetStartWithWindows(false);
    EXPECT_FALSE(QFile::exists(entry));
}

} // namespace
