// SPDX-License-Identifier: MIT
// The main window as the program builds it, on the offscreen platform, with private runtime and
// home folders and a recording editor.
#include "app/MainForm.h"
#include "editor/EditorWindow.h"
#include "platform/IpcClient.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <future>

#include <gtest/gtest.h>

namespace {

class TClosingEditor : public QDialog, public IEditorWindow
{
public:
    QWidget *Window() override { return this; }
    void ResetForm() override { }
    void SetImage(const QImage &bitmap, quint32, bool, TCaptureShareAction) override
    {
        Images.append(bitmap);
    }
    void ReplaceImage(const QImage &bitmap) override { Images.append(bitmap); }
    int ShowModal() override
    {
        Shown = true;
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
    IEditorWindow *CreateEditorWindow() override { return Editor = new TClosingEditor(); }
    TClosingEditor *Editor = nullptr;
};

class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        SavedHome = qgetenv("HOME");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Folder.path() + QStringLiteral("/runtime")));
        qputenv("HOME", QFile::encodeName(Folder.path()));
    }

    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", SavedRuntime);
        qputenv("HOME", SavedHome);
    }

    std::unique_ptr<TMainForm> Create(const QStringList &arguments = {})
    {
        auto form = std::make_unique<TMainForm>(
            TCommandLine(QStringList {QStringLiteral("capturo")} + arguments),
            TMainFormServices {&Editors, {}});
        form->FormCreate();
        return form;
    }

    QTemporaryDir Folder;
    QByteArray SavedRuntime;
    QByteArray SavedHome;
    TClosingEditorFactory Editors;
};

TEST_F(MainFormTest, NormalStartShowsTheWindowAndListens)
{
    auto form = Create();
    EXPECT_FALSE(form->IsKilled());
    EXPECT_TRUE(form->ShowsAtStart());
    EXPECT_FALSE(form->IPCMode());
    EXPECT_TRUE(QFile::exists(
        Folder.path() + QStringLiteral("/runtime/Seekora.Orvane.IPC/Capturo.OpenImage")));
    TWindowsSettings expected = TWindowsSettings::Defaults();
    expected.LanguageName = QStringLiteral("English"); // the language chosen at start
    EXPECT_EQ(form->WindowsSettings(), expected);
    EXPECT_EQ(form->ProductWebSite(), QStringLiteral("https://capturo.example/"));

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
    EXPECT_FALSE(form->ShowsAtStart());
    ASSERT_TRUE(WaitUntil([&] { return Editors.Editor && !Editors.Editor->Images.isEmpty(); }));
    EXPECT_EQ(Editors.Editor->Images.first().size(), QSize(20, 10));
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
    auto send = [&](const QString &text) {
        auto pending = std::async(std::launch::async,
            [&] { return SendIpcRequest(socket, IpcTagOpenImage, EncodeTextPayload(text), 1000); });
        WaitUntil([&] {
            return pending.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        });
        return pending.get();
    };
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
    QCloseEvent keep;
    QCoreApplication::sendEvent(form.get(), &keep);
    EXPECT_FALSE(keep.isAccepted());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsKilled());

    settings.KeepRunningInTray = false;
    form->ApplyWindowsSettings(settings);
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
        form->Setting_Save(QStringLiteral("DarkMode"), QStringLiteral("2"));
        EXPECT_TRUE(form->Settings_CanAutoSave());
    }
    auto form = Create();
    EXPECT_TRUE(form->WindowsSettings().AutoRedact);
    EXPECT_EQ(form->WindowsSettings().CaptureDefaults.FreeDelay, 12);
    EXPECT_EQ(
        form->Setting_Load(QStringLiteral("DarkMode"), QStringLiteral("1")), QStringLiteral("2"));

    form->RestoreDefaultSettings();
    EXPECT_EQ(form->WindowsSettings().CaptureDefaults.FreeDelay, 5);
    EXPECT_EQ(
        form->Setting_Load(QStringLiteral("DarkMode"), QStringLiteral("1")), QStringLiteral("1"))
        << "restoring the defaults removes the file";
}

} // namespace
