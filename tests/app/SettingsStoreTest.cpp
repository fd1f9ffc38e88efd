// SPDX-License-Identifier: MIT
#include "app/SettingsStore.h"

#include "foundation/CapturoError.h"
#include "foundation/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>

// Readable failure messages for whole records.
void PrintTo(const TWindowsSettings &s, std::ostream *os)
{
    // GoogleTest calls a PrintTo overload for the record's type when an EXPECT_EQ on two records
    // fails; without one, the failure would show raw bytes instead of these named fields.
    const TScreenshotDefaults &p = s.ScreenshotDefaults;
    const TCaptureDefaults &c = s.CaptureDefaults;
    *os << "{AutoSave=" << s.AutoSave << " Dir=" << s.ScreenshotSaveDirectory.toStdString()
        << " Caption=" << s.ImageEditorCaption.toStdString()
        << " Command=" << s.ImageEditorCommand.toStdString()
        << " Customized=" << s.ImageEditorCustomized << " AutoRedact=" << s.AutoRedact
        << " NoWatermark=" << s.NoWatermark << " NoHints=" << s.NoHints
        << " NoConfirmations=" << s.NoConfirmations << " Language=" << s.LanguageName.toStdString()
        << " Picture={" << p.ApplyBackground << ' ' << p.BackgroundIndex << ' ' << p.BackgroundWidth
        << ' ' << p.Padding << ' ' << p.PaddingColor << ' ' << p.PaddingRainbow << ' '
        << p.CornerRadius << ' ' << p.ShadowSize << ' ' << p.AutoCrop << "} Capture={"
        << int(c.FreeAction) << ' ' << int(c.WindowAction) << ' ' << c.FreeDelay << ' '
        << c.WindowDelay << "} StartWithWindows=" << s.StartWithWindows
        << " Tray=" << s.KeepRunningInTray << " Hotkey=" << s.HotkeyEnabled << ' '
        << s.HotkeyModifiers << '+' << s.HotkeyKey << '}';
}

namespace {

// The UTF-8 byte order mark; every file the store writes in these tests begins with it, including
// rewrites of files that had none.
const QByteArray Bom("\xEF\xBB\xBF");
// Language passed to LoadSettings; the load tests expect it in LanguageName whenever the file
// itself holds no Language key.
const QString Language = QStringLiteral("en");

// Gives an empty array when the file cannot be opened, so a missing file never equals expected
// contents that start with a byte order mark.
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
    // True only when the open succeeded and every byte was written; WriteOnly truncates an
    // existing file, so each call replaces the whole content.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A settings folder of its own for each test.
class SettingsStoreTest : public ::testing::Test
{
protected:
    // QTemporaryDir makes its folder in its constructor; stopping here keeps a test from running
    // against an empty path when that failed.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // The canonical path resolves symbolic links in the temporary folder's path, and the trailing
    // slash matches the folders handed to the store elsewhere, such as the one GetSettingsFolder
    // returns, so FilePath is just the folder plus the file name.
    QString Folder() const { return QFileInfo(FDir.path()).canonicalFilePath() + QLatin1Char('/'); }
    QString FilePath() const { return Folder() + QStringLiteral("Capturo.dat"); }
    // Each call builds a new store on the same folder, so a store made after a write sees that
    // write only through the file on disk.
    TSettingsStore Store(TInstallKind kind = ikInstalled, bool ipcMode = false) const
    {
        return TSettingsStore(Folder(), kind, ipcMode);
    }
    bool WriteFile(const QByteArray &data) const { return WriteBytes(FilePath(), data); }

    // Removed with everything in it when the fixture is destroyed, so every test starts from an
    // empty folder.
    QTemporaryDir FDir;
};

// ---- Loading -------------------------------------------------------------------------------

struct TLoadCase
{
    const char *Name;
    // Joined to the header with no separator, so each case's text must end in a line feed after
    // its last key.
    QByteArray Lines; // the section "Settings" is put in front
    // Called on a copy of the defaults whose LanguageName is already set, so a case changes only
    // the fields its lines should affect; an empty lambda means every value in the text must be
    // ignored.
    std::function<void(TWindowsSettings &)> Expected; // applied to the defaults
};

class SettingsStoreLoad : public SettingsStoreTest, public ::testing::WithParamInterface<TLoadCase>
{
};

TEST_P(SettingsStoreLoad, ReadsAndChecksEveryValue)
{
    ASSERT_TRUE(WriteFile("[Settings]\n" + GetParam().Lines));
    TWindowsSettings expected = TWindowsSettings::Defaults();
    expected.LanguageName = Language;
    GetParam().Expected(expected);
    // LoadSettings must return the defaults with exactly the case's changes; PrintTo above shows
    // both whole records on a mismatch.
    EXPECT_EQ(Store().LoadSettings(Language), expected);
}

// The last argument names each instance after its case, so a failure reads as
// Cases/SettingsStoreLoad.ReadsAndChecksEveryValue/DelayZeroBecomesOne; the names must stay unique
// and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreLoad,
    ::testing::Values(TLoadCase {"Empty", "", [](auto &) {}},
        TLoadCase {"ActionInRange", "FreeCaptureAction=3\nWindowCaptureAction=5\n",
            [](auto &s) {
                // Values 3 and 5 are in range and map to these enumerators, while 9, -1 and a word
                // in the next two cases leave the default action.
                s.CaptureDefaults.FreeAction = caOptions;
                s.CaptureDefaults.WindowAction = caShareOpen;
            }},
        TLoadCase {"ActionOutOfRangeKeepsCapture", "FreeCaptureAction=9\nWindowCaptureAction=-1\n",
            [](auto &) {}},
        TLoadCase {"ActionNotANumber", "FreeCaptureAction=two\n", [](auto &) {}},
        TLoadCase {"DelayZeroBecomesOne", "FreeCaptureDelay=0\nWindowCaptureDelay=120\n",
            [](auto &s) {
                // Delays are clamped into 1..99 rather than reset to the default 5: 0 rises to 1
                // and 120 falls to 99.
                s.CaptureDefaults.FreeDelay = 1;
                s.CaptureDefaults.WindowDelay = 99;
            }},
        TLoadCase {"CornerLimitedByPadding",
            "ScreenshotDefaultCornerRadius=50\nScreenshotDefaultPadding=10\n",
            [](auto &s) {
                // The radius is capped by the padding read from the same file: 50 with padding 10
                // gives 10, even though the radius key comes first.
                s.ScreenshotDefaults.Padding = 10;
                s.ScreenshotDefaults.CornerRadius = 10;
            }},
        TLoadCase {"BackgroundOutOfRange", "ScreenshotDefaultBackground=21\n",
            [](auto &s) { s.ScreenshotDefaults.BackgroundIndex = 16; }},
        TLoadCase {"PaddingColorNegative", "ScreenshotDefaultPaddingColor=-1\n",
            [](auto &s) { s.ScreenshotDefaults.PaddingColor = 2171169; }},
        TLoadCase {"PictureValues",
            "ScreenshotDefaultApplyBackground=0\nScreenshotDefaultBackground=4\n"
            "ScreenshotDefaultBackgroundWidth=60\nScreenshotDefaultPadding=12\n"
            "ScreenshotDefaultPaddingColor=255\nScreenshotDefaultPaddingRainbow=1\n"
            "ScreenshotDefaultCornerRadius=8\nScreenshotDefaultShadowSize=9\n"
            "ScreenshotDefaultAutoCrop=0\n",
            [](auto &s) {
                // Brace order follows the record: ApplyBackground, BackgroundIndex,
                // BackgroundWidth, Padding, PaddingColor, PaddingRainbow, CornerRadius,
                // ShadowSize, AutoCrop; radius 8 is within padding 12, so it is kept.
                s.ScreenshotDefaults = {false, 4, 60, 12, 255, true, 8, 9, false};
            }},
        TLoadCase {"GeneralBooleanWords",
            "AutoSave=FALSE\nScreenshotDefaultPaddingRainbow=true\n"
            "ScreenshotDefaultAutoCrop=0.0\nScreenshotDefaultApplyBackground=yes\n",
            [](auto &s) {
                // The general booleans accept words in any case and numbers: FALSE and 0.0 read as
                // off, true as on, and -2 in the next case as on; yes leaves ApplyBackground at
                // its default of on.
                s.AutoSave = false;
                s.ScreenshotDefaults.PaddingRainbow = true;
                s.ScreenshotDefaults.AutoCrop = false;
            }},
        TLoadCase {"GeneralBooleanNonZeroNumber", "ScreenshotDefaultPaddingRainbow=-2\n",
            [](auto &s) { s.ScreenshotDefaults.PaddingRainbow = true; }},
        TLoadCase {"StrictBooleansOnlyOne",
            "AutoRedact=true\nNoWatermark=2\nNoHints=1\nNoConfirmations=TRUE\n"
            "StartWithWindows=true\nGlobalHotkeyEnabled=yes\n",
            [](auto &s) { s.NoHints = true; }},
        TLoadCase {"StrictBooleansAllOn",
            "AutoRedact=1\nNoWatermark=1\nNoHints=1\nNoConfirmations=1\n"
            "StartWithWindows=1\n",
            [](auto &s) {
                // Strict booleans are on only for the exact text 1 (the case above leaves true,
                // TRUE, yes and 2 off), and StartWithWindows on also turns KeepRunningInTray on; a
                // hotkey on keeps the tray on, while a tray set off switches the hotkey off.
                s.AutoRedact = s.NoWatermark = s.NoHints = s.NoConfirmations = true;
                s.StartWithWindows = s.KeepRunningInTray = true;
            }},
        TLoadCase {"HotkeyKeepsTrayOn", "GlobalHotkeyEnabled=1\nStartWithWindows=0\n",
            [](auto &s) { s.HotkeyEnabled = s.KeepRunningInTray = true; }},
        TLoadCase {"TrayOffSwitchesHotkeyOff", "GlobalHotkeyEnabled=1\nKeepRunningInTray=0\n",
            [](auto &) {}},
        TLoadCase {"TrayOnWithoutHotkey", "KeepRunningInTray=1\n",
            [](auto &s) { s.KeepRunningInTray = true; }},
        TLoadCase {"HotkeyPair", "GlobalHotkeyModifiers=3\nGlobalHotkeyKey=120\n",
            [](auto &s) {
                // A pair of 3 and 120 is kept as read, but 0 with 65 falls back to the defaults 6
                // and 83 as a pair; 4294967298 is beyond 32 bits, so only the modifiers fall back
                // and key 90 stays.
                s.HotkeyModifiers = 3;
                s.HotkeyKey = 120;
            }},
        TLoadCase {"InvalidHotkeyPairFallsBack", "GlobalHotkeyModifiers=0\nGlobalHotkeyKey=65\n",
            [](auto &) {}},
        TLoadCase {"HotkeyNumberTooLarge", "GlobalHotkeyModifiers=4294967298\nGlobalHotkeyKey=90\n",
            [](auto &s) { s.HotkeyKey = 90; }},
        TLoadCase {
            "HotkeyLargestNumberIsInvalid", "GlobalHotkeyModifiers=4294967295\n", [](auto &) {}},
        TLoadCase {"EmptyTextsGiveDefaults",
            "ScreenshotSaveDirectory=   \nImageEditorCommand=\nImageEditorCaption= \n",
            [](auto &) {}},
        TLoadCase {"TextsTrimmed",
            "ScreenshotSaveDirectory=  /srv/shots/  \nImageEditorCaption=  Edit  \n"
            "ImageEditorCommand= gimp \"{file}\" \nLanguage=de\n",
            [](auto &s) {
                // Surrounding blanks are trimmed but the trailing slash stays; a command other
                // than the default marks the editor customized when no ImageEditorCustomized key
                // exists, and a Language key overrides the one passed to LoadSettings.
                s.ScreenshotSaveDirectory = QStringLiteral("/srv/shots/");
                s.ImageEditorCaption = QStringLiteral("Edit");
                s.ImageEditorCommand = QStringLiteral("gimp \"{file}\"");
                s.ImageEditorCustomized = true;
                s.LanguageName = QStringLiteral("de");
            }},
        TLoadCase {"DefaultCommandInOtherCaseIsNotCustomized",
            "ImageEditorCommand=XDG-OPEN \"{FILE}\"\n",
            [](auto &s) { s.ImageEditorCommand = QStringLiteral("XDG-OPEN \"{FILE}\""); }},
        TLoadCase {"CustomizedStoredWins",
            "ImageEditorCommand=gimp \"{file}\"\nImageEditorCustomized=0\n",
            [](auto &s) { s.ImageEditorCommand = QStringLiteral("gimp \"{file}\""); }},
        TLoadCase {"CaptionMakesCustomized", "ImageEditorCaption=Mine\n",
            [](auto &s) {
                // A non-empty caption alone marks the editor customized; the cases above show the
                // default command compared without regard to case, and a stored
                // ImageEditorCustomized=0 winning over a changed command.
                s.ImageEditorCaption = QStringLiteral("Mine");
                s.ImageEditorCustomized = true;
            }}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST_F(SettingsStoreTest, LoadReadsFilesWithAndWithoutBom)
{
    // A byte order mark with CRLF line ends, then a file with neither and no final line feed; the
    // full load and the single-value read must agree on both.
    for (const QByteArray &data : {Bom + "[Settings]\r\nFreeCaptureDelay=7\r\n",
             QByteArray("[Settings]\nFreeCaptureDelay=7")}) {
        ASSERT_TRUE(WriteFile(data));
        EXPECT_EQ(Store().LoadSettings(Language).CaptureDefaults.FreeDelay, 7);
        EXPECT_EQ(
            Store().Setting_Load(QStringLiteral("FreeCaptureDelay"), {}), QStringLiteral("7"));
    }
}

TEST_F(SettingsStoreTest, DamagedFileReadsAsDefaultsKeyByKey)
{
    // Unreadable bytes before the section and inside keys and values must not stop the load: the
    // one well-formed line still counts, and every other value keeps its default.
    const QByteArray data = QByteArrayLiteral(
        "\x00\x01\xff\xfe\x80garbage\n[Settings]\n\xc3\x28=\xa0\xa1\n"
        "ScreenshotDefaultPadding=\x00\x02\nFreeCaptureDelay=7\nAutoSave=\xff\xfe\n");
    ASSERT_TRUE(WriteFile(data));

    TWindowsSettings expected = TWindowsSettings::Defaults();
    expected.LanguageName = Language;
    expected.CaptureDefaults.FreeDelay = 7;
    EXPECT_EQ(Store().LoadSettings(Language), expected);
}

TEST_F(SettingsStoreTest, NoFolderOrNoFileGivesDefaults)
{
    TWindowsSettings expected = TWindowsSettings::Defaults();
    expected.LanguageName = Language;
    EXPECT_EQ(Store().LoadSettings(Language), expected);
    // With an empty folder the store has no file path, single reads return the caller's default, a
    // single save returns without throwing, and auto-save is refused.
    const TSettingsStore none(QString(), ikInstalled, false);
    EXPECT_EQ(none.LoadSettings(Language), expected);
    EXPECT_EQ(none.SettingsFilePath(), QString());
    EXPECT_EQ(
        none.Setting_Load(QStringLiteral("DarkMode"), QStringLiteral("1")), QStringLiteral("1"));
    none.Setting_Save(QStringLiteral("DarkMode"), QStringLiteral("2"));
    EXPECT_FALSE(none.Settings_CanAutoSave());
}

// ---- Single values -------------------------------------------------------------------------

TEST_F(SettingsStoreTest, SettingSaveKeepsTheRestOfTheFile)
{
    // A comment line, a second section and existing keys must survive a single-value save:
    // DarkMode changes in place, the new key goes at the end of Settings before [Other], and the
    // rewrite gains a byte order mark.
    ASSERT_TRUE(WriteFile("; mine\n[Settings]\nDarkMode=1\nFreeCaptureDelay=9\n[Other]\nX=1\n"));
    const TSettingsStore store = Store();
    store.Setting_Save(QStringLiteral("DarkMode"), QStringLiteral("2"));
    store.Setting_Save(QStringLiteral("ShareInstallID"), QStringLiteral("abc"));

    EXPECT_EQ(ReadBytes(FilePath()),
        Bom
            + "; mine\n[Settings]\nDarkMode=2\nFreeCaptureDelay=9\n"
              "ShareInstallID=abc\n[Other]\nX=1\n");
    // Key lookup ignores case, and a missing key yields the caller's default.
    EXPECT_EQ(
        store.Setting_Load(QStringLiteral("darkmode"), QStringLiteral("1")), QStringLiteral("2"));
    EXPECT_EQ(
        store.Setting_Load(QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(SettingsStoreTest, SettingSaveCreatesTheFile)
{
    // With no file yet, a single save creates one holding only the Settings section and that key.
    Store().Setting_Save(QStringLiteral("DarkMode"), QStringLiteral("3"));
    EXPECT_EQ(ReadBytes(FilePath()), Bom + "[Settings]\nDarkMode=3\n");
}

TEST_F(SettingsStoreTest, ValueWithLineBreaksCannotInjectAKey)
{
    const TSettingsStore store = Store();
    // CR and LF inside a value must not start new lines in the file: afterwards neither
    // ImageEditorCommand nor GlobalHotkeyEnabled can be read, so both keep their defaults.
    store.Setting_Save(QStringLiteral("LastShareURL"),
        QStringLiteral("x1\r\nImageEditorCommand=sh -c evil\nGlobalHotkeyEnabled=1"));

    EXPECT_EQ(store.Setting_Load(QStringLiteral("ImageEditorCommand"), QStringLiteral("none")),
        QStringLiteral("none"));
    const TWindowsSettings settings = store.LoadSettings(Language);
    EXPECT_EQ(settings.ImageEditorCommand, QString::fromUtf8(DefaultImageEditorCommand));
    EXPECT_FALSE(settings.HotkeyEnabled);
}

// A path that exists but cannot be read as a file, even by root: a socket.
class TUnreadableFile
{
public:
    explicit TUnreadableFile(const QString &path) { FOk = FServer.listen(path); }
    bool Ok() const { return FOk; }

private:
    QLocalServer FServer;
    bool FOk = false;
};

TEST_F(SettingsStoreTest, UnreadableFileIsNeverReplaced)
{
    // The socket stands at the settings file's path before the store is made, so both kinds of
    // save meet an entry that is not a regular file.
    const TUnreadableFile unreadable(FilePath());
    ASSERT_TRUE(unreadable.Ok());
    const TSettingsStore store = Store();

    // The single save does not throw and leaves the socket, loads give defaults, and only the full
    // save raises, again without replacing the socket.
    store.Setting_Save(QStringLiteral("DarkMode"), QStringLiteral("2"));
    EXPECT_FALSE(QFileInfo(FilePath()).isFile()) << "the socket was replaced";
    EXPECT_EQ(
        store.Setting_Load(QStringLiteral("DarkMode"), QStringLiteral("1")), QStringLiteral("1"));
    TWindowsSettings expected = TWindowsSettings::Defaults();
    expected.LanguageName = Language;
    EXPECT_EQ(store.LoadSettings(Language), expected);

    EXPECT_THROW(store.SaveSettingsFile(expected), ECapturoError);
    EXPECT_FALSE(QFileInfo(FilePath()).isFile()) << "the socket was replaced";
}

TEST_F(SettingsStoreTest, CanAutoSaveDependsOnKindAndFile)
{
    // An installed store may always auto-save; portable and suite stores only once a settings file
    // exists in their folder.
    EXPECT_TRUE(Store(ikInstalled).Settings_CanAutoSave());
    EXPECT_FALSE(Store(ikPortable).Settings_CanAutoSave());
    EXPECT_FALSE(Store(ikSuite).Settings_CanAutoSave());
    ASSERT_TRUE(WriteFile("[Settings]\n"));
    EXPECT_TRUE(Store(ikPortable).Settings_CanAutoSave());
    EXPECT_TRUE(Store(ikSuite).Settings_CanAutoSave());
}

TEST_F(SettingsStoreTest, CopyInDownloadsKeepsSettingsInTemporaryFolderAndStoresNoIdsUnasked)
{
    const QString program = Folder() + QStringLiteral("Downloads/capturo");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
    const QString systemTemp = Folder() + QStringLiteral("systemp");
    ASSERT_TRUE(QDir().mkpath(systemTemp));

    // A program inside a folder named Downloads counts as portable, and its settings go to a named
    // folder under the given temporary folder, not next to the program or into the config folder.
    const TInstallKind kind = GetInstallKind(program);
    ASSERT_EQ(kind, ikPortable);
    const QString settingsDir = GetSettingsFolder(
        kind, QStringLiteral("Capturo"), program, systemTemp, Folder() + QStringLiteral("config"));
    ASSERT_EQ(
        settingsDir, systemTemp + u'/' + TempSettingsFolderName(QStringLiteral("Capturo")) + u'/');

    const TSettingsStore store(settingsDir, kind, false);
    // Auto-save stays off until an explicit full save creates the file and then turns on; the
    // program's own folder never gets a settings file.
    EXPECT_FALSE(store.Settings_CanAutoSave());
    store.SaveSettingsFile(store.LoadSettings(Language));
    EXPECT_TRUE(QFileInfo::exists(settingsDir + QStringLiteral("Capturo.dat")));
    EXPECT_TRUE(store.Settings_CanAutoSave());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(program).absolutePath() + "/Capturo.dat"));
}

// ---- Full save -----------------------------------------------------------------------------

const QStringList KeysInSaveOrder = {
    "FreeCaptureAction",
    "WindowCaptureAction",
    "FreeCaptureDelay",
    "WindowCaptureDelay",
    "AutoSave",
    "ScreenshotSaveDirectory",
    "ImageEditorCaption",
    "ImageEditorCommand",
    "ImageEditorCustomized",
    "AutoRedact",
    "NoWatermark",
    "NoHints",
    "NoConfirmations",
    "Language",
    "ScreenshotDefaultApplyBackground",
    "ScreenshotDefaultBackground",
    "ScreenshotDefaultBackgroundWidth",
    "ScreenshotDefaultPadding",
    "ScreenshotDefaultPaddingColor",
    "ScreenshotDefaultPaddingRainbow",
    "ScreenshotDefaultCornerRadius",
    "ScreenshotDefaultShadowSize",
    "ScreenshotDefaultAutoCrop",
    "StartWithWindows",
    "KeepRunningInTray",
    "GlobalHotkeyEnabled",
    "GlobalHotkeyModifiers",
    "GlobalHotkeyKey",
};

TEST_F(SettingsStoreTest, FreshFileHasEveryKeyInOrder)
{
    // A full save into an empty folder writes every key of KeysInSaveOrder in that order;
    // ImageEditorCaption is written even when empty.
    TWindowsSettings settings = TWindowsSettings::Defaults();
    settings.ScreenshotSaveDirectory = QStringLiteral("/home/u/Pictures/Capturo/");
    settings.LanguageName = QStringLiteral("fr");
    Store().SaveSettingsFile(settings);

    EXPECT_EQ(ReadBytes(FilePath()),
        Bom
            + "[Settings]\n"
              "FreeCaptureAction=0\nWindowCaptureAction=0\nFreeCaptureDelay=5\n"
              "WindowCaptureDelay=5\nAutoSave=1\n"
              "ScreenshotSaveDirectory=/home/u/Pictures/Capturo/\nImageEditorCaption=\n"
              "ImageEditorCommand=xdg-open \"{file}\"\nImageEditorCustomized=0\n"
              "AutoRedact=0\nNoWatermark=0\nNoHints=0\nNoConfirmations=0\nLanguage=fr\n"
              "ScreenshotDefaultApplyBackground=1\nScreenshotDefaultBackground=16\n"
              "ScreenshotDefaultBackgroundWidth=30\nScreenshotDefaultPadding=3\n"
              "ScreenshotDefaultPaddingColor=2171169\n"
              "ScreenshotDefaultPaddingRainbow=0\nScreenshotDefaultCornerRadius=3\n"
              "ScreenshotDefaultShadowSize=3\nScreenshotDefaultAutoCrop=1\n"
              "StartWithWindows=0\nKeepRunningInTray=0\nGlobalHotkeyEnabled=0\n"
              "GlobalHotkeyModifiers=6\nGlobalHotkeyKey=83\n");
}

TEST_F(SettingsStoreTest, LanguageIsWrittenOnlyOutsideTheSuite)
{
    const struct
    {
        TInstallKind Kind;
        bool IPCMode;
        bool Written;
    } cases[] = {
        {ikInstalled, false, true},
        {ikPortable, false, true},
        {ikSuite, false, false},
        {ikInstalled, true, false},
    };
    for (const auto &c : cases) {
        // Each case starts from no file, so the key list comes only from this save.
        QFile::remove(FilePath());
        Store(c.Kind, c.IPCMode).SaveSettingsFile(TWindowsSettings::Defaults());
        TIniFile ini;
        ASSERT_EQ(ini.Load(FilePath()), TIniFile::lrLoaded);
        QStringList expected = KeysInSaveOrder;
        // Language is left out for a suite store and for an installed one in IPC mode; all other
        // keys keep their order.
        if (!c.Written)
            expected.removeOne(QStringLiteral("Language"));
        EXPECT_EQ(ini.Keys(QStringLiteral("Settings")), expected) << c.Kind << ' ' << c.IPCMode;
    }
}

TEST_F(SettingsStoreTest, FullSaveKeepsOtherKeysAndDropsTheObsoleteOne)
{
    // Keys the full save does not manage keep their values and places,
    // ScreenshotDefaultAutoPaddingColor is dropped, a managed key already present stays where it
    // was, and the Extra section survives; CRLF endings still load.
    ASSERT_TRUE(WriteFile("[Settings]\r\nDarkMode=2\r\nShareInstallID=inst-1\r\n"
                          "ScreenshotDefaultAutoPaddingColor=1\r\nLastShareURL=abc\r\n"
                          "LastAdminURL=def\r\nFreeCaptureDelay=9\r\n[Extra]\r\nKeep=me\r\n"));
    TWindowsSettings settings = TWindowsSettings::Defaults();
    settings.CaptureDefaults.FreeDelay = 12;
    Store().SaveSettingsFile(settings);

    TIniFile ini;
    ASSERT_EQ(ini.Load(FilePath()), TIniFile::lrLoaded);
    const QString section = QStringLiteral("Settings");
    // The file's surviving keys in their old order, then every managed key not among them appended
    // in save order.
    QStringList expected
        = {"DarkMode", "ShareInstallID", "LastShareURL", "LastAdminURL", "FreeCaptureDelay"};
    for (const QString &key : KeysInSaveOrder) {
        if (!expected.contains(key))
            expected.append(key);
    }
    EXPECT_EQ(ini.Keys(section), expected);
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("DarkMode"), {}), QStringLiteral("2"));
    EXPECT_EQ(
        ini.ReadString(section, QStringLiteral("ShareInstallID"), {}), QStringLiteral("inst-1"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("LastShareURL"), {}), QStringLiteral("abc"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("LastAdminURL"), {}), QStringLiteral("def"));
    EXPECT_EQ(
        ini.ReadString(section, QStringLiteral("FreeCaptureDelay"), {}), QStringLiteral("12"));
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("Extra"), QStringLiteral("Keep"), {}), QStringLiteral("me"));
}

TEST_F(SettingsStoreTest, SavedSettingsLoadBackUnchanged)
{
    // Every field moves off its default but stays within the load checks (delays 12 and 99 inside
    // 1..99, radius 15 under padding 20), so the file must load back into an equal record.
    TWindowsSettings settings = TWindowsSettings::Defaults();
    settings.AutoSave = false;
    settings.ScreenshotSaveDirectory = QStringLiteral("/srv/shots/");
    settings.ImageEditorCaption = QStringLiteral("Edit in Pinta");
    settings.ImageEditorCommand = QStringLiteral("pinta \"{file}\"");
    settings.ImageEditorCustomized = true;
    settings.AutoRedact = settings.NoWatermark = settings.NoHints = settings.NoConfirmations = true;
    settings.LanguageName = QStringLiteral("de");
    settings.ScreenshotDefaults = {false, 3, 100, 20, 0x0000FF, true, 15, 40, false};
    settings.CaptureDefaults = {caShareCopy, caDelay, 12, 99};
    settings.StartWithWindows = settings.KeepRunningInTray = settings.HotkeyEnabled = true;
    settings.HotkeyModifiers = 9;
    settings.HotkeyKey = 44;
    Store().SaveSettingsFile(settings);

    EXPECT_EQ(Store().LoadSettings(Language), settings);
}

TEST_F(SettingsStoreTest, FullSaveFailuresRaise)
{
    const TWindowsSettings settings = TWindowsSettings::Defaults();
    // Three failures raise ECapturoError: no folder at all, a folder that cannot be made because a
    // regular file stands in its path, and an existing folder where the file cannot be created,
    // whose message names the file.
    const QString directoryMessage
        = QStringLiteral("Could not create the Capturo settings directory.");
    try {
        TSettingsStore(QString(), ikInstalled, false).SaveSettingsFile(settings);
        ADD_FAILURE() << "no folder: no error";
    } catch (const ECapturoError &error) {
        EXPECT_EQ(error.Message(), directoryMessage);
    }

    // The settings file written here is a plain file, so no folder below it can ever be created.
    ASSERT_TRUE(WriteFile("x"));
    try {
        TSettingsStore(FilePath() + QStringLiteral("/sub/"), ikInstalled, false)
            .SaveSettingsFile(settings);
        ADD_FAILURE() << "folder under a file: no error";
    } catch (const ECapturoError &error) {
        EXPECT_EQ(error.Message(), directoryMessage);
    }

    // The folder exists, but nothing can be created in it.
    try {
        TSettingsStore(QStringLiteral("/proc/self/"), ikInstalled, false)
            .SaveSettingsFile(settings);
        ADD_FAILURE() << "write into /proc: no error";
    } catch (const ECapturoError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("/proc/self/Capturo.dat")))
            << error.what();
    }
}

TEST_F(SettingsStoreTest, EverySettingsWriteIsTheUsersAlone)
{
    // Only the permission bits, with 07777 masking off the file type; 0 when stat fails, so a
    // missing file never matches 0600.
    const auto mode = [this] {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(FilePath()).constData(), &info) == 0 ? info.st_mode & 07777
                                                                             : 0u;
    };
    Store().Setting_Save(QStringLiteral("ShareInstallID"), QStringLiteral("id"));
    EXPECT_EQ(mode(), 0600u);
    // Widening the mode first shows that a full save over an existing file sets 0600 again instead
    // of keeping the mode it found.
    ASSERT_EQ(::chmod(QFile::encodeName(FilePath()).constData(), 0644), 0);
    Store().SaveSettingsFile(TWindowsSettings::Defaults());
    EXPECT_EQ(mode(), 0600u);
}

} // namespace
