// SPDX-License-Identifier: MIT
// The settings dialog with its real pages on a host the test plays, offscreen.
#include "app/settings/SettingsForm.h"
#include "app/settings/CaptureDefaultsPage.h"
#include "app/settings/EditorDefaultsPage.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/SettingsFormHost.h"
#include "controls/ImageFrame.h"
#include "foundation/CapturoError.h"
#include "foundation/ColorMath.h"
#include "foundation/ColorScheme.h"
#include "support/PrivateUserFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Stands in for the program behind the dialog. It counts each apply and restore, and it can be
// made to refuse or to throw so the tests can watch how the dialog handles it.
class TTestSettingsHost : public ISettingsFormHost
{
public:
    TTestSettingsHost()
    {
        // The test starts from the defaults, but the save folder lies inside the host's own
        // temporary folder, so any folder the dialog makes stays there. The language matches
        // CurrentLanguage.
        Settings = TWindowsSettings::Defaults();
        Settings.ScreenshotSaveDirectory = Folder.path() + QStringLiteral("/shots/");
        Settings.LanguageName = QStringLiteral("English");
    }

    const TWindowsSettings &WindowsSettings() const override { return Settings; }
    // Applied goes up before anything can fail, so it counts attempts, not successes. Settings is
    // replaced only after both the refusal check and Failure pass, so a failed save leaves
    // Settings equal to its earlier value, which the tests compare against.
    void ApplyWindowsSettings(const TWindowsSettings &settings) override
    {
        ++Applied;
        if (!Refusal.isEmpty())
            throw ECapturoError(Refusal);
        if (Failure)
            Failure();
        Settings = settings;
    }
    // Restored is counted before Failure runs, so failed restores are counted too. The save folder
    // ends in "/defaults/", not "/shots/", so a test can tell that a restore took effect.
    void RestoreDefaultSettings() override
    {
        ++Restored;
        if (Failure)
            Failure();
        Settings = TWindowsSettings::Defaults();
        Settings.ScreenshotSaveDirectory = Folder.path() + QStringLiteral("/defaults/");
    }
    // Starts at 1. The dark-mode test expects choosing rdDarkModeEnabled to store 2 through
    // ApplyColorMode.
    int StoredColorMode() const override { return ColorMode; }
    void ApplyColorMode(int mode) override { ColorMode = mode; }
    bool SuiteDecides() const override { return false; }
    QString CurrentLanguage() const override { return QStringLiteral("English"); }
    QStringList KnownLanguages() const override
    {
        // "X" is shorter than four characters, so the General page must leave it out of its list;
        // EveryPageHandsItsControlsOver checks this.
        return {QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("X")};
    }
    bool DevelopmentMode() const override { return false; }

    // Removed with the host, and with it every folder a test made below it.
    QTemporaryDir Folder;
    TWindowsSettings Settings;
    // When not empty, ApplyWindowsSettings throws ECapturoError with this text. The dialog is
    // expected to show exactly this text.
    QString Refusal;
    // Anything else the program below may throw.
    std::function<void()> Failure;
    // Counts calls to ApplyWindowsSettings, whether or not they succeed.
    int Applied = 0;
    int Restored = 0;
    int ColorMode = 1;
};

// The lightest and the darkest colour in the middle of a painted box (the middle half of its
// side, clear of its edge, also of a circle's), with how many pixels show each: a tick or a dot
// must stand out from the face it is drawn on.
struct TBoxColors
{
    QColor Lightest, Darkest;
    int LightPixels = 0, DarkPixels = 0;
    double Contrast() const { return ContrastRatio(Lightest, Darkest); }
};

// Gets the result in two passes. The first finds the pixels with the highest and lowest lightness.
// The second counts the pixels within 1.5:1 of each, which can only happen once both extremes are
// known. For a 16-pixel box, inset is 4, so only pixels 4 to 11 in each direction are read.
TBoxColors MiddleColors(const QImage &image, const QRect &box)
{
    const int inset = box.width() / 4;
    const QRect middle = box.adjusted(inset, inset, -inset, -inset);
    TBoxColors colors;
    // Seeding both extremes with a real pixel means an area of one colour gives a contrast of 1,
    // not a contrast against some made-up start value.
    colors.Lightest = colors.Darkest = image.pixelColor(middle.topLeft());
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.lightnessF() > colors.Lightest.lightnessF())
                colors.Lightest = pixel;
            if (pixel.lightnessF() < colors.Darkest.lightnessF())
                colors.Darkest = pixel;
        }
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each comparison adds 1 when true and 0 when false. LightPixels and DarkPixels then
            // show that an extreme is more than one stray pixel.
            colors.LightPixels += ContrastRatio(pixel, colors.Lightest) < 1.5;
            colors.DarkPixels += ContrastRatio(pixel, colors.Darkest) < 1.5;
        }
    return colors;
}

// Pixels of Image inside Box that stand out from Background by at least 3:1.
int PixelsStandingOut(const QImage &image, const QRect &box, const QColor &background)
{
    // Reads the whole box, edge included, unlike MiddleColors. This is how the edge of an empty
    // box gets counted.
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += ContrastRatio(image.pixelColor(x, y), background) >= 3.0;
    return count;
}

// The box or circle of a check box or radio button, where its widget paints it.
QRect IndicatorRect(const QAbstractButton *button)
{
    // The option is filled from the button itself, with its text, so the style places the
    // indicator where the button would. The rectangle is in the button's own coordinates, matching
    // an image taken from button->grab().
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton *>(button) != nullptr;
    return button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
}

// Host is declared before Form, so it is built first and destroyed after Form.
class SettingsFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form = std::make_unique<TSettingsForm>(Host);
        // Messages are collected instead of shown. The tests then check the exact texts, and no
        // modal box blocks them.
        Form->ShowMessage = [this](const QString &message, bool) { Messages.append(message); };
    }

    TTestSettingsHost Host;
    std::unique_ptr<TSettingsForm> Form;
    QStringList Messages;
};

// Saving without any change must call the host exactly once with equal settings, show nothing, and
// accept the dialog.
TEST_F(SettingsFormTest, SavingUnchangedControlsGivesTheSameSettings)
{
    const TWindowsSettings before = Host.Settings;
    ASSERT_TRUE(Form->btnSaveClick());
    EXPECT_EQ(Host.Applied, 1);
    EXPECT_EQ(Host.Settings, before);
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

TEST_F(SettingsFormTest, EveryPageHandsItsControlsOver)
{
    TGeneralPage *general = Form->General();
    general->findChild<QCheckBox *>(QStringLiteral("chkNoWatermark"))->setChecked(true);
    general->findChild<QCheckBox *>(QStringLiteral("chkAutoSave"))->setChecked(false);
    general->KeepRunningInTray()->setChecked(true);
    general->GlobalHotkey()->setChecked(true);
    // The entry index is the stored bit set: index 2 | 4 = 6 is read back as HotkeyModifiers 6.
    general->Modifiers()->setCurrentIndex(2 | 4);
    general->Keys()->setCurrentIndex(general->Keys()->findData(int('K')));
    general->findChild<QRadioButton *>(QStringLiteral("rdDarkModeEnabled"))->setChecked(true);
    const auto items = general->Languages()->findItems(QStringLiteral("Deutsch"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    general->Languages()->setCurrentItem(items.first());
    EXPECT_TRUE(general->Languages()->findItems(QStringLiteral("X"), Qt::MatchExactly).isEmpty())
        << "names under 4 characters are not offered";

    Form->CaptureDefaults()->Choice(true, caDelay)->setChecked(true);
    Form->CaptureDefaults()->DelayField(true)->setText(QStringLiteral("12"));

    TEditorDefaultsPage *editor = Form->EditorDefaults();
    Q_EMIT editor->BackgroundTile(9)->OnClick();
    editor->WidthTrack()->setValue(10);
    editor->ShadowTrack()->setValue(40); // pulls the band along
    Q_EMIT editor->Swatch(4)->OnClick(); // rainbow
    editor->EditorCommand()->setText(QStringLiteral("gimp \"{file}\""));

    ASSERT_TRUE(Form->btnSaveClick()) << Messages.join(u'\n').toStdString();
    const TWindowsSettings &s = Host.Settings;
    EXPECT_TRUE(s.NoWatermark);
    EXPECT_FALSE(s.AutoSave);
    EXPECT_TRUE(s.HotkeyEnabled);
    EXPECT_EQ(s.HotkeyModifiers, 6u);
    EXPECT_EQ(s.HotkeyKey, quint32('K'));
    EXPECT_EQ(s.LanguageName, QStringLiteral("Deutsch"));
    EXPECT_EQ(s.CaptureDefaults.WindowAction, caDelay);
    EXPECT_EQ(s.CaptureDefaults.WindowDelay, 12);
    EXPECT_EQ(s.ScreenshotDefaults.BackgroundIndex, 9);
    EXPECT_EQ(s.ScreenshotDefaults.ShadowSize, 40);
    // Setting the shadow to 40 also widened the band from whatever it held to 40.
    EXPECT_EQ(s.ScreenshotDefaults.BackgroundWidth, 40);
    EXPECT_TRUE(s.ScreenshotDefaults.PaddingRainbow);
    EXPECT_TRUE(s.ImageEditorCustomized);
    // Comes from rdDarkModeEnabled, which reaches the host through ApplyColorMode, not through the
    // settings.
    EXPECT_EQ(Host.ColorMode, 2);
}

TEST_F(SettingsFormTest, ARefusalShowsItsPageAndKeepsTheDialogOpen)
{
    Form->CaptureDefaults()->Choice(false, caDelay)->setChecked(true);
    // "0" is outside 1 to 99, so the form refuses before calling the host; Applied stays 0.
    Form->CaptureDefaults()->DelayField(false)->setText(QStringLiteral("0"));
    EXPECT_FALSE(Form->btnSaveClick());
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::CaptureDefaults);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.first(), QStringLiteral("Enter a delay from 1 to 99 seconds."));
    EXPECT_EQ(Host.Applied, 0);

    // The desktop refuses: the error, the dialog open, the host's settings untouched.
    Form->CaptureDefaults()->DelayField(false)->setText(QStringLiteral("3"));
    // The second attempt gets past the form's checks and fails in the host, which throws before
    // changing its settings.
    Host.Refusal = QStringLiteral("refused");
    const TWindowsSettings before = Host.Settings;
    EXPECT_FALSE(Form->btnSaveClick());
    EXPECT_EQ(Messages.last(), QStringLiteral("refused"));
    EXPECT_EQ(Host.Settings, before);
    EXPECT_NE(Form->result(), QDialog::Accepted);
}

TEST_F(SettingsFormTest, ASaveFolderThatCannotBeMadeIsRefusedFirst)
{
    // A plain file where a folder is needed, so no folder can be made below it. The dialog must
    // find this before applying anything.
    QFile blocker(Host.Folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Form->General()->SaveDirectory()->setText(blocker.fileName() + QStringLiteral("/below"));
    EXPECT_FALSE(Form->btnSaveClick());
    EXPECT_EQ(Host.Applied, 0);
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_TRUE(Messages.last().startsWith(QStringLiteral("Could not create the screenshot save directory")));
}

// The Save and Restore buttons' slots: a failure of any kind is told and the dialog stays, with
// the user's choices, instead of leaving the slot and ending the program.
TEST_F(SettingsFormTest, AnyFailureOfSaveOrRestoreIsToldAndTheDialogStays)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Throw;
        QString Message;
    };
    // Three kinds of throw. A standard exception shows its what() text, and bad_alloc shows its
    // what() text read in the local 8-bit encoding. A value that is not an exception gets a fixed
    // sentence.
    const TCase cases[] = {
        {"library error", [] { throw std::runtime_error("disk on fire"); },
            QStringLiteral("disk on fire")},
        {"out of memory", [] { throw std::bad_alloc(); },
            QString::fromLocal8Bit(std::bad_alloc().what())},
        {"no text", [] { throw 42; }, QStringLiteral("The settings could not be saved.")},
    };
    // The buttons are clicked rather than calling btnSaveClick, so the throw passes through the
    // slots that clicks reach.
    auto *save = Form->findChild<QPushButton *>(QStringLiteral("btnSave"));
    auto *restore = Form->findChild<QPushButton *>(QStringLiteral("btnRestoreDefaults"));
    ASSERT_TRUE(save && restore);
    // Shown, so isVisible() tells whether a failure closed it.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->General()->findChild<QCheckBox *>(QStringLiteral("chkNoHints"))->setChecked(true);
    const TWindowsSettings before = Host.Settings;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Host.Failure = c.Throw;
        Messages.clear();
        // Host.Failure runs inside ApplyWindowsSettings after Applied is counted, so the host's
        // settings stay as before.
        save->click();
        ASSERT_EQ(Messages, QStringList {c.Message});
        EXPECT_TRUE(Form->isVisible());
        EXPECT_NE(Form->result(), QDialog::Accepted);
        EXPECT_EQ(Host.Settings, before);
        EXPECT_TRUE(
            Form->General()->findChild<QCheckBox *>(QStringLiteral("chkNoHints"))->isChecked())
            << "the user's choice is still there to save again";

        Messages.clear();
        restore->click();
        // Restore uses the same Failure inside RestoreDefaultSettings and must report the same
        // text.
        EXPECT_EQ(Messages, QStringList {c.Message});
        EXPECT_TRUE(Form->isVisible());
    }
    // Mended: the same dialog saves, and Restore runs again (it was not left marked busy).
    Host.Failure = nullptr;
    Messages.clear();
    restore->click();
    // Three failed restores plus this one. Each call is counted before Failure runs, so 3 + 1 = 4.
    EXPECT_EQ(Host.Restored, 4);
    // Save after the successful restore shows the dialog was not left in a state that blocks
    // saving.
    save->click();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(Form->result(), QDialog::Accepted);
}

// Linux folder names are case-sensitive: "Shots" beside "shots" is a new folder to make.
TEST_F(SettingsFormTest, AFolderDifferingOnlyInCaseIsANewFolderAndIsMade)
{
    // The lower-case folder exists first. A check that ignores case would take "SHOTS" as already
    // there and would not make it.
    ASSERT_TRUE(QDir().mkpath(Host.Settings.ScreenshotSaveDirectory));
    const QString other = Host.Folder.path() + QStringLiteral("/SHOTS/");
    Form->General()->SaveDirectory()->setText(other);
    ASSERT_TRUE(Form->btnSaveClick()) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(Host.Settings.ScreenshotSaveDirectory, other);
    EXPECT_TRUE(QFileInfo(other).isDir());
}

TEST_F(SettingsFormTest, ATypedTildeIsTheHomeFolder)
{
    const QString home = Host.Folder.filePath(QStringLiteral("home"));
    // Kept alive for the whole test. The expected path below takes this folder as the user's home.
    const TPrivateUserFolders folders(home);
    // Where a folder literally named "~" would appear: a folder of the test's own.
    const QString started = QDir::currentPath();
    // The working folder becomes the host's temporary folder, so a "~" taken literally would be
    // created there and caught at the last check. The scope guard restores the working folder even
    // when an ASSERT leaves early.
    ASSERT_TRUE(QDir::setCurrent(Host.Folder.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(started); });

    Form->General()->SaveDirectory()->setText(QStringLiteral("~/Screenshots"));
    ASSERT_TRUE(Form->btnSaveClick()) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(Host.Settings.ScreenshotSaveDirectory, home + QStringLiteral("/Screenshots/"));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/Screenshots")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Host.Folder.filePath(QStringLiteral("~"))));
}

TEST_F(SettingsFormTest, TheModifierListNamesTheSuperKeyAndKeepsTheStoredBits)
{
    const QComboBox *modifiers = Form->General()->Modifiers();
    // Sixteen entries, one for each combination of the four modifier bits.
    ASSERT_EQ(modifiers->count(), 16);
    const struct
    {
        int Bits;
        const char *Text;
    } entries[] = {{0, "None"}, {1, "Alt"}, {6, "Ctrl + Shift"}, {8, "Super"}, {10, "Ctrl + Super"},
        {15, "Ctrl + Alt + Shift + Super"}};
    for (const auto &entry : entries)
        EXPECT_EQ(modifiers->itemText(entry.Bits), QString::fromUtf8(entry.Text)) << entry.Bits;

    // A stored Super + F9 (bits 1 + 8) comes back as it was.
    Host.Settings.KeepRunningInTray = Host.Settings.HotkeyEnabled = true;
    Host.Settings.HotkeyModifiers = 9;
    Host.Settings.HotkeyKey = 120;
    // Refills the controls from Host.Settings, so the combo must pick entry 9 from the stored
    // bits.
    Form->FillControls();
    EXPECT_EQ(modifiers->currentText(), QStringLiteral("Alt + Super"));
    ASSERT_TRUE(Form->btnSaveClick()) << Messages.join(u'\n').toStdString();
    EXPECT_EQ(Host.Settings.HotkeyModifiers, 9u);
}

// Both schemes: a ticked box and a chosen radio button carry a mark that stands out from the
// face it sits on (4.5:1, as text must), an unticked box has an edge that stands out from the
// page (3:1), and the shown page's tab differs clearly from the tab of a page not shown.
TEST_F(SettingsFormTest, MarksAndTheShownTabStandOutInBothSchemes)
{
    const bool wasDark = IsDarkSchemeApplied();
    // Puts back the scheme that was in effect before the test, even after an early ASSERT.
    const auto back = qScopeGuard([&] { SetDarkMode(wasDark); });
    // As at the program's start: the scheme's style and palette in place.
    Init_SetupColorScheme();
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    TGeneralPage *general = Form->General();
    auto *ticked = general->findChild<QCheckBox *>(QStringLiteral("chkNoHints"));
    auto *unticked = general->findChild<QCheckBox *>(QStringLiteral("chkNoWatermark"));
    auto *chosen = general->findChild<QRadioButton *>(QStringLiteral("rdDarkModeEnabled"));
    auto *other = general->findChild<QRadioButton *>(QStringLiteral("rdDarkModeDisabled"));
    ASSERT_TRUE(ticked && unticked && chosen && other);
    ticked->setChecked(true);
    unticked->setChecked(false);
    chosen->setChecked(true);

    // Both schemes are checked on the same dialog by switching the scheme and repainting, not by
    // building a new form.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        SetDarkMode(dark);
        Form->UI_ApplyColorScheme();
        const QColor page = CurrentPalette().Background;

        // Marked buttons: the middle of the box must hold two colours 4.5:1 apart. At least three
        // pixels must be near each extreme, so one stray pixel cannot pass.
        for (QAbstractButton *button :
            {static_cast<QAbstractButton *>(ticked), static_cast<QAbstractButton *>(chosen)}) {
            SCOPED_TRACE(button->objectName().toStdString());
            const QImage image = button->grab().toImage();
            const TBoxColors colors = MiddleColors(image, IndicatorRect(button));
            EXPECT_GE(colors.Contrast(), 4.5) << colors.Lightest.name().toStdString() << " against "
                                              << colors.Darkest.name().toStdString();
            EXPECT_GE(colors.LightPixels, 3);
            EXPECT_GE(colors.DarkPixels, 3);
        }
        // Unmarked buttons: at least a box-width of pixels must stand out 3:1 from the page (about
        // one side's edge). The middle must be nearly uniform, under 1.5:1.
        for (QAbstractButton *button :
            {static_cast<QAbstractButton *>(unticked), static_cast<QAbstractButton *>(other)}) {
            SCOPED_TRACE(button->objectName().toStdString());
            const QRect box = IndicatorRect(button);
            EXPECT_GE(PixelsStandingOut(button->grab().toImage(), box, page), box.width())
                << "the edge of an empty box";
            EXPECT_LT(MiddleColors(button->grab().toImage(), box).Contrast(), 1.5) << "and no mark";
        }

        // The General tab shown and not shown: at least a line across it changes by 3:1.
        QPushButton *tab = Form->TabButton(TSettingsPage::General);
        Form->ShowPage(TSettingsPage::General);
        const QImage shown = tab->grab().toImage();
        Form->ShowPage(TSettingsPage::About);
        const QImage hidden = tab->grab().toImage();
        ASSERT_EQ(shown.size(), hidden.size()) << "a tab keeps its size";
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                changed += ContrastRatio(shown.pixelColor(x, y), hidden.pixelColor(x, y)) >= 3.0;
        EXPECT_GE(changed, shown.width()) << "of " << shown.width() << " x " << shown.height();
    }
}

TEST_F(SettingsFormTest, EditingRulesFollowTheChoices)
{
    TGeneralPage *general = Form->General();
    general->KeepRunningInTray()->setChecked(true);
    general->GlobalHotkey()->setChecked(true);
    // Unticking the tray both clears the hotkey and disables it.
    general->KeepRunningInTray()->setChecked(false);
    EXPECT_FALSE(general->GlobalHotkey()->isChecked()) << "no hotkey without the tray";
    EXPECT_FALSE(general->GlobalHotkey()->isEnabled());

    Form->CaptureDefaults()->Choice(false, caDelay)->setChecked(true);
    // The delay field's container is shown only while Delay is the chosen action.
    EXPECT_FALSE(Form->CaptureDefaults()->DelayField(false)->parentWidget()->isHidden());
    Form->CaptureDefaults()->Choice(false, caOptions)->setChecked(true);
    EXPECT_TRUE(Form->CaptureDefaults()->DelayField(false)->parentWidget()->isHidden());

    TEditorDefaultsPage *editor = Form->EditorDefaults();
    // With no background, the tiles and the label are hidden, and ApplyBackground is saved as
    // false.
    editor->NoBackground()->setChecked(true);
    EXPECT_TRUE(editor->BackgroundTile(0)->parentWidget()->isHidden());
    EXPECT_TRUE(editor->SelectedBackgroundLabel()->isHidden());
    Q_EMIT editor->BackgroundTile(16)->OnClick();
    EXPECT_EQ(editor->SelectedBackgroundLabel()->text(), QStringLiteral("Selected background: Rainbow aurora"));

    // The custom swatch asks for a colour; Cancel keeps the earlier choice.
    editor->SetColorDialog([](QWidget *, const QColor &) { return std::optional<QColor>(); });
    // The picker returns an empty optional, which is Cancel, so the earlier colour stays.
    Q_EMIT editor->Swatch(5)->OnClick();
    editor->SetColorDialog([](QWidget *, const QColor &) { return std::optional<QColor>(QColor(1, 2, 3)); });
    Q_EMIT editor->Swatch(5)->OnClick();
    ASSERT_TRUE(Form->btnSaveClick());
    EXPECT_FALSE(Host.Settings.ScreenshotDefaults.ApplyBackground);
    // The colour (1, 2, 3) is stored with red in the low byte: 0x03 blue, 0x02 green, 0x01 red
    // gives 0x030201.
    EXPECT_EQ(Host.Settings.ScreenshotDefaults.PaddingColor, 0x030201);
}

TEST_F(SettingsFormTest, RestoreDefaultsAppliesAtOnceAndRefillsTheControls)
{
    Form->General()->SaveDirectory()->setText(QStringLiteral("/typed/elsewhere"));
    // Restore reaches the host at once, and the typed folder is replaced by the host's new
    // defaults.
    Form->btnRestoreDefaultsClick();
    EXPECT_EQ(Host.Restored, 1);
    EXPECT_EQ(Form->General()->SaveDirectory()->text(), Host.Settings.ScreenshotSaveDirectory);
    // Cancel after a restore does not undo it; the defaults are already applied.
    Form->reject();
    EXPECT_EQ(Host.Settings.ScreenshotSaveDirectory, Host.Folder.path() + QStringLiteral("/defaults/"))
        << "Cancel keeps the defaults";
}

TEST_F(SettingsFormTest, CtrlTabWalksThePagesRoundAndRound)
{
    // About is the last page and General the first, so Ctrl+Tab wraps forward and Ctrl+Shift+Tab
    // wraps back.
    Form->ShowPage(TSettingsPage::About);
    QTest::keyClick(Form.get(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::General);
    QTest::keyClick(Form.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::About);
}

TEST_F(SettingsFormTest, TheKeyboardReachesTabsSwatchesAndTiles)
{
    // Enter on a tab button opens its page.
    QTest::keyClick(Form->TabButton(TSettingsPage::CaptureDefaults), Qt::Key_Return);
    EXPECT_EQ(Form->CurrentPage(), TSettingsPage::CaptureDefaults);

    TEditorDefaultsPage *editor = Form->EditorDefaults();
    // From the first border colour to the second, then the rainbow, chosen with the arrows.
    QTest::keyClick(editor->Swatch(0), Qt::Key_Right);
    QTest::keyClick(editor->Swatch(1), Qt::Key_End);
    QTest::keyClick(editor->Swatch(5), Qt::Key_Left);
    // Tiles: Down moves a row (four) within the grid, Space selects.
    QTest::keyClick(editor->BackgroundTile(0), Qt::Key_Down);
    QTest::keyClick(editor->BackgroundTile(4), Qt::Key_Space);
    EXPECT_EQ(editor->SelectedBackground(), 4);
    ASSERT_TRUE(Form->btnSaveClick());
    EXPECT_TRUE(Host.Settings.ScreenshotDefaults.PaddingRainbow);
    EXPECT_EQ(Host.Settings.ScreenshotDefaults.BackgroundIndex, 4);
}

} // namespace
