// SPDX-License-Identifier: MIT
// The undo history of the real program on a 4K screen: thirty-two long strokes over a 4K picture
// are all kept, and undoing them all gives back exactly the picture copied before drawing.
#include "EditorX11Fixture.h"

#include <QPainter>
#include <QTemporaryDir>

namespace {

class EditorUndo4KX11Test : public TEditorX11Fixture
{
protected:
    static void SetUpTestSuite() { StartSession(3840, 2160); }

    // Empties the clipboard, so that the next copy is known to be a new one.
    void ClearClipboard() const
    {
        QProcess copy;
        copy.setProcessEnvironment(Session->Environment());
        copy.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
        ASSERT_TRUE(copy.waitForStarted());
        copy.write("-");
        copy.closeWriteChannel();
        ASSERT_TRUE(copy.waitForFinished(5000));
    }

    // Ctrl+C in the editor, then the picture it put on the clipboard.
    QImage Copied()
    {
        ClearClipboard();
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
        QImage pasted = PastedPng(120000);
        if (FirstCopy) {
            // The first copy of a run says so once, in a note that Return closes.
            Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            FirstCopy = false;
        }
        return pasted.convertToFormat(QImage::Format_ARGB32);
    }

    bool FirstCopy = true;
};

TEST_F(EditorUndo4KX11Test, ThirtyTwoLongStrokesAllUndoneGiveBackThePictureCopiedBefore)
{
    // A screen-sized picture with something on it, opened from a file.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(3840, 2160, QImage::Format_RGB32);
    picture.fill(qRgb(0xE8, 0xEC, 0xF2));
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(300, 300, 1600, 900), qRgb(0xD0, 0x40, 0x20));
        painter.fillRect(QRect(2200, 1200, 1200, 700), qRgb(0x20, 0x60, 0xA0));
        // Corners that differ: the picture is not cropped, the result stays 4K and more.
        painter.fillRect(QRect(0, 0, 40, 40), qRgb(0x40, 0x40, 0x40));
    }
    const QString file = folder.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(picture.save(file));
    Program = Runner->Start({file});
    Editor = Session->WaitForWindow(QStringLiteral("^Capturo$"), 120000);
    ASSERT_FALSE(Editor.isEmpty()) << "the editor opens";
    const QRect window = WindowRect(Editor);
    // The view shows the picture once its red block is on the screen.
    const auto showsPicture = [](const QImage &grab) {
        for (int y = 0; y < grab.height(); y += 4)
            for (int x = 0; x < grab.width(); x += 4)
                if ((grab.pixel(x, y) | 0xFF000000) == qRgb(0xD0, 0x40, 0x20))
                    return true;
        return false;
    };
    QImage shown;
    ASSERT_TRUE(WaitForPicture(Editor, showsPicture, shown, 120000));

    const QImage before = Copied();
    ASSERT_FALSE(before.isNull()) << "the picture is copied before drawing";
    ASSERT_GT(before.width(), 3840) << "the framed 4K result";

    // Thirty-two strokes from corner to corner of the view, each a little to the right of the one
    // before, drawn with the pen.
    ClickTile(0);
    const QRect view(window.width() * 2 / 5, window.height() / 6, window.width() / 2, window.height() * 2 / 3);
    for (int stroke = 0; stroke < 32; ++stroke) {
        QStringList drag;
        for (int step = 0; step <= 12; ++step) {
            const QPoint at(view.left() + stroke * 6 + step * (view.width() - 200) / 12,
                view.top() + step * view.height() / 12);
            drag << QStringLiteral("mousemove") << QStringLiteral("--window") << Editor << QString::number(at.x())
                 << QString::number(at.y());
            if (step == 0)
                drag << QStringLiteral("mousedown") << QStringLiteral("1");
        }
        drag << QStringLiteral("mouseup") << QStringLiteral("1");
        Xdotool(drag);
    }
    const QImage drawn = Copied();
    ASSERT_EQ(drawn.size(), before.size());
    EXPECT_NE(drawn, before) << "the strokes are on the picture";

    for (int undo = 0; undo < 32; ++undo)
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    const QImage undone = Copied();
    ASSERT_EQ(undone.size(), before.size());
    EXPECT_TRUE(undone == before) << "every stroke undone, nothing left behind";
}

} // namespace
