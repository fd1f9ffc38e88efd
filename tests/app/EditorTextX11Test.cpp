// SPDX-License-Identifier: MIT
// The Text tool of a real capturo process on a private X server: a click on the capture opens the
// text box, typed text is committed with Ctrl+Enter and saved with the picture, and one Ctrl+Z
// takes it away again. Driven by xdotool like a user does.
//
// The fonts are pinned: the test program points fontconfig at DejaVu alone (FONTCONFIG_FILE, see
// the tests' main), and the program under test inherits that environment, so the desktop's
// general font it resolves for the text is DejaVu Sans.
#include "EditorX11Fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The frame around the screenshot in the saved picture: the default margin and border.
constexpr int FrameWidth = 30 + 3;

bool IsTextInk(QRgb pixel)
{
    // Black text, anti-aliased over the blue capture; the #212121 border is lighter than this.
    return qRed(pixel) < 0x18 && qGreen(pixel) < 0x18 && qBlue(pixel) < 0x30;
}

class EditorTextX11Test : public TEditorX11Fixture
{
protected:
    // The tool tiles: 44-pixel squares in rows of six under the Tools caption; the Text tile is
    // the third.
    static QPoint TextTile() { return {35 + 2 * 44, 107}; }
};

TEST_F(EditorTextX11Test, TypedTextIsSavedWhereItWasClickedAndOneUndoTakesItAway)
{
    QTemporaryDir saves;
    ASSERT_TRUE(saves.isValid());
    UseSettings(QStringLiteral("ScreenshotSaveDirectory=%1/\n").arg(saves.path()));
    const auto pngFiles = [&] {
        return QDir(saves.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    };
    const auto newestPicture = [&] {
        return QImage(saves.filePath(pngFiles().last())).convertToFormat(QImage::Format_RGB32);
    };

    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty()) << "the editor opens";
    Editor = editor;
    ASSERT_TRUE(WaitFor([&] { return pngFiles().size() == 1; })) << "the automatic save";
    const QImage plain = newestPicture();
    ASSERT_EQ(plain.size(), QSize(400 + 2 * FrameWidth, 300 + 2 * FrameWidth));
    QImage shown;
    ASSERT_TRUE(WaitForPicture(
        editor, [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); },
        shown));
    const QPoint capture = CaptureBox(shown).topLeft();

    // The Text tile, then a click on the capture: the white box opens there.
    ClickAt(TextTile());
    const QPoint click(60, 80);
    ClickAt(capture + click);
    ASSERT_TRUE(WaitForPicture(
        editor,
        [&](const QImage &picture) {
            return (picture.pixel(capture + click + QPoint(100, 40)) | 0xFF000000)
                == qRgb(255, 255, 255);
        },
        shown))
        << "the text box opens at the click";

    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
        QStringLiteral("Hello")});
    // Each keystroke is drawn into the picture under the box; Ctrl+Enter commits it and closes
    // the box, which uncovers the text.
    ASSERT_TRUE(WaitForPicture(
        editor,
        [&](const QImage &picture) {
            int ink = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 120; ++x)
                    ink += IsTextInk(picture.pixel(capture + click + QPoint(x, y)));
            return ink > 10;
        },
        shown))
        << "the typed text shows in the box";
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Return")});
    ASSERT_TRUE(WaitForPicture(
        editor,
        [&](const QImage &picture) {
            return (picture.pixel(capture + click + QPoint(100, 60)) | 0xFF000000) == DesktopColor;
        },
        shown))
        << "the box closes";

    // Quick Save writes the picture; the first time a note says where, which Return closes.
    QStringList windows = Session->VisibleWindows(QStringLiteral("capturo"));
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+d")});
    ASSERT_TRUE(WaitFor([&] { return pngFiles().size() == 2; })) << "Quick Save";
    const QString note = Session->WaitForNewWindow(QStringLiteral("capturo"), windows);
    ASSERT_FALSE(note.isEmpty()) << "the first Quick Save says where it saved";
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), note});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] {
        return !Session->VisibleWindows(QStringLiteral("capturo")).contains(note);
    })) << "the note closes";
    // The keyboard goes back to the editor once the note is gone.
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), editor});

    const QImage withText = newestPicture();
    ASSERT_EQ(withText.size(), plain.size());
    const QPoint textAt = QPoint(FrameWidth, FrameWidth) + click;
    QRect changed;
    int ink = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (withText.pixel(x, y) == plain.pixel(x, y))
                continue;
            changed |= QRect(x, y, 1, 1);
            ink += IsTextInk(withText.pixel(x, y));
        }
    EXPECT_GT(ink, 100) << "black text in the saved picture";
    EXPECT_TRUE(QRect(textAt - QPoint(2, 0), QSize(120, 40)).contains(changed))
        << "only where the text was clicked; changed " << changed.x() << "," << changed.y() << " "
        << changed.width() << "x" << changed.height();
    EXPECT_LE(changed.left(), textAt.x() + 4) << "the text starts at the click";
    EXPECT_LE(changed.top(), textAt.y() + 12);

    // One undo step takes the whole text away.
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    EXPECT_TRUE(WaitForPicture(
        editor,
        [&](const QImage &picture) {
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 120; ++x)
                    if (IsTextInk(picture.pixel(capture + click + QPoint(x, y))))
                        return false;
            return true;
        },
        shown))
        << "the text is undone";
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+d")});
    ASSERT_TRUE(WaitFor([&] { return pngFiles().size() == 3; })) << "Quick Save again";
    EXPECT_EQ(newestPicture(), plain) << "the saved picture is the capture as it came";
}

} // namespace
