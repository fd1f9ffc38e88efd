// SPDX-License-Identifier: MIT
// The main window in the companion suite's start modes, driven through its real message channel
// as the suite drives it, on the offscreen platform with private user folders.
#include "SuiteLanguages.h"
#include "app/IpcMessages.h"
#include "app/MainForm.h"
#include "app/MainPanel.h"
#include "app/MainSettingsFormHost.h"
#include "app/MainTilesView.h"
#include "app/MainTitleBar.h"
#include "app/MainTrayIcon.h"
#include "controls/ClickLabel.h"
#include "editor/EditorWindow.h"
#include "foundation/ColorScheme.h"
#include "foundation/ProductLogo.h"
#include "foundation/WindowStyle.h"
#include "platform/IpcClient.h"
#include "support/PrivateUserFolders.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <future>

#include <gtest/gtest.h>

namespace {

// An editor that runs WhileShown while it is open, then closes.
class TEditorWindowStub : public QDialog, public IEditorWindow
{
public:
    // The dialog itself is the editor's window; the cast is needed because the interface asks for
    // it from a const method.
    QWidget *Window() const override { return const_cast<TEditorWindowStub *>(this); }
    void ResetForm() override { }
    void SetImage(const QImage &, quint32, bool, TCaptureShareAction) override { }
    bool ReplaceImage(const QImage &) override { return true; }
    // The zero timer fires inside exec's own loop, so WhileShown runs while the dialog is modal
    // and FShown is true; accept then ends exec, and ShowModal returns only after WhileShown has
    // finished.
    int ShowModal() override
    {
        FShown = true;
        QTimer::singleShot(0, this, [this] {
            if (WhileShown)
                WhileShown();
            accept();
        });
        const int result = exec();
        FShown = false;
        return result;
    }
    bool IsShownModally() const override { return FShown; }
    // Counting is all the stub does here, so a test can tell how often a language change reached
    // the editor.
    void UI_SetStrings() override { ++Retranslations; }

    std::function<void()> WhileShown;
    int Retranslations = 0;

private:
    bool FShown = false;
};

// Each new editor gets a copy of WhileShown at creation, so a test must set WhileShown before the
// capture opens the editor. Editor is a non-owning pointer to the last editor made; the window
// owns the editor.
class TEditorStubFactory : public IEditorWindowFactory
{
public:
    std::unique_ptr<IEditorWindow> CreateEditorWindow() override
    {
        auto editor = std::make_unique<TEditorWindowStub>();
        editor->WhileShown = WhileShown;
        Editor = editor.get();
        return editor;
    }
    std::function<void()> WhileShown;
    TEditorWindowStub *Editor = nullptr;
};

// A capture that always hands over a small picture.
class TPictureSteps : public ICaptureStepsService
{
public:
    // Always succeeds with a 10 by 10 yellow picture, so every rectangle capture goes on to the
    // editor.
    bool SnipRectangle(QImage &bitmap) override
    {
        bitmap = QImage(10, 10, QImage::Format_RGB888);
        bitmap.fill(Qt::yellow);
        return true;
    }
    // Window captures always fail, so only the rectangle path leads to the editor.
    bool SnipWindow(QImage &) override { return false; }
    void PrepareResources() override { }
};

class MainFormSuiteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        UserFolders = std::make_unique<TPrivateUserFolders>(Folder.path());
        // The scheme state before the test is kept and then forced to light, so each test starts
        // from the same colours; TearDown puts the kept state back.
        FWasDark = IsDarkSchemeApplied();
        SetDarkMode(false);
    }

    void TearDown() override
    {
        // The notifier is one instance for the whole process, so flags set by a test would stay
        // for the next one unless cleared here.
        TWindowStyleNotifier::Instance().SetFlags({});
        SetDarkMode(FWasDark);
        // The languages go before the user folders they were set up in.
        Languages.reset();
        UserFolders.reset();
    }

    // The test's parent process stands in for the suite that started the program.
    std::unique_ptr<TMainForm> Create(const QStringList &arguments)
    {
        TMainFormServices services;
        services.EditorFactory = &Editors;
        services.CaptureStepsFactory
            = [](std::function<bool()>) { return std::make_unique<TPictureSteps>(); };
        services.SettingsDialogFactory = &TMainSettingsFormHost::CreateDialog;
        auto form = std::make_unique<TMainForm>(
            TCommandLine(QStringList {QStringLiteral("capturo")} + arguments), services);
        form->FormCreate();
        // The suite's languages join the registry the window built at start.
        Languages.reset();
        Languages = std::make_unique<TSuiteLanguages>();
        return form;
    }

    // Sends one message as the suite does and waits for its answer, running the window's loop.
    qint64 Send(quint32 tag, const QByteArray &payload) const
    {
        // The channel's socket sits under the private runtime folder, which is where the window
        // opened it.
        const QString socket = UserFolders->RuntimeFolder()
            + QStringLiteral("/Seekora.Orvane.IPC/Capturo.OpenImage");
        // The request runs on another thread because the window answers it from the main thread's
        // event loop; blocking the main thread on the future would leave the request unanswered
        // until SendIpcRequest gives up after 2000.
        auto pending = std::async(
            std::launch::async, [&] { return SendIpcRequest(socket, tag, payload, 2000); });
        // WaitUntil keeps the event loop turning and polls the future without blocking. If it
        // times out, the failure is recorded and get() still waits for the request to end.
        const bool answered = WaitUntil([&] {
            return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
        EXPECT_TRUE(answered);
        const TIpcSendResult result = pending.get();
        EXPECT_EQ(result.Status, TIpcSendStatus::Answered);
        // The answer is 1 for an accepted message and 0 for a refused one.
        return result.Answer;
    }
    qint64 Command(const QString &text) const
    {
        return Send(IpcTagSuiteCommand, EncodeTextPayload(text));
    }

    QTemporaryDir Folder;
    std::unique_ptr<TPrivateUserFolders> UserFolders;
    std::unique_ptr<TSuiteLanguages> Languages;
    TEditorStubFactory Editors;

private:
    bool FWasDark = false;
};

TEST_F(MainFormSuiteTest, HiddenStartWaitsForACommandThatShowsPlacesAndRecolours)
{
    auto form = Create({QStringLiteral("/HIDDEN")});
    ASSERT_FALSE(form->IsKilled());
    ASSERT_TRUE(form->IPCMode());
    QSignalSpy languageChanged(form.get(), &TMainForm::LanguageChanged);

    // Refused commands leave the pre-start as it is.
    for (const char *refused : {"SKIPC1\n140\n\n/SHOW", "SKIPC1\n\n\n/DarkMode /DarkMode",
             "SKIPC1\n\n\n/LANGUAGE:Klingon", "SKIPC1\n\n", "SKIPC1\n\n\n\"/DarkMode"}) {
        EXPECT_EQ(Command(QString::fromUtf8(refused)), 0) << refused;
        EXPECT_FALSE(form->isVisible()) << refused;
        EXPECT_FALSE(form->TrayIcon()->IsVisible()) << refused;
        EXPECT_FALSE(IsDarkSchemeApplied()) << refused;
        EXPECT_EQ(CurrentLanguageName(), QStringLiteral("English")) << refused;
    }

    // The second and third lines give the frame's top-left corner, here 140 and 90; the switches
    // then show the window and tray icon, turn on dark mode and load the German text file, and
    // LanguageChanged fires once.
    EXPECT_EQ(Command(QStringLiteral("SKIPC1\n140\n90\n/SHOW /DarkMode /LANGUAGE:german.txt")), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->TrayIcon()->IsVisible());
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(140, 90));
    EXPECT_TRUE(IsDarkSchemeApplied());
    EXPECT_EQ(form->MainPanel()->BackgroundColor(), PaletteFor(true).Background);
    EXPECT_EQ(CurrentLanguageName(), QStringLiteral("German"));
    EXPECT_EQ(form->Tiles()->Label(maFree)->text(), TSuiteLanguages::GermanFreeSize);
    EXPECT_EQ(languageChanged.count(), 1);

    // Without a position the window stays; the language in use is not applied again.
    EXPECT_EQ(Command(QStringLiteral("SKIPC1\r\n\r\n\r\n/LightMode /LANGUAGE:German")), 1);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(140, 90));
    EXPECT_FALSE(IsDarkSchemeApplied());
    EXPECT_EQ(form->MainPanel()->BackgroundColor(), PaletteFor(false).Background);
    EXPECT_EQ(languageChanged.count(), 1);
}

TEST_F(MainFormSuiteTest, SuiteModeHidesTheFooterAndShowsTheSuitesSiteAndIcon)
{
    const struct
    {
        const char *Switch;
        bool Suite;
    } cases[] = {{"-tray", false}, {"/HIDDEN", true}, {"-ovserver", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Switch);
        auto form = Create({QString::fromUtf8(c.Switch)});
        ASSERT_FALSE(form->IsKilled());
        EXPECT_EQ(form->IPCMode(), c.Suite);
        EXPECT_EQ(form->FooterEnabled(), !c.Suite);
        EXPECT_EQ(form->FooterVisible(), !c.Suite);
        const TClickLabel *footer = form->Tiles()->Footer();
        EXPECT_EQ(footer->isEnabled(), !c.Suite);
        EXPECT_EQ(footer->isVisibleTo(form.get()), !c.Suite);
        // In the suite's mode the window offers some other site than the product's own address.
        EXPECT_EQ(form->ProductWebSite() == ProductWebAddress(), !c.Suite);
        // Icons are compared as rendered 32 by 32 images because QIcon has no equality; the
        // window, the application and the tray icon must all use the icon chosen for the mode.
        const QImage icon = ProductIcon(c.Suite).pixmap(32, 32).toImage();
        EXPECT_EQ(form->windowIcon().pixmap(32, 32).toImage(), icon);
        EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage(), icon);
        EXPECT_EQ(form->TrayIcon()->Icon()->icon().pixmap(32, 32).toImage(), icon);
    }
}

TEST_F(MainFormSuiteTest, CommandUnderTheEditorBringsItForwardButMovesNothing)
{
    auto form = Create({QStringLiteral("-OVSERVER")});
    // A command with empty switch lines is still accepted and places the window at 100, 60.
    ASSERT_EQ(Command(QStringLiteral("SKIPC1\n100\n60\n")), 1);
    ASSERT_EQ(form->frameGeometry().topLeft(), QPoint(100, 60));

    qint64 answer = -1;
    bool editorShown = false;
    bool mainShown = true;
    QPoint mainAt;
    // This runs while the stub editor is modal. The command is accepted, but the main window stays
    // hidden behind the editor and keeps the place it had before.
    Editors.WhileShown = [&] {
        answer = Command(QStringLiteral("SKIPC1\n300\n200\n/DarkMode /LANGUAGE:German"));
        editorShown = Editors.Editor->isVisible();
        mainShown = form->isVisible();
        mainAt = form->frameGeometry().topLeft();
    };
    // CaptureNow returns only after the stub editor has closed, so everything WhileShown recorded
    // is ready for the checks below.
    form->CaptureNow(false);
    ASSERT_TRUE(Editors.Editor) << "the capture opened the editor";
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(editorShown);
    EXPECT_FALSE(mainShown) << "the editor stays in front of the main window";
    EXPECT_EQ(mainAt, QPoint(100, 60));
    EXPECT_TRUE(IsDarkSchemeApplied()) << "colours and language switch under the editor too";
    // One retranslation shows the German switch reached the open editor exactly once.
    EXPECT_EQ(Editors.Editor->Retranslations, 1);
}

TEST_F(MainFormSuiteTest, WindowStyleMessagesAreCheckedAndRefusedUnderACapture)
{
    auto form = Create({QStringLiteral("-OVSERVER")});
    // A first empty command is answered 1 before any style message is sent.
    ASSERT_EQ(Command(QStringLiteral("SKIPC1\n\n\n")), 1);
    const auto text
        = [](const char *message) { return EncodeTextPayload(QString::fromUtf8(message)); };
    // Each of these is answered 0: the number 2 in the second field, two trailing zero bytes, and
    // the OVUI2 header with three fields. The title bar stays visible after all three.
    EXPECT_EQ(Send(IpcTagWindowStyle, text("OVUI1\n2\n0")), 0);
    EXPECT_EQ(Send(IpcTagWindowStyle, text("OVUI1\n1\n0") + QByteArray(2, '\0')), 0) << "22 bytes";
    EXPECT_EQ(Send(IpcTagWindowStyle, text("OVUI2\n1\n0")), 0);
    EXPECT_FALSE(form->TitleBar()->isHidden());

    // The accepted message swaps the window's own title bar for the desktop's frame.
    EXPECT_EQ(Send(IpcTagWindowStyle, text("OVUI1\n1\n0")), 1);
    EXPECT_TRUE(form->TitleBar()->isHidden()) << "the desktop's frame and title instead";
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::FramelessWindowHint));

    qint64 underCapture = -1;
    // Even a four-field OVUI2 message is answered 0 while the editor is open, and the frame stays
    // as the last accepted message left it.
    Editors.WhileShown = [&] { underCapture = Send(IpcTagWindowStyle, text("OVUI2\n0\n0\n1")); };
    form->CaptureNow(false);
    EXPECT_EQ(underCapture, 0);
    EXPECT_TRUE(form->TitleBar()->isHidden()) << "unchanged";
}

TEST_F(MainFormSuiteTest, CommandUnderTheSettingsDialogRetranslatesItButMovesNothing)
{
    auto form = Create({QStringLiteral("-OVSERVER")});
    ASSERT_EQ(Command(QStringLiteral("SKIPC1\n100\n60\n")), 1);

    qint64 answer = -1;
    QString title;
    QPoint mainAt;
    // btnSettingsClick blocks inside the settings dialog's exec, so this zero timer fires from
    // that loop with the dialog as the active modal widget. If no dialog is up yet, nothing is
    // sent; closing the dialog lets btnSettingsClick return.
    QTimer::singleShot(0, form.get(), [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        answer = Command(QStringLiteral("SKIPC1\n300\n200\n/LANGUAGE:German"));
        title = dialog->windowTitle();
        mainAt = form->frameGeometry().topLeft();
        dialog->close();
    });
    form->btnSettingsClick();
    EXPECT_EQ(answer, 1);
    // The open dialog's title and the settings tile's label are both German, so the command
    // retranslated the dialog and the tiles while the dialog was modal.
    EXPECT_EQ(title, TSuiteLanguages::GermanSettings);
    EXPECT_EQ(mainAt, QPoint(100, 60)) << "not moved under a modal dialog";
    EXPECT_EQ(form->Tiles()->Label(maSettings)->text(), TSuiteLanguages::GermanSettings);
}

} // namespace
