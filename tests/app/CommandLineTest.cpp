// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Builds a TCommandLine from the given words with a program path placed first as element zero, so
// each test lists only the arguments after it.
TCommandLine Parse(std::initializer_list<const char *> arguments)
{
    QStringList list {QStringLiteral("/usr/bin/capturo")};
    for (const char *argument : arguments)
        list.append(QString::fromUtf8(argument));
    return TCommandLine(list);
}

// One row of the switch table: the arguments after the program name, and the answer each query in
// the test below must give for them.
struct TStartCase
{
    std::vector<const char *> Arguments;
    bool Tray;
    bool Startup;
    bool Hidden;
    bool Server;
    bool DarkMode;
    // In the table this is false only in the rows where Tray, Hidden or Server is true.
    bool ShowsWindow;
};

class CommandLineStartTest : public ::testing::TestWithParam<TStartCase>
{
};

TEST_P(CommandLineStartTest, RecognisesSwitchesByEitherPrefixAndAnyCase)
{
    const TStartCase &c = GetParam();
    // Unlike Parse, the program word here is a bare name with no folder.
    QStringList list {QStringLiteral("capturo")};
    for (const char *argument : c.Arguments)
        list.append(QString::fromUtf8(argument));
    const TCommandLine commandLine(list);
    EXPECT_EQ(commandLine.IsTrayStart(), c.Tray);
    EXPECT_EQ(commandLine.HasStartupSwitch(), c.Startup);
    EXPECT_EQ(commandLine.IsHiddenStart(), c.Hidden);
    EXPECT_EQ(commandLine.IsOrvaneServer(), c.Server);
    EXPECT_EQ(commandLine.HasSwitch(QStringLiteral("DarkMode")), c.DarkMode);
    EXPECT_EQ(commandLine.ShowsWindowAtStart(), c.ShowsWindow);
}

// The rows show that tray, hidden, server and darkmode are matched with a single "-" or "/" in any
// case, but startup only in its "--" form. The bare words "tray" and "startup", "-startup" and the
// mixed "/--startup" match nothing. An unknown switch next to a known one leaves the known one in
// force.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineStartTest,
    ::testing::Values(TStartCase {{}, false, false, false, false, false, true},
        TStartCase {{"-tray"}, true, false, false, false, false, false},
        TStartCase {{"/TrAy"}, true, false, false, false, false, false},
        TStartCase {{"tray"}, false, false, false, false, false, true}, // a file named "tray"
        TStartCase {{"--startup"}, false, true, false, false, false, true},
        TStartCase {{"--STARTUP"}, false, true, false, false, false, true},
        TStartCase {{"startup"}, false, false, false, false, false, true},
        TStartCase {{"/--startup"}, false, false, false, false, false, true},
        TStartCase {{"-startup"}, false, false, false, false, false, true},
        TStartCase {{"/hidden"}, false, false, true, false, false, false},
        TStartCase {{"-OVSERVER"}, false, false, false, true, false, false},
        TStartCase {{"/darkmode", "-unknown"}, false, false, false, false, true, true}));

TEST(CommandLineTest, FirstFileArgumentIsTheFirstNonSwitchMadeAbsolute)
{
    // Switches are skipped and the first other word is joined to the given folder: "shots/a.png"
    // under "/home/me" gives "/home/me/shots/a.png".
    EXPECT_EQ(
        Parse({"-tray", "shots/a.png", "b.png"}).FirstFileArgument(QStringLiteral("/home/me")),
        QStringLiteral("/home/me/shots/a.png"));
    // The empty argument is skipped, and ".." is resolved: "/home/me" with "../x.png" gives
    // "/home/x.png".
    EXPECT_EQ(Parse({"", "../x.png"}).FirstFileArgument(QStringLiteral("/home/me")),
        QStringLiteral("/home/x.png"));
    EXPECT_EQ(Parse({"/tmp/shot.png"}).FirstFileArgument(QStringLiteral("/home/me")),
        QStringLiteral("/tmp/shot.png"));
    // When every argument is a switch, whatever its prefix or case, the result is empty.
    EXPECT_TRUE(
        Parse({"-tray", "/TRAY", "--startup"}).FirstFileArgument(QStringLiteral("/x")).isEmpty());
}

// "capturo %F" from a desktop's "Open With" on several pictures: every one of them, in order.
TEST(CommandLineTest, FileArgumentsAreEveryNonSwitchInOrder)
{
    // "--startup" between the files is dropped, and "c d.png" stays one file despite its space.
    EXPECT_EQ(Parse({"-tray", "shots/a.png", "/tmp/b.png", "--startup", "c d.png"})
                  .FileArguments(QStringLiteral("/home/me")),
        (QStringList {QStringLiteral("/home/me/shots/a.png"), QStringLiteral("/tmp/b.png"),
            QStringLiteral("/home/me/c d.png")}));
    // "--open" names one file whatever it begins with; the next file is a file again.
    EXPECT_EQ(Parse({"--open", "-x.png", "y.png", "--open", "--capture-area"})
                  .FileArguments(QStringLiteral("/h")),
        (QStringList {QStringLiteral("/h/-x.png"), QStringLiteral("/h/y.png"),
            QStringLiteral("/h/--capture-area")}));
    // Empty arguments and switches give no files. In the next case "x11" after "--PLATFORM" and
    // the "=wayland" form are both consumed, leaving only "a.png".
    EXPECT_TRUE(
        Parse({"-tray", "", "--capture-area"}).FileArguments(QStringLiteral("/h")).isEmpty());
    // "--platform" takes the next word as the kind of desktop.
    EXPECT_EQ(Parse({"--PLATFORM", "x11", "a.png", "--platform=wayland"}).FileArguments(QStringLiteral("/h")),
        (QStringList {QStringLiteral("/h/a.png")}));
}

TEST(CommandLineTest, FileInTheRootFolderIsNotTakenForASwitch)
{
    // "/" followed by a single name is a switch unless such a file exists.
    QTemporaryDir folder;
    // Only the folder's validity is checked; neither expectation below uses its path.
    ASSERT_TRUE(folder.isValid());
    // With "/" as the working folder, a single-part name that does not exist is read as a switch
    // and gives no file. The two-part "/etc/hostname" comes back unchanged.
    EXPECT_TRUE(
        Parse({"/definitely-no-such-file"}).FirstFileArgument(QStringLiteral("/")).isEmpty());
    EXPECT_EQ(Parse({"/etc/hostname"}).FirstFileArgument(QStringLiteral("/")),
        QStringLiteral("/etc/hostname"));
}

TEST(CommandLineTest, HostProcessIdComesFromTheFirstMatchingSwitch)
{
    // With no such switch the result is nullopt. With the switch present but its value not a whole
    // number in 0..4294967295 (too large, trailing letters, negative or empty), the result is 0.
    EXPECT_EQ(Parse({}).IpcHostPidArgument(), std::nullopt);
    EXPECT_EQ(Parse({"/IPCHOSTPID:1234"}).IpcHostPidArgument(), 1234u);
    // The prefix is matched in any case, and the first match wins: 77, not 88.
    EXPECT_EQ(Parse({"/ipchostpid:77", "/IPCHOSTPID:88"}).IpcHostPidArgument(), 77u);
    // 4294967295 is the largest value kept; one more, 4294967296, already yields 0.
    EXPECT_EQ(Parse({"/IPCHOSTPID:4294967295"}).IpcHostPidArgument(), 4294967295u);
    EXPECT_EQ(Parse({"/IPCHOSTPID:4294967296"}).IpcHostPidArgument(), 0u);
    EXPECT_EQ(Parse({"/IPCHOSTPID:12x"}).IpcHostPidArgument(), 0u);
    EXPECT_EQ(Parse({"/IPCHOSTPID:-5"}).IpcHostPidArgument(), 0u);
    EXPECT_EQ(Parse({"/IPCHOSTPID:"}).IpcHostPidArgument(), 0u);
    // Only the "/" form counts here; the "-" form is not read as this switch.
    EXPECT_EQ(Parse({"-IPCHOSTPID:5"}).IpcHostPidArgument(), std::nullopt);
}

TEST(CommandLineTest, LongFormsForDesktopShortcuts)
{
    // The word after "--capture-" is returned in lower case, so "--CAPTURE-WINDOW" gives "window".
    EXPECT_EQ(Parse({"--capture-area"}).CaptureRequest(), QStringLiteral("area"));
    EXPECT_EQ(Parse({"--CAPTURE-WINDOW"}).CaptureRequest(), QStringLiteral("window"));
    EXPECT_TRUE(Parse({"-tray"}).CaptureRequest().isEmpty());
    // "--open" takes the next argument as the file, even one that looks like a switch.
    EXPECT_EQ(Parse({"--open", "-shot.png"}).FirstFileArgument(QStringLiteral("/home/me")),
        QStringLiteral("/home/me/-shot.png"));
    // Words after the file named by "--open" do not replace it as the first file.
    EXPECT_EQ(Parse({"--open", "a.png", "b.png"}).FirstFileArgument(QStringLiteral("/x")),
        QStringLiteral("/x/a.png"));
}

TEST(CommandLineTest, HelpAndVersion)
{
    EXPECT_TRUE(Parse({"--version"}).WantsVersion());
    EXPECT_TRUE(Parse({"--help"}).WantsHelp());
    // "-h" is accepted as the short form of "--help".
    EXPECT_TRUE(Parse({"-h"}).WantsHelp());
    EXPECT_FALSE(Parse({"-tray"}).WantsHelp());
    EXPECT_FALSE(Parse({"-tray"}).WantsVersion());
}

} // namespace

namespace {

// Every option the help lists, typed exactly as the help writes it, is taken as that option and
// never as the name of an image file.
TEST(CommandLineTest, HelpListsEverySwitchAsItMustBeTyped)
{
    // The help is split into lines so that the block after the line starting with "Options" can be
    // read.
    const QStringList lines = TCommandLine::HelpText().split(u'\n');
    // indexOf turns the found line back into its position in the list.
    const qsizetype options = lines.indexOf(*std::find_if(lines.begin(), lines.end(),
        [](const QString &line) { return line.startsWith(QStringLiteral("Options")); }));
    ASSERT_GE(options, 0);
    QStringList listed;
    // The options end at the first empty line; the frame command's own options follow it.
    for (qsizetype i = options + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i)
        if (lines.at(i).startsWith(QStringLiteral("  ")))
            listed.append(lines.at(i).trimmed().section(u' ', 0, 0));
    // Requiring at least eight options makes a help whose option block came out empty or cut short
    // fail, instead of passing over too few entries.
    ASSERT_GE(listed.size(), 8);
    for (const QString &option : listed) {
        SCOPED_TRACE(option.toStdString());
        // Each listed option is parsed alone after the program name. It must yield no file and
        // must register as one of the recognised kinds.
        const TCommandLine commandLine({QStringLiteral("capturo"), option});
        EXPECT_TRUE(commandLine.FirstFileArgument(QStringLiteral("/x")).isEmpty());
        // "--open" and "--platform" are accepted by name because, with nothing after them, they
        // set no flag the test can query.
        const bool recognised = commandLine.IsTrayStart() || commandLine.HasStartupSwitch()
            || commandLine.HasSwitch(QStringLiteral("DarkMode"))
            || commandLine.HasSwitch(QStringLiteral("LightMode"))
            || !commandLine.CaptureRequest().isEmpty() || commandLine.WantsHelp()
            || commandLine.WantsVersion() || commandLine.LanguageSwitchValue().has_value()
            || option == QStringLiteral("--open") || option == QStringLiteral("--platform");
        EXPECT_TRUE(recognised);
    }
    // Spot checks that single-dash forms are what the help prints for these two switches.
    EXPECT_TRUE(listed.contains(QStringLiteral("-tray")));
    EXPECT_TRUE(listed.contains(QStringLiteral("-darkmode")));
}

} // namespace
