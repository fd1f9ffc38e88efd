// SPDX-License-Identifier: MIT
#include "output/ImageEditorCommand.h"

#include "foundation/CapturoError.h"
#include "support/QtWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// Found by the test framework next to the type it prints.
[[maybe_unused]] static void PrintTo(const TImageEditorCommand &command, std::ostream *out)
{
    *out << '[' << command.Program.toStdString();
    // Prints {"gimp", {"--new-instance", file}} as [gimp] [--new-instance] [file], so argument
    // bounds, including empty arguments, are visible in failure messages.
    for (const QString &argument : command.Arguments)
        *out << "] [" << argument.toStdString();
    *out << ']';
}

namespace {

// The path contains spaces; every case expects it back as one unchanged argument.
const QString Shot = QStringLiteral("/home/u/Pictures/Capturo/Screenshot - 1.png");

TEST(BuildImageEditorCommandTest, SplitsTheTemplateAndPassesTheFileAsItIs)
{
    struct TCase
    {
        const char *Template;
        QString File;
        TImageEditorCommand Expected;
    };
    const TCase cases[] = {
        {"xdg-open \"{file}\"", Shot, {"xdg-open", {Shot}}},
        {"", Shot, {"xdg-open", {Shot}}},
        {"  \t ", Shot, {"xdg-open", {Shot}}},
        {"gimp", Shot, {"gimp", {Shot}}},
        {"gimp --new-instance", Shot, {"gimp", {"--new-instance", Shot}}},
        {"gimp {file}", Shot, {"gimp", {Shot}}},
        {"gimp '{FILE}'", Shot, {"gimp", {Shot}}},
        {"  \"/opt/My Editor/bin/edit\"\t-a  \"{File}\" ", Shot,
            {"/opt/My Editor/bin/edit", {"-a", Shot}}},
        {"'/opt/My Editor/edit' x", Shot, {"/opt/My Editor/edit", {"x", Shot}}},
        {"edit --input={file} --output=\"{file}.out\" {file}x", Shot,
            {"edit", {"--input=" + Shot, "--output=" + Shot + ".out", Shot + "x"}}},
        {"edit \"--pair={file}|{file}\"", Shot, {"edit", {"--pair=" + Shot + "|" + Shot}}},
        {"edit \"\" a\"b c\"d", Shot, {"edit", {"", "ab cd", Shot}}},
        {"edit My\\ Shots \\\"q\\\" \\{file}", Shot,
            {"edit", {"My Shots", "\"q\"", "{file}", Shot}}},
        {"edit \"a\\\"b\\\\c\\d\\{file}\"", Shot, {"edit", {"a\"b\\c\\d{file}", Shot}}},
        {"edit 'a\\b \"c\" $HOME'", Shot, {"edit", {"a\\b \"c\" $HOME", Shot}}},
        {"edit $CAPTURO_TEST_EDITOR_DIR/x \"${CAPTURO_TEST_EDITOR_DIR}y\" $CAPTURO_TEST_UNSET. $ "
         "${ 1$",
            Shot, {"edit", {"/with space/x", "/with spacey", ".", "$", "${", "1$", Shot}}},
        // The file's own characters are never interpreted, wherever the placeholder stands.
        {"edit {file}", "/t/a \"b\" 'c' $HOME \\ {file}\n-d.png",
            {"edit", {"/t/a \"b\" 'c' $HOME \\ {file}\n-d.png"}}},
        {"edit", "/t/-rf.png", {"edit", {"/t/-rf.png"}}},
    };
    // The variable's value contains a space, yet "/with space/x" stays one argument: expansion
    // happens after splitting and is not split again. The unset variable expands to nothing,
    // leaving "." alone, while a lone $, ${ and 1$ are kept as text.
    qputenv("CAPTURO_TEST_EDITOR_DIR", "/with space");
    qunsetenv("CAPTURO_TEST_UNSET");
    // Catching ECapturoError turns an unexpected refusal into a failure that names the template,
    // and the loop goes on with the remaining cases.
    for (const TCase &c : cases) {
        try {
            EXPECT_EQ(BuildImageEditorCommand(QString::fromUtf8(c.Template), c.File), c.Expected)
                << c.Template;
        } catch (const ECapturoError &error) {
            ADD_FAILURE() << c.Template << " failed: " << error.what();
        }
    }
    // Removed again so later tests do not see it.
    qunsetenv("CAPTURO_TEST_EDITOR_DIR");
}

TEST(BuildImageEditorCommandTest, ARelativeFileBecomesAbsoluteSoItIsNeverAnOption)
{
    // A relative "-n.png" would look like an option to the editor. The expected argument is the
    // current directory joined to it, which starts with "/".
    const TImageEditorCommand command
        = BuildImageEditorCommand(QStringLiteral("edit \"{file}\""), QStringLiteral("-n.png"));
    EXPECT_EQ(command.Arguments, QStringList {QDir::currentPath() + QStringLiteral("/-n.png")});
}

TEST(BuildImageEditorCommandTest, RefusesBrokenTemplatesWithAReason)
{
    struct TCase
    {
        const char *Template;
        QString File;
        const char *Message;
    };
    // Each refusal has one fixed message. The cases cover an unclosed quote (including a closing
    // quote escaped away, as in "a\""), {file} in the program position even inside a path, an
    // empty quoted program, text glued to a quoted program and a line break. The last case is a
    // valid template with an empty file name.
    const TCase cases[] = {
        {"edit \"{file}", Shot, "The image editor command has a quote that is not closed."},
        {"\"edit {file}", Shot, "The image editor command has a quote that is not closed."},
        {"edit 'it''s {file}", Shot, "The image editor command has a quote that is not closed."},
        {"edit \"a\\\"", Shot, "The image editor command has a quote that is not closed."},
        {"{file}", Shot, "The image editor command must start with a program, not with {file}."},
        {"\"{FILE}\" edit", Shot,
            "The image editor command must start with a program, not with {file}."},
        {"/usr/bin/{file}x y", Shot,
            "The image editor command must start with a program, not with {file}."},
        {"\"\" {file}", Shot, "The image editor command names no program."},
        {"\"/opt/edit\"x {file}", Shot,
            "The image editor command needs a space after the quoted program."},
        {"'/opt/edit'\"x\" {file}", Shot,
            "The image editor command needs a space after the quoted program."},
        {"edit\n{file}", Shot, "The image editor command must be a single line."},
        {"edit\r{file}", Shot, "The image editor command must be a single line."},
        {"edit", QString(), "No image file was given to the image editor."},
    };
    for (const TCase &c : cases) {
        try {
            const TImageEditorCommand command
                = BuildImageEditorCommand(QString::fromUtf8(c.Template), c.File);
            // Reaching this line means nothing was thrown; PrintToString uses the PrintTo above to
            // show what was built.
            ADD_FAILURE() << c.Template << " was accepted as " << testing::PrintToString(command);
        } catch (const ECapturoError &error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.Message)) << c.Template;
        }
    }
    try {
        // A NUL inside the template is refused with the same single-line message as \n and \r.
        BuildImageEditorCommand(QStringLiteral("edit") + QChar(0) + QStringLiteral(" x"), Shot);
        ADD_FAILURE() << "a NUL character was accepted";
    } catch (const ECapturoError &error) {
        EXPECT_EQ(
            error.Message(), QStringLiteral("The image editor command must be a single line."));
    }
}

// A round trip: QuoteImageEditorArgument's output, put back into a template, must split back to
// the original text. This holds for quotes, $, backslash, {file}, a trailing tab and the empty
// string.
TEST(QuoteImageEditorArgumentTest, QuotedTextSplitsBackToItself)
{
    for (const QString &text : {QStringLiteral("/opt/My \"Editor\"/$HOME\\{file}'x'\t"),
             QStringLiteral("plain"), QString()}) {
        EXPECT_EQ(BuildImageEditorCommand(QStringLiteral("edit ") + QuoteImageEditorArgument(text)
                          + QStringLiteral(" {file}"),
                      Shot),
            (TImageEditorCommand {QStringLiteral("edit"), {text, Shot}}))
            << text.toStdString();
    }
    const QString program = QStringLiteral("/opt/My \"Editor\"/$HOME\\{file}'x'");
    // In the program position, quoting also keeps the {file} inside the text from being refused as
    // a placeholder.
    EXPECT_EQ(BuildImageEditorCommand(QuoteImageEditorArgument(program), Shot),
        (TImageEditorCommand {program, {Shot}}));
}

TEST(DetectDefaultImageEditorCommandTest, PrefersPintaThenItsFlatpakThenTheDesktop)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // "bin dir" contains a space and is listed after "other" in the PATH string. Detection must
    // therefore look at every entry and quote a path with spaces.
    const QString bin = root.filePath(QStringLiteral("bin dir"));
    const QString otherBin = root.filePath(QStringLiteral("other"));
    const QString flatpaks = root.filePath(QStringLiteral("flatpak"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(otherBin) && QDir().mkpath(flatpaks));
    // An empty file with owner execute permission is what these tests use as a program on PATH.
    const auto makeProgram = [](const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    };
    const QString path = otherBin + QLatin1Char(':') + bin;

    // With nothing on PATH and no Flatpak app, detection falls back to the desktop's opener.
    EXPECT_EQ(
        DetectDefaultImageEditorCommand(path, {flatpaks}), QStringLiteral("xdg-open \"{file}\""));

    makeProgram(bin + QStringLiteral("/flatpak"));
    // A flatpak program alone is not enough; the Pinta app folder must exist too.
    EXPECT_EQ(
        DetectDefaultImageEditorCommand(path, {flatpaks}), QStringLiteral("xdg-open \"{file}\""));
    ASSERT_TRUE(QDir().mkpath(flatpaks + QStringLiteral("/app/com.github.PintaProject.Pinta")));
    // A listed folder that does not exist is passed over; the app found in the second folder
    // produces a flatpak run command.
    const QString flatpakCommand
        = DetectDefaultImageEditorCommand(path, {root.filePath("none"), flatpaks});
    EXPECT_EQ(flatpakCommand,
        QLatin1Char('"') + bin
            + QStringLiteral("/flatpak\" run com.github.PintaProject.Pinta \"{file}\""));
    // Feeding the detected command back through BuildImageEditorCommand shows that its quoting
    // keeps the spaced path as one program.
    EXPECT_EQ(BuildImageEditorCommand(flatpakCommand, Shot),
        (TImageEditorCommand {bin + QStringLiteral("/flatpak"),
            {QStringLiteral("run"), QStringLiteral("com.github.PintaProject.Pinta"), Shot}}));

    // Once pinta itself is on PATH it is preferred over the Flatpak.
    makeProgram(bin + QStringLiteral("/pinta"));
    const QString pintaCommand = DetectDefaultImageEditorCommand(path, {flatpaks});
    EXPECT_EQ(pintaCommand, QLatin1Char('"') + bin + QStringLiteral("/pinta\" \"{file}\""));
    EXPECT_EQ(BuildImageEditorCommand(pintaCommand, Shot),
        (TImageEditorCommand {bin + QStringLiteral("/pinta"), {Shot}}));
}

// Starts the recorder program as the editor and reads back what it received.
class StartImageEditorTest : public testing::Test
{
protected:
    // CAPTURO_ARGV_FILE names the file the recorder writes what it received to. It is set before
    // each test, so each record lands in that test's own temporary folder.
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        FRecord = FFolder.filePath(QStringLiteral("argv"));
        qputenv("CAPTURO_ARGV_FILE", QFile::encodeName(FRecord));
    }
    void TearDown() override { qunsetenv("CAPTURO_ARGV_FILE"); }

    std::optional<QStringList> ReceivedArguments()
    {
        // The record may appear after StartImageEditor returns, so its existence is polled for up
        // to 10000 ms. nullopt means it never appeared or could not be opened.
        if (!WaitUntil([this] { return QFile::exists(FRecord); }, 10000))
            return std::nullopt;
        QFile file(FRecord);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Each argument ends with a NUL, so "--open\0/f\0" splits into "--open", "/f" and a final
        // empty part.
        QList<QByteArray> parts = file.readAll().split('\0');
        parts.removeLast(); // after the last argument's end
        QStringList arguments;
        for (const QByteArray &part : parts)
            arguments.append(QFile::decodeName(part));
        return arguments;
    }

    QTemporaryDir FFolder;
    QString FRecord;
};

TEST_F(StartImageEditorTest, TheEditorGetsTheFileAsOneArgument)
{
    // The file name holds a leading -a, quotes, $HOME, a semicolon, a newline and the placeholder
    // text. All of it must reach the editor untouched.
    const QString file = FFolder.filePath(QStringLiteral("-a \"b\" 'c' $HOME;\n{file}.png"));
    // The recorder's path is quoted with the same function the tests above check, so spaces in it
    // cannot split it.
    StartImageEditor(QuoteImageEditorArgument(QStringLiteral(CAPTURO_ARGV_RECORDER))
            + QStringLiteral(" --open \"{file}\""),
        file);
    // Exactly two arguments: the quoted {file} came through as one argument, equal to the file
    // path.
    EXPECT_EQ(ReceivedArguments(), (QStringList {QStringLiteral("--open"), file}));
}

TEST_F(StartImageEditorTest, AFailedStartSaysWhereTheScreenshotIs)
{
    const QString file = FFolder.filePath(QStringLiteral("shot.png"));
    // Two ways to fail are tried: a program that does not exist and a template with an unclosed
    // quote. Both must name where the screenshot was saved.
    for (const QString &commandTemplate :
        {FFolder.filePath(QStringLiteral("no-such-editor")) + QStringLiteral(" {file}"),
            QStringLiteral("edit \"{file}")}) {
        try {
            StartImageEditor(commandTemplate, file);
            ADD_FAILURE() << commandTemplate.toStdString() << " started";
        } catch (const ECapturoError &error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("The screenshot was saved to ")
                + file + QStringLiteral(", but the image editor could not be opened.")))
                << error.what();
        }
    }
    // Neither attempt ran the recorder, so it never wrote its record.
    EXPECT_FALSE(QFile::exists(FRecord));
}

} // namespace
