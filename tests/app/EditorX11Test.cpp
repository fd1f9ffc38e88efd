// SPDX-License-Identifier: MIT
// The editor of a real capturo process on a private X server: a capture dragged over the overlay
// opens framed in it, and its controls change the picture, driven by xdotool like a user does.
#include "EditorX11Fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class EditorX11Test : public TEditorX11Fixture
{
};

TEST_F(EditorX11Test, DraggedCaptureOpensFramedInTheEditor)
{
    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty()) << "the editor opens";
    QImage shown;
    const bool framed = WaitForPicture(editor,
        [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); }, shown);
    ASSERT_TRUE(framed) << "the 400 x 300 capture is shown unscaled; seen "
                        << CaptureBox(shown).width() << " x " << CaptureBox(shown).height();
    const QRect capture = CaptureBox(shown);
    // The default border: 3 pixels of #212121 right around the screenshot.
    for (const QPoint &point : {QPoint(capture.left() - 1, capture.center().y()),
             QPoint(capture.left() - 3, capture.center().y()),
             QPoint(capture.center().x(), capture.top() - 2),
             QPoint(capture.right() + 2, capture.center().y())})
        EXPECT_EQ(shown.pixel(point) | 0xFF000000, BorderColor) << point.x() << "," << point.y();
    EXPECT_EQ(ResultReachLeft(shown, capture), 3 + 30) << "border and default background band";
}

TEST_F(EditorX11Test, BackgroundSizeSliderWidensTheBand)
{
    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty()) << "the editor opens";
    QImage shown;
    ASSERT_TRUE(WaitForPicture(editor,
        [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); }, shown));

    // The section captions sit in 32-pixel rows below the 40-pixel title, inside the 8-pixel
    // grip: close Tools, open Background Settings, then its first control takes the keyboard.
    auto click = [&](int x, int y) {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), editor, QString::number(x),
            QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    };
    click(80, 8 + 40 + 16);
    click(80, 8 + 40 + 2 * 32 + 16);
    // Tab walks to the slider (the buttons on the way ignore End); End moves it to its end.
    const auto widenedBand = [](const QImage &picture) {
        const QRect capture = CaptureBox(picture);
        return capture.size() == QSize(400, 300) && ResultReachLeft(picture, capture) == 3 + 150;
    };
    bool widened = false;
    for (int tab = 0; tab < 8 && !widened; ++tab) {
        Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("End")});
        widened = WaitForPicture(editor, widenedBand, shown, 1000);
    }
    EXPECT_TRUE(widened) << "the band is as wide as the slider's end; reach "
                         << ResultReachLeft(shown, CaptureBox(shown));
}

// Every drawing tool through real pointer input: each leaves its mark where it was dragged, and
// Ctrl+Z takes the marks back one by one.
TEST_F(EditorX11Test, ToolsDrawWhereTheyAreDraggedAndUndoTakesThemBack)
{
    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty());
    QImage shown;
    ASSERT_TRUE(WaitForPicture(editor,
        [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); }, shown));
    const QPoint capture = CaptureBox(shown).topLeft();
    Editor = editor;
    Capture = capture;
    struct TCase
    {
        const char *Tool;
        int Tile;
        QPoint From, To, Check;
    };
    const TCase cases[] = {
        {"freehand", 0, {40, 40}, {160, 40}, {100, 40}},
        {"highlighter", 1, {40, 120}, {160, 120}, {100, 120}},
        {"arrow", 5, {220, 40}, {340, 100}, {280, 70}},
        {"rectangle", 6, {220, 150}, {340, 250}, {220, 200}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Tool);
        ClickTile(c.Tile);
        DragOnCapture(c.From, c.To);
        const bool marked = WaitForPicture(editor,
            [&](const QImage &picture) { return PixelAt(picture, c.Check) != DesktopColor; },
            shown);
        EXPECT_TRUE(marked) << "the stroke shows on the screenshot";
        EXPECT_EQ(PixelAt(shown, {100, 200}), DesktopColor) << "away from every stroke";
    }
    // The blur softens the border into the screenshot where it crosses it.
    ClickTile(4);
    DragOnCapture({-2, 200}, {40, 260}); // pressed on the 3-pixel border
    EXPECT_TRUE(WaitForPicture(editor,
        [&](const QImage &picture) {
            const QRgb edge = PixelAt(picture, {0, 230});
            return edge != DesktopColor && edge != (BorderColor | 0xFF000000);
        },
        shown))
        << "the blurred patch mixes border and screenshot";

    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    EXPECT_TRUE(WaitForPicture(editor,
        [&](const QImage &picture) { return PixelAt(picture, {0, 230}) == DesktopColor; }, shown))
        << "the blur is undone";
    for (int i = 3; i >= 0; --i) {
        SCOPED_TRACE(cases[i].Tool);
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
        EXPECT_TRUE(WaitForPicture(editor,
            [&](const QImage &picture) {
                return PixelAt(picture, cases[i].Check) == DesktopColor;
            },
            shown))
            << "undone";
    }
}

// Moving an edit and selecting an area with real pointer input.
TEST_F(EditorX11Test, MoveToolCarriesAStrokeAndSelectDimsTheRest)
{
    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty());
    QImage shown;
    ASSERT_TRUE(WaitForPicture(editor,
        [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); }, shown));
    const QPoint capture = CaptureBox(shown).topLeft();
    Editor = editor;
    Capture = capture;

    ClickTile(0);
    DragOnCapture({40, 40}, {160, 40});
    ASSERT_TRUE(WaitForPicture(editor,
        [&](const QImage &picture) { return PixelAt(picture, {100, 40}) != DesktopColor; }, shown));
    ClickTile(9); // Move appears once there is an edit to move
    DragOnCapture({100, 40}, {100, 140});
    EXPECT_TRUE(WaitForPicture(editor,
        [&](const QImage &picture) {
            return PixelAt(picture, {100, 40}) == DesktopColor
                && PixelAt(picture, {100, 140}) != DesktopColor;
        },
        shown))
        << "the stroke left its place and lies 100 pixels lower";

    ClickTile(8);
    DragOnCapture({200, 150}, {300, 250});
    EXPECT_TRUE(WaitForPicture(editor,
        [&](const QImage &picture) {
            const QRgb outside = PixelAt(picture, {50, 270});
            return qBlue(outside) < qBlue(DesktopColor) - 60
                && PixelAt(picture, {250, 200}) == DesktopColor;
        },
        shown))
        << "outside the selection the picture is dimmed, inside it is not";
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(WaitForPicture(editor,
        [&](const QImage &picture) { return PixelAt(picture, {50, 270}) == DesktopColor; },
        shown))
        << "Escape cancels the selection";
}

// Ctrl+C puts the framed picture on the clipboard, where another program reads it as PNG, also
// after Capturo was ended with SIGTERM, until another program copies something.
TEST_F(EditorX11Test, CopiedPictureOutlivesTheProgramUntilSomethingElseIsCopied)
{
    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty());
    QImage shown;
    ASSERT_TRUE(WaitForPicture(editor,
        [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); }, shown));
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
    const QImage pasted = PastedPng();
    // The first copy of a run says so once, in a note that Return closes.
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_FALSE(pasted.isNull()) << "image/png is offered";
    EXPECT_EQ(pasted.size(), QSize(400 + 2 * 33, 300 + 2 * 33)) << "the whole framed result";
    EXPECT_EQ(pasted.pixel(33 + 200, 33 + 150) | 0xFF000000, DesktopColor);

    ASSERT_TRUE(Program);
    Program->terminate(); // SIGTERM, as a session ending sends
    ASSERT_TRUE(Program->waitForFinished(10000));
    EXPECT_EQ(Program->exitCode(), 0) << "an orderly end";
    const QImage kept = PastedPng();
    ASSERT_FALSE(kept.isNull()) << "the picture is still on the clipboard";
    EXPECT_EQ(kept.size(), pasted.size());

    // Another program copies text; xclip hands its selection to a child of its own and ends.
    QProcess copy;
    copy.setProcessEnvironment(Session->Environment());
    copy.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    ASSERT_TRUE(copy.waitForStarted());
    copy.write("something else");
    copy.waitForBytesWritten();
    copy.closeWriteChannel();
    ASSERT_TRUE(copy.waitForFinished(5000));
    QElapsedTimer timer;
    timer.start();
    while (ClipboardServerRunning() && timer.elapsed() < 10000)
        QThread::msleep(50);
    EXPECT_FALSE(ClipboardServerRunning()) << "the keeper ends once its picture is replaced";
}

// A capture is saved by itself into the save folder, and "Edit in" saves it again and hands the
// file to the configured editor as one argument.
TEST_F(EditorX11Test, CaptureIsSavedByItselfAndOpensInTheExternalEditor)
{
    QTemporaryDir saves;
    ASSERT_TRUE(saves.isValid());
    const QString recorded = saves.filePath(QStringLiteral("argv"));
    ASSERT_TRUE(QDir().mkpath(Session->ConfigFolder() + QStringLiteral("/Capturo")));
    QFile settings(Session->ConfigFolder() + QStringLiteral("/Capturo/Capturo.dat"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[Settings]\nScreenshotSaveDirectory=%1/\nImageEditorCommand=\"%2\" "
                                  "\"{file}\"\nImageEditorCustomized=1\n")
                       .arg(saves.path(), QStringLiteral(CAPTURO_ARGV_RECORDER))
                       .toUtf8());
    settings.close();
    // The suite's later programs share the configuration folder: they get the defaults back.
    const auto restore = qScopeGuard([&] {
        QFile::remove(settings.fileName());
        qunsetenv("CAPTURO_ARGV_FILE");
    });
    qputenv("CAPTURO_ARGV_FILE", recorded.toLocal8Bit());
    const auto pngFiles = [&] {
        return QDir(saves.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    };

    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty());
    QElapsedTimer timer;
    timer.start();
    while (pngFiles().isEmpty() && timer.elapsed() < 10000)
        QThread::msleep(50);
    ASSERT_EQ(pngFiles().size(), 1) << "the automatic save";
    EXPECT_EQ(QImageReader(saves.filePath(pngFiles().first())).size(), QSize(466, 366));

    // The footer's buttons take the keyboard in order: Copy, then Edit in.
    Xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")});
    timer.restart();
    while (!QFile::exists(recorded) && timer.elapsed() < 10000)
        QThread::msleep(50);
    QFile arguments(recorded);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly)) << "the editor was started";
    const QList<QByteArray> argv = arguments.readAll().split('\0');
    ASSERT_EQ(argv.size(), 2) << "one argument, ended by its NUL";
    const QString opened = QString::fromLocal8Bit(argv.first());
    EXPECT_TRUE(opened.startsWith(saves.path() + u'/')) << opened.toStdString();
    EXPECT_TRUE(QImageReader(opened).canRead()) << "the file it was given holds the picture";
    EXPECT_EQ(pngFiles().size(), 2);
}

// Ctrl+S opens the save dialog; a typed name is written there as PNG (the dialog's first
// filter) and read back by an independent decoder.
TEST_F(EditorX11Test, SaveDialogWritesTheTypedName)
{
    QTemporaryDir saves;
    ASSERT_TRUE(saves.isValid());
    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty());
    QImage shown;
    ASSERT_TRUE(WaitForPicture(editor,
        [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); }, shown));
    const QStringList before = Session->VisibleWindows(QStringLiteral("capturo"));
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    const QString dialog = Session->WaitForNewWindow(QStringLiteral("capturo"), before);
    ASSERT_FALSE(dialog.isEmpty()) << "the save dialog opens";
    // Typing starts once the dialog has the keyboard; the proposed name is selected in the name
    // field, so typing replaces it.
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    const QString target = saves.filePath(QStringLiteral("typed name"));
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), target});
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    const QString written = target + QStringLiteral(".png");
    // The bound only ends a hang: a busy machine may take long to encode and write.
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(written) && timer.elapsed() < 60000)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(written))
        << "saved instead: " << QDir(saves.path()).entryList(QDir::Files).join(u',').toStdString();
    const QString identified
        = Session->Run(QStringLiteral("identify"), {QStringLiteral("-format"),
                                                       QStringLiteral("%m %wx%h"), written});
    EXPECT_EQ(identified.trimmed(), QStringLiteral("PNG 466x366"));
}

} // namespace
