// SPDX-License-Identifier: MIT
#include "foundation/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The UTF-8 byte order mark; the expected outputs below show that Contents and Save always begin
// with it, whatever the input had.
const QByteArray Bom("\xEF\xBB\xBF");

// Bytes of a literal that may hold NUL bytes, without its terminator.
template <qsizetype N> QByteArray Bytes(const char (&literal)[N])
{
    // N counts the NUL the compiler appends, so N - 1 drops only that terminator and keeps
    // embedded NULs, which a plain const char * constructor would stop at.
    return QByteArray(literal, N - 1);
}

// An unopenable file yields an empty array, so a missing file cannot be told from an empty one
// here.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool WriteBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // Reports success only when the file opened and the whole array was written; a short write
    // counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// One read case: raw file bytes fed to SetContents, the section and key looked up, and the value
// expected.
struct TReadCase
{
    const char *Name;
    QByteArray Data;
    QString Section;
    QString Key;
    std::optional<QString> Expected; // nothing: the key must not be found
};

class IniFileRead : public ::testing::TestWithParam<TReadCase>
{
};

// HasKey and ReadString must agree: a found key returns its stored value, and a key that is not
// found returns the "<default>" passed in, which no case stores as a real value.
TEST_P(IniFileRead, FindsTheValue)
{
    const TReadCase &c = GetParam();
    TIniFile ini;
    ini.SetContents(c.Data);
    EXPECT_EQ(ini.HasKey(c.Section, c.Key), c.Expected.has_value());
    EXPECT_EQ(ini.ReadString(c.Section, c.Key, QStringLiteral("<default>")),
        c.Expected.value_or(QStringLiteral("<default>")));
}

// The lambda names each instance after Name, so a failure shows its case. Worked cases:
// "ValueAfterFirstEquals" splits only at the first '=', so Cmd reads "a=b \"{file}\"";
// "DuplicateSectionContinues" treats a repeated [S] as more of the same section, so C is found;
// "BinaryAroundValidLines" skips NULs, invalid UTF-8 and the unclosed "[S\x01" header yet still
// finds A=7 under the later [S].
INSTANTIATE_TEST_SUITE_P(Cases, IniFileRead,
    ::testing::Values(TReadCase {"Lf", "[Settings]\nA=1\n", "Settings", "A", "1"},
        TReadCase {"BomCrlf", Bom + "[Settings]\r\nA=1\r\nB=2\r\n", "Settings", "B", "2"},
        TReadCase {"BomFirstKeyOfFirstSection", Bom + "[Settings]\nA=1", "Settings", "A", "1"},
        TReadCase {"LoneCr", "[Settings]\rA=1\rB=2", "Settings", "B", "2"},
        TReadCase {"NamesIgnoreCase", "[SETTINGS]\nautosave=0\n", "settings", "AutoSave", "0"},
        TReadCase {"NamesTrimmed", "  [ Settings ]  \n  A  =  x y  \n", "Settings", "A", "x y"},
        TReadCase {
            "ValueAfterFirstEquals", "[S]\nCmd=a=b \"{file}\"\n", "S", "Cmd", "a=b \"{file}\""},
        TReadCase {
            "QuotesKept", "[S]\nCmd=\"/x y/p\" \"{file}\"\n", "S", "Cmd", "\"/x y/p\" \"{file}\""},
        TReadCase {"EmptyValue", "[S]\nA=\n", "S", "A", ""},
        TReadCase {"FirstDuplicateWins", "[S]\nA=1\nA=2\n", "S", "A", "1"},
        TReadCase {"DuplicateSectionContinues", "[S]\nA=1\n[T]\nB=2\n[S]\nC=3\n", "S", "C", "3"},
        TReadCase {"OtherSectionNotSeen", "[T]\nA=1\n[S]\nB=2\n", "S", "A", std::nullopt},
        TReadCase {"KeyBeforeFirstSection", "A=1\n[S]\n", "S", "A", std::nullopt},
        TReadCase {"CommentIsNoKey", "[S]\n;A=1\n#A=2\nA=3\n", "S", "A", "3"},
        TReadCase {"Utf8Value", "[S]\nDir=/home/jürgen/Bilder/\n", "S", "Dir",
            QStringLiteral("/home/j\u00fcrgen/Bilder/")},
        TReadCase {"BinaryAroundValidLines",
            Bytes("\x00\xff\xfe[S\x01\n[S]\n\x80\x81=\xc3\n\x00\x00\nA=7\n\xff"), "S", "A", "7"}),
    [](const ::testing::TestParamInfo<TReadCase> &info) { return std::string(info.param.Name); });

// The section is matched case-insensitively ("settings" against "[Settings]") but keeps its
// spelling; only the first A, the one reads return, changes. The comment, the text before any
// section, the non-UTF-8 line and the shadowed duplicate survive byte for byte, while CRLF becomes
// LF and the BOM is added.
TEST(IniFile, UpdatesInPlaceAndKeepsEveryOtherLineByteForByte)
{
    const QByteArray garbage = Bytes("\x01\xfe\xff not utf-8 \x80");
    TIniFile ini;
    ini.SetContents("; written by hand\r\nstray text\r\n[Settings]\r\nA=1\r\n" + garbage
        + "\r\nA=shadowed\r\n\r\n[Other]\r\nB=2\r\n");
    ini.WriteString(QStringLiteral("settings"), QStringLiteral("A"), QStringLiteral("new"));

    EXPECT_EQ(ini.Contents(),
        Bom + "; written by hand\nstray text\n[Settings]\nA=new\n" + garbage
            + "\nA=shadowed\n\n[Other]\nB=2\n");
}

// A new key goes after the section's last non-blank line, here after "; note" and before the blank
// line; a missing section is appended after one blank line. Sections keeps file order and Keys
// returns names as spelled in the file.
TEST(IniFile, AppendsAtTheEndOfTheSectionOrAddsTheSection)
{
    TIniFile ini;
    ini.SetContents("[Settings]\nA=1\n; note\n\n[Other]\nB=2\n");
    ini.WriteString(QStringLiteral("Settings"), QStringLiteral("C"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("New"), QStringLiteral("D"), QStringLiteral("4"));

    EXPECT_EQ(ini.Contents(), Bom + "[Settings]\nA=1\n; note\nC=3\n\n[Other]\nB=2\n\n[New]\nD=4\n");
    EXPECT_EQ(ini.Sections(), QStringList({"Settings", "Other", "New"}));
    EXPECT_EQ(ini.Keys(QStringLiteral("settings")), QStringList({"A", "C"}));
}

// With no prior contents the output starts straight with the header, with no blank line before it.
TEST(IniFile, FreshContentsStartWithTheSection)
{
    TIniFile ini;
    ini.WriteString(QStringLiteral("Settings"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(ini.Contents(), Bom + "[Settings]\nA=1\n");
}

// Both "A" and "a" go, since keys match without case, but only in [S]; a second delete returns
// false because nothing is left to remove.
TEST(IniFile, DeleteKeyRemovesEveryDuplicate)
{
    TIniFile ini;
    ini.SetContents("[S]\nA=1\nB=2\na=3\n[T]\nA=4\n");

    EXPECT_TRUE(ini.DeleteKey(QStringLiteral("S"), QStringLiteral("A")));
    EXPECT_FALSE(ini.HasKey(QStringLiteral("S"), QStringLiteral("A")));
    EXPECT_TRUE(ini.HasKey(QStringLiteral("T"), QStringLiteral("A")));
    EXPECT_FALSE(ini.DeleteKey(QStringLiteral("S"), QStringLiteral("A")));
    EXPECT_EQ(ini.Contents(), Bom + "[S]\nB=2\n[T]\nA=4\n");
}

// Each CR and each LF in a value is written as one space, so "\r\n" becomes two spaces; after a
// reload the value is a single line and no second key appears.
TEST(IniFile, LineBreaksInAValueCannotInjectAKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Capturo.dat"));
    const QString hostile = QStringLiteral("id1\r\nImageEditorCommand=evil\rNoHints=1\nX");

    TIniFile ini;
    ini.WriteString(QStringLiteral("Settings"), QStringLiteral("LastShareURL"), hostile);
    ASSERT_TRUE(ini.Save(path));

    TIniFile reread;
    ASSERT_EQ(reread.Load(path), TIniFile::lrLoaded);
    EXPECT_EQ(reread.Keys(QStringLiteral("Settings")), QStringList({"LastShareURL"}));
    EXPECT_EQ(reread.ReadString(QStringLiteral("Settings"), QStringLiteral("LastShareURL"), {}),
        QStringLiteral("id1  ImageEditorCommand=evil NoHints=1 X"));
}

TEST(IniFile, SaveWritesBomAndLfAndLoadReadsItBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Capturo.dat"));
    ASSERT_TRUE(WriteBytes(path, "[Settings]\r\nA=1\r\n"));

    TIniFile ini;
    ASSERT_EQ(ini.Load(path), TIniFile::lrLoaded);
    ini.WriteString(QStringLiteral("Settings"), QStringLiteral("B"), QStringLiteral("\u00e9"));
    QString error;
    ASSERT_TRUE(ini.Save(path, &error)) << error.toStdString();

    EXPECT_EQ(ReadBytes(path), Bom + "[Settings]\nA=1\nB=\xc3\xa9\n");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Capturo.dat"}));
}

// A new file and an existing 0644 file both end up 0600; masking with 07777 also requires the
// setuid, setgid and sticky bits to be clear.
TEST(IniFile, SavedFileIsTheOwnersAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("fresh.dat"));
    const QString existing = dir.filePath(QStringLiteral("existing.dat"));
    ASSERT_TRUE(WriteBytes(existing, "[S]\nA=1\n"));
    ASSERT_TRUE(QFile::setPermissions(
        existing, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    TIniFile ini;
    ini.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("2"));
    for (const QString &path : {fresh, existing}) {
        ASSERT_TRUE(ini.Save(path));
        struct stat info
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << path.toStdString();
    }
}

// The file is replaced, not rewritten: a second name of the old file keeps the old bytes.
TEST(IniFile, SaveReplacesTheFileInsteadOfWritingIntoIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Capturo.dat"));
    const QString link = dir.filePath(QStringLiteral("old-name.dat"));
    ASSERT_TRUE(WriteBytes(path, "[S]\nA=old\n"));
    // A hard link shares the file's data, so any write into that file would show through both
    // names.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    TIniFile ini;
    ASSERT_EQ(ini.Load(path), TIniFile::lrLoaded);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("new"));
    ASSERT_TRUE(ini.Save(path));

    EXPECT_EQ(ReadBytes(path), Bom + "[S]\nA=new\n");
    // The link still holding the old bytes shows Save made a new file and put it in place under
    // the path.
    EXPECT_EQ(ReadBytes(link), QByteArray("[S]\nA=old\n"));
}

// A save that the system stops half-way (here the file size limit, as a full disk would) leaves
// the old file as it was and no temporary file behind.
TEST(IniFile, SaveStoppedHalfWayLeavesTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Capturo.dat"));
    const QByteArray old = "[Settings]\nShareInstallID=keep-me\n";
    ASSERT_TRUE(WriteBytes(path, old));

    TIniFile ini;
    ASSERT_EQ(ini.Load(path), TIniFile::lrLoaded);
    // A 64 KiB value makes the save exceed the 4096-byte limit set below.
    ini.WriteString(
        QStringLiteral("Settings"), QStringLiteral("Big"), QString(64 * 1024, QLatin1Char('x')));
    bool saved = true;
    QString error;
    {
        // Writes past 4 KiB fail with EFBIG instead of raising SIGXFSZ, for this process only and
        // only for this block.
        rlimit limit {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit previous = limit;
        // Only the soft limit drops; the hard limit is unchanged, so the process may raise the
        // soft limit back afterwards.
        limit.rlim_cur = 4096;
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        struct sigaction previousAction
        {
        };
        // SIGXFSZ is ignored before the limit is lowered, because its default action ends the
        // process.
        ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previousAction), 0);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        // The restore lines follow Save with no ASSERT in between, since a failing ASSERT returns
        // from the test and would leave the limit and handler in force.
        saved = ini.Save(path, &error);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        ::sigaction(SIGXFSZ, &previousAction, nullptr);
    }

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path), old);
    // AllEntries with Hidden also catches a leftover temporary file or folder, whatever its name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"Capturo.dat"}));
}

TEST(IniFile, SaveFailureIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A regular file used as the parent folder makes the target path impossible to create; Save
    // must fail with a message and leave the blocker untouched.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(WriteBytes(blocker, "x"));

    TIniFile ini;
    ini.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    QString error;
    EXPECT_FALSE(ini.Save(blocker + QStringLiteral("/Capturo.dat"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(blocker), QByteArray("x"));
}

// A path that does not exist gives lrMissing; paths that exist but are not regular files give
// lrUnreadable, with a message.
TEST(IniFile, LoadTellsMissingFromUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TIniFile ini;
    QString error;

    EXPECT_EQ(ini.Load(dir.filePath(QStringLiteral("none.dat")), &error), TIniFile::lrMissing);

    // Permission bits do not stop root, so use things that exist but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));
    error.clear();
    EXPECT_EQ(ini.Load(dir.filePath(QStringLiteral("folder.dat")), &error), TIniFile::lrUnreadable);
    EXPECT_FALSE(error.isEmpty());

    // The server must stay alive through Load, since listening is what creates the socket file.
    QLocalServer socket;
    ASSERT_TRUE(socket.listen(dir.filePath(QStringLiteral("socket.dat"))));
    error.clear();
    EXPECT_EQ(ini.Load(dir.filePath(QStringLiteral("socket.dat")), &error), TIniFile::lrUnreadable);
    EXPECT_FALSE(error.isEmpty());
}

// A failed Load discards earlier contents instead of keeping them.
TEST(IniFile, FailedLoadLeavesNoOldContents)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TIniFile ini;
    ini.SetContents("[S]\nA=1\n");
    EXPECT_EQ(ini.Load(dir.filePath(QStringLiteral("none.dat"))), TIniFile::lrMissing);
    EXPECT_FALSE(ini.HasKey(QStringLiteral("S"), QStringLiteral("A")));
}

} // namespace
