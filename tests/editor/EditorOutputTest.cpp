// SPDX-License-Identifier: MIT
// The editor's saving through the window: the dialog answered by the test, real files.
#include "editor/EditorForm.h"
#include "EditorTestHost.h"
#include "support/QtWait.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage Capture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 3, 90));
    return image;
}

class EditorOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Host.Settings.ScreenshotSaveDirectory = Folder.path() + u'/';
        Host.Settings.AutoSave = false;
        Form = std::make_unique<TEditorForm>(Host);
        Form->SetImage(Capture(), NoImageColor, false, csaNone);
        Form->tmrRedrawTimer();
    }

    // The save dialog as a user answers it: this name and this filter, or cancel.
    void AnswerDialog(const QString &name, int filterIndex)
    {
        Form->Output().SaveDialog = [=, this](QWidget *, const QString &folder, const QString &,
                                        const QStringList &, int) -> std::optional<TSaveDialogChoice> {
            ProposedFolder = folder;
            if (name.isEmpty())
                return std::nullopt;
            return TSaveDialogChoice {Folder.filePath(name), filterIndex};
        };
    }

    QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files); }

    QTemporaryDir Folder;
    TTestEditorHost Host;
    std::unique_ptr<TEditorForm> Form;
    QString ProposedFolder;
};

TEST_F(EditorOutputTest, SaveWritesTheChosenFormatAndCountsTheScreenshotAsSaved)
{
    struct TCase
    {
        int Filter;
        const char *Name, *Written, *Format;
    };
    const TCase cases[] = {
        {1, "a", "a.png", "png"},
        {2, "b", "b.jpg", "jpeg"},
        {3, "c.png", "c.bmp", "bmp"},
        {4, "d", "d.tiff", "tiff"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Written);
        AnswerDialog(QString::fromLatin1(c.Name), c.Filter);
        EXPECT_TRUE(Form->NeedsClosePrompt());
        Form->SaveAction();
        QImageReader reader(Folder.filePath(QString::fromLatin1(c.Written)));
        EXPECT_EQ(reader.format(), QByteArray(c.Format));
        EXPECT_EQ(reader.size(), Form->View().ResultImage().size());
        EXPECT_FALSE(Form->NeedsClosePrompt()) << "saved whole: closing asks nothing";
        EXPECT_EQ(ProposedFolder, Folder.path() + u'/');
        Form->SetImage(Capture(), NoImageColor, false, csaNone);
    }
}

TEST_F(EditorOutputTest, CancelledOrRefusedSaveWritesNothing)
{
    AnswerDialog(QString(), 1);
    Form->SaveAction();
    EXPECT_TRUE(Files().isEmpty());

    QFile existing(Folder.filePath(QStringLiteral("keep.png")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("precious");
    existing.close();
    AnswerDialog(QStringLiteral("keep.png"), 1);
    {
        TModalDialogCloser closer; // the overwrite question's default answer is No
        Form->SaveAction();
        ASSERT_EQ(closer.Texts().size(), 1);
        EXPECT_TRUE(closer.Texts().first().contains(QStringLiteral("keep.png")));
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("precious"));
    EXPECT_TRUE(Form->NeedsClosePrompt());
}

TEST_F(EditorOutputTest, SavingASelectionKeepsTheScreenshotUnsaved)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->tmrRedrawTimer();
    Form->SetTool(Tool_Select);
    // A selection made the way the pointer makes one.
    const_cast<TEditorAreaSelection &>(Form->AreaSelection()).BeginDrag(QPoint(10, 10));
    const_cast<TEditorAreaSelection &>(Form->AreaSelection()).UpdateDrag(QPoint(60, 40), QSize(500, 500));
    const_cast<TEditorAreaSelection &>(Form->AreaSelection()).EndDrag();
    AnswerDialog(QStringLiteral("part"), 1);
    Form->SaveAction();
    EXPECT_EQ(QImageReader(Folder.filePath(QStringLiteral("part.png"))).size(), QSize(50, 30));
    EXPECT_TRUE(Form->NeedsClosePrompt()) << "only a part of the picture was saved";
    Form->hide();
}

TEST_F(EditorOutputTest, QuickAndAutomaticSavesGoToTheSaveFolder)
{
    {
        TModalDialogCloser closer; // the one-time note of the first quick save
        Form->QuickSaveAction();
        EXPECT_EQ(closer.Texts().size(), 1);
    }
    EXPECT_EQ(Files().size(), 1);
    EXPECT_TRUE(Files().first().startsWith(QStringLiteral("Screenshot - ")));

    Host.Settings.AutoSave = true;
    Form->SetImage(Capture(), NoImageColor, false, csaNone);
    Form->show();
    EXPECT_TRUE(WaitUntil([&] { return Files().size() == 2; })) << "saved by itself when shown";
    EXPECT_TRUE(WaitUntil([&] { return !Form->NeedsClosePrompt(); })) << "counted as saved";
    Form->hide();
    Form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Files().size(), 2) << "once per screenshot";
    Form->hide();
}

TEST_F(EditorOutputTest, WindowClosedBeforeTheAutomaticSaveEndsStillGetsTheFile)
{
    Form->Output().AutoSave();
    Form.reset();
    EXPECT_TRUE(WaitUntil([&] { return Files().size() == 1; }));
    QCoreApplication::processEvents(); // the answer, if it came, must find nobody
}

TEST_F(EditorOutputTest, EditMadeWhileTheAutomaticSaveRunsStaysUnsaved)
{
    Form->Output().AutoSave();
    // Before the save's answer arrives (it comes through the event loop) the user frames the
    // picture differently.
    auto *caption = Form->findChild<QLineEdit *>(QStringLiteral("edtCaptionTop"));
    ASSERT_TRUE(caption);
    QTest::keyClicks(caption, QStringLiteral("Later"));
    ASSERT_TRUE(Form->Captions().HasText());
    EXPECT_TRUE(WaitUntil([&] { return !Form->Output().LastSaved().SaveLastFilename.isEmpty(); }))
        << "the file is written";
    EXPECT_EQ(Files().size(), 1);
    EXPECT_TRUE(Form->NeedsClosePrompt()) << "but it is not what the user sees now";
}

// Save, Quick Save and Copy encode on the worker while the window goes on handling its events;
// the user's input waits, and no output command starts while one is writing. Each reports only
// what is done: the file is there when it returns.
TEST_F(EditorOutputTest, SaveQuickSaveAndCopyEncodeOnTheWorkerOneAtATime)
{
    AnswerDialog(QStringLiteral("chosen"), 1);
    struct TCase
    {
        const char *Name;
        std::function<void()> Run;
        int NewFiles;
    };
    const TCase cases[] = {
        {"Save", [this] { Form->SaveAction(); }, 1},
        {"Quick Save", [this] { Form->QuickSaveAction(); }, 1},
        {"Copy", [this] { Form->CopyAction(); }, 0},
    };
    TModalDialogCloser closer; // the one-time tips
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const qsizetype filesBefore = Files().size();
        bool handledDuring = false;
        bool secondStarted = true;
        // Queued before the command: it runs as soon as the window handles its events again.
        QMetaObject::invokeMethod(
            Form.get(),
            [&] {
                handledDuring = Form->IsSavingInBackground();
                secondStarted = Form->Output().QuickSave();
            },
            Qt::QueuedConnection);
        c.Run();
        const qsizetype filesAfter = Files().size();
        QCoreApplication::processEvents(); // the queued call, had nothing run it yet
        EXPECT_TRUE(handledDuring) << "the window's events were handled while it encoded";
        EXPECT_FALSE(secondStarted) << "no second command while one writes";
        EXPECT_EQ(filesAfter, filesBefore + c.NewFiles) << "written by the time it returned";
        EXPECT_FALSE(Form->IsSavingInBackground());
    }
    EXPECT_FALSE(Form->NeedsClosePrompt()) << "the whole picture was saved";
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), Form->View().ResultImage().size());
}

} // namespace
