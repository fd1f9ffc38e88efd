// SPDX-License-Identifier: MIT
#include "foundation/TranslationEngine.h"
#include "foundation/KeyCode.h"
#include "foundation/LanguageFile.h"
#include "foundation/ProductBranding.h"
#include "foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using TEntries = QList<QPair<QString, QString>>; // key name, text

// The bytes of a literal, NUL bytes included.
template <size_t N> QByteArray Bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 drops only that byte and keeps any NUL bytes
    // inside the text.
    return QByteArray(text, N - 1);
}

// A suite folder with a Translations subfolder, and the process-wide language state put back to
// plain English after each test.
class TranslationEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both folders live under the one temporary directory, which is removed along with the
        // fixture.
        ASSERT_TRUE(FTemp.isValid());
        FSuite = FTemp.path() + QStringLiteral("/suite/");
        FSettings = FTemp.path() + QStringLiteral("/settings/");
        ASSERT_TRUE(QDir().mkpath(FSuite + QStringLiteral("Translations")));
        ASSERT_TRUE(QDir().mkpath(FSettings));
    }

    void TearDown() override
    {
        // The display name and the language are process-wide, so both are put back even when a
        // test fails partway.
        SetProductDisplayName(QStringLiteral("Capturo"));
        InitTranslations({});
    }

    TTranslationInputs Inputs(const QString &storedLanguage = {}) const
    {
        TTranslationInputs inputs;
        inputs.OVAppDir = FSuite;
        inputs.SettingsFolder = FSettings;
        inputs.StoredLanguage = storedLanguage;
        return inputs;
    }

    void WriteFile(const QString &path, const QByteArray &data) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        // Comparing the written count with the size makes a short write fail the test.
        ASSERT_EQ(file.write(data), data.size());
    }

    // A language file with Entries, filled up with other keys to MinimumEntries entries so that
    // it registers.
    void WriteLanguage(const QString &fileName, const TEntries &entries, int minimumEntries = 11,
        bool legacyCodes = false) const
    {
        // The header line comes first; each entry's code is produced by KeyCode, or by
        // LegacyKeyCode when asked for.
        QByteArray text = "[Custom_Strings_Capturo]\n";
        for (const auto &[name, value] : entries)
            text += (legacyCodes ? LegacyKeyCode(name) : KeyCode(name)).toUtf8() + '='
                + value.toUtf8() + '\n';
        // Filler is numbered from the count of real entries. With one entry and the default of 11,
        // it adds filler-1 to filler-10, making 11 entries, one above the ten-entry threshold.
        for (qsizetype i = entries.size(); i < minimumEntries; ++i)
            text += KeyCode(QStringLiteral("filler-%1").arg(i)).toUtf8() + "=Filler "
                + QByteArray::number(i) + '\n';
        WriteFile(FSuite + QStringLiteral("Translations/") + fileName, text);
    }

    QTemporaryDir FTemp;
    QString FSuite;
    QString FSettings;
};

struct TTranslateCase
{
    const char *English;
    const char *Key;
    QStringList Arguments;
    const char *Expected;
};

class TranslateDefaultTest : public TranslationEngineTest,
                             public ::testing::WithParamInterface<TTranslateCase>
{
};

// Without a language file Translate works on the English text itself. It fills {n} with the nth
// argument, turns <br> in either case into \r\n, and capitalises the first letter.
TEST_P(TranslateDefaultTest, UntranslatedKeysGiveTheFinishedEnglishText)
{
    InitTranslations(Inputs());
    const TTranslateCase &c = GetParam();
    EXPECT_EQ(Translate(QString::fromUtf8(c.English), QString::fromUtf8(c.Key), c.Arguments),
        QString::fromUtf8(c.Expected));
}

// Only {1} to {n}, where n is the number of arguments, are replaced. Anything else, such as {01},
// {0}, {3} with two arguments, or an unclosed brace, stays as written. Arguments are inserted in
// one pass, so braces inside them are never expanded again. For example "{1} {2}" with "{2}" and
// "{1}" gives "{2} {1}".
INSTANTIATE_TEST_SUITE_P(Cases, TranslateDefaultTest,
    ::testing::Values(
        TTranslateCase {
            "Redacted {1} areas. Review the screenshot for anything OCR may have missed.",
            "Capturo.redact-complete", {QStringLiteral("3")},
            "Redacted 3 areas. Review the screenshot for anything OCR may have missed."},
        TTranslateCase {"Tip: The screenshot has been saved to:<br><br>{1}", "Capturo.saved-tip",
            {QStringLiteral("/home/me/Pictures/a.png")},
            "Tip: The screenshot has been saved to:\r\n\r\n/home/me/Pictures/a.png"},
        TTranslateCase {"Line<BR>break", "Capturo.x-br", {}, "Line\r\nbreak"},
        TTranslateCase {"copy the link", "Capturo.copy-link", {}, "Copy the link"},
        TTranslateCase {"{1} of {2}", "Capturo.x-of-y", {QStringLiteral("1")}, "1 of {2}"},
        TTranslateCase {"{1} and {1}", "Capturo.x-twice", {QStringLiteral("A")}, "A and A"},
        TTranslateCase {"{2} of {1}", "Capturo.x-swapped",
            {QStringLiteral("A"), QStringLiteral("B")}, "B of A"},
        // An argument is copied as it is, even when it looks like a placeholder itself.
        TTranslateCase {"{1}: {2}", "Capturo.x-path",
            {QStringLiteral("/a/{2}.dat"), QStringLiteral("err")}, "/a/{2}.dat: err"},
        TTranslateCase {"{1} {2}", "Capturo.x-chain",
            {QStringLiteral("{2}"), QStringLiteral("{1}")}, "{2} {1}"},
        TTranslateCase {"{01} {1 } {-1} {0} {3} {}{1", "Capturo.x-not-placeholders",
            {QStringLiteral("A"), QStringLiteral("B")}, "{01} {1 } {-1} {0} {3} {}{1"},
        TTranslateCase {"{{1}}", "Capturo.x-braces", {QStringLiteral("A")}, "{A}"},
        TTranslateCase {"Keep CAPS", "nodot", {}, "Keep CAPS"}, TTranslateCase {"", "", {}, ""}));

TEST_F(TranslationEngineTest, TranslatesFromTheAppliedLanguage)
{
    // Four real entries plus seven filler entries make the eleven needed to register German.
    WriteLanguage(QStringLiteral("German.txt"),
        {{QStringLiteral("save"), QStringLiteral("Speichern")},
            {QStringLiteral("save-as"), QStringLiteral("speichern unter")},
            {QStringLiteral("redact-complete"),
                QStringLiteral("{1} Bereiche geschwärzt.<br>Bitte prüfen.")},
            {QStringLiteral("brand"),
                QStringLiteral("Capturo öffnen: capturo.example, CapturoX, Capturo.")}});
    InitTranslations(Inputs(QStringLiteral("German")));
    ASSERT_EQ(CurrentLanguageName(), QStringLiteral("German"));

    // Only the part after the first "." is looked up, in any letter case. A key with no dot, like
    // "save", finds nothing and gives the English text.
    EXPECT_EQ(Translate(QStringLiteral("Save"), QStringLiteral("Capturo.save")),
        QStringLiteral("Speichern"));
    // Only the name after the first "." counts, in any letter case.
    EXPECT_EQ(Translate(QStringLiteral("Save"), QStringLiteral("Other.SAVE")),
        QStringLiteral("Speichern"));
    EXPECT_EQ(Translate(QStringLiteral("Save"), QStringLiteral("save")), QStringLiteral("Save"));
    // The stored "speichern unter" comes back capitalised, so the first letter is raised for
    // translated text too.
    EXPECT_EQ(Translate(QStringLiteral("Save as"), QStringLiteral("Capturo.save-as")),
        QStringLiteral("Speichern unter"));
    // Placeholders and <br> are handled in the translated text just as in the English one.
    EXPECT_EQ(Translate(QStringLiteral("Redacted {1} areas."),
                  QStringLiteral("Capturo.redact-complete"), {QStringLiteral("3")}),
        QStringLiteral("3 Bereiche geschwärzt.\r\nBitte prüfen."));
    EXPECT_EQ(Translate(QStringLiteral("Not there"), QStringLiteral("Capturo.not-there")),
        QStringLiteral("Not there"));

    // The display name is applied when Translate runs, without loading the file again. Only the
    // whole, case-matching word "Capturo" is replaced, so "capturo.example" and "CapturoX" stay as
    // they are.
    SetProductDisplayName(QStringLiteral("Screenshot"));
    EXPECT_EQ(Translate(QStringLiteral("Open Capturo"), QStringLiteral("Capturo.brand")),
        QStringLiteral("Screenshot öffnen: capturo.example, CapturoX, Screenshot."));
}

TEST_F(TranslationEngineTest, LegacyCodesServeWhenTheCurrentCodeIsAbsent)
{
    // Written by hand so that one file can mix legacy and current codes and repeat one code.
    QByteArray text = "[Custom_Strings_Capturo]\n";
    auto entry = [&](const QString &code, const char *value) {
        text += code.toUtf8() + '=' + value + '\n';
    };
    entry(LegacyKeyCode(QStringLiteral("old-name")), "Alt");
    entry(LegacyKeyCode(QStringLiteral("both")), "Veraltet");
    entry(KeyCode(QStringLiteral("both")), "Neu");
    entry(KeyCode(QStringLiteral("twice")), "Erster");
    entry(KeyCode(QStringLiteral("twice")), "Zweiter");
    // Five real entries plus eight filler entries give 13, enough to register.
    for (int i = 0; i < 8; ++i)
        entry(KeyCode(QStringLiteral("filler-%1").arg(i)), "Filler");
    WriteFile(FSuite + QStringLiteral("Translations/German.txt"), text);
    InitTranslations(Inputs(QStringLiteral("German")));
    ASSERT_EQ(CurrentLanguageName(), QStringLiteral("German"));

    // A legacy code is used only when its current code is absent. "both" takes the current code's
    // "Neu", and a repeated code keeps its first value, "Erster".
    EXPECT_EQ(Translate(QStringLiteral("Old"), QStringLiteral("Capturo.old-name")),
        QStringLiteral("Alt"));
    EXPECT_EQ(
        Translate(QStringLiteral("Both"), QStringLiteral("Capturo.both")), QStringLiteral("Neu"));
    EXPECT_EQ(Translate(QStringLiteral("Twice"), QStringLiteral("Capturo.twice")),
        QStringLiteral("Erster"));
}

class EntryCountTest : public TranslationEngineTest, public ::testing::WithParamInterface<int>
{
};

// UI_Translate returns whether the switch happened. It must agree with the registry for 0, 10 and
// 11 entries, where only 11 registers.
TEST_P(EntryCountTest, OnlyFilesWithMoreThanTenEntriesRegister)
{
    const int entries = GetParam();
    WriteLanguage(QStringLiteral("Danish.txt"), {}, entries);
    InitTranslations(Inputs());
    const bool registered = entries > 10;
    EXPECT_EQ(RegisteredLanguageNames().contains(QStringLiteral("Danish")), registered);
    EXPECT_EQ(UI_Translate(QStringLiteral("Danish")), registered);
}

INSTANTIATE_TEST_SUITE_P(Counts, EntryCountTest, ::testing::Values(0, 10, 11));

TEST_F(TranslationEngineTest, ExternalFilesTakeThePlaceOfBuiltInData)
{
    // English is registered from built-in data before any file is read.
    ASSERT_TRUE(RegisteredLanguageNames().contains(QStringLiteral("English")));
    // A one-entry English.txt with ten filler entries registers and replaces the built-in English.
    WriteLanguage(QStringLiteral("English.txt"),
        {{QStringLiteral("open-image-failed"), QStringLiteral("The suite's own wording.")}});
    // Underscores in the file name become spaces in the registered name.
    WriteLanguage(QStringLiteral("Chinese_Traditional.txt"),
        {{QStringLiteral("save"), QStringLiteral("儲存")}});
    InitTranslations(Inputs());

    const QStringList names = RegisteredLanguageNames();
    EXPECT_TRUE(names.contains(QStringLiteral("Chinese Traditional")));
    EXPECT_FALSE(names.contains(QStringLiteral("Chinese_Traditional")));
    ASSERT_EQ(CurrentLanguageName(), QStringLiteral("English"));
    EXPECT_EQ(Translate(QStringLiteral("Unable to open the image."),
                  QStringLiteral("Capturo.open-image-failed")),
        QStringLiteral("The suite's own wording."));
    // The built-in English data is gone entirely, not merged: its other texts fall back to the
    // code's wording.
    EXPECT_EQ(Translate(QStringLiteral("Code wording"),
                  QStringLiteral("Capturo.settings-directory-failed")),
        QStringLiteral("Code wording"));

    // A file-only language can be switched to by its spaced name.
    ASSERT_TRUE(UI_Translate(QStringLiteral("Chinese Traditional")));
    EXPECT_EQ(
        Translate(QStringLiteral("Save"), QStringLiteral("Capturo.save")), QStringLiteral("儲存"));
}

TEST_F(TranslationEngineTest, UnknownLanguageLeavesTheCurrentOneInPlace)
{
    WriteLanguage(
        QStringLiteral("German.txt"), {{QStringLiteral("save"), QStringLiteral("Speichern")}});
    InitTranslations(Inputs(QStringLiteral("German")));
    ASSERT_EQ(CurrentLanguageName(), QStringLiteral("German"));

    // UI_Translate refuses unknown names, names that differ only in case, and an empty name.
    // German stays applied and keeps translating.
    EXPECT_FALSE(UI_Translate(QStringLiteral("Klingon")));
    EXPECT_FALSE(UI_Translate(QStringLiteral("german"))); // the registry is case-sensitive
    EXPECT_FALSE(UI_Translate(QString()));
    EXPECT_EQ(CurrentLanguageName(), QStringLiteral("German"));
    EXPECT_EQ(Translate(QStringLiteral("Save"), QStringLiteral("Capturo.save")),
        QStringLiteral("Speichern"));
}

struct TLoadCase
{
    const char *Name;
    QByteArray Data;
    QStringList Expected;
};

class LoadLanguageFileTest : public TranslationEngineTest,
                             public ::testing::WithParamInterface<TLoadCase>
{
};

// LoadLanguageFile returns the trimmed entry lines of the first matching section, or nothing when
// the file has no such section.
TEST_P(LoadLanguageFileTest, KeepsTheEntriesOfTheFirstSection)
{
    const QString path = FTemp.filePath(QStringLiteral("case.txt"));
    WriteFile(path, GetParam().Data);
    EXPECT_EQ(LoadLanguageFile(path), GetParam().Expected);
}

// The header is matched in any case after trimming, even with text after it. An empty line or
// another section ends it. CR, LF and CRLF line ends and a UTF-8 byte order mark are accepted.
// Entry lines without a code or without "=" are dropped, and a value may itself contain "=". An
// empty value is dropped after a 12- or 13-character code but kept after the 14-character one. A
// broken UTF-8 sequence turns into U+FFFD.
INSTANTIATE_TEST_SUITE_P(Cases, LoadLanguageFileTest,
    ::testing::Values(TLoadCase {"LinesBeforeTheHeaderAreIgnored",
                          "abcdefghijkl=Before\n[Custom_Strings_Capturo]\nabcdefghijkl=Text\n",
                          {QStringLiteral("abcdefghijkl=Text")}},
        TLoadCase {"HeaderInAnyCaseAndEntriesTrimmed",
            "  [custom_strings_CAPTURO] tail\n\t abcdefghijkl=Text  \n",
            {QStringLiteral("abcdefghijkl=Text")}},
        TLoadCase {"AnEmptyLineEndsTheSection", "[Custom_Strings_Capturo]\na=1\n   \nb=2\n",
            {QStringLiteral("a=1")}},
        TLoadCase {"ANewSectionEndsIt", "[Custom_Strings_Capturo]\na=1\n[Other]\nb=2\n",
            {QStringLiteral("a=1")}},
        TLoadCase {"EntryRules",
            "[Custom_Strings_Capturo]\n=abc\n# Capturo.save\nabcdefghijkl=\nabcdefghijkm=\t\n"
            "abcdefghijklm=\nabcdefghijklmn=\nabcdefghijkl=a=\nab=c=d\n",
            {QStringLiteral("abcdefghijklmn="), QStringLiteral("abcdefghijkl=a="),
                QStringLiteral("ab=c=d")}},
        TLoadCase {"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF[Custom_Strings_Capturo]\r\na=1\r\nb=2\r\n",
            {QStringLiteral("a=1"), QStringLiteral("b=2")}},
        TLoadCase {"CrLineEnds", "[Custom_Strings_Capturo]\ra=1\rb=2",
            {QStringLiteral("a=1"), QStringLiteral("b=2")}},
        TLoadCase {"NoHeader", "a=1\nb=2\n", {}}, TLoadCase {"Empty", "", {}},
        TLoadCase {"Binary", Bytes("\x00\xFF\xFE[Custom_Strings_Capturo]\n\x00\x01=\x02\n"), {}},
        TLoadCase {"NulInsideAnEntry",
            Bytes("[Custom_Strings_Capturo]\nab=c\x00"
                  "d\n"),
            {QStringLiteral("ab=c") + QChar(0) + QStringLiteral("d")}},
        TLoadCase {"TruncatedCharacter", "[Custom_Strings_Capturo]\nabcdefghijkl=Gr\xC3",
            {QStringLiteral("abcdefghijkl=Gr") + QChar(0xFFFD)}}),
    [](const ::testing::TestParamInfo<TLoadCase> &info) { return info.param.Name; });

TEST_F(TranslationEngineTest, TheHeaderPrecedesOnlyMoreThanTenEntries)
{
    // Plain "codeN" names are enough here, since LoadLanguageFile only splits lines and does not
    // look codes up.
    auto load = [this](int count) {
        QByteArray text = "[Custom_Strings_Capturo]\n";
        for (int i = 0; i < count; ++i)
            text += "code" + QByteArray::number(i) + "=Text\n";
        const QString path = FTemp.filePath(QStringLiteral("count.txt"));
        WriteFile(path, text);
        return LoadLanguageFile(path);
    };
    const QStringList ten = load(10);
    EXPECT_EQ(ten.size(), 10);
    EXPECT_EQ(ten.first(), QStringLiteral("code0=Text"));
    const QStringList eleven = load(11);
    // With more than ten entries the list starts with the header line itself. Eleven entries
    // therefore give 12 lines, while ten give only the entries.
    EXPECT_EQ(eleven.size(), 12);
    EXPECT_EQ(eleven.first(), QStringLiteral("[Custom_Strings_Capturo]"));
}

TEST_F(TranslationEngineTest, FilesThatCannotBeReadGiveNoLines)
{
    EXPECT_TRUE(LoadLanguageFile(FTemp.filePath(QStringLiteral("missing.txt"))).isEmpty());
    // A missing path and a directory both give an empty list.
    EXPECT_TRUE(LoadLanguageFile(FTemp.path()).isEmpty());

    WriteLanguage(QStringLiteral("Huge.txt"), {}, 20);
    QFile file(FSuite + QStringLiteral("Translations/Huge.txt"));
    // resize pads the file with zero bytes. One byte over MaxLanguageFileSize rejects the whole
    // file.
    ASSERT_TRUE(file.resize(MaxLanguageFileSize + 1));
    EXPECT_TRUE(LoadLanguageFile(file.fileName()).isEmpty());
    ASSERT_TRUE(file.resize(MaxLanguageFileSize));
    // At exactly the limit the file loads as the header plus its 20 entries, 21 lines in all. The
    // zero-byte tail adds no entry.
    EXPECT_EQ(LoadLanguageFile(file.fileName()).size(), 21);
}

TEST_F(TranslationEngineTest, DamagedFilesNeverCrashNorBlankATranslation)
{
    // Several broken files sit next to one good but truncated file. InitTranslations must skip the
    // broken ones and still register the Greek one.
    const QString folder = FSuite + QStringLiteral("Translations/");
    QByteArray garbage;
    for (int i = 0; i < 64 * 1024; ++i)
        garbage += char((i * 7919 + 13) % 256);
    WriteFile(folder + QStringLiteral("Garbage.txt"), garbage);
    WriteFile(folder + QStringLiteral("Empty.txt"), {});
    WriteLanguage(QStringLiteral("Huge.txt"), {}, 20);
    // Twice the size limit, so Huge is rejected for its size even though its 20 entries would
    // otherwise register.
    QFile(folder + QStringLiteral("Huge.txt")).resize(MaxLanguageFileSize * 2);
    // A directory whose name ends in .txt must be skipped and not read as a file.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Folder.txt")));
    WriteLanguage(QStringLiteral("Greek.txt"), {{QStringLiteral("save"), QStringLiteral("x")}});
    {
        // Cut in the middle of its last character, as an interrupted copy leaves it.
        QFile greek(folder + QStringLiteral("Greek.txt"));
        ASSERT_TRUE(greek.open(QIODevice::Append));
        greek.write(KeyCode(QStringLiteral("cut")).toUtf8() + "=\xCE\xB1\xCE");
    }
    InitTranslations(Inputs());

    const QStringList names = RegisteredLanguageNames();
    EXPECT_FALSE(names.contains(QStringLiteral("Garbage")));
    EXPECT_FALSE(names.contains(QStringLiteral("Empty")));
    EXPECT_FALSE(names.contains(QStringLiteral("Huge")));
    EXPECT_FALSE(names.contains(QStringLiteral("Folder")));
    ASSERT_TRUE(UI_Translate(QStringLiteral("Greek")));
    // Alpha and a replacement character; all lower case, so the alpha becomes a capital.
    EXPECT_EQ(Translate(QStringLiteral("Cut"), QStringLiteral("Capturo.cut")),
        QString(QChar(0x391)) + QChar(0xFFFD));

    // An entry that trims to nothing would blank a caption; the English text stays instead.
    ApplyLanguage({QStringLiteral("[Custom_Strings_Capturo]"),
        KeyCode(QStringLiteral("blank")) + QStringLiteral("=\t "),
        LegacyKeyCode(QStringLiteral("blank")) + QStringLiteral("= ")});
    // Both the current and the legacy code trim to nothing, so neither is used and the English
    // text is returned.
    EXPECT_EQ(Translate(QStringLiteral("Blank"), QStringLiteral("Capturo.blank")),
        QStringLiteral("Blank"));
}

struct TNameCase
{
    const char *Text;
    const char *Expected;
};

class NormalizeLanguageNameTest : public ::testing::TestWithParam<TNameCase>
{
};

// NormalizeLanguageName drops any folder part with either separator and a .txt ending in any case.
// It then trims, turns underscores into spaces and capitalises each word. A bare "/" leaves
// nothing.
TEST_P(NormalizeLanguageNameTest, GivesTheRegistryName)
{
    EXPECT_EQ(NormalizeLanguageName(QString::fromUtf8(GetParam().Text)),
        QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizeLanguageNameTest,
    ::testing::Values(TNameCase {"chinese_traditional", "Chinese Traditional"},
        TNameCase {"  german\t", "German"},
        TNameCase {"C:\\Program Files\\kx27\\Translations\\German.txt", "German"},
        TNameCase {"/opt/kx27-orvane/Translations/chinese_simplified.txt", "Chinese Simplified"},
        TNameCase {"/opt/kx27-orvane/Translations/ Greek .TXT", "Greek"},
        TNameCase {"brazilian portuguese", "Brazilian Portuguese"}, TNameCase {"", ""},
        TNameCase {"/", ""}));

class LanguageSwitchTest : public TranslationEngineTest,
                           public ::testing::WithParamInterface<TNameCase>
{
};

// ResolveLanguageSwitch normalises the text, also removing a "/LANGUAGE:" prefix. It returns the
// registered spelling, or an empty string when no registered language has data. "French" is empty
// because no French file was written.
TEST_P(LanguageSwitchTest, ResolvesToTheRegisteredSpelling)
{
    WriteLanguage(QStringLiteral("German.txt"), {});
    WriteLanguage(QStringLiteral("Chinese_Traditional.txt"), {});
    InitTranslations(Inputs());
    EXPECT_EQ(ResolveLanguageSwitch(QString::fromUtf8(GetParam().Text)),
        QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageSwitchTest,
    ::testing::Values(TNameCase {"German", "German"}, TNameCase {" german ", "German"},
        TNameCase {"GERMAN.TXT", "German"},
        TNameCase {"/opt/kx27-orvane/Translations/German.txt", "German"},
        TNameCase {"C:\\kx27\\Translations\\german.txt", "German"},
        TNameCase {"chinese_traditional", "Chinese Traditional"},
        TNameCase {"Chinese Traditional.txt", "Chinese Traditional"},
        TNameCase {"/LANGUAGE:english", "English"}, TNameCase {"Klingon", ""},
        TNameCase {"French", ""}, // known by name, but without data
        TNameCase {"", ""}, TNameCase {".txt", ""}));

class DetectSystemLanguageTest : public TranslationEngineTest,
                                 public ::testing::WithParamInterface<TNameCase>
{
};

// Four of the five files register their language and English is always there. The locale's
// language part decides the match, so "fil" does not match "fi" and "nb" maps to Norwegian.
// Chinese counts as Traditional for TW, HK, MO or Hant and as Simplified otherwise, Hans included.
// C and POSIX give nothing.
TEST_P(DetectSystemLanguageTest, MatchesRegisteredLanguages)
{
    for (const char *file : {"German.txt", "Chinese_Traditional.txt", "Chinese_Simplified.txt",
             "Finnish.txt", "Norwegian.txt"})
        WriteLanguage(QString::fromLatin1(file), {});
    InitTranslations(Inputs());
    EXPECT_EQ(DetectSystemLanguage(QString::fromUtf8(GetParam().Text)),
        QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DetectSystemLanguageTest,
    ::testing::Values(TNameCase {"de_DE.UTF-8", "German"}, TNameCase {"de", "German"},
        TNameCase {"en_GB.UTF-8", "English"}, TNameCase {"zh_TW.UTF-8", "Chinese Traditional"},
        TNameCase {"zh_HK", "Chinese Traditional"}, TNameCase {"zh_MO", "Chinese Traditional"},
        TNameCase {"zh-Hant", "Chinese Traditional"},
        TNameCase {"zh_Hant_SG", "Chinese Traditional"},
        TNameCase {"zh_CN.UTF-8", "Chinese Simplified"}, TNameCase {"zh", "Chinese Simplified"},
        TNameCase {"zh_SG", "Chinese Simplified"}, TNameCase {"zh-Hans-HK", "Chinese Simplified"},
        TNameCase {"fi_FI", "Finnish"}, TNameCase {"fil_PH", ""}, // Filipino, not Finnish
        TNameCase {"nb_NO.UTF-8", "Norwegian"}, TNameCase {"fr_FR.UTF-8", ""}, TNameCase {"C", ""},
        TNameCase {"C.UTF-8", ""}, TNameCase {"POSIX", ""}, TNameCase {"", ""}));

// zh_TW does not fall back to the registered Simplified data when Traditional is not registered.
TEST_F(TranslationEngineTest, ChineseWithoutDataIsNotDetected)
{
    WriteLanguage(QStringLiteral("Chinese_Simplified.txt"), {});
    InitTranslations(Inputs());
    EXPECT_EQ(DetectSystemLanguage(QStringLiteral("zh_TW")), QString());
    EXPECT_EQ(DetectSystemLanguage(QStringLiteral("zh_CN")), QStringLiteral("Chinese Simplified"));
}

struct TEnvironmentCase
{
    QList<QPair<QString, QString>> Variables;
    const char *Expected;
};

class SystemLocaleNameTest : public ::testing::TestWithParam<TEnvironmentCase>
{
};

// SystemLocaleName reads LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, skipping empty values and
// "C". From LANGUAGE it takes the first non-empty item of the colon list, so ":sv" gives "sv".
// C.UTF-8 and POSIX give an empty name.
TEST_P(SystemLocaleNameTest, FollowsTheVariablesInOrder)
{
    QProcessEnvironment environment;
    for (const auto &[name, value] : GetParam().Variables)
        environment.insert(name, value);
    EXPECT_EQ(SystemLocaleName(environment), QString::fromUtf8(GetParam().Expected));
}

// Shared names for the environment cases below; they are defined before INSTANTIATE_TEST_SUITE_P,
// which reads them.
const QString EnvLanguage = QStringLiteral("LANGUAGE");
const QString EnvLcAll = QStringLiteral("LC_ALL");
const QString EnvLcMessages = QStringLiteral("LC_MESSAGES");
const QString EnvLang = QStringLiteral("LANG");

INSTANTIATE_TEST_SUITE_P(Cases, SystemLocaleNameTest,
    ::testing::Values(TEnvironmentCase {{{EnvLanguage, QStringLiteral("de:fr")},
                                            {EnvLcAll, QStringLiteral("pl_PL")},
                                            {EnvLang, QStringLiteral("en_US.UTF-8")}},
                          "de"},
        TEnvironmentCase {{{EnvLanguage, QStringLiteral(":sv")}}, "sv"},
        TEnvironmentCase {{{EnvLanguage, QString()}, {EnvLcAll, QStringLiteral("fr_FR.UTF-8")},
                              {EnvLcMessages, QStringLiteral("de_DE")}},
            "fr_FR.UTF-8"},
        TEnvironmentCase {
            {{EnvLcAll, QStringLiteral("C")}, {EnvLcMessages, QStringLiteral("de_DE")},
                {EnvLang, QStringLiteral("en_US")}},
            "de_DE"},
        TEnvironmentCase {
            {{EnvLanguage, QStringLiteral("C")}, {EnvLang, QStringLiteral("pl_PL.UTF-8")}},
            "pl_PL.UTF-8"},
        TEnvironmentCase {{{EnvLang, QStringLiteral("C.UTF-8")}}, ""},
        TEnvironmentCase {{{EnvLang, QStringLiteral("POSIX")}}, ""}, TEnvironmentCase {{}, ""}));

struct TChooseCase
{
    const char *Name;
    const char *Stored;
    // Whether the program runs inside the suite installation; only then is the suite's
    // Translation.dat read.
    bool SuiteInstallation;
    const char *TranslationDat; // the lines of its [Settings] section; null: no file
    bool SuiteHasEnglish;
    const char *Locale;
    bool Debugger;
    const char *Expected;
};

class ChooseLanguageTest : public TranslationEngineTest,
                           public ::testing::WithParamInterface<TChooseCase>
{
};

// German and Chinese Traditional are always registered, and English.txt only when the case asks
// for it. A null TranslationDat leaves the settings folder without Translation.dat.
TEST_P(ChooseLanguageTest, AppliesTheChosenLanguage)
{
    const TChooseCase &c = GetParam();
    WriteLanguage(QStringLiteral("German.txt"), {});
    WriteLanguage(QStringLiteral("Chinese_Traditional.txt"), {});
    if (c.SuiteHasEnglish)
        WriteLanguage(QStringLiteral("English.txt"), {});
    if (c.TranslationDat)
        WriteFile(FSettings + QStringLiteral("Translation.dat"),
            QByteArray("[Settings]\n") + c.TranslationDat + '\n');
    TTranslationInputs inputs = Inputs(QString::fromUtf8(c.Stored));
    inputs.SuiteInstallation = c.SuiteInstallation;
    inputs.SystemLocaleName = QString::fromUtf8(c.Locale);
    inputs.DebuggerAttached = c.Debugger;
    InitTranslations(inputs);
    EXPECT_EQ(CurrentLanguageName(), QString::fromUtf8(c.Expected));
}

// The cases show this order. An attached debugger forces English; otherwise the stored setting
// wins. Next comes the suite's File= entry, read only in a suite installation whose suite has
// English.txt, with an empty entry giving English. Then the system locale, and English last. A
// stored name that is not registered ends at English without trying the locale.
INSTANTIATE_TEST_SUITE_P(Cases, ChooseLanguageTest,
    ::testing::Values(TChooseCase {"StoredSettingFirst", "German", true,
                          "File=Chinese_Traditional.txt", true, "zh_TW", false, "German"},
        TChooseCase {"SuiteLanguage", "", true, "File=German.txt", true, "zh_TW", false, "German"},
        TChooseCase {"SuiteLanguageNormalised", "", true,
            "File=Translations\\chinese_traditional.txt", true, "", false, "Chinese Traditional"},
        TChooseCase {"SuiteFileDefaultsToEnglish", "", true, "", true, "de_DE", false, "English"},
        TChooseCase {"SuiteLanguageOnlyInTheSuiteInstallation", "", false, "File=German.txt", true,
            "", false, "English"},
        TChooseCase {"SuiteLanguageNeedsEnglishTxt", "", true, "File=German.txt", false, "zh_TW",
            false, "Chinese Traditional"},
        TChooseCase {"SystemLanguage", "", false, nullptr, false, "de_AT.UTF-8", false, "German"},
        TChooseCase {"Fallback", "", false, nullptr, false, "fr_FR", false, "English"},
        TChooseCase {"DebuggerForcesEnglish", "German", false, nullptr, false, "", true, "English"},
        TChooseCase {"UnregisteredStoredLanguage", "Klingon", false, nullptr, false, "de_DE", false,
            "English"}),
    [](const ::testing::TestParamInfo<TChooseCase> &info) { return info.param.Name; });

TEST_F(TranslationEngineTest, WorkersTranslateWhileTheLanguageChanges)
{
    WriteLanguage(
        QStringLiteral("German.txt"), {{QStringLiteral("save"), QStringLiteral("Speichern")}});
    // Both languages register, and each has its own text for "save".
    WriteLanguage(QStringLiteral("Danish.txt"), {{QStringLiteral("save"), QStringLiteral("Gem")}});
    InitTranslations(Inputs(QStringLiteral("German")));

    // The workers only record what they saw; every check runs here, after they were joined, so
    // that a failure is reported instead of ending the process from another thread.
    std::atomic<bool> switching = true;
    std::mutex wrongTextsLock;
    QStringList wrongTexts;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            do {
                const QString text
                    = Translate(QStringLiteral("Save"), QStringLiteral("Capturo.save"));
                // Each switch must swap the whole language at once. A reader should only ever see
                // one of the two full translations, never the English text or a blank.
                if (text != QStringLiteral("Speichern") && text != QStringLiteral("Gem")) {
                    const std::lock_guard<std::mutex> guard(wrongTextsLock);
                    wrongTexts.append(text);
                }
            } while (switching);
        });
    // Odd passes switch to German and even passes to Danish. Both are registered, so every one of
    // the 500 switches must succeed.
    int refusedSwitches = 0;
    for (int i = 0; i < 500; ++i) {
        if (!UI_Translate(i % 2 ? QStringLiteral("German") : QStringLiteral("Danish")))
            ++refusedSwitches;
    }
    switching = false;
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(refusedSwitches, 0);
    // The message is built only when the check fails, so first() is reached only with a non-empty
    // list.
    EXPECT_TRUE(wrongTexts.isEmpty()) << wrongTexts.first().toStdString();
}

} // namespace
