// SPDX-License-Identifier: MIT
// The Text tool in the editor window, offscreen: a click opens the text box, typing draws into
// the picture, Done commits one edit, and the box follows the rules for focus, keys and fonts.
#include "editor/TextAnnotationEditor.h"

#include "EditorWindowFixture.h"
#include "controls/ImageFrame.h"
#include "editor/EditorToolPanel.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/ToolsPanel.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A pixel counts as ink only when all three channels are below 80, so pale antialiased edges and
// coloured text do not count. For example, qRgb(60, 70, 79) is ink, but qRgb(0xC0, 0x10, 0x20) is
// not, because its red channel is 192.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// The rectangle of every dark pixel; empty when there is none.
QRect InkBox(const QImage &image)
{
    // A default QRect is null, and OR-ing a null rect with a 1×1 rect gives that rect, so the
    // first ink pixel starts the box and each later one widens it. If no pixel is ink, the null
    // rect comes back and isEmpty() is true.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Each test gets its own Form from TEditorWindowTest, so text, tool and history state never carry
// over between tests.
class TextAnnotationEditorTest : public TEditorWindowTest
{
protected:
    void SetUp() override
    {
        TEditorWindowTest::SetUp();
        // If the base SetUp already failed fatally, the window may not exist, so waiting on it or
        // resizing it would fail for the wrong reason.
        if (HasFatalFailure())
            return;
        // The window takes its first size from the picture as it fades in; the tests want room
        // around the picture, so they size it once that is over.
        TEditorForm &form = *Form;
        // WaitUntil polls the lambda, and the ASSERT fails SetUp if the fade-in never reaches full
        // opacity.
        ASSERT_TRUE(WaitUntil([&] { return form.windowOpacity() >= 1.0; }));
        // The new size leaves space around the 160×100 screenshot, which the edge and growth tests
        // need for the text box.
        Form->resize(900, 650);
        // Runs the redraw handler directly, so the view lays out for the new size before any test
        // sends clicks.
        Form->tmrRedrawTimer();
        // At scale 1.0 one screenshot pixel is one view pixel, and the exact positions checked in
        // the tests depend on that.
        ASSERT_DOUBLE_EQ(Form->View().Geometry().Scale(), 1.0);
    }

    TTextAnnotationEditor &Text() const { return Form->TextEditor(); }
    QPlainTextEdit *Memo() const { return Text().Memo(); }
    // ImageOrigin is where the screenshot sits inside the rendered picture, past any caption area.
    QPoint ImageOrigin() const { return Form->View().CaptionLayout().ImageOrigin; }

    // Where the text box opens for a text at a screenshot pixel: there, rounded as the view is.
    QPoint BoxPointOf(QPoint image) const
    {
        // std::nearbyint uses the default rounding mode, so halves go to the even neighbour, as in
        // the layout test. For example, a draw origin of (12.5, 30) plus image (20, 30) gives
        // (32.5, 60), which rounds to (32, 60).
        const QPointF at = Form->View().Geometry().DrawOrigin() + QPointF(image + ImageOrigin());
        return QPoint(int(std::nearbyint(at.x())), int(std::nearbyint(at.y())));
    }

    // The Text tool's click on a screenshot pixel.
    void ClickText(QPoint image)
    {
        // Only changes the tool when needed. With a box already open, the click goes straight to
        // the Text tool, which finishes the open text and starts a new one.
        if (Form->Tool() != Tool_Text)
            Form->SetTool(Tool_Text);
        // Press and release at the same screen point make one click. The release carries no held
        // buttons, as a real release would.
        Send(QEvent::MouseButtonPress, ScreenOfImage(image), Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, ScreenOfImage(image), Qt::LeftButton, Qt::NoButton);
    }

    void Type(const QString &text) { QTest::keyClicks(Memo(), text); }
    // Ctrl+Return is the Done shortcut named in the Done button's tooltip.
    void CtrlEnter() { QTest::keyClick(Memo(), Qt::Key_Return, Qt::ControlModifier); }

    // The picture as shown now, pending edits included, without finishing them.
    QImage Shown() { return Form->View().RenderToBitmap(Form->Document(), false, false, true); }
    // The screenshot's part of it.
    QImage ShownScreenshot() { return Shown().copy(QRect(ImageOrigin(), QSize(160, 100))); }
};

TEST_F(TextAnnotationEditorTest, ClickOpensTheBoxWhereTheTextStarts)
{
    ClickText({20, 30});
    ASSERT_TRUE(Text().TextEditing());
    // TextOrigin is in screenshot pixels, not view pixels, so it equals the click point itself.
    EXPECT_EQ(Text().TextOrigin(), QPoint(20, 30)) << "source space";
    EXPECT_TRUE(Form->Document().EditInProgress());
    EXPECT_TRUE(Memo()->isVisible());
    EXPECT_TRUE(Text().ButtonPanel()->isVisible());
    EXPECT_EQ(Form->focusWidget(), Memo()) << "the box takes the keyboard";
    EXPECT_EQ(Memo()->geometry().topLeft(), BoxPointOf({20, 30})) << "the box opens at the click";
    // QRect::bottom() is top + height − 1, so + 1 gives the first row under the box, and the 4 is
    // the gap to the buttons.
    EXPECT_EQ(Text().ButtonPanel()->geometry().top(), Memo()->geometry().bottom() + 1 + 4);
    // The default text font is DejaVu Sans at 24 points.
    EXPECT_EQ(Text().FontButton()->toolTip(), QStringLiteral("Font: DejaVu Sans, 24"));
    EXPECT_EQ(Text().DoneButton()->toolTip(), QStringLiteral("Done (Ctrl+Enter)"));
    EXPECT_EQ(Text().CancelButton()->toolTip(), QStringLiteral("Cancel (Esc)"));
}

TEST_F(TextAnnotationEditorTest, TypingShowsTheTextInThePictureAndDoneCommitsExactlyThat)
{
    // Captured before any click, so after the undo the screenshot can be compared with it pixel
    // for pixel.
    const QImage before = ShownScreenshot();
    ClickText({20, 30});
    Type(QStringLiteral("Hi"));
    // The whole picture is kept so that after the commit it can be compared with what was shown
    // while typing.
    const QImage typed = Shown();
    const QRect ink = InkBox(typed.copy(QRect(ImageOrigin(), QSize(160, 100))));
    ASSERT_FALSE(ink.isEmpty()) << "the picture shows the text while it is typed";
    // The left edge may sit one pixel before the click or up to 5 after it, to allow for
    // antialiasing and the glyph's side bearing. The top is never above the click row.
    EXPECT_GE(ink.left(), 20 - 1);
    EXPECT_LE(ink.left(), 20 + 5);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.bottom(), 30 + 40);
    EXPECT_TRUE(Form->Document().Annotations().isEmpty()) << "nothing committed yet";

    CtrlEnter();
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_FALSE(Memo()->isVisible());
    EXPECT_FALSE(Text().ButtonPanel()->isVisible());
    EXPECT_FALSE(Form->Document().EditInProgress());
    ASSERT_EQ(Form->Document().Annotations().size(), 1) << "one annotation";
    EXPECT_EQ(Form->History().UndoCount(), 1) << "one undo step";
    // Whole-image equality: committing must not change a single pixel of what the preview showed.
    EXPECT_EQ(Shown(), typed) << "what was shown while typing is what was committed";
    EXPECT_EQ(Form->Tool(), Tool_Text) << "the tool stays for the next text";

    Form->DoUndoExecute();
    Form->tmrRedrawTimer();
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());
    EXPECT_EQ(ShownScreenshot(), before) << "one undo takes the whole text away";
}

TEST_F(TextAnnotationEditorTest, BlankTextIsDroppedWithoutAnUndoStep)
{
    // Underlined, even spaces would leave a visible line behind.
    TTextFont underlined = Text().TextFont();
    underlined.Style = TTextFont::StyleUnderline;
    Text().SetTextFont(underlined);
    // Three blank forms: empty, spaces only, and newlines mixed with a space and a tab.
    const QString texts[] = {QString(), QStringLiteral("   "), QStringLiteral("\n \t\n\n")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        ClickText({20, 30});
        // setPlainText skips key events, so the blank check has to hold for text set directly as
        // well.
        Memo()->setPlainText(text);
        EXPECT_FALSE(Form->HasUnsavedChanges()) << "blank text is no work to lose";
        Text().FinishText();
        EXPECT_FALSE(Text().TextEditing());
        EXPECT_FALSE(Form->Document().EditInProgress()) << "the pending edit is cancelled";
        EXPECT_TRUE(Form->Document().Annotations().isEmpty());
        EXPECT_EQ(Form->History().UndoCount(), 0);
    }
}

TEST_F(TextAnnotationEditorTest, OpenTextCountsAsUnsavedOnceItHoldsSomething)
{
    // Starts from a freshly set picture, so nothing earlier counts as unsaved and only the text
    // box can change that.
    Form->ResetForm();
    Form->SetImage(Capture(), NoImageColor, true, csaNone);
    Form->tmrRedrawTimer();
    ASSERT_FALSE(Form->HasUnsavedChanges());
    ClickText({20, 30});
    EXPECT_FALSE(Form->HasUnsavedChanges()) << "an empty box";
    EXPECT_FALSE(Form->NeedsClosePrompt());
    Type(QStringLiteral("  "));
    EXPECT_FALSE(Form->HasUnsavedChanges()) << "spaces only";
    Type(QStringLiteral("x"));
    EXPECT_TRUE(Form->HasUnsavedChanges()) << "typed text would be lost";
    EXPECT_TRUE(Form->NeedsClosePrompt());
}

TEST_F(TextAnnotationEditorTest, EscapeCancelsUnlessADialogHasJustClosed)
{
    ClickText({20, 30});
    Type(QStringLiteral("abc"));
    // The Escape that closes the font dialog comes back to the box as its release.
    Text().FontDialog = [](QWidget *, const QFont &) { return std::optional<QFont>(); };
    Text().ChooseTextFont();
    QTest::keyClick(Memo(), Qt::Key_Escape);
    EXPECT_TRUE(Text().TextEditing()) << "ignored right after a dialog closed";
    EXPECT_TRUE(Form->isVisible());

    // The second half starts over on a new picture so that only the first dialog lies in the past.
    Form->ResetForm();
    Form->SetImage(Capture(), NoImageColor, false, csaNone);
    Form->tmrRedrawTimer();
    ClickText({20, 30});
    Type(QStringLiteral("abc"));
    // Only a dialog closed long ago: the rule lets the next Escape through.
    TEditorForm &form = *Form;
    // Waits up to 3000 ms until the window no longer reports a recently closed dialog, so the next
    // Escape is not swallowed.
    ASSERT_TRUE(WaitUntil([&] { return !form.ModalDialogClosedRecently(); }, 3000));
    QTest::keyClick(Memo(), Qt::Key_Escape);
    EXPECT_FALSE(Text().TextEditing()) << "Escape cancels the text";
    EXPECT_FALSE(Form->Document().EditInProgress());
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());
    EXPECT_EQ(Form->History().UndoCount(), 0);
    // The window is still visible, so Escape was handled by the box and did not close the window.
    EXPECT_TRUE(Form->isVisible()) << "Escape in the box never reaches the window";
    EXPECT_EQ(Form->Tool(), Tool_Text);
}

TEST_F(TextAnnotationEditorTest, ButtonsFinishAndCancel)
{
    ClickText({20, 30});
    Type(QStringLiteral("abc"));
    QTest::mouseClick(Text().CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());

    ClickText({20, 30});
    Type(QStringLiteral("abc"));
    QTest::mouseClick(Text().DoneButton(), Qt::LeftButton);
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_EQ(Form->Document().Annotations().size(), 1);
}

TEST_F(TextAnnotationEditorTest, EnterAddsALineAndTheBoxGrowsWithTheText)
{
    // The click is near the top so the box has room to grow downward.
    ClickText({20, 10});
    const int height = Memo()->height();
    // Six lines each end in Return, so the text holds exactly six newlines and the box has to grow
    // taller.
    for (int line = 0; line < 6; ++line) {
        Type(QStringLiteral("line"));
        QTest::keyClick(Memo(), Qt::Key_Return);
    }
    EXPECT_TRUE(Text().TextEditing()) << "Enter alone goes on typing";
    EXPECT_EQ(Text().Text().count(u'\n'), 6);
    EXPECT_GT(Memo()->height(), height);
    // Sixty W's, a wide glyph, push the widest line past 280, the smallest box width.
    Type(QString(60, u'W'));
    EXPECT_GT(Memo()->width(), 280);
}

TEST_F(TextAnnotationEditorTest, AnotherTextOrAnotherToolFinishesTheOpenOne)
{
    ClickText({20, 30});
    Type(QStringLiteral("first"));
    // A second click while a text is open commits the first text and opens a new, empty one.
    ClickText({20, 70});
    EXPECT_EQ(Form->Document().Annotations().size(), 1) << "the first text is kept";
    ASSERT_TRUE(Text().TextEditing()) << "a new text opens at the new click";
    EXPECT_EQ(Text().TextOrigin(), QPoint(20, 70));
    EXPECT_TRUE(Text().Text().isEmpty());

    Type(QStringLiteral("second"));
    // Changing tools commits the open text as its own undo step.
    Form->SetTool(Tool_Doodle);
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_EQ(Form->Document().Annotations().size(), 2);
    EXPECT_EQ(Form->History().UndoCount(), 2);

    // The Text tile finishes the text before it puts the tool away.
    Form->SetTool(Tool_Text);
    ClickText({80, 30});
    Type(QStringLiteral("third"));
    // Clicking the tile of the tool already in use commits the text, then puts the tool away,
    // leaving Tool_None.
    QTest::mouseClick(Form->ToolPanel()->Tools()->Tile(TToolTile::Text), Qt::LeftButton);
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_EQ(Form->Document().Annotations().size(), 3);
    EXPECT_EQ(Form->Tool(), Tool_None);
}

TEST_F(TextAnnotationEditorTest, OutputFinishesTheTextAndANewPictureClosesIt)
{
    ClickText({20, 30});
    Type(QStringLiteral("saved"));
    // Building the output commits the open text first, so the exported picture contains its ink.
    const QImage output = Form->BuildOutputImage();
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_EQ(Form->Document().Annotations().size(), 1);
    EXPECT_FALSE(InkBox(output.copy(QRect(ImageOrigin(), QSize(160, 100)))).isEmpty());

    ClickText({20, 30});
    Type(QStringLiteral("dropped"));
    // A new picture closes the box without committing: the fresh document has no annotations.
    Form->SetImage(Capture(), NoImageColor, false, csaNone);
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_FALSE(Memo()->isVisible());
    EXPECT_TRUE(Form->Document().Annotations().isEmpty());

    // Redraws so the view lays out the new picture before the next click lands on it.
    Form->tmrRedrawTimer();
    ClickText({20, 30});
    Type(QStringLiteral("dropped"));
    Form->ResetForm();
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_FALSE(Memo()->isVisible());
}

TEST_F(TextAnnotationEditorTest, BoxIsPushedInsideNearTheEdgeWhileTheTextStaysAtTheClick)
{
    // At x = 150, a box 280 pixels wide cannot fit to the right of the click.
    const QPoint click(150, 40);
    ClickText(click);
    Type(QStringLiteral("edge"));
    const QRect box = Memo()->geometry();
    const QWidget *paintBox = Form->PaintBox();
    // A precondition: without it, the test could not tell a pushed box from one simply placed at
    // the click.
    ASSERT_GT(BoxPointOf(click).x() + 280, paintBox->width())
        << "a box at the click would stick out";
    // The box keeps a 4-pixel margin from the paint box's edge. right() is one less than the edge,
    // hence the − 1.
    EXPECT_EQ(box.right(), paintBox->width() - 4 - 1) << "pushed left to stay inside";
    EXPECT_EQ(box.top(), BoxPointOf(click).y());
    EXPECT_EQ(Text().TextOrigin(), click);
    const QRect ink = InkBox(ShownScreenshot());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), click.x() - 1) << "the text is drawn at the click";
    EXPECT_LE(ink.left(), click.x() + 5);
}

// The colour button chooses the text's colour: the text is drawn again in it, the button shows it,
// and a cancelled dialog changes nothing.
TEST_F(TextAnnotationEditorTest, TheColorButtonGivesTheTextItsColor)
{
    ClickText({10, 10});
    Type(QStringLiteral("Ab"));
    QColor asked;
    // Records the colour the dialog is opened with and returns a fixed red as if the user chose
    // it.
    Text().ColorDialog = [&asked](QWidget *, const QColor &initial) {
        asked = initial;
        return std::optional<QColor>(QColor(0xC0, 0x10, 0x20));
    };
    QTest::mouseClick(Text().ColorButton(), Qt::LeftButton);
    EXPECT_EQ(asked, QColor(Qt::black)) << "the dialog starts from the text's colour";
    EXPECT_EQ(Text().TextFont().Color, QColor(0xC0, 0x10, 0x20));
    // The tooltip spells the colour as uppercase hex.
    EXPECT_EQ(Text().ColorButton()->toolTip(), QStringLiteral("Text color: #C01020"));
    EXPECT_EQ(Form->focusWidget(), Memo()) << "the keyboard returns to the box";

    // The whole text is drawn again in the new colour.
    const QImage shown = ShownScreenshot();
    // The new red is not ink, since its red channel is above 80, so an empty ink box means no
    // black glyph is left.
    EXPECT_TRUE(InkBox(shown).isEmpty()) << "nothing of the black text is left";
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == qRgb(0xC0, 0x10, 0x20))
                ++red;
    // Only solid stroke pixels match the colour exactly; antialiased edges are blends. So more
    // than 10 exact matches shows the glyphs are painted in it.
    EXPECT_GT(red, 10) << "solid pixels of the glyphs in the chosen colour";

    // A cancelled colour dialog must leave the colour as it was.
    Text().ColorDialog = [](QWidget *, const QColor &) { return std::optional<QColor>(); };
    QTest::mouseClick(Text().ColorButton(), Qt::LeftButton);
    EXPECT_EQ(Text().TextFont().Color, QColor(0xC0, 0x10, 0x20)) << "cancelled: unchanged";

    CtrlEnter();
    ASSERT_EQ(Form->Document().Annotations().size(), 1);
    EXPECT_EQ(Text().TextFont().Color, QColor(0xC0, 0x10, 0x20)) << "kept for the next text";
}

TEST_F(TextAnnotationEditorTest, NewFontRendersTheWholeTextAgain)
{
    const QImage before = ShownScreenshot();
    ClickText({10, 10});
    Type(QStringLiteral("Ab"));
    QTest::keyClick(Memo(), Qt::Key_Return);
    Type(QStringLiteral("Cd"));
    // The ink box of both lines at the default 24 points, for comparison after the font change.
    const QRect small = InkBox(ShownScreenshot());
    QFont asked;
    Text().FontDialog = [&asked](QWidget *, const QFont &initial) {
        asked = initial;
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPointSize(18);
        serif.setBold(true);
        return std::optional<QFont>(serif);
    };
    QTest::mouseClick(Text().FontButton(), Qt::LeftButton);
    EXPECT_EQ(asked.family(), QStringLiteral("DejaVu Sans")) << "the dialog starts from the font";
    EXPECT_EQ(asked.pointSize(), 24);
    EXPECT_EQ(Text().TextFont().Name, QStringLiteral("DejaVu Serif"));
    // The test expects a height of −24 from 18 points, which is 18 × 96 / 72 = 24 pixels, stored
    // with a minus sign.
    EXPECT_EQ(Text().TextFont().Height, -24);
    EXPECT_EQ(Text().TextFont().Style, TTextFont::StyleBold);
    EXPECT_EQ(Text().FontButton()->toolTip(), QStringLiteral("Font: DejaVu Serif, 18"));
    EXPECT_EQ(Form->focusWidget(), Memo()) << "the keyboard returns to the box";

    const QRect smaller = InkBox(ShownScreenshot());
    EXPECT_LT(smaller.height(), small.height()) << "both lines drawn again, smaller";
    // Draws "Ab\nCd" with the new font on a transparent layer over the untouched screenshot. If
    // the ink boxes match, only the new font's glyphs remain in the picture.
    QImage layer(before.size(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    DrawTextAnnotation(layer, QStringLiteral("Ab\nCd"), Text().TextFont(), QPoint(10, 10));
    QImage expected = before;
    QPainter(&expected).drawImage(0, 0, layer);
    EXPECT_EQ(smaller, InkBox(expected)) << "nothing of the first font is left";

    CtrlEnter();
    EXPECT_EQ(Text().TextFont().Name, QStringLiteral("DejaVu Serif")) << "kept for the next text";
}

TEST_F(TextAnnotationEditorTest, FontDialogSizesStayWithinTheirLimits)
{
    struct TCase
    {
        const char *Name;
        QFont Chosen;
        int Height;
        int Style;
    };
    QFont huge(QStringLiteral("DejaVu Sans"));
    huge.setPointSize(500);
    QFont tiny(QStringLiteral("DejaVu Sans"));
    tiny.setPointSizeF(0.25);
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(40);
    QFont effects(QStringLiteral("DejaVu Sans"), 12);
    effects.setItalic(true);
    effects.setUnderline(true);
    effects.setStrikeOut(true);
    // Worked heights at 96 ppi: 500 points is clamped to 200, and 200 × 96 / 72 ≈ 266.7 gives
    // −267. A quarter point is raised to 1, and 1.33 gives −1. A 40-pixel size stays −40. 12
    // points gives −16.
    const TCase cases[] = {
        {"500 points is cut to 200", huge, -267, 0},
        {"a quarter point grows to 1", tiny, -1, 0},
        {"a pixel size", pixels, -40, 0},
        {"italic with both effects", effects, -16,
            TTextFont::StyleItalic | TTextFont::StyleUnderline | TTextFont::StyleStrikeout},
    };
    ClickText({10, 10});
    Type(QStringLiteral("x"));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The lambda captures c by reference and is called by ChooseTextFont within the same
        // iteration.
        Text().FontDialog
            = [&](QWidget *, const QFont &) { return std::optional<QFont>(c.Chosen); };
        Text().ChooseTextFont();
        EXPECT_EQ(Text().TextFont().Height, c.Height);
        EXPECT_EQ(Text().TextFont().Style, c.Style);
    }
    const QColor color = Text().TextFont().Color;
    Text().FontDialog = [](QWidget *, const QFont &) { return std::optional<QFont>(); };
    // TTextFont is compared as a whole, so the cancelled dialog must leave every field unchanged,
    // not just the colour.
    const TTextFont before = Text().TextFont();
    Text().ChooseTextFont();
    EXPECT_EQ(Text().TextFont(), before) << "Cancel keeps the font";
    EXPECT_EQ(Text().TextFont().Color, color);
}

TEST_F(TextAnnotationEditorTest, FamilyThatIsNotInstalledDrawsWithTheStandIn)
{
    ClickText({10, 10});
    Type(QStringLiteral("Hello"));
    // What "Hello" looks like in the default DejaVu Sans at 24 points.
    const QImage standIn = Shown();
    Text().FontDialog = [](QWidget *, const QFont &) {
        QFont missing(QStringLiteral("No Such Family 4711"));
        missing.setPointSize(24);
        return std::optional<QFont>(missing);
    };
    Text().ChooseTextFont();
    EXPECT_EQ(Text().TextFont().Name, QStringLiteral("No Such Family 4711"));
    EXPECT_EQ(Text().FontButton()->toolTip(), QStringLiteral("Font: No Such Family 4711, 24"));
    // The name and tooltip keep the chosen family, yet the picture matches the DejaVu Sans
    // rendering pixel for pixel.
    EXPECT_EQ(Shown(), standIn) << "drawn in the family that stands in for it";
    CtrlEnter();
    EXPECT_EQ(Form->Document().Annotations().size(), 1);
}

TEST_F(TextAnnotationEditorTest, TextColourPaintsTheGlyphsAndChoosesTheBoxFace)
{
    struct TCase
    {
        const char *Name;
        QColor Color;
        QColor Face;
    };
    // The box face is chosen to contrast with the text colour: dark blue gets a white face, yellow
    // a black one.
    const TCase cases[] = {
        {"dark blue", QColor(0x00, 0x00, 0x8B), Qt::white},
        {"yellow", QColor(0xFF, 0xFF, 0x00), Qt::black},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ClickText({10, 10});
        Form->SetTextColor(c.Color);
        Type(QStringLiteral("MW"));
        EXPECT_EQ(Memo()->palette().color(QPalette::Base), c.Face);
        EXPECT_EQ(Memo()->palette().color(QPalette::Text), c.Color);
        const QImage shown = ShownScreenshot();
        int matching = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                matching += (shown.pixel(x, y) | 0xFF000000) == (c.Color.rgb() | 0xFF000000);
        EXPECT_GT(matching, 50) << "the strokes are in the text's colour";
        // Cancels so the next case opens a fresh box with its own colour.
        Text().TextCancel();
    }
}

TEST_F(TextAnnotationEditorTest, BoxKeepsItsFaceInEitherSchemeWhileItsFrameAndButtonsFollow)
{
    // The scope guard puts light mode back even when an ASSERT ends the test early.
    const auto restore = qScopeGuard([] { SetDarkMode(false); });
    ClickText({10, 10});
    Type(QStringLiteral("abc"));
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        SetDarkMode(dark);
        const TColorPalette scheme = PaletteFor(dark);
        // The face depends on the text colour, not on the scheme, while the frame colour (Mid) and
        // the button panel's background follow the scheme.
        EXPECT_EQ(Memo()->palette().color(QPalette::Base), QColor(Qt::white))
            << "black text keeps its white face";
        EXPECT_EQ(Memo()->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(Memo()->palette().color(QPalette::Mid), scheme.Accent);
        EXPECT_EQ(Text().ButtonPanel()->palette().color(QPalette::Window), scheme.Background);
    }
}

TEST_F(TextAnnotationEditorTest, TextTileGivesTheTextThePickedColour)
{
    // A press and release with the picker tool picks the colour at screenshot pixel (5, 5).
    Form->SetTool(Tool_PickColor);
    Send(QEvent::MouseButtonPress, ScreenOfImage({5, 5}), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, ScreenOfImage({5, 5}), Qt::LeftButton, Qt::NoButton);
    TColorPickerPanel *picker = Form->ToolPanel()->Tools()->ColorPicker();
    ASSERT_TRUE(picker->HasPick());
    const QColor picked = picker->CurrentColor();
    // Black is already the text's colour, so a black pick would prove nothing.
    ASSERT_NE(picked, QColor(Qt::black));
    QTest::mouseClick(Form->ToolPanel()->Tools()->Tile(TToolTile::Text), Qt::LeftButton);
    EXPECT_EQ(Form->Tool(), Tool_Text);
    EXPECT_EQ(Text().TextFont().Color, picked);

    // Without a pick the text keeps its colour.
    Form->SetTextColor(Qt::red);
    // The first click puts the Text tool away and the second takes it up again. The red set just
    // before survives, so the earlier pick is not applied again.
    QTest::mouseClick(Form->ToolPanel()->Tools()->Tile(TToolTile::Text), Qt::LeftButton);
    QTest::mouseClick(Form->ToolPanel()->Tools()->Tile(TToolTile::Text), Qt::LeftButton);
    EXPECT_EQ(Text().TextFont().Color, QColor(Qt::red));
}

TEST_F(TextAnnotationEditorTest, UnusualTextsAreCommittedAsOneEdit)
{
    struct TCase
    {
        const char *Name;
        QString Text;
    };
    // 100 lines of 99 'm' plus a newline make 10,000 characters. Chopping the final newline and
    // adding 'z' keeps it at 10,000 with 99 newlines.
    QString tenThousand;
    for (int line = 0; line < 100; ++line)
        tenThousand += QString(99, u'm') + u'\n';
    tenThousand.chop(1);
    tenThousand += u'z';
    const TCase cases[] = {
        {"combining marks", QStringLiteral("e\u0301\u0323 a\u0308\u0304")},
        {"right-to-left run", QStringLiteral("abc \u05E9\u05DC\u05D5\u05DD def")},
        {"emoji", QStringLiteral("ok \U0001F600 fine")},
        {"10,000 characters", tenThousand},
    };
    int committed = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ClickText({10, 10});
        Memo()->setPlainText(c.Text);
        EXPECT_TRUE(Form->HasUnsavedChanges());
        QRect box = Memo()->geometry();
        // Even 100 long lines must give a box clamped inside the paint box.
        EXPECT_TRUE(Form->PaintBox()->rect().contains(box)) << "the box stays inside";
        CtrlEnter();
        ++committed;
        // Each case adds exactly one annotation and one undo step to the running total.
        EXPECT_EQ(Form->Document().Annotations().size(), committed);
        EXPECT_EQ(Form->History().UndoCount(), committed);
    }
}

TEST_F(TextAnnotationEditorTest, WheelScrollsTheBoxNotTheToolPanel)
{
    // A short window: the tool panel scrolls, and so does a box of many lines.
    Form->ToolPanel()->ToggleSection(TEditorToolPanel::SectionBackground);
    Form->ToolPanel()->ToggleSection(TEditorToolPanel::SectionBackgroundSettings);
    Form->resize(900, 420);
    QScrollBar *panelBar = Form->ToolPanel()->verticalScrollBar();
    ASSERT_TRUE(WaitUntil([&] { return panelBar->maximum() > 0; })) << "the tool panel can scroll";
    Form->tmrRedrawTimer();
    ClickText({10, 10});
    QStringList lines;
    for (int line = 0; line < 60; ++line)
        lines << QStringLiteral("line %1").arg(line);
    Memo()->setPlainText(lines.join(u'\n'));
    // With the cursor at the start, the box's scroll bar sits at 0, so any later scrolling comes
    // from the wheel.
    Memo()->moveCursor(QTextCursor::Start);
    QScrollBar *memoBar = Memo()->verticalScrollBar();
    ASSERT_GT(memoBar->maximum(), 0);
    ASSERT_EQ(memoBar->value(), 0);
    panelBar->setValue(0);

    // The wheel event goes to the tool panel's viewport, not the box, so the test checks that an
    // open text takes over the wheel.
    QWidget *under = Form->ToolPanel()->viewport();
    const QPointF at(50, 50);
    // An angle delta of (0, −120) is one wheel notch scrolling down.
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
    EXPECT_GT(memoBar->value(), 0) << "the box's lines scrolled";
    EXPECT_EQ(panelBar->value(), 0) << "the tool panel stayed";

    // Once the text is finished, the same wheel event must scroll the panel as usual.
    Text().FinishText();
    QWheelEvent again(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &again);
    EXPECT_GT(panelBar->value(), 0) << "without a text the wheel scrolls the panel again";
}

TEST_F(TextAnnotationEditorTest, HidingTheWindowKeepsTheTypedText)
{
    ClickText({20, 30});
    Type(QStringLiteral("kept"));
    // Hiding the window commits the open text instead of dropping it.
    Form->hide();
    EXPECT_FALSE(Text().TextEditing());
    EXPECT_EQ(Form->Document().Annotations().size(), 1);
}

} // namespace
