// SPDX-License-Identifier: MIT
// The main window as the program builds it, on the offscreen platform, with private runtime and
// home folders and a recording editor.
#include "app/MainForm.h"
#include "app/CaptureOptionsView.h"
#include "app/MainPanel.h"
#include "app/MainTilesView.h"
#include "app/MainTitleBar.h"
#include "app/MainTrayIcon.h"
#include "controls/ClickLabel.h"
#include "controls/ImageFrame.h"
#include "controls/OptionCard.h"
#include "controls/WarningBox.h"
#include "editor/EditorWindow.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"
#include "foundation/WindowStyle.h"
#include "output/ImageFiles.h"
#include "platform/IpcClient.h"
#include "platform/ProcessInfo.h"
#include "support/PrivateUserFolders.h"
#include "support/QtWait.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <future>

#include <gtest/gtest.h>

namespace {

// Records every picture passed by SetImage or ReplaceImage, and closes itself on the first turn of
// its own loop, so the window can go on to the next file or restore itself.
class TClosingEditor : public QDialog, public IEditorWindow
{
public:
    QWidget *Window() const override { return const_cast<TClosingEditor *>(this); }
    void ResetForm() override { }
    void SetImage(const QImage &bitmap, quint32, bool, TCaptureShareAction) override
    {
        Images.append(bitmap);
    }
    bool ReplaceImage(const QImage &bitmap) override
    {
        Images.append(bitmap);
        return true;
    }
    int ShowModal() override
    {
        Shown = true;
        // Accepting from a zero timer ends the exec below without any user input.
        QTimer::singleShot(0, this, &QDialog::accept);
        const int result = exec();
        Shown = false;
        return result;
    }
    bool IsShownModally() const override { return Shown; }

    QList<QImage> Images;
    bool Shown = false;
};

class TClosingEditorFactory : public IEditorWindowFactory
{
public:
    std::unique_ptr<IEditorWindow> CreateEditorWindow() override
    {
        auto editor = std::make_unique<TClosingEditor>();
        Editor = editor.get();
        return editor;
    }
    // Non-owning pointer to the last editor made; the window owns it.
    TClosingEditor *Editor = nullptr;
};

// Keys go where the user's keys go: to the focused control, else the window.
void Key(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With no focused control, the key goes to the window passed in.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Records what the capture options ask of the trigger; the keys it would take are always free.
class TRecordingTrigger : public ICaptureTrigger
{
public:
    // Each call is logged as text, such as "delay 7", so tests can compare the last entry. Setting
    // Accept to false makes a start fail, as when another program holds the keys.
    bool StartDelay(int seconds) override
    {
        Calls.append(QStringLiteral("delay %1").arg(seconds));
        return Accept;
    }
    bool StartShortcut() override
    {
        Calls.append(QStringLiteral("shortcut"));
        return Accept;
    }
    void Cancel() override { Calls.append(QStringLiteral("cancel")); }
    QString KeysUnavailable() const override { return Unavailable; }
    // Escape can be watched outside the window only when the desktop gives keys, that is when
    // Unavailable is empty.
    bool WatchesEscapeEverywhere() const override { return Unavailable.isEmpty(); }
    // Tests change Left to drive the countdown shown in the options view.
    int SecondsLeft() const override { return Left; }

    QStringList Calls;
    bool Accept = true;
    QString Unavailable; // a desktop that never gives keys
    int Left = 0;
};

// Stands in for the screen's overlays: records the captures and hands out a fixed picture.
class TRecordingSteps : public ICaptureStepsService
{
public:
    // The log and DuringSnip are held by reference to the fixture's members, so the fixture must
    // outlive the steps. DuringSnip is read at capture time, so a test may set it after Create.
    TRecordingSteps(QStringList &log, std::function<void()> &duringSnip)
        : FLog(log)
        , FDuringSnip(duringSnip)
    {
    }
    // Each rectangle capture is logged and always succeeds with a 12 by 9 green picture; the size
    // lets a test tell this picture from others.
    bool SnipRectangle(QImage &bitmap) override
    {
        FLog.append(QStringLiteral("rectangle"));
        if (FDuringSnip)
            FDuringSnip();
        bitmap = QImage(12, 9, QImage::Format_RGB888);
        bitmap.fill(Qt::green);
        return true;
    }
    // Window captures are logged and always fail.
    bool SnipWindow(QImage &) override
    {
        FLog.append(QStringLiteral("window"));
        return false;
    }
    void PrepareResources() override { FLog.append(QStringLiteral("prepare")); }

private:
    QStringList &FLog;
    std::function<void()> &FDuringSnip;
};

// The first opaque pixel of a tile's picture: the colour its icon is drawn in.
QColor PictureColor(const TImageFrame *tile)
{
    const QImage picture = tile->Picture().toImage();
    // Pixels are scanned row by row from the top left; a picture with no fully opaque pixel gives
    // an invalid colour.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                return QColor(picture.pixel(x, y)).toRgb();
    return {};
}

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        UserFolders = std::make_unique<TPrivateUserFolders>(Folder.path());
    }

    void TearDown() override
    {
        // The style notifier is one instance shared by all tests, so its flags are cleared after
        // each test.
        TWindowStyleNotifier::Instance().SetFlags({});
        UserFolders.reset();
    }

    std::unique_ptr<TMainForm> Create(const QStringList &arguments = {})
    {
        TMainFormServices services;
        services.EditorFactory = &Editors;
        // The trigger factory keeps the window's capture and cancel callbacks, so a test can fire
        // them the way a real trigger would; Trigger points to the last trigger made, which the
        // window owns.
        services.CaptureTriggerFactory
            = [this](std::function<void()> onCapture, std::function<void()> onCancel) {
                  OnCapture = std::move(onCapture);
                  OnCancel = std::move(onCancel);
                  auto trigger = std::make_unique<TRecordingTrigger>();
                  Trigger = trigger.get();
                  return trigger;
              };
        services.CaptureStepsFactory = [this](std::function<bool()>) {
            return std::make_unique<TRecordingSteps>(Steps, DuringSnip);
        };
        services.TrayAvailable = [this] { return TrayAvailable; };
        // Each settings dialog rejects itself on the first turn of its loop and counts the
        // opening, so a click on Settings returns at once and SettingsDialogs tells how many
        // dialogs opened.
        services.SettingsDialogFactory = [this](TMainForm &owner) {
            auto dialog = std::make_unique<QDialog>(&owner);
            QTimer::singleShot(0, dialog.get(), [this, raw = dialog.get()] {
                ++SettingsDialogs;
                raw->reject();
            });
            return dialog;
        };
        auto form = std::make_unique<TMainForm>(
            TCommandLine(QStringList {QStringLiteral("capturo")} + arguments), services);
        form->FormCreate();
        return form;
    }

    // A shown window with the free tile's action set to Action.
    std::unique_ptr<TMainForm> CreateShown(TCaptureAction action = caCapture)
    {
        auto form = Create();
        TWindowsSettings settings = form->WindowsSettings();
        // The delay of 7 lets later checks tell the setting from the default, which is 5.
        settings.CaptureDefaults.FreeAction = action;
        settings.CaptureDefaults.FreeDelay = 7;
        form->ApplyWindowsSettings(settings);
        form->show();
        form->activateWindow();
        // Waiting for the window to be active makes key clicks and focus reach it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    bool TrayAvailable = true;
    TRecordingTrigger *Trigger = nullptr;
    std::function<void()> OnCapture;
    std::function<void()> OnCancel;
    int SettingsDialogs = 0;
    QStringList Steps;
    std::function<void()> DuringSnip;

    QTemporaryDir Folder;
    std::unique_ptr<TPrivateUserFolders> UserFolders;
    TClosingEditorFactory Editors;
};

TEST_F(MainFormTest, NormalStartShowsTheWindowAndListens)
{
    auto form = Create();
    EXPECT_FALSE(form->IsKilled());
    EXPECT_TRUE(form->ShowsAtStart());
    EXPECT_FALSE(form->IPCMode());
    // A normal start opens the channel's socket under the private runtime folder.
    EXPECT_TRUE(QFile::exists(
        Folder.path() + QStringLiteral("/runtime/Seekora.Orvane.IPC/Capturo.OpenImage")));
    TWindowsSettings expected = TWindowsSettings::Defaults();
    expected.LanguageName = QStringLiteral("English"); // the language chosen at start
    // The settings are the defaults apart from the language name, which is filled in at start.
    EXPECT_EQ(form->WindowsSettings(), expected);
    EXPECT_EQ(form->ProductWebSite(), ProductWebAddress());
    EXPECT_FALSE(form->ProductWebSite().isEmpty()) << "the test build has a web address";

    // Destroying the form removes the socket, so a later start in the same folder can open it
    // again.
    form.reset();
    EXPECT_FALSE(QFile::exists(
        Folder.path() + QStringLiteral("/runtime/Seekora.Orvane.IPC/Capturo.OpenImage")))
        << "the channel goes with the window";
}

TEST_F(MainFormTest, FileArgumentOpensInTheEditorWithoutTheWindow)
{
    const QString path = Folder.filePath(QStringLiteral("shot.png"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));

    auto form = Create({path});
    // Starting with a file opens the editor rather than the main window.
    EXPECT_FALSE(form->ShowsAtStart());
    ASSERT_TRUE(WaitUntil([&] { return Editors.Editor && !Editors.Editor->Images.isEmpty(); }));
    EXPECT_EQ(Editors.Editor->Images.first().size(), QSize(20, 10));
}

// "capturo %F" with several pictures: each opens, in order, once the editor of the one before
// has closed.
TEST_F(MainFormTest, EveryFileOfTheCommandLineOpensInTurn)
{
    QStringList paths;
    for (const int width : {20, 30, 40}) {
        paths.append(Folder.filePath(QStringLiteral("shot%1.png").arg(width)));
        QImage image(width, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(paths.last()));
    }
    auto form = Create(paths);
    EXPECT_FALSE(form->ShowsAtStart());
    // Images reaching three on the last editor made means one editor window was reused for all
    // three files, each given once the editor had closed on the one before.
    ASSERT_TRUE(WaitUntil([&] { return Editors.Editor && Editors.Editor->Images.size() == 3; }));
    QList<QSize> sizes;
    for (const QImage &image : Editors.Editor->Images)
        sizes.append(image.size());
    // Widths 20, 30 and 40 show the files opened in the order given.
    EXPECT_EQ(sizes, (QList<QSize> {QSize(20, 10), QSize(30, 10), QSize(40, 10)}));
}

// A start that would only put an icon into the tray, on a desktop that has none, starts
// minimised: hidden, nothing could bring it back.
TEST_F(MainFormTest, WithoutATrayATrayOrLogInStartIsMinimised)
{
    const QString picture = Folder.filePath(QStringLiteral("p.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    struct TCase
    {
        QStringList Arguments;
        bool Tray;
        bool Shown;
        bool Minimized;
    };
    // Without a tray, -tray starts minimised, and so does --startup unless a debugger is attached.
    // With a tray neither is shown or minimised, no switch shows the window, and a picture after
    // -tray opens the editor instead.
    const TCase cases[] = {
        {{QStringLiteral("-tray")}, false, false, true},
        {{QStringLiteral("--startup")}, false, false, !IsDebuggerAttached()},
        {{QStringLiteral("-tray")}, true, false, false},
        {{QStringLiteral("--startup")}, true, false, false}, {{}, false, true, false},
        {{QStringLiteral("-tray"), picture}, false, false, false}, // the editor opens instead
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(
            (c.Arguments.join(u' ') + (c.Tray ? " with a tray" : " without a tray")).toStdString());
        TrayAvailable = c.Tray;
        auto form = Create(c.Arguments);
        ASSERT_FALSE(form->IsKilled());
        EXPECT_EQ(form->ShowsAtStart(), c.Shown);
        EXPECT_EQ(form->ShowsMinimizedAtStart(), c.Minimized);
        if (c.Minimized) {
            // The window is minimised at full opacity, and RestoreMainWindow brings it back
            // visible.
            form->StartMinimized();
            EXPECT_TRUE(form->isMinimized());
            EXPECT_EQ(form->windowOpacity(), 1.0) << "whole when the user brings it up";
            form->RestoreMainWindow();
            EXPECT_FALSE(form->isMinimized());
            EXPECT_TRUE(form->isVisible());
        }
    }
}

TEST_F(MainFormTest, FileFromTheChannelIsQueuedAndOpened)
{
    const QString path = Folder.filePath(QStringLiteral("sent.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path));
    auto form = Create({QStringLiteral("-tray")});
    EXPECT_FALSE(form->ShowsAtStart());

    const QString socket
        = Folder.path() + QStringLiteral("/runtime/Seekora.Orvane.IPC/Capturo.OpenImage");
    // Sent from another thread while WaitUntil turns the event loop, because the window answers
    // from the main thread.
    auto send = [&](const QString &text) {
        auto pending = std::async(std::launch::async,
            [&] { return SendIpcRequest(socket, IpcTagOpenImage, EncodeTextPayload(text), 1000); });
        WaitUntil([&] {
            return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
        return pending.get();
    };
    // A path with a line break in it is answered 0; an existing picture is answered 1 and then
    // reaches the editor.
    EXPECT_EQ(send(QStringLiteral("/tmp/a\nb.png")).Answer, 0);
    const TIpcSendResult accepted = send(path);
    EXPECT_EQ(accepted.Status, TIpcSendStatus::Answered);
    EXPECT_EQ(accepted.Answer, 1);
    ASSERT_TRUE(WaitUntil([&] { return Editors.Editor && !Editors.Editor->Images.isEmpty(); }));
}

TEST_F(MainFormTest, ClosingExitsOrHidesToTheTrayAsSet)
{
    auto form = Create();
    TWindowsSettings settings = form->WindowsSettings();
    settings.KeepRunningInTray = true;
    form->ApplyWindowsSettings(settings);
    form->show();
    // With KeepRunningInTray set, the close event is ignored and the window only hides; the
    // program keeps running.
    QCloseEvent keep;
    QCoreApplication::sendEvent(form.get(), &keep);
    EXPECT_FALSE(keep.isAccepted());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsKilled());

    settings.KeepRunningInTray = false;
    form->ApplyWindowsSettings(settings);
    // Once that setting is off, closing is accepted and the window is killed.
    QCloseEvent exit;
    QCoreApplication::sendEvent(form.get(), &exit);
    EXPECT_TRUE(exit.isAccepted());
    EXPECT_TRUE(form->IsKilled());
    QCoreApplication::removePostedEvents(qApp); // the quit request meant for the event loop
}

TEST_F(MainFormTest, SettingsPersistAcrossStarts)
{
    {
        auto form = Create();
        TWindowsSettings settings = form->WindowsSettings();
        settings.AutoRedact = true;
        settings.CaptureDefaults.FreeDelay = 12;
        form->ApplyWindowsSettings(settings);
        // DarkMode is stored as a raw value and read back below with "1" as the default for a
        // missing entry.
        form->Setting_Save(QStringLiteral("DarkMode"), QStringLiteral("2"));
        EXPECT_TRUE(form->Settings_CanAutoSave());
    }
    auto form = Create();
    EXPECT_TRUE(form->WindowsSettings().AutoRedact);
    EXPECT_EQ(form->WindowsSettings().CaptureDefaults.FreeDelay, 12);
    EXPECT_EQ(
        form->Setting_Load(QStringLiteral("DarkMode"), QStringLiteral("1")), QStringLiteral("2"));

    // Restoring the defaults brings FreeDelay back to 5, and reading DarkMode again gives the
    // fallback "1".
    form->RestoreDefaultSettings();
    EXPECT_EQ(form->WindowsSettings().CaptureDefaults.FreeDelay, 5);
    EXPECT_EQ(
        form->Setting_Load(QStringLiteral("DarkMode"), QStringLiteral("1")), QStringLiteral("1"))
        << "restoring the defaults removes the file";
}

TEST_F(MainFormTest, CtrlClickOpensTheOptionsViewWhateverTheTileIsSetToDo)
{
    auto form = CreateShown(caCapture);
    // The free tile is set to capture at once, yet Ctrl+click still opens the options view, with
    // the delay of 7 and the tile's own label.
    QTest::mouseClick(form->Tiles()->Tile(maFree), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(form->IsCaptureOptionsVisible());
    EXPECT_FALSE(form->CaptureOptions()->IsWindowKind());
    EXPECT_TRUE(form->CaptureOptionsView()->isVisible());
    EXPECT_FALSE(form->Tiles()->Tile(maFree)->isVisible());
    EXPECT_EQ(form->CaptureOptionsView()->DelayValue(), 7);
    EXPECT_EQ(
        form->CaptureOptionsView()->findChild<QLabel *>(QStringLiteral("lblCaptureKind"))->text(),
        form->Tiles()->Label(maFree)->text());
    EXPECT_FALSE(form->Tiles()->FreeOptionsButton()->isVisible());

    // Escape leaves the options view for the tiles and cancels the trigger.
    Key(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->IsCaptureOptionsVisible());
    EXPECT_TRUE(form->Tiles()->Tile(maFree)->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Trigger->Calls.contains(QStringLiteral("cancel")));
}

TEST_F(MainFormTest, TileActionsOpenTheOptionsViewAndStartTheTrigger)
{
    struct TCase
    {
        TCaptureAction Action;
        QString TriggerCall;
    };
    // caOptions only opens the view. caDelay starts the trigger with the delay of 7 set in
    // CreateShown, and caShortcut starts it waiting for the key.
    const TCase cases[] = {
        {caOptions, QString()},
        {caDelay, QStringLiteral("delay 7")},
        {caShortcut, QStringLiteral("shortcut")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.Action));
        auto form = CreateShown(c.Action);
        QTest::mouseClick(form->Tiles()->Label(maFree), Qt::LeftButton);
        ASSERT_TRUE(form->IsCaptureOptionsVisible());
        if (c.TriggerCall.isEmpty()) {
            EXPECT_TRUE(form->CaptureOptionsView()->CaptureStatus().isEmpty());
            continue;
        }
        EXPECT_EQ(Trigger->Calls.last(), c.TriggerCall);
        EXPECT_TRUE(form->CaptureOptionsView()->CaptureStatus().contains(QStringLiteral("Esc")));
        // Once the trigger has started, the window minimises itself, so the screen is free for the
        // capture.
        EXPECT_TRUE(WaitUntil([&] { return form->isMinimized(); }));

        // Escape pressed anywhere while waiting: back to the tiles, the window restored.
        OnCancel();
        EXPECT_FALSE(form->IsCaptureOptionsVisible());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isMinimized());
        EXPECT_TRUE(form->CaptureOptionsView()->CaptureStatus().isEmpty());
    }
}

TEST_F(MainFormTest, DelayOutsideItsRangeIsRefusedBeforeTheTriggerStarts)
{
    auto form = CreateShown(caOptions);
    form->CaptureOptionsClick(maWindow);
    // 0 lies outside the 1 to 99 range, so the message is shown and the trigger is never asked for
    // a delay.
    form->CaptureOptionsView()->findChild<QLineEdit *>()->setText(QStringLiteral("0"));
    // The closer shuts each modal message box and keeps its text, so the checks below read the
    // messages in order.
    TModalDialogCloser closer;
    form->CaptureOptions()->CaptureDelayClick();
    ASSERT_EQ(closer.Texts().size(), 1);
    EXPECT_EQ(closer.Texts().first(), QStringLiteral("Enter a delay from 1 to 99 seconds."));
    EXPECT_FALSE(Trigger->Calls.join(u' ').contains(QStringLiteral("delay")));

    // A refused shortcut start shows a message and leaves the window up with an empty status.
    Trigger->Accept = false; // Escape is held by another program
    form->CaptureOptionsView()->SetDelay(3);
    form->CaptureOptions()->CaptureShortcutClick();
    ASSERT_EQ(closer.Texts().size(), 2);
    EXPECT_TRUE(closer.Texts().last().startsWith(QStringLiteral("Alt + X or Escape")));
    EXPECT_TRUE(form->CaptureOptionsView()->CaptureStatus().isEmpty());
    EXPECT_FALSE(form->isMinimized());

    // A desktop that never gives keys (Wayland): Alt + X is refused for that reason, with the
    // delay offered instead.
    Trigger->Unavailable = QStringLiteral("This desktop gives no keys.");
    form->CaptureOptions()->CaptureShortcutClick();
    ASSERT_EQ(closer.Texts().size(), 3);
    EXPECT_TRUE(closer.Texts().at(2).contains(QStringLiteral("cannot wait for Alt + X")));
    EXPECT_TRUE(closer.Texts().at(2).contains(QStringLiteral("Use the delay instead")));
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(MainFormTest, DelayTheWindowAloneCanCancelCountsDownThereUntilEscape)
{
    auto form = CreateShown(caOptions);
    form->CaptureOptionsClick(maFree);
    // With no keys from the desktop the trigger cannot see Escape elsewhere, so the window stays
    // up and counts down itself.
    Trigger->Unavailable = QStringLiteral("This desktop gives no keys.");
    Trigger->Left = 3;
    const auto status = [&] { return form->CaptureOptionsView()->CaptureStatus(); };
    form->CaptureOptionsView()->SetDelay(3);
    form->CaptureOptions()->CaptureDelayClick();
    EXPECT_EQ(Trigger->Calls.last(), QStringLiteral("delay 3"));
    // The status is built from the trigger's SecondsLeft, so it reads 3 s here.
    EXPECT_EQ(status(), QStringLiteral("Taking a screenshot in 3 s. Press Esc to cancel."));
    Trigger->Left = 2;
    // After Left drops to 2 the status is written again, which shows the countdown reads
    // SecondsLeft repeatedly.
    EXPECT_TRUE(WaitUntil([&] { return status().contains(QStringLiteral(" 2 s.")); }));
    EXPECT_FALSE(form->isMinimized()) << "only this window can see Escape";
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->CaptureOptions()->IsCountingDown());

    // Escape in the window cancels the trigger, leaves the options view, and stops the countdown
    // so the status stays empty.
    Key(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->IsCaptureOptionsVisible());
    EXPECT_EQ(Trigger->Calls.last(), QStringLiteral("cancel"));
    EXPECT_TRUE(status().isEmpty());
    EXPECT_FALSE(form->CaptureOptions()->IsCountingDown()) << "nothing writes the status again";
}

TEST_F(MainFormTest, FiredTriggerOnlyCapturesFromTheOptionsView)
{
    auto form = CreateShown(caOptions);
    // Firing the capture callback while the tiles are shown starts no capture and leaves the
    // window visible.
    OnCapture(); // a stale trigger after the view was left does nothing
    EXPECT_FALSE(form->Pipeline().IsSnipStarted());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainFormTest, SettingsOpenTheSettingsDialogInPlaceOfTheOptionsView)
{
    auto form = CreateShown();
    // Clicking the settings tile opens the dialog once and leaves that tile selected.
    QTest::mouseClick(form->Tiles()->Tile(maSettings), Qt::LeftButton);
    EXPECT_EQ(SettingsDialogs, 1);
    EXPECT_EQ(form->Tiles()->Selected(), maSettings);

    form->CaptureOptionsClick(maFree);
    // Opening Settings from the tray menu while the options view is up opens the dialog and closes
    // the view.
    form->TrayIcon()->Menu()->findChild<QAction *>(QStringLiteral("mnuSettings"))->trigger();
    EXPECT_EQ(SettingsDialogs, 2);
    EXPECT_FALSE(form->IsCaptureOptionsVisible());
}

TEST_F(MainFormTest, KeyboardReachesEveryTile)
{
    auto form = CreateShown();
    EXPECT_EQ(form->Tiles()->Selected(), maNone) << "a shown window has no selection";
    // From no selection, Down then Right lands on the settings tile and focuses it; Up then Left
    // lands on the free tile.
    Key(form.get(), Qt::Key_Down);
    Key(form.get(), Qt::Key_Right);
    EXPECT_EQ(form->Tiles()->Selected(), maSettings);
    EXPECT_TRUE(form->Tiles()->Tile(maSettings)->hasFocus());
    Key(form.get(), Qt::Key_Up);
    Key(form.get(), Qt::Key_Left);
    EXPECT_EQ(form->Tiles()->Selected(), maFree);
    EXPECT_TRUE(form->Tiles()->FreeOptionsButton()->isVisible())
        << "keyboard navigation shows the selected tile's options button";
    // Shift+Return on the selected tile opens its options view, and Escape closes it again.
    Key(form.get(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(form->IsCaptureOptionsVisible());
    Key(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->IsCaptureOptionsVisible());

    Key(form.get(), Qt::Key_Down);
    Key(form.get(), Qt::Key_Right);
    // Pressing Space alone opens nothing; the dialog opens only when the key is released.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(SettingsDialogs, 0) << "Space acts on release";
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(SettingsDialogs, 1);
}

TEST_F(MainFormTest, OpenImageDialogOpensTheChosenFileInTheEditor)
{
    const QString path = Folder.filePath(QStringLiteral("chosen.png"));
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path));
    auto form = CreateShown();

    QString title;
    QStringList filters;
    // The file dialog runs its own modal loop once Ctrl+O is pressed, so this timer, polling every
    // 20 ms, reaches it from inside that loop. It stops at the first poll that finds the dialog.
    QTimer chooser; // picks the file as soon as the dialog is up
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        chooser.stop();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // Typed into the name field, as a user would; then Open.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        // The dialog is accepted through a queued call, the way the Open button would, so the file
        // dialog returns the typed path.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    chooser.start();
    Key(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Editors.Editor && !Editors.Editor->Images.isEmpty(); }));
    EXPECT_EQ(Editors.Editor->Images.first().size(), QSize(12, 9));
    EXPECT_EQ(title, QStringLiteral("Open image"));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters.first().startsWith(QStringLiteral("Image files (*.png *.jpg")));
    // WebP is in the image filter only when the installed codecs can decode it.
    EXPECT_EQ(filters.first().contains(QStringLiteral("*.webp")), ProbeWebPCodecs().CanDecode);
    EXPECT_EQ(filters.last(), QStringLiteral("All files (*)"));
    EXPECT_TRUE(WaitUntil([&] { return form->isVisible(); })) << "restored after the editor";
}

TEST_F(MainFormTest, WebPNoticeFollowsTheInstalledCodecs)
{
    auto form = CreateShown();
    // The notice is shown only when WebP cannot be decoded, and never over the options view.
    form->RefreshWebPCodecs();
    EXPECT_EQ(form->Tiles()->WebPWarning()->isVisible(), !ProbeWebPCodecs().CanDecode);
    form->CaptureOptionsClick(maFree);
    EXPECT_FALSE(form->Tiles()->WebPWarning()->isVisible()) << "never over the options view";
}

TEST_F(MainFormTest, TrayMenuOffersRestoreOnlyWhileTheWindowIsAway)
{
    auto form = CreateShown();
    QAction *restore = form->TrayIcon()->Menu()->findChild<QAction *>(QStringLiteral("mnuRestore"));
    ASSERT_NE(restore, nullptr);
    // UpdateMenu decides whether Restore shows, so it is called after every change to the window's
    // visibility.
    form->TrayIcon()->UpdateMenu();
    EXPECT_FALSE(restore->isVisible());
    form->hide();
    form->TrayIcon()->UpdateMenu();
    EXPECT_TRUE(restore->isVisible());
    restore->trigger();
    EXPECT_TRUE(form->isVisible());
    // Alpha 255 means Restore skips the fade.
    EXPECT_EQ(form->Fader()->Alpha(), 255) << "restoring shows the window at once";
}

TEST_F(MainFormTest, SchemeChangeRecoloursTheWindow)
{
    auto form = CreateShown();
    const bool wasDark = IsDarkSchemeApplied();
    // The loop switches to the other scheme and then back, so the test ends in the scheme it
    // started with.
    for (const bool dark : {!wasDark, wasDark}) {
        SetDarkMode(dark);
        const TColorPalette palette = PaletteFor(dark);
        EXPECT_EQ(form->MainPanel()->BackgroundColor(), palette.Background) << dark;
        EXPECT_EQ(form->MainPanel()->BorderColor(), palette.WindowBorder) << dark;
        EXPECT_EQ(form->Tiles()->Tile(maFree)->Color(), palette.Background) << dark;
        EXPECT_EQ(form->Tiles()->Label(maFree)->palette().color(QPalette::WindowText), palette.Text)
            << dark;
        EXPECT_EQ(form->Tiles()->Tile(maFree)->ActiveBorderColor(), palette.Accent) << dark;
    }
}

TEST_F(MainFormTest, CapturesGoThroughTheGivenSteps)
{
    auto form = CreateShown(caCapture);
    // A capture that goes through the given steps runs only the rectangle capture, with no window
    // capture and no prepare step, and hands the 12 by 9 picture to the editor.
    form->ScreenshotActionClick(maFree, Qt::NoModifier);
    EXPECT_EQ(Steps, QStringList {QStringLiteral("rectangle")});
    ASSERT_TRUE(Editors.Editor);
    EXPECT_EQ(Editors.Editor->Images.last().size(), QSize(12, 9));
}

TEST_F(MainFormTest, StartWithoutChannelStillOpensItsFileAndWatchesItsHost)
{
    // The channel's folder is taken by a file: the channel cannot be made.
    ASSERT_TRUE(QDir().mkpath(Folder.path() + QStringLiteral("/runtime")));
    QFile blocker(Folder.path() + QStringLiteral("/runtime/Seekora.Orvane.IPC"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = Folder.filePath(QStringLiteral("start.png"));
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));

    TModalDialogCloser closer;
    // The test's parent process stands in for the suite that started it.
    auto form = Create({QStringLiteral("/HIDDEN"), path});
    ASSERT_FALSE(form->IsKilled());
    // Exactly one message reports the failure and names the channel's folder.
    ASSERT_EQ(closer.Texts().size(), 1) << "the failure is shown";
    EXPECT_TRUE(closer.Texts().first().contains(QStringLiteral("Seekora.Orvane.IPC")));
    EXPECT_FALSE(form->Instance().IsChannelOpen());
    // Start goes on without the channel: the host is still watched and the file given on the
    // command line still opens.
    EXPECT_TRUE(form->Instance().IsHostCheckActive()) << "the host is still watched";
    ASSERT_TRUE(WaitUntil([&] { return Editors.Editor && !Editors.Editor->Images.isEmpty(); }))
        << "the file of the command line still opens";
    EXPECT_EQ(Editors.Editor->Images.first().size(), QSize(6, 4));
}

TEST_F(MainFormTest, KillStopsTheHoverAndShowTimers)
{
    for (const bool fadeFinished : {false, true}) {
        SCOPED_TRACE(fadeFinished ? "after the fade" : "while fading");
        auto form = CreateShown();
        quint64 now = 0;
        // The fader reads this clock, so each ShowTick moves time forward by 40 without real
        // waiting.
        form->Fader()->SetClock([&] { return now; });
        form->Fader()->Start();
        // The fade is ticked to its end only in the second case; the first is killed while it is
        // still fading.
        while (fadeFinished && form->Fader()->IsFading()) {
            now += 40;
            form->Fader()->ShowTick();
        }
        ASSERT_TRUE(form->Tiles()->IsHoverTracking());
        ASSERT_TRUE(fadeFinished ? form->Fader()->IsAfterShowPending() : form->Fader()->IsFading());

        // Killing must stop hover tracking, the fade and the pending after-show step in both
        // cases.
        form->KillApplication();
        EXPECT_FALSE(form->Tiles()->IsHoverTracking()) << "the hover check selects nothing after";
        EXPECT_FALSE(form->Fader()->IsFading());
        EXPECT_FALSE(form->Fader()->IsAfterShowPending());
        QCoreApplication::removePostedEvents(qApp); // the quit request meant for the event loop
    }
}

TEST_F(MainFormTest, WindowFollowsTheSuitesFramePreference)
{
    auto form = CreateShown();
    // By default the window draws its own frameless title bar; the standard frame flag hands the
    // frame and title to the desktop, and clearing the flags brings the window's own back. The
    // window stays visible through both changes.
    ASSERT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    TWindowStyleFlags flags;
    flags.StandardFrame = true;
    TWindowStyleNotifier::Instance().SetFlags(flags);
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form->TitleBar()->isHidden()) << "the desktop's title replaces the window's own";
    EXPECT_TRUE(form->isVisible());

    TWindowStyleNotifier::Instance().SetFlags({});
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(form->TitleBar()->isHidden());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainFormTest, TilePicturesTakeTheIconColour)
{
    auto form = CreateShown();
    const TImageFrame *tile = form->Tiles()->Tile(maOpenImage);
    // The open-image tile is drawn in the palette's accent until monochrome icons are asked for.
    // It then takes the icon colour: white in the dark scheme, 48, 48, 48 in the light one.
    EXPECT_EQ(PictureColor(tile), CurrentPalette().Accent);
    TWindowStyleFlags flags;
    flags.MonochromeIcons = true;
    TWindowStyleNotifier::Instance().SetFlags(flags);
    EXPECT_EQ(PictureColor(tile), IconColor());
    EXPECT_EQ(
        PictureColor(tile), IsDarkSchemeApplied() ? QColor(255, 255, 255) : QColor(48, 48, 48));
}

TEST_F(MainFormTest, FirstStartWithACaptureRequestCapturesBeforeItBuildsTheWindow)
{
    bool windowBuiltDuringSnip = true;
    TMainForm *started = nullptr;
    // started is only set after Create returns, so the snip must run later from the event loop;
    // running it inside Create would read a null pointer.
    DuringSnip = [&] { windowBuiltDuringSnip = started->Tiles() != nullptr; };
    auto form = Create({QStringLiteral("--capture-area")});
    started = form.get();
    EXPECT_FALSE(form->ShowsAtStart());
    // When Create returns, the tiles are not built yet, but the instance lock is already held.
    EXPECT_EQ(form->Tiles(), nullptr) << "nothing the capture does not need is built first";
    EXPECT_TRUE(form->Instance().HoldsLock());

    ASSERT_TRUE(WaitUntil([&] { return !Steps.isEmpty(); }));
    EXPECT_EQ(Steps, QStringList {QStringLiteral("rectangle")});
    EXPECT_FALSE(windowBuiltDuringSnip);
    // The tiles and the channel exist only after the capture has run.
    ASSERT_TRUE(WaitUntil([&] { return form->Tiles() && form->Instance().IsChannelOpen(); }))
        << "the window and the channel follow";
    ASSERT_TRUE(Editors.Editor);
    EXPECT_EQ(Editors.Editor->Images.last().size(), QSize(12, 9));
    EXPECT_TRUE(WaitUntil([&] { return form->isVisible(); })) << "restored after the editor";
    // A single step shows the capture request runs once, not again once the window is built.
    EXPECT_EQ(Steps.size(), 1) << "the request runs once";
}

} // namespace
