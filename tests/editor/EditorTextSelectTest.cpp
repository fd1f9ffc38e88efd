// SPDX-License-Identifier: MIT
// The text-select tool with the real recognizer, in an offscreen window.
#include "EditorWindowFixture.h"

#include "editor/EditorPaintBox.h"
#include "support/QtWait.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTest>

namespace {

// Lines of text on white with a white margin all round, which the automatic crop takes away: the
// text then lies against the frame's border.
QImage MarginedTextPicture(const QStringList &lines)
{
    QImage picture(520, 40 + 40 * int(lines.size()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(20, 40 + 40 * i, lines[i]);
    return picture;
}

class EditorTextSelectTest : public TEditorWindowTest
{
protected:
    void Scan(const QStringList &lines, QStringList *messages = nullptr)
    {
        ScanPicture(FramedTextPicture(lines), messages);
    }

    void ScanPicture(const QImage &picture, QStringList *messages = nullptr)
    {
        Form->SetNoWatermark(true);
        Form->SetImage(picture, NoImageColor, false, csaNone);
        Form->tmrRedrawTimer();
        TModalDialogCloser closer;
        closer.Ignore(QStringLiteral("TRedactProgressForm"));
        Form->DoTextSelectExecute();
        if (messages)
            *messages = closer.Texts();
    }

    void Click(QPoint press, QPoint release)
    {
        Send(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(EditorTextSelectTest, CopiesALineOrAllOfThemAndNothingWhenTheButtonsDiffer)
{
    Scan({QStringLiteral("The meeting is on Tuesday"), QStringLiteral("Bring the quarterly report")});
    ASSERT_EQ(Form->Tool(), Tool_TextSelect);
    const QList<QRect> buttons = Form->TextSelectOverlay().Buttons();
    ASSERT_EQ(buttons.size(), 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // Hovering a line's button names the line; leaving the picture forgets it.
    Send(QEvent::MouseMove, buttons[1].center(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Form->TextSelectOverlay().Hover(), 1);
    EXPECT_EQ(Form->PaintBox()->toolTip().toStdString(), "Copy text to clipboard\nBring the quarterly report");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Form->PaintBox(), &leave);
    EXPECT_EQ(Form->TextSelectOverlay().Hover(), -1);
    EXPECT_TRUE(Form->PaintBox()->toolTip().isEmpty());

    Click(buttons[1].center(), buttons[1].center());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Bring the quarterly report");
    Click(buttons[2].center(), buttons[2].center());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "The meeting is on Tuesday\r\nBring the quarterly report");

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Click(buttons[0].center(), buttons[1].center());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "before") << "pressed on one, released on another";

    // Running the tool again switches it off.
    Form->DoTextSelectExecute();
    EXPECT_EQ(Form->Tool(), Tool_None);
    EXPECT_TRUE(Form->TextSelectOverlay().Sections().isEmpty());
}

// Cropped tight, every line starts against the frame's border (and the longest ends against
// it): each is still read whole.
TEST_F(EditorTextSelectTest, TextAgainstTheFramesBorderIsReadWhole)
{
    const QStringList lines = {QStringLiteral("Meeting notes for Tuesday"), QStringLiteral("Card: 4111 1111 1111 1111"),
        QStringLiteral("Expires 12/29"), QStringLiteral("Mail: jane.doe@example.com")};
    ScanPicture(MarginedTextPicture(lines));
    ASSERT_NE(Form->Document().DisplayedBitmap().size(), Form->Document().SourceBitmap().size()) << "cropped";
    QStringList read;
    for (const TOcrTextSection &section : Form->TextSelectOverlay().Sections())
        read.append(section.Text);
    EXPECT_EQ(read, lines);
}

TEST_F(EditorTextSelectTest, ChangingTheFrameLeavesTheToolAndNoTextSaysSo)
{
    Scan({QStringLiteral("The meeting is on Tuesday")});
    ASSERT_EQ(Form->Tool(), Tool_TextSelect);
    EXPECT_EQ(Form->TextSelectOverlay().Buttons().size(), 1);
    QTest::keyClick(Form->findChild<QSlider *>(QStringLiteral("trackWidth")), Qt::Key_End);
    Form->tmrRedrawTimer();
    EXPECT_EQ(Form->Tool(), Tool_None) << "the buttons belonged to the picture as it was";

    QStringList messages;
    Scan({QString()}, &messages);
    EXPECT_EQ(Form->Tool(), Tool_None);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first().toStdString(), "No text was detected in the screenshot.");
}

// A caption moves the picture: the copy buttons of the lines read before belong to a layout that
// is gone, and so does a selection.
TEST_F(EditorTextSelectTest, ACaptionTakesTheCopyButtonsAndTheSelectionAway)
{
    Scan({QStringLiteral("The meeting is on Tuesday")});
    ASSERT_EQ(Form->TextSelectOverlay().Sections().size(), 1);
    Form->SetTool(Tool_Caption);
    ASSERT_EQ(Form->TextSelectOverlay().Sections().size(), 1) << "choosing a tool keeps them";
    auto *edit = Form->findChild<QLineEdit *>(QStringLiteral("edtCaptionTop"));
    ASSERT_TRUE(edit);
    QTest::keyClicks(edit, QStringLiteral("Notes"));
    EXPECT_TRUE(Form->TextSelectOverlay().Sections().isEmpty());
    EXPECT_TRUE(Form->TextSelectOverlay().Buttons().isEmpty());
}

} // namespace
