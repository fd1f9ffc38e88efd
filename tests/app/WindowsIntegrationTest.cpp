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
#include <optional>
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
    QString Unavailable; // a desktop that gives no keys at all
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
    QString KeysUnavailable() const override { return Unavailable; }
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

// Where the desktop gives no program keys (Wayland), the message says what to do instead of
// asking for another combination.
TEST(WindowsIntegrationTest, ADesktopThatGivesNoKeysIsToldAsSuch)
{
    TTestIntegration integration;
    integration.Taken.insert({Ctrl | Shift, 'S'});
    integration.Unavailable = QStringLiteral("Bind the desktop's own shortcut.");
    EXPECT_EQ(MessageOf([&] { integration.ConfigureHotkey(true, Ctrl | Shift, 'S'); }), "Bind the desktop's own shortcut.");
    EXPECT_FALSE(integration.HotkeyRegistered());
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

// The Exec line read back the way a desktop reads it, strictly: first the value's string escapes
// ("\\s", "\\n", "\\t", "\\r" and "\\\\" only; anything else after a backslash is an error), then
// the field codes ("%%" is a literal "%", and this entry has no other), then the arguments: split
// at spaces, a quoted argument may hold anything but must escape '"', '`', '$' and '\\' with a
// backslash, and an unquoted one may hold none of the reserved characters. Nothing on the way is
// forgiven: a fault of the writer's escaping makes the line unreadable (nothing) or reads back as
// other arguments.
std::optional<QStringList> ExecArguments(const QString &exec)
{
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec[i] != u'\\') {
            value += exec[i];
            continue;
        }
        if (++i == exec.size())
            return std::nullopt;
        switch (exec[i].unicode()) {
        case u's':
            value += u' ';
            break;
        case u'n':
            value += u'\n';
            break;
        case u't':
            value += u'\t';
            break;
        case u'r':
            value += u'\r';
            break;
        case u'\\':
            value += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    QString expanded;
    for (qsizetype i = 0; i < value.size(); ++i) {
        expanded += value[i];
        if (value[i] == u'%' && (++i == value.size() || value[i] != u'%'))
            return std::nullopt; // a field code, or a lone "%"
    }

    const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < expanded.size(); ++i) {
        const QChar c = expanded[i];
        if (c == u' ') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            if (inArgument)
                return std::nullopt; // quotes enclose a whole argument
            inArgument = true;
            for (++i;; ++i) {
                if (i == expanded.size())
                    return std::nullopt; // never closed
                const QChar q = expanded[i];
                if (q == u'"')
                    break;
                if (q == u'`' || q == u'$')
                    return std::nullopt; // must be escaped
                if (q == u'\\') {
                    if (++i == expanded.size())
                        return std::nullopt;
                    const QChar escaped = expanded[i];
                    if (escaped != u'"' && escaped != u'`' && escaped != u'$' && escaped != u'\\')
                        return std::nullopt;
                    current += escaped;
                } else {
                    current += q;
                }
            }
            if (i + 1 < expanded.size() && expanded[i + 1] != u' ')
                return std::nullopt;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// The reader itself: what it takes and what it refuses.
TEST(AutostartEntryTest, ExecReaderFollowsTheDesktopEntryRules)
{
    struct TCase
    {
        const char *Exec;
        std::optional<QStringList> Arguments;
    };
    const TCase cases[] = {
        {"capturo --startup", QStringList {"capturo", "--startup"}},
        {R"("/a b/c" --x)", QStringList {"/a b/c", "--x"}},
        {R"("/a \\\\ b")", QStringList {"/a \\ b"}}, // value escape, then quoting escape
        {R"("/a \\" b")", QStringList {"/a \" b"}},
        {R"("/a \\$b \\`c\\`")", QStringList {"/a $b `c`"}},
        {R"("100%%")", QStringList {"100%"}},
        {R"("a\tb\nc")", QStringList {"a\tb\nc"}},
        {R"("/a \" b")", std::nullopt}, // a quote escaped once only: the value's escape is wrong
        {R"("/a $b")", std::nullopt}, // "$" unescaped inside quotes
        {R"("/a `b`")", std::nullopt},
        {R"("/a \\q")", std::nullopt}, // no such quoting escape
        {R"(/a$b)", std::nullopt}, // reserved outside quotes
        {R"(/a\ b)", std::nullopt}, // no such value escape
        {R"("/a b)", std::nullopt},
        {R"("100%")", std::nullopt},
        {R"(capturo %F)", std::nullopt},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Exec);
        EXPECT_EQ(ExecArguments(QString::fromUtf8(c.Exec)), c.Arguments);
    }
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
    for (const QString &program :
        {QStringLiteral("/usr/bin/capturo"), QStringLiteral("/home/a b/My \"Tools\"/capturo"),
            QStringLiteral("/opt/odd $HOME `x` back\\slash 100%/capturo"),
            // Everything at once, doubled backslashes and escape-like pairs too.
            QStringLiteral("/home/x/$a \"b\" \\\\c \\s \\n 'd' ~e; (f) #g %%h/capturo"),
            // A tab and a line break: written as the value's escapes, or the line would end.
            QStringLiteral("/tmp/tab\there/new\nline/capturo")}) {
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
    EXPECT_EQ(ExecArguments(ExecOf(entry.FilePath())).value_or(QStringList()).value(0),
        QStringLiteral("/usr/bin/capturo"));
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
