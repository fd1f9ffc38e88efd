// SPDX-License-Identifier: MIT
// The editor's redaction command with the real recognizer, in an offscreen window.
#include "EditorWindowFixture.h"

#include "recognition/RedactTask.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// One line of text; Ink, where it lies.
QImage TextPicture(const QString &text, QRect *ink = nullptr)
{
    return FramedTextPicture({text}, ink);
}

class EditorRedactTest : public TEditorWindowTest
{
protected:
    void Show(const QImage &picture)
    {
        Form->SetImage(picture, NoImageColor, false, csaNone);
        Form->tmrRedrawTimer();
    }
};

TEST_F(EditorRedactTest, CoversWhatIsFoundAsOneUndoableEditAndSaysSo)
{
    QRect ink;
    const QImage picture = TextPicture(QStringLiteral("Write to anna.berg@example.com"), &ink);
    Show(picture);
    const QRect address = QRect(ink.left() + 75, ink.top(), ink.width() - 75, ink.height());
    const QImage before = Output();
    {
        TModalDialogCloser closer;
        closer.Ignore(QStringLiteral("TRedactProgressForm"));
        Form->RedactScreenshot(false);
        ASSERT_EQ(closer.Texts().size(), 1);
        EXPECT_EQ(closer.Texts().first().toStdString(),
            "Redacted 1 areas. Review the screenshot for anything OCR may have missed.");
    }
    Form->tmrRedrawTimer();
    const QImage after = Output();
    const QPoint origin = Form->View().CaptionLayout().ImageOrigin;
    const QRgb fill = after.pixel(address.center() + origin);
    for (int x = address.left(); x <= address.right(); x += 3)
        ASSERT_EQ(after.pixel(QPoint(x, address.center().y()) + origin), fill) << x;
    EXPECT_EQ(after.pixel(QPoint(25, 45) + origin), before.pixel(QPoint(25, 45) + origin)) << "\"Write\" stays";

    Form->DoUndoExecute();
    Form->tmrRedrawTimer();
    EXPECT_EQ(Output(), before) << "one Undo brings the address back";
}

TEST_F(EditorRedactTest, TellsWhenNothingWasFound)
{
    const struct
    {
        const char *Text;
        const char *Message;
    } cases[] = {
        {"The meeting is on Tuesday", "No sensitive information was detected in the screenshot."},
        {"", "No text was detected in the screenshot."},
    };
    Form->SetNoWatermark(true); // the watermark is text too
    for (const auto &c : cases) {
        Show(TextPicture(QString::fromLatin1(c.Text)));
        const QImage before = Output();
        TModalDialogCloser closer;
        closer.Ignore(QStringLiteral("TRedactProgressForm"));
        Form->RedactScreenshot(false);
        ASSERT_EQ(closer.Texts().size(), 1) << c.Text;
        EXPECT_EQ(closer.Texts().first().toStdString(), c.Message);
        EXPECT_EQ(Output(), before) << "nothing applied";
        EXPECT_FALSE(Form->EditActions().CanUndo());
    }
}

// A new picture arriving while the old one is scanned: the old scan's rectangles or lines never
// land on it, and nothing is said about them.
TEST_F(EditorRedactTest, AResultForAnEarlierPictureIsDiscarded)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QStringLiteral("Line %1 goes to person%1@example.com today").arg(i));
    const QImage next = FramedTextPicture({QStringLiteral("Write to anna.berg@example.com")});
    Form->SetNoWatermark(true);
    for (const bool selectText : {false, true}) {
        Show(FramedTextPicture(lines));
        TModalDialogCloser closer;
        closer.Ignore(QStringLiteral("TRedactProgressForm"));
        bool replaced = false;
        QTimer::singleShot(100, Form.get(), [&] {
            Form->SetImage(next, NoImageColor, false, csaNone);
            replaced = true;
        });
        if (selectText)
            Form->DoTextSelectExecute();
        else
            Form->RedactScreenshot(false);
        ASSERT_TRUE(replaced) << "the scan outlasted the new picture's arrival";
        EXPECT_TRUE(Form->Document().Annotations().isEmpty()) << selectText;
        EXPECT_FALSE(Form->EditActions().CanUndo());
        EXPECT_TRUE(Form->TextSelectOverlay().Sections().isEmpty());
        EXPECT_NE(Form->Tool(), Tool_TextSelect);
        EXPECT_TRUE(closer.Texts().isEmpty());
        ASSERT_TRUE(WaitUntil([] { return !OcrScansBusy(); }, 30000));
    }
}

// A new capture shown with automatic redaction and saving on: redacted first, then saved.
class EditorAutoRedactTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Host.Settings.ScreenshotSaveDirectory = Folder.path() + u'/';
        Host.Settings.AutoSave = true;
        Host.Settings.AutoRedact = true;
        Form = std::make_unique<TEditorForm>(Host);
        Form->resize(900, 650);
    }
    void TearDown() override { Form->hide(); }

    QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files); }

    // The footer's report of the automatic redaction, empty while it is hidden.
    QString AutoRedactTip() const
    {
        const auto *label = Form->findChild<QLabel *>(QStringLiteral("lblAutoRedactTip"));
        return label && !label->isHidden() ? label->text() : QString();
    }

    QTemporaryDir Folder;
    TTestEditorHost Host;
    std::unique_ptr<TEditorForm> Form;
};

TEST_F(EditorAutoRedactTest, TheSavedPictureIsTheRedactedOne)
{
    QRect ink;
    Form->SetImage(TextPicture(QStringLiteral("Write to anna.berg@example.com"), &ink), NoImageColor, false, csaNone);
    Form->show(); // the automatic actions follow from the event loop
    TModalDialogCloser closer;
    closer.Ignore(QStringLiteral("TRedactProgressForm"));
    ASSERT_TRUE(WaitUntil([&] { return Files().size() == 1; }, 60000)) << "saved by itself after the redaction";
    EXPECT_TRUE(Form->AutoRedactCompleted());
    EXPECT_TRUE(closer.Texts().isEmpty()) << "automatic redaction tells nothing";
    const QImage saved(QDir(Folder.path()).filePath(Files().first()));
    const QPoint origin = Form->View().CaptionLayout().ImageOrigin;
    const QRect address(ink.left() + 75, ink.top(), ink.width() - 75, ink.height());
    const QRgb fill = saved.pixel(address.center() + origin);
    for (int x = address.left(); x <= address.right(); x += 3)
        ASSERT_EQ(saved.pixel(QPoint(x, address.center().y()) + origin), fill) << x;

    // The footer says so while the redaction is there; the tile would only scan again.
    EXPECT_EQ(AutoRedactTip().toStdString(), "Tip: The screenshot was automatically analyzed for sensitive "
                                             "information. All the sensitive information has been redacted.");
    EXPECT_EQ(Form->findChild<QLabel *>(QStringLiteral("lblFooterTip"))->text().toStdString(),
        "Tip: Pressing Ctrl + C will copy the screenshot to your clipboard.");
    EXPECT_TRUE(Form->findChild<QWidget *>(QStringLiteral("ifrToolRedact"))->isHidden());
    Form->DoUndoExecute();
    EXPECT_EQ(AutoRedactTip(), QString()) << "an undone redaction is not reported";
    Form->DoRedoExecute();
    EXPECT_NE(AutoRedactTip(), QString()) << "the very same edit is back";
}

TEST_F(EditorAutoRedactTest, NothingSensitiveStillCountsAsDoneAndAFailedScanSavesNothing)
{
    Form->SetImage(TextPicture(QStringLiteral("The meeting is on Tuesday")), NoImageColor, false, csaNone);
    {
        Form->show();
        TModalDialogCloser closer;
        closer.Ignore(QStringLiteral("TRedactProgressForm"));
        ASSERT_TRUE(WaitUntil([&] { return Files().size() == 1; }, 60000));
        EXPECT_TRUE(Form->AutoRedactCompleted());
        EXPECT_TRUE(Form->Document().Annotations().isEmpty());
        EXPECT_EQ(AutoRedactTip().toStdString(),
            "Tip: The screenshot was automatically analyzed for sensitive information. No sensitive information found.");
    }
    Form->hide();

    // No recognizer language: the scan fails, its message is shown, nothing is saved.
    qputenv("TESSDATA_PREFIX", Folder.filePath(QStringLiteral("no-models")).toLocal8Bit());
    Form->SetImage(TextPicture(QStringLiteral("Write to anna.berg@example.com")), NoImageColor, false, csaNone);
    Form->show();
    TModalDialogCloser closer;
    closer.Ignore(QStringLiteral("TRedactProgressForm"));
    EXPECT_TRUE(WaitUntil([&] { return closer.Texts().size() == 1; }, 60000));
    qunsetenv("TESSDATA_PREFIX");
    EXPECT_TRUE(closer.Texts().value(0).startsWith(QStringLiteral("Redact could not complete. No redactions were applied.")));
    EXPECT_FALSE(Form->AutoRedactCompleted());
    // An automatic save, had it started, would have marked the picture saved within moments.
    EXPECT_FALSE(WaitUntil([&] { return !Form->NeedsClosePrompt(); }, 2000))
        << "nothing saved by itself after a failed automatic redaction";
    EXPECT_EQ(Files().size(), 1);
}

// A file handed to the editor while it is open is a new picture like a capture: it is redacted
// before the user sees it.
TEST_F(EditorAutoRedactTest, AFileHandedToTheOpenEditorIsRedactedToo)
{
    Form->SetImage(
        TextPicture(QStringLiteral("The meeting is on Tuesday")), NoImageColor, true, csaNone);
    Form->show();
    TModalDialogCloser closer;
    closer.Ignore(QStringLiteral("TRedactProgressForm"));
    ASSERT_TRUE(WaitUntil([&] { return Form->AutoRedactCompleted(); }, 60000));
    ASSERT_TRUE(Form->Document().Annotations().isEmpty());

    ASSERT_TRUE(Form->ReplaceImage(TextPicture(QStringLiteral("Write to anna.berg@example.com"))));
    EXPECT_TRUE(WaitUntil([&] { return Form->AutoRedactCompleted(); }, 60000))
        << "scanned like a capture";
    EXPECT_EQ(Form->Document().Annotations().size(), 1) << "the address is covered";
    EXPECT_TRUE(closer.Texts().isEmpty());
    EXPECT_TRUE(Files().isEmpty()) << "an opened file is not saved again by itself";
}

// An editor closed while its picture is scanned, silently or with the dialog up, gives the scan
// up: nothing covered, nothing saved by itself.
TEST_F(EditorAutoRedactTest, ClosingTheEditorDuringTheScanGivesItUp)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines.append(QStringLiteral("Line %1 goes to person%1@example.com today").arg(i));
    for (const int closeAfterMs : {50, 900}) {
        Form->SetImage(FramedTextPicture(lines), NoImageColor, false, csaNone);
        Form->show();
        TModalDialogCloser closer;
        closer.Ignore(QStringLiteral("TRedactProgressForm"));
        bool dialogUp = false;
        QTimer::singleShot(closeAfterMs, Form.get(), [&] {
            const auto *progress = Form->findChild<QWidget *>(QStringLiteral("TRedactProgressForm"));
            dialogUp = progress && progress->isVisible();
            Form->hide();
        });
        ASSERT_TRUE(WaitUntil([&] { return Form->isHidden(); }, 10000));
        // The scan ended at once: the busy cursor the wait shows is gone.
        EXPECT_TRUE(WaitUntil([] { return !QApplication::overrideCursor(); }, 1000)) << closeAfterMs;
        EXPECT_EQ(dialogUp, closeAfterMs > 350);
        EXPECT_TRUE(Form->Document().Annotations().isEmpty()) << closeAfterMs;
        EXPECT_FALSE(Form->AutoRedactCompleted());
        EXPECT_TRUE(closer.Texts().isEmpty());
    }
    EXPECT_TRUE(Files().isEmpty()) << "nothing saved by itself";

    // The given-up scans let go of the recognizer soon, and the next one may start.
    EXPECT_TRUE(WaitUntil([] { return !OcrScansBusy(); }, 30000));
}

} // namespace
