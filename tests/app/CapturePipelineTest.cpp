// SPDX-License-Identifier: MIT
#include "app/CapturePipeline.h"
#include "editor/EditorWindow.h"
#include "support/QtWait.h"

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Stands in for the editor window and records each interface call in Log. ShowModal runs a real
// nested event loop and, on its first pass, either runs OnShown or accepts at once, so RunCapture
// returns without anyone closing a window.
class TFakeEditor : public QDialog, public IEditorWindow
{
public:
    // The interface method is const but hands out a non-const QWidget pointer, hence the
    // const_cast on the dialog itself.
    QWidget *Window() const override { return const_cast<TFakeEditor *>(this); }
    void ResetForm() override { Log.append(QStringLiteral("reset")); }
    void SetImage(const QImage &bitmap, quint32 color, bool alreadySaved,
        TCaptureShareAction shareAction) override
    {
        Log.append(QStringLiteral("set"));
        Image = bitmap;
        Color = color;
        AlreadySaved = alreadySaved;
        ShareAction = shareAction;
    }
    bool ReplaceImage(const QImage &bitmap) override
    {
        Log.append(QStringLiteral("replace"));
        Image = bitmap;
        return true;
    }
    // The zero-delay timer is queued before exec, so it fires inside the nested loop that exec
    // starts, never before it.
    int ShowModal() override
    {
        Log.append(QStringLiteral("show"));
        // Shown stays true for the whole modal loop, so IsShownModally reports an open editor
        // while OnShown queues more files.
        Shown = true;
        if (OnShown)
            QTimer::singleShot(0, this, OnShown);
        else
            QTimer::singleShot(0, this, &QDialog::accept);
        // Blocks until something calls accept: OnShown in the tests that set it, otherwise the
        // queued default.
        const int result = exec();
        Shown = false;
        return result;
    }
    bool IsShownModally() const override { return Shown; }
    // The tests raise this flag to hold back a pending replacement until they lower it again.
    bool IsSavingInBackground() const override { return SavingInBackground; }

    QStringList Log;
    QImage Image;
    quint32 Color = 0;
    bool AlreadySaved = false;
    TCaptureShareAction ShareAction = csaNone;
    bool Shown = false;
    bool SavingInBackground = false;
    // Runs inside the editor's modal loop. When it is set it must call accept itself, or exec
    // never returns and the test hangs.
    std::function<void()> OnShown;
};

// Counts how often the pipeline asks for an editor. Editor is a non-owning pointer to the last one
// made; the returned unique_ptr owns it.
class TFakeEditorFactory : public IEditorWindowFactory
{
public:
    std::unique_ptr<IEditorWindow> CreateEditorWindow() override
    {
        ++Created;
        auto editor = std::make_unique<TFakeEditor>();
        Editor = editor.get();
        // Configure runs before the editor is handed over, so OnShown is already in place for the
        // first ShowModal.
        if (Configure)
            Configure(*Editor);
        return editor;
    }
    int Created = 0;
    TFakeEditor *Editor = nullptr;
    std::function<void(TFakeEditor &)> Configure;
};

// Records host calls in order in Log; the public flags drive the guards that the pipeline queries.
class TFakeHost : public ICapturePipelineHost
{
public:
    bool IsShuttingDown() const override { return ShuttingDown; }
    bool IsHiddenStartPending() const override { return HiddenStartPending; }
    void EndHiddenStart() override
    {
        HiddenStartPending = false;
        Log.append(QStringLiteral("end-hidden"));
    }
    bool HasMessageWindow() const override { return MessageWindow; }
    void CloseCaptureOptions() override { Log.append(QStringLiteral("close-options")); }
    void SetKeyPreview(bool enabled) override
    {
        Log.append(enabled ? QStringLiteral("keys-on") : QStringLiteral("keys-off"));
    }
    // With ShutDownOnHide set, hiding the window doubles as the start of a shutdown, which lets a
    // test make shutdown begin between hiding and the capture step.
    void HideMainWindow() override
    {
        Log.append(QStringLiteral("hide"));
        if (ShutDownOnHide)
            ShuttingDown = true;
    }
    void RestoreMainWindow() override { Log.append(QStringLiteral("restore")); }
    bool IsMainWindowOnScreen() const override { return WindowOnScreen; }

    bool ShuttingDown = false;
    bool WindowOnScreen = true;
    bool HiddenStartPending = false;
    bool MessageWindow = true;
    bool ShutDownOnHide = false;
    QStringList Log;
};

// A solid-colour RGB888 picture, 40 by 30 unless a size is given. A zero width, as in QSize(0, 5),
// yields a null image.
QImage Picture(QColor color, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(color);
    return image;
}

class CapturePipelineTest : public ::testing::Test
{
protected:
    // Uses EXPECT rather than ASSERT because ASSERT cannot return from a function with a value. A
    // failed save is reported, but the path is still returned.
    QString WriteImage(const QString &name, QColor color)
    {
        const QString path = Folder.filePath(name);
        EXPECT_TRUE(Picture(color).save(path));
        return path;
    }

    TFakeHost Host;
    TFakeEditorFactory Factory;
    // Host and Factory are declared above Pipeline, so they are constructed before it receives
    // them and destroyed after it.
    TCapturePipeline Pipeline {Host, Factory};
    QTemporaryDir Folder;
};

// The first flag hides the main window around the step, the second is passed to the editor as
// AlreadySaved, and the last is the share action. The host log pins the whole order, including the
// two "hide" entries.
TEST_F(CapturePipelineTest, CaptureGoesToTheEditorAndTheWindowComesBack)
{
    bool startedDuringStep = false;
    Pipeline.RunCapture(
        [&](QImage &bitmap) {
            // Read inside the step: the snip flag is up only while the step runs and drops once
            // RunCapture returns.
            startedDuringStep = Pipeline.IsSnipStarted();
            bitmap = Picture(Qt::red);
            return true;
        },
        true, false, csaCopyURL);

    EXPECT_TRUE(startedDuringStep);
    EXPECT_FALSE(Pipeline.IsSnipStarted());
    EXPECT_NE(Pipeline.LastSnipStart(), 0u);
    ASSERT_EQ(Factory.Created, 1);
    EXPECT_EQ(Factory.Editor->Log,
        (QStringList {QStringLiteral("reset"), QStringLiteral("set"), QStringLiteral("show")}));
    EXPECT_EQ(Factory.Editor->Image.pixelColor(0, 0), QColor(Qt::red));
    // A captured bitmap reaches the editor with NoImageColor as its colour.
    EXPECT_EQ(Factory.Editor->Color, NoImageColor);
    EXPECT_FALSE(Factory.Editor->AlreadySaved);
    EXPECT_EQ(Factory.Editor->ShareAction, csaCopyURL);
    EXPECT_EQ(Host.Log,
        (QStringList {QStringLiteral("close-options"), QStringLiteral("keys-off"),
            QStringLiteral("hide"), QStringLiteral("hide"), QStringLiteral("keys-on"),
            QStringLiteral("restore")}));

    // The editor window is made once and reused.
    Pipeline.RunCapture(
        [](QImage &bitmap) {
            bitmap = Picture(Qt::blue);
            return true;
        },
        false, true, csaNone);
    // The second run reuses the first editor, so the count stays at 1 while the new AlreadySaved
    // value still arrives.
    EXPECT_EQ(Factory.Created, 1);
    EXPECT_TRUE(Factory.Editor->AlreadySaved);
}

// Three ways to end up with nothing: a step that returns false, a null image, and an image with
// zero width. None of them may create an editor, yet each must still end by restoring the window.
TEST_F(CapturePipelineTest, CancelledOrEmptyCaptureOpensNothingButRestores)
{
    const TCaptureStep steps[] = {
        [](QImage &) { return false; },
        [](QImage &bitmap) {
            bitmap = QImage();
            return true;
        },
        [](QImage &bitmap) {
            bitmap = Picture(Qt::red, QSize(0, 5));
            return true;
        },
    };
    for (const TCaptureStep &step : steps) {
        // Cleared each round so that last() belongs to this run and not to the one before.
        Host.Log.clear();
        Pipeline.RunCapture(step, false, false, csaNone);
        EXPECT_EQ(Factory.Created, 0);
        EXPECT_FALSE(Pipeline.IsSnipStarted());
        EXPECT_EQ(Host.Log.last(), QStringLiteral("restore"));
    }
}

// Three guards each turn the request away before the step: shutdown, a pending hidden start, and
// another modal dialog. The last block shows that a request made from inside a running step is
// dropped, so runs stays 0 throughout.
TEST_F(CapturePipelineTest, GuardsKeepTheStepFromRunning)
{
    int runs = 0;
    const TCaptureStep step = [&](QImage &) {
        ++runs;
        return false;
    };

    Host.ShuttingDown = true;
    Pipeline.RunCapture(step, false, false, csaNone);
    Host.ShuttingDown = false;

    Host.HiddenStartPending = true;
    Pipeline.RunCapture(step, false, false, csaNone);
    Host.HiddenStartPending = false;

    QDialog modal;
    // The request is made from within modal's own event loop, so a modal dialog is active when
    // RunCapture checks.
    QTimer::singleShot(0, &modal, [&] {
        Pipeline.RunCapture(step, false, false, csaNone);
        modal.accept();
    });
    modal.exec();
    EXPECT_EQ(runs, 0);
    // An empty host log means the guarded requests returned before closing options or hiding
    // anything.
    EXPECT_TRUE(Host.Log.isEmpty());

    // A second request while one runs is dropped.
    Pipeline.RunCapture(
        [&](QImage &) {
            Pipeline.RunCapture(step, false, false, csaNone);
            return false;
        },
        false, false, csaNone);
    EXPECT_EQ(runs, 0);
}

// Shutdown begins during the hide, so the step is skipped, and the window is not restored for a
// program that is ending.
TEST_F(CapturePipelineTest, ShutdownWhileHidingSkipsTheStep)
{
    Host.ShutDownOnHide = true;
    bool ran = false;
    Pipeline.RunCapture(
        [&](QImage &) {
            ran = true;
            return false;
        },
        true, false, csaNone);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(Pipeline.IsSnipStarted());
    EXPECT_FALSE(Host.Log.contains(QStringLiteral("restore")));
}

TEST_F(CapturePipelineTest, FailingStepIsReportedAndCleanedUp)
{
    TModalDialogCloser closer;
    Pipeline.RunCapture(
        [](QImage &) -> bool { throw std::runtime_error("grab failed"); }, true, false, csaNone);
    EXPECT_FALSE(Pipeline.IsSnipStarted());
    EXPECT_EQ(Host.Log.last(), QStringLiteral("restore"));
    EXPECT_EQ(closer.Texts(), QStringList {QStringLiteral("grab failed")});
}

// An exception that is no std::exception is not reported; RunCapture rethrows it. Key preview and
// the window are still restored, and the in-progress guard is released, because the next capture
// does run.
TEST_F(CapturePipelineTest, AnyExceptionLeavesThePipelineFree)
{
    // Something that is no std::exception passes through, but not without the clean-up.
    EXPECT_THROW(
        Pipeline.RunCapture([](QImage &) -> bool { throw 42; }, true, false, csaNone), int);
    EXPECT_FALSE(Pipeline.IsSnipStarted());
    EXPECT_EQ(Host.Log.mid(Host.Log.size() - 2),
        (QStringList {QStringLiteral("keys-on"), QStringLiteral("restore")}));

    bool ran = false;
    Pipeline.RunCapture(
        [&](QImage &) {
            ran = true;
            return false;
        },
        true, false, csaNone);
    EXPECT_TRUE(ran) << "the next capture runs";
}

TEST_F(CapturePipelineTest, WaitsForTheWindowToLeaveTheScreenOnlyWhenItWasOnIt)
{
    QList<unsigned long> waits;
    // Replaces the real settle wait with a recorder, so the test sees each requested wait length
    // without sleeping.
    Pipeline.SetSettleWait([&](unsigned long ms) { waits.append(ms); });
    const TCaptureStep step = [](QImage &) { return false; };

    Host.WindowOnScreen = false; // a tray start, or the window already hidden
    Pipeline.RunCapture(step, true, false, csaNone);
    EXPECT_TRUE(waits.isEmpty());

    Host.WindowOnScreen = true;
    Pipeline.RunCapture(step, true, false, csaNone);
    // The one wait happens only for a hiding run while the window was on screen, and its length is
    // HideSettleMs.
    EXPECT_EQ(waits, QList<unsigned long> {TCapturePipeline::HideSettleMs});

    Pipeline.RunCapture(step, false, false, csaNone); // nothing is hidden for a file
    EXPECT_EQ(waits.size(), 1);
}

// Without the message window QueueImageFile refuses, while QueueStartFile still queues the file
// and starts the pending timer. A path containing a newline is refused even here.
TEST_F(CapturePipelineTest, StartFileIsQueuedWithoutTheChannel)
{
    Host.MessageWindow = false;
    EXPECT_FALSE(Pipeline.QueueImageFile(QStringLiteral("/tmp/a.png")));
    EXPECT_TRUE(Pipeline.QueueStartFile(QStringLiteral("/tmp/a.png")));
    EXPECT_EQ(Pipeline.PendingImageFiles(), QStringList {QStringLiteral("/tmp/a.png")});
    EXPECT_TRUE(Pipeline.IsPendingImageTimerActive());
    EXPECT_FALSE(Pipeline.QueueStartFile(QStringLiteral("/tmp/a\nb.png")));
    // Stopped so the queued path is not opened after the test has checked the queue.
    Pipeline.StopPendingImageTimer();
}

// Line breaks (LF or CR) in the path, a missing message window and a shutdown each refuse the
// file. None of them leaves anything queued or starts the timer.
TEST_F(CapturePipelineTest, QueueRefusesWhatCannotBeOpened)
{
    EXPECT_FALSE(Pipeline.QueueImageFile(QStringLiteral("/tmp/a\nb.png")));
    EXPECT_FALSE(Pipeline.QueueImageFile(QStringLiteral("/tmp/a\rb.png")));
    Host.MessageWindow = false;
    EXPECT_FALSE(Pipeline.QueueImageFile(QStringLiteral("/tmp/a.png")));
    Host.MessageWindow = true;
    Host.ShuttingDown = true;
    EXPECT_FALSE(Pipeline.QueueImageFile(QStringLiteral("/tmp/a.png")));
    EXPECT_TRUE(Pipeline.PendingImageFiles().isEmpty());
    EXPECT_FALSE(Pipeline.IsPendingImageTimerActive());

    Host.ShuttingDown = false;
    EXPECT_TRUE(Pipeline.QueueImageFile(QStringLiteral("/tmp/a.png")));
    EXPECT_TRUE(Pipeline.IsPendingImageTimerActive());
}

// The first file goes through a hidden start (EndHiddenStart is logged) and opens the editor. The
// second, queued while that editor is shown, replaces its image through ReplaceImage instead of
// opening a second editor. Pictures opened from files reach the editor with AlreadySaved set.
TEST_F(CapturePipelineTest, SecondFileReplacesTheImageOfTheOpenEditor)
{
    const QString first = WriteImage(QStringLiteral("first.png"), Qt::red);
    const QString second = WriteImage(QStringLiteral("second.png"), Qt::green);
    Host.HiddenStartPending = true;
    Factory.Configure = [&](TFakeEditor &editor) {
        editor.OnShown = [&] {
            ASSERT_TRUE(Pipeline.QueueImageFile(second));
            // The pending-file timer has to fire during this wait for "replace" to appear, before
            // the editor is closed.
            ASSERT_TRUE(WaitUntil([&] { return editor.Log.contains(QStringLiteral("replace")); }));
            editor.accept();
        };
    };

    ASSERT_TRUE(Pipeline.QueueImageFile(first));
    // Done once the editor has closed and the pipeline has left the snip.
    ASSERT_TRUE(WaitUntil(
        [&] { return Factory.Editor && !Factory.Editor->Shown && !Pipeline.IsSnipStarted(); }));

    EXPECT_EQ(Factory.Editor->Log,
        (QStringList {QStringLiteral("reset"), QStringLiteral("set"), QStringLiteral("show"),
            QStringLiteral("replace")}));
    EXPECT_EQ(Factory.Editor->Image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_TRUE(Factory.Editor->AlreadySaved);
    EXPECT_TRUE(Host.Log.contains(QStringLiteral("end-hidden")));
    EXPECT_TRUE(Pipeline.PendingImageFiles().isEmpty());
    EXPECT_FALSE(Pipeline.IsPendingImageTimerActive());
}

// A later start's further files ("Open With" on several pictures) do not replace the picture of
// the one before them: each opens in turn, once the editor before it has closed.
TEST_F(CapturePipelineTest, FilesOpenedTogetherEachOpenInTurn)
{
    const QString first = WriteImage(QStringLiteral("first.png"), Qt::red);
    const QString second = WriteImage(QStringLiteral("second.png"), Qt::green);
    const QString third = WriteImage(QStringLiteral("third.png"), Qt::blue);
    QList<QColor> shown;
    QStringList seenWhileOpen;
    Factory.Configure = [&](TFakeEditor &editor) {
        editor.OnShown = [&] {
            shown.append(editor.Image.pixelColor(0, 0));
            if (shown.size() == 1) {
                // As the channel delivers them, while the first file's editor is open.
                ASSERT_TRUE(Pipeline.QueueImageFile(second, true));
                ASSERT_TRUE(Pipeline.QueueImageFile(third, true));
                WaitUntil([] { return false; }, 350); // several timer periods
                seenWhileOpen = editor.Log;
            }
            editor.accept();
        };
    };
    ASSERT_TRUE(Pipeline.QueueImageFile(first));
    // Three shows, in queue order, mean each file got its own pass through the editor after the
    // one before it closed.
    ASSERT_TRUE(WaitUntil([&] { return shown.size() == 3 && !Pipeline.IsSnipStarted(); }));

    EXPECT_FALSE(seenWhileOpen.contains(QStringLiteral("replace")));
    EXPECT_FALSE(Factory.Editor->Log.contains(QStringLiteral("replace")));
    EXPECT_EQ(shown, (QList<QColor> {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}));
    EXPECT_TRUE(Pipeline.PendingImageFiles().isEmpty());
}

// While a dialog parented to the editor is modal over it, queued files stay pending. Once it
// closes, both replace the picture in queue order, so the third file's blue ends up in the editor.
TEST_F(CapturePipelineTest, FilesWaitInOrderWhileAnotherDialogCoversTheEditor)
{
    const QString first = WriteImage(QStringLiteral("first.png"), Qt::red);
    const QString second = WriteImage(QStringLiteral("second.png"), Qt::green);
    const QString third = WriteImage(QStringLiteral("third.png"), Qt::blue);
    QStringList seenWhileCovered;
    Factory.Configure = [&](TFakeEditor &editor) {
        editor.OnShown = [&] {
            QDialog saveDialog(&editor); // a dialog over the editor
            QTimer::singleShot(0, &saveDialog, [&] {
                Pipeline.QueueImageFile(second);
                Pipeline.QueueImageFile(third);
                // Several timer periods pass; nothing may reach the editor meanwhile.
                WaitUntil([] { return false; }, 350);
                seenWhileCovered = editor.Log;
                saveDialog.accept();
            });
            // Blocks inside the editor's OnShown, so the editor is still shown modally but
            // covered.
            saveDialog.exec();
            ASSERT_TRUE(
                WaitUntil([&] { return editor.Log.count(QStringLiteral("replace")) == 2; }));
            editor.accept();
        };
    };
    ASSERT_TRUE(Pipeline.QueueImageFile(first));
    ASSERT_TRUE(WaitUntil([&] { return Factory.Editor && !Pipeline.IsSnipStarted(); }));

    EXPECT_FALSE(seenWhileCovered.contains(QStringLiteral("replace")));
    EXPECT_EQ(Factory.Editor->Image.pixelColor(0, 0), QColor(Qt::blue)) << "the last file wins";
}

// The picture being saved by itself is not replaced before the file is written: closing it would
// ask whether to throw away an unsaved screenshot.
TEST_F(CapturePipelineTest, AFileWaitsForTheEditorsSaveInTheBackground)
{
    const QString first = WriteImage(QStringLiteral("first.png"), Qt::red);
    const QString second = WriteImage(QStringLiteral("second.png"), Qt::green);
    QStringList seenWhileSaving;
    Factory.Configure = [&](TFakeEditor &editor) {
        editor.OnShown = [&] {
            // While the editor reports a background save, a queued file must not replace its
            // picture; lowering the flag lets the replacement through.
            editor.SavingInBackground = true;
            Pipeline.QueueImageFile(second);
            WaitUntil([] { return false; }, 350); // several timer periods
            seenWhileSaving = editor.Log;
            editor.SavingInBackground = false;
            ASSERT_TRUE(WaitUntil([&] { return editor.Log.contains(QStringLiteral("replace")); }));
            editor.accept();
        };
    };
    ASSERT_TRUE(Pipeline.QueueImageFile(first));
    ASSERT_TRUE(WaitUntil([&] { return Factory.Editor && !Pipeline.IsSnipStarted(); }));

    EXPECT_FALSE(seenWhileSaving.contains(QStringLiteral("replace")));
    EXPECT_EQ(Factory.Editor->Image.pixelColor(0, 0), QColor(Qt::green));
}

// A file that cannot be decoded produces the fixed message. The next queued file still opens, and
// the queue ends up empty.
TEST_F(CapturePipelineTest, UnreadableFileIsReportedAndTheQueueGoesOn)
{
    TModalDialogCloser closer;
    const QString broken = Folder.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bytes that no image reader accepts, under a .png name.
    file.write("not a picture");
    file.close();
    const QString good = WriteImage(QStringLiteral("good.png"), Qt::red);

    ASSERT_TRUE(Pipeline.QueueImageFile(broken));
    ASSERT_TRUE(Pipeline.QueueImageFile(good));
    ASSERT_TRUE(WaitUntil([&] { return Factory.Editor != nullptr && !Pipeline.IsSnipStarted(); }));

    EXPECT_EQ(closer.Texts(),
        QStringList {QStringLiteral("Unable to open the image. The file may be damaged, "
                                    "unsupported, or inaccessible.")});
    EXPECT_EQ(Factory.Editor->Image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(Pipeline.PendingImageFiles().isEmpty());
}

// A fully transparent pixel comes back as opaque white in RGB888, meaning alpha is blended over
// white and then dropped.
TEST_F(CapturePipelineTest, LoadedTransparencyIsBlendedOverWhite)
{
    QImage transparent(8, 8, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    const QString path = Folder.filePath(QStringLiteral("clear.png"));
    ASSERT_TRUE(transparent.save(path));
    QImage bitmap;
    ASSERT_TRUE(Pipeline.LoadImageFromFile(path, bitmap));
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    EXPECT_EQ(bitmap.pixelColor(3, 3), QColor(Qt::white));
}

} // namespace
