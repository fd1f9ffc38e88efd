// SPDX-License-Identifier: MIT
// The editor window with its real document, view and panels, offscreen.
#include "editor/EditorForm.h"
#include "EditorTestHost.h"
#include "editor/EditorPaintBox.h"
#include "editor/EditorTips.h"
#include "editor/panels/BackgroundSettingsPanel.h"
#include "foundation/CapturoError.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picture whose corners differ, so nothing is cropped, with a pixel pattern that shows any
// scaling or shift.
QImage Screenshot(int width = 120, int height = 80)
{
    // Each channel comes from the position. For example, pixel (10, 20) is (70, 4, 30), since 260
    // % 256 is 4. A shift or scale therefore changes the compared pixels.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x + y) % 256));
    return image;
}

// The program around the window, able to fail the next rebuilds the way running out of memory
// does: the rebuild asks it for the watermark text every time.
class TFailingEditorHost : public TTestEditorHost
{
public:
    QString WatermarkText() const override
    {
        // While the flag is set, every watermark request throws. Each rebuild fails as long as a
        // test keeps it on.
        if (FailRebuilds)
            throw ECapturoError(QStringLiteral("Not enough memory to show this screenshot."));
        return TTestEditorHost::WatermarkText();
    }
    // Public so a test can switch failures on and off between timer ticks.
    bool FailRebuilds = false;
};

// Each test gets a new form on the failing host, sized 1000 x 700 before any picture is loaded.
class EditorFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form = std::make_unique<TEditorForm>(Host);
        Form->resize(1000, 700);
    }

    void Load(const QImage &image, bool alreadySaved = false)
    {
        // Resetting first makes every load start as a new document, even when one test loads
        // several pictures in a row.
        Form->ResetForm();
        Form->SetImage(image, NoImageColor, alreadySaved, csaNone);
    }

    // Types Text into the top caption box as the user does, over what it held.
    void TypeCaption(const QString &text)
    {
        auto *edit = Form->findChild<QLineEdit *>(QStringLiteral("edtCaptionTop"));
        ASSERT_TRUE(edit);
        // Selecting all and deleting clears any earlier text, so the typed text replaces it rather
        // than being added to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    TFailingEditorHost Host;
    std::unique_ptr<TEditorForm> Form;
};

TEST_F(EditorFormTest, EmptyScreenshotIsRefusedBeforeAnythingChanges)
{
    Load(Screenshot());
    // Taken after a good load. The refused load must leave both the picture and this revision as
    // they were.
    const int revision = Form->Document().DocumentRevision();
    try {
        Form->SetImage(QImage(), NoImageColor, false, csaNone);
        FAIL() << "an empty picture was accepted";
    } catch (const ECapturoError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot edit an empty screenshot."));
    }
    EXPECT_TRUE(Form->Document().SourceBitmapSet());
    EXPECT_EQ(Form->Document().DocumentRevision(), revision);
}

TEST_F(EditorFormTest, NewScreenshotIsFramedWithTheDefaultOptionsAndCopiedUnscaled)
{
    const QImage image = Screenshot();
    Load(image);
    const TEditorView &view = Form->View();
    ASSERT_TRUE(view.ResultImageGenerated());
    // The default frame puts 33 pixels on each side. A 120 x 80 capture gives a 186 x 146 result
    // with the screenshot at (33, 33).
    const int spacing = 30 + 3;
    EXPECT_EQ(view.ResultImage().size(), image.size() + QSize(2 * spacing, 2 * spacing));
    const QPoint origin = view.CaptionLayout().ImageOrigin;
    EXPECT_EQ(origin, QPoint(spacing, spacing));
    // Converted to the capture's format so the pixel comparison is between like images.
    const QImage inside = view.ResultImage()
                              .copy(QRect(origin, image.size()))
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(inside, image) << "the screenshot sits in the frame pixel for pixel";
}

TEST_F(EditorFormTest, ResetFormLeavesNoDocument)
{
    Load(Screenshot());
    Form->ResetForm();
    EXPECT_FALSE(Form->Document().SourceBitmapSet());
    EXPECT_FALSE(Form->View().ResultImageGenerated());
    EXPECT_FALSE(Form->NeedsClosePrompt()) << "nothing to lose without a document";
}

TEST_F(EditorFormTest, ClosePromptFollowsTheSavedState)
{
    struct TCase
    {
        const char *Name;
        bool AlreadySaved;
        bool NoConfirmations;
        bool ChangeCaption;
        bool Expected;
    };
    // An unsaved capture prompts even untouched. An opened file prompts only after a caption is
    // typed. NoConfirmations turns the prompt off even with a caption.
    const TCase cases[] = {
        {"unsaved capture, no edits", false, false, false, true},
        {"opened file, untouched", true, false, false, false},
        {"opened file with a caption", true, false, true, true},
        {"confirmations off", false, true, true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Host settings persist across cases, so each case sets NoConfirmations itself before
        // loading.
        Host.Settings.NoConfirmations = c.NoConfirmations;
        Load(Screenshot(), c.AlreadySaved);
        if (c.ChangeCaption)
            TypeCaption(QStringLiteral("Release notes"));
        EXPECT_EQ(Form->NeedsClosePrompt(), c.Expected);
    }
}

TEST_F(EditorFormTest, CloseQueryAsksWithTheTextOfTheSavedState)
{
    struct TCase
    {
        bool AlreadySaved;
        const char *Text;
    };
    const TCase cases[] = {
        {false,
            "This screenshot has not been saved. Are you sure you want to close without saving?"},
        {true,
            "You have unsaved changes to this screenshot. Are you sure you want to close without "
            "saving?"},
    };
    for (const TCase &c : cases) {
        Load(Screenshot(), c.AlreadySaved);
        TypeCaption(QStringLiteral("Changed"));
        // The closer answers the message box with Yes and keeps its text. Exactly one box must
        // appear per close.
        TModalDialogCloser closer(QStringLiteral("Yes"));
        EXPECT_TRUE(Form->CloseQuery()) << "Yes closes without saving";
        ASSERT_EQ(closer.Texts().size(), 1);
        EXPECT_EQ(closer.Texts().first(), QString::fromUtf8(c.Text));
    }
}

TEST_F(EditorFormTest, CloseQueryNoSavesAndClosesOnlyWhenTheSaveWorked)
{
    Load(Screenshot());
    bool saved = false;
    // The document is marked saved only when saved is true. Otherwise the state stays as it would
    // after a save the user cancels.
    Form->SaveAction = [&] {
        // A save that the user cancels changes nothing.
        if (saved)
            Form->Document().SetDocumentSaved(true);
    };
    {
        TModalDialogCloser closer(QStringLiteral("No"));
        // Answering No runs SaveAction, and the window may close only if the document counts as
        // saved afterwards.
        EXPECT_FALSE(Form->CloseQuery()) << "the save did not happen: the window stays";
    }
    saved = true;
    {
        TModalDialogCloser closer(QStringLiteral("No"));
        EXPECT_TRUE(Form->CloseQuery()) << "saved now: nothing is lost by closing";
    }
}

TEST_F(EditorFormTest, CommittedEditIsShownAtItsPlaceOnTheScreenshot)
{
    const QImage image = Screenshot();
    Load(image);
    TEditorDocument &document = Form->Document();
    TEditorView &view = Form->View();
    const QPoint origin = view.CaptionLayout().ImageOrigin;
    // An offscreen target for the view's paint at scale 1.0, so screen pixels match result pixels
    // one to one.
    QImage screen(800, 600, QImage::Format_RGB32);
    view.UpdateViewGeometry(screen.size());
    auto paint = [&] {
        QPainter painter(&screen);
        view.Paint(painter, screen.rect(), 1.0, document);
    };
    paint(); // what a paint shows is cached from here on
    document.BeginEdit(origin, view.ResultImage().size());
    // Screenshot pixel (10, 20) in layer space.
    const QPoint layerPoint = QPoint(10, 20) + origin + document.ImageToLayerOffset(origin);
    document.GestureLayer()->setPixel(layerPoint, qRgba(255, 0, 255, 255));
    document.ComposeGesture();
    document.CommitEdit();

    const QImage output = view.BuildOutputImage(document);
    EXPECT_EQ(output.pixel(origin + QPoint(10, 20)), qRgba(255, 0, 255, 255));
    // The neighbouring pixel still shows the capture, so the edit covered exactly one pixel.
    EXPECT_EQ(output.pixel(origin + QPoint(11, 20)), image.pixel(11, 20));

    // What the view paints shows the edit as well, though it was cached before it.
    paint();
    // DrawOrigin is where the result's top-left lands on the screen. Adding result coordinates at
    // scale 1.0 gives the painted pixel.
    const QPointF shown = view.Geometry().DrawOrigin() + QPointF(origin + QPoint(10, 20));
    EXPECT_EQ(screen.pixel(shown.toPoint()), qRgb(255, 0, 255));
}

TEST_F(EditorFormTest, OutputOfASelectionOutsideTheResultIsRefused)
{
    Load(Screenshot());
    const QRect outside(5000, 5000, 10, 10);
    // A selection lying wholly outside the result throws. One inside it yields exactly its own
    // size.
    EXPECT_THROW(Form->View().BuildOutputImage(Form->Document(), &outside), ECapturoError);
    const QRect part(10, 10, 20, 5);
    EXPECT_EQ(Form->View().BuildOutputImage(Form->Document(), &part).size(), QSize(20, 5));
}

TEST_F(EditorFormTest, TinyAndUniformScreenshotsOpenAndAUniformBorderIsCropped)
{
    const QRgb green = qRgb(10, 200, 30);
    QImage uniform(50, 40, QImage::Format_RGB32);
    uniform.fill(green);
    QImage onePixel = uniform.copy();
    onePixel.setPixel(17, 9, qRgb(200, 0, 0));
    QImage block = uniform.copy();
    for (int y = 12; y < 20; ++y)
        for (int x = 5; x < 35; ++x)
            block.setPixel(x, y, qRgb(x * 7, y * 5, 90));
    struct TCase
    {
        const char *Name;
        QImage Image;
        QRect Shown; // the part of the capture that is shown
    };
    // A single differing pixel at (17, 9) crops to 1 x 1 there. The block spans x 5 to 34 and y 12
    // to 19, so it crops to 30 x 8 at (5, 12).
    const TCase cases[] = {
        {"one pixel", Screenshot(1, 1), QRect(0, 0, 1, 1)},
        {"one colour: nothing to crop to", uniform, uniform.rect()},
        {"one pixel on a one-colour border", onePixel, QRect(17, 9, 1, 1)},
        {"a picture on a one-colour border", block, QRect(5, 12, 30, 8)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Load(c.Image);
        ASSERT_TRUE(Form->View().ResultImageGenerated());
        EXPECT_EQ(Form->Document().DisplayedBitmap().size(), c.Shown.size());
        EXPECT_EQ(Form->Document().DisplayedOrigin(), c.Shown.topLeft());
        // The result frames exactly that part, pixel for pixel.
        const QPoint origin = Form->View().CaptionLayout().ImageOrigin;
        const QImage inside = Form->View()
                                  .ResultImage()
                                  .copy(QRect(origin, c.Shown.size()))
                                  .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(inside, c.Image.copy(c.Shown));
    }
}

TEST_F(EditorFormTest, BackgroundSettingsSlidersChangeThePicture)
{
    const QImage image = Screenshot();
    Load(image);
    auto *margin = Form->findChild<QSlider *>(QStringLiteral("trackWidth"));
    auto *shadow = Form->findChild<QSlider *>(QStringLiteral("trackShadow"));
    ASSERT_TRUE(margin && shadow);

    // Home and End jump each slider to its limit. Calling tmrRedrawTimer directly runs the pending
    // rebuild without waiting for the timer. At the largest margin the result grows by 153 on each
    // side.
    QTest::keyClick(margin, Qt::Key_End);
    Form->tmrRedrawTimer();
    EXPECT_EQ(Form->View().ResultImage().size(), image.size() + QSize(2 * 153, 2 * 153));

    // The shadow cannot reach beyond the band: pulling it up drags the band along.
    QTest::keyClick(margin, Qt::Key_Home);
    // The margin is at its minimum when the shadow goes to its maximum of 50, which raises the
    // margin to 50 as well. The 120 x 80 picture becomes 226 x 186.
    QTest::keyClick(shadow, Qt::Key_End);
    Form->tmrRedrawTimer();
    EXPECT_EQ(Form->PictureOptions().ShadowSize, 50);
    EXPECT_EQ(Form->PictureOptions().Margin, 50);
    EXPECT_EQ(Form->View().ResultImage().size(), image.size() + QSize(2 * 53, 2 * 53));
    EXPECT_TRUE(Form->HasUnsavedChanges()) << "framing differently is a change worth keeping";
}

TEST_F(EditorFormTest, ForcedRatioHoldsForTinyAndWideScreenshots)
{
    struct TCase
    {
        QSize Image;
        const char *Ratio;
        double Expected;
    };
    // Extreme shapes at extreme ratios. A 1 x 1 capture at 1:4 needs a result four times taller
    // than wide, and 2000 x 30 must also reach 1:4.
    const TCase cases[] = {
        {{1, 1}, "1:4", 0.25},
        {{1, 1}, "4:1", 4.0},
        {{2000, 30}, "1:4", 0.25},
        {{30, 2000}, "4:1", 4.0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Ratio);
        Load(Screenshot(c.Image.width(), c.Image.height()));
        Form->BackgroundSettingsPanel()->SetRatioText(QString::fromLatin1(c.Ratio));
        Form->tmrRedrawTimer();
        const QSize result = Form->View().ResultImage().size();
        EXPECT_NEAR(double(result.width()) / result.height(), c.Expected, 0.01);
    }
}

TEST_F(EditorFormTest, BackgroundSwatchClickRebuildsWithThatBackground)
{
    Load(Screenshot());
    // The swatch named ifrBg3 selects background index 2. A pixel near the result's corner then
    // shows white.
    auto *white = Form->findChild<QWidget *>(QStringLiteral("ifrBg3"));
    ASSERT_TRUE(white);
    QTest::mouseClick(white, Qt::LeftButton);
    Form->tmrRedrawTimer();
    EXPECT_EQ(Form->PictureOptions().bgImageIndex, 2);
    EXPECT_EQ(Form->View().ResultImage().pixel(2, 2), qRgb(255, 255, 255));
}

TEST_F(EditorFormTest, ResizingKeepsTheComposedResultButABorderColourRemakesIt)
{
    Load(Screenshot());
    TEditorView &view = Form->View();
    // The cache key identifies the image's data, so an unchanged key after resizing means no new
    // result was composed.
    const qint64 composed = view.ResultImage().cacheKey();
    Form->resize(900, 650);
    Form->tmrRedrawTimer();
    EXPECT_EQ(view.ResultImage().cacheKey(), composed) << "a new window size changes no pixel";

    auto *orange = Form->findChild<QWidget *>(QStringLiteral("ifrPaddingColor2"));
    ASSERT_TRUE(orange);
    QTest::mouseClick(orange, Qt::LeftButton);
    Form->tmrRedrawTimer();
    EXPECT_NE(view.ResultImage().cacheKey(), composed);
    // One pixel right of and ten below the frame's top-left lies in the border, which must take
    // the swatch's colour.
    const QPoint border = view.CaptionLayout().Frame.topLeft() + QPoint(1, 10);
    EXPECT_EQ(view.ResultImage().pixel(border), qRgb(255, 120, 72));
}

TEST_F(EditorFormTest, CaptionTextEnlargesTheResult)
{
    const QImage image = Screenshot();
    Load(image);
    const QSize plain = Form->View().ResultImage().size();
    auto *top = Form->findChild<QLineEdit *>(QStringLiteral("edtCaptionTop"));
    ASSERT_TRUE(top);
    QTest::keyClicks(top, QStringLiteral("Release 1.2"));
    Form->tmrRedrawTimer();
    EXPECT_GT(Form->View().ResultImage().height(), plain.height());
    EXPECT_TRUE(Form->NeedsClosePrompt());
}

// The footer's tip: three tips with one chance in five each and the sharing tip with two; while
// sharing does not exist the window chooses among the three; no tip without hints.
TEST_F(EditorFormTest, FooterTipIsOneOfTheTipsAndGoesWithoutHints)
{
    // FooterTipText takes a chooser. Values 0 to 2 pick the three ordinary tips, and both 3 and 4
    // give the sharing tip.
    const QStringList tips = {FooterTipText([] { return 0; }), FooterTipText([] { return 1; }),
        FooterTipText([] { return 2; })};
    EXPECT_TRUE(tips[0].contains(QStringLiteral("right mouse button")));
    EXPECT_TRUE(tips[1].contains(QStringLiteral("Ctrl + C")));
    EXPECT_TRUE(tips[2].contains(QStringLiteral("Right Click")));
    EXPECT_EQ(FooterTipText([] { return 3; }), FooterTipText([] { return 4; }));
    EXPECT_TRUE(FooterTipText([] { return 4; }).contains(QStringLiteral("shareable link")));

    const auto *footer = Form->findChild<QLabel *>(QStringLiteral("lblFooterTip"));
    ASSERT_NE(footer, nullptr);
    // The window's footer shows one of the three ordinary tips, never the sharing one.
    EXPECT_TRUE(tips.contains(footer->text())) << footer->text().toStdString();
    EXPECT_FALSE(footer->isHidden());
    Form->SetNoHints(true);
    EXPECT_TRUE(footer->isHidden());
    Form->SetNoHints(false);
    EXPECT_FALSE(footer->isHidden());
}

} // namespace

namespace {

// Counts the modal dialogs as they open and closes each at once, noting whether the redraw timer
// was running while it was shown.
class TDialogWatch
{
public:
    // Polls every 5 ms. QTimer keeps firing inside a modal dialog's event loop, so the watch sees
    // each dialog while it is open.
    explicit TDialogWatch(const TEditorForm &form)
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this, &form] {
            // Nothing to do when no modal widget is active, or when the active one is the editor
            // itself.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == &form)
                return;
            ++Dialogs;
            // Sticky: a single tick that finds a rebuild scheduled during any dialog is enough to
            // fail the test.
            TimerRanDuringADialog = TimerRanDuringADialog || form.RebuildScheduled();
            // Rejecting ends the dialog's event loop, so the code that opened it returns and the
            // test goes on.
            dialog->reject();
        });
        FTimer.start();
    }

    int Dialogs = 0;
    bool TimerRanDuringADialog = false;

private:
    QTimer FTimer;
};

TEST_F(EditorFormTest, ARebuildThatKeepsFailingIsToldOnceAndTheTimerWaitsMeanwhile)
{
    Load(Screenshot());
    TDialogWatch watch(*Form);
    Host.FailRebuilds = true;
    // Three ticks while every rebuild fails. Only the first failure may show a message, and none
    // may arrive with the rebuild timer still running.
    Form->RequestRebuild();
    // The timer's ticks, one after another, as a second apart they would come.
    for (int tick = 0; tick < 3; ++tick)
        Form->tmrRedrawTimer();
    EXPECT_EQ(watch.Dialogs, 1) << "one failure, one message";
    EXPECT_FALSE(watch.TimerRanDuringADialog);
    EXPECT_TRUE(Form->RebuildScheduled()) << "it tries again later, silently";

    // Once a rebuild has worked, a new failure is a new message.
    Host.FailRebuilds = false;
    // A rebuild that succeeds ends the silent retries, so the next failure shows a new message.
    Form->tmrRedrawTimer();
    Host.FailRebuilds = true;
    Form->tmrRedrawTimer();
    EXPECT_EQ(watch.Dialogs, 2);
    // Cleared before teardown, so the form's later watermark requests get text again.
    Host.FailRebuilds = false;
}

TEST_F(EditorFormTest, APictureTheOpenEditorCannotTakeIsToldAndTheEditorStays)
{
    Load(Screenshot(), true);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // With no answer given, the closer dismisses and records the one message about the refused
    // picture.
    TModalDialogCloser closer;
    bool replaced = true;
    // Handed over from the queue of files, outside any handler that would catch what escapes.
    EXPECT_NO_THROW(replaced = Form->ReplaceImage(QImage()));
    EXPECT_FALSE(replaced);
    ASSERT_EQ(closer.Texts().size(), 1);
    EXPECT_EQ(closer.Texts().first(), QStringLiteral("Cannot edit an empty screenshot."));
    EXPECT_TRUE(Form->isVisible()) << "the editor goes on";
    EXPECT_TRUE(Form->ReplaceImage(Screenshot())) << "and takes the next picture";
    EXPECT_TRUE(Form->View().ResultImageGenerated());
    Form->hide();
}

TEST_F(EditorFormTest, ClosingTheEditorLetsGoOfThePictureItsViewsAndTheUndoSteps)
{
    Load(Screenshot());
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->tmrRedrawTimer();
    // repaint paints at once, so the backing store holds window-sized pixels before the close is
    // checked.
    Form->PaintBox()->repaint();
    TEditorDocument &document = Form->Document();
    const QPoint origin = Form->View().CaptionLayout().ImageOrigin;
    document.BeginEdit(origin, Form->View().ResultImage().size());
    document.GestureLayer()->setPixel(
        QPoint(10, 20) + origin + document.ImageToLayerOffset(origin), qRgba(255, 0, 255, 255));
    document.ComposeGesture();
    document.CommitEdit();
    TypeCaption(QStringLiteral("Release notes"));
    Form->tmrRedrawTimer();

    // Copies that share the editor's pixels: each is alone with its pixels once the editor let go.
    const QImage source = document.SourceBitmap();
    QImage cropped = document.UserBitmap();
    // With nothing cropped away the displayed picture is the capture itself: one copy to watch.
    if (cropped.constBits() == source.constBits())
        cropped = QImage();
    const QImage result = Form->View().ResultImage();
    ASSERT_FALSE(document.Annotations().isEmpty());
    // The weak pointer does not keep the pixels alive. It expires only once the document and every
    // undo step have released them.
    const std::weak_ptr<const TInkedPixels> edit = document.Annotations().last().Bitmap;
    // Shared before the close, so detached copies afterwards prove the editor released its
    // references.
    ASSERT_FALSE(source.isDetached());
    ASSERT_FALSE(result.isDetached());
    ASSERT_NE(document.DrawingLayer(), nullptr);
    ASSERT_TRUE(Form->History().CanUndo());
    // Window-sized now; after closing, the hidden window's store must shrink to 1 x 1.
    ASSERT_EQ(Form->backingStore()->size(), Form->size());
    {
        // Yes answers the unsaved-changes prompt, so the close goes ahead and nothing is saved.
        TModalDialogCloser closer(QStringLiteral("Yes")); // close without saving
        Form->close();
    }
    ASSERT_FALSE(Form->isVisible());
    EXPECT_TRUE(source.isDetached()) << "the capture";
    EXPECT_TRUE(cropped.isNull() || cropped.isDetached()) << "its cropped copy";
    EXPECT_TRUE(result.isDetached()) << "the framed result";
    EXPECT_EQ(document.DrawingLayer(), nullptr) << "the drawing layer";
    EXPECT_TRUE(edit.expired()) << "the edit's pixels, in the document and in the undo steps";
    EXPECT_FALSE(Form->History().CanUndo());
    EXPECT_FALSE(Form->Captions().HasText());
    EXPECT_EQ(Form->backingStore()->size(), QSize(1, 1)) << "the hidden window's own pixels";

    // The next picture opens as in a new window, painted whole.
    Load(Screenshot(60, 40));
    EXPECT_TRUE(Form->View().ResultImageGenerated());
    EXPECT_EQ(Form->Document().DisplayedBitmap().size(), QSize(60, 40));
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->update();
    // Waits up to ten seconds for the backing store to grow back to the window's size after it is
    // shown again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->backingStore()->size() == Form->size(); }, 10000))
        << "painted at its size again";
    Form->hide();
}

} // namespace
