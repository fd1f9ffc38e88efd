// SPDX-License-Identifier: MIT
// The editor's redaction command with the real recognizer, in an offscreen window.
#include "EditorWindowFixture.h"

#include "support/QtWait.h"

#include <QPainter>

namespace {

// A light picture with one line of text; Ink, where the text lies.
QImage TextPicture(const QString &text, QRect *ink = nullptr)
{
    QImage picture(520, 90, QImage::Format_RGB32);
    picture.fill(QColor(0xf6, 0xf6, 0xf6));
    QPainter painter(&picture);
    // A window's frame: nothing for the automatic crop to take away around the text.
    painter.setPen(QColor(0x90, 0x90, 0x90));
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.drawText(20, 50, text);
    if (ink)
        *ink = QFontMetrics(font).tightBoundingRect(text).translated(20, 50);
    return picture;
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

} // namespace
