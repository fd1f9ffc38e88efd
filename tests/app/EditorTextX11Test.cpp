// SPDX-License-Identifier: MIT
// The Text tool of a real capturo process on a private X server: a click on the capture opens the
// text box, typed text is committed with Ctrl+Enter and saved with the picture, and one Ctrl+Z
// takes it away again. Driven by xdotool like a user does.
//
// The fonts are pinned: the test program points fontconfig at DejaVu alone (FONTCONFIG_FILE, see
// the tests' main), and the program under test inherits that environment, so the desktop's
// general font it resolves for the text is DejaVu Sans.
#include "platform/X11Display.h"
#include "platform/X11Screen.h"
#include "support/CapturoRunner.h"
#include "support/XvfbSuite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The colour the desktop is painted in, so the capture's content is known.
constexpr QRgb DesktopColor = qRgb(0x33, 0x66, 0xCC);
// The frame around the screenshot in the saved picture: the default margin and border.
constexpr int FrameWidth = 30 + 3;

bool IsTextInk(QRgb pixel)
{
    // Black text, anti-aliased over the blue capture; the #212121 border is lighter than this.
    return qRed(pixel) < 0x18 && qGreen(pixel) < 0x18 && qBlue(pixel) < 0x30;
}

bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

class EditorTextX11Test : public TXvfbSuite<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Session && Session->IsRunning());
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        Session->Run(
            QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QStringLiteral("#3366cc")});
        Runner = std::make_unique<TCapturoRunner>(*Session);
    }

    void TearDown() override { Runner.reset(); }

    QString Xdotool(const QStringList &arguments) const
    {
        return Session->Run(QStringLiteral("xdotool"), arguments);
    }

    QImage Grab(const QRect &rect) const
    {
        TX11Display display(Session->Display());
        TX11ScreenGrabber grabber(display);
        QImage picture;
        grabber.GrabScreenRect(rect, picture);
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    QRect WindowRect(const QString &window) const
    {
        const QString geometry = Xdotool({QStringLiteral("getwindowgeometry"), window});
        const QString position
            = geometry.section(QStringLiteral("Position: "), 1).section(u' ', 0, 0);
        const QString size = geometry.section(QStringLiteral("Geometry: "), 1).trimmed();
        return QRect(position.section(u',', 0, 0).toInt(), position.section(u',', 1, 1).toInt(),
            size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt());
    }

    // Grabs the window until Condition holds for what it shows, bounded.
    bool WaitForPicture(const QString &window, const std::function<bool(const QImage &)> &condition,
        QImage &last, int timeoutMs = 10000) const
    {
        return WaitFor(
            [&] {
                last = Grab(WindowRect(window));
                return !last.isNull() && condition(last);
            },
            timeoutMs);
    }

    // The bounding box of the pixels in the capture's colour.
    static QRect CaptureBox(const QImage &picture)
    {
        QRect box;
        for (int y = 0; y < picture.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (DesktopColor & 0xFFFFFF))
                    box |= QRect(x, y, 1, 1);
        }
        return box;
    }

    QString OpenEditorWithCapture()
    {
        Runner->Start({QStringLiteral("--capture-area")});
        if (Session->WaitForWindowOfSize(QStringLiteral("capturo"), Session->ScreenSize())
                .isEmpty())
            return {};
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("100"),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
            QStringLiteral("300"), QStringLiteral("250"), QStringLiteral("mousemove"),
            QStringLiteral("500"), QStringLiteral("400"), QStringLiteral("mouseup"),
            QStringLiteral("1")});
        return Session->WaitForWindow(QStringLiteral("^Capturo$"));
    }

    // A click inside the editor window, at window coordinates.
    void ClickAt(const QString &window, QPoint at) const
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
            QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QStringLiteral("1")});
    }

    // The tool tiles: 44-pixel squares in rows of six under the Tools caption; the Text tile is
    // the third.
    static QPoint TextTile() { return {35 + 2 * 44, 107}; }

    std::unique_ptr<TCapturoRunner> Runner;
};

TEST_F(EditorTextX11Test, TypedTextIsSavedWhereItWasClickedAndOneUndoTakesItAway)
{
    QTemporaryDir saves;
    ASSERT_TRUE(saves.isValid());
    ASSERT_TRUE(QDir().mkpath(Session->ConfigFolder() + QStringLiteral("/Capturo")));
    QFile settings(Session->ConfigFolder() + QStringLiteral("/Capturo/Capturo.dat"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(
        QStringLiteral("[Settings]\nScreenshotSaveDirectory=%1/\n").arg(saves.path()).toUtf8());
    settings.close();
    // The suite's later programs share the configuration folder: they get the defaults back.
    const auto restore = qScopeGuard([&] { QFile::remove(settings.fileName()); });
    const auto pngFiles = [&] {
        return QDir(saves.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    };
    const auto newestPicture = [&] {
        return QImage(saves.filePath(pngFiles().last())).convertToFormat(QImage::Format_RGB32);
    };

    const QString editor = OpenEditorWithCapture();
    ASSERT_FALSE(editor.isEmpty()) << "the editor opens";
    ASSERT_TRUE(WaitFor([&] { return pngFiles().size() == 1; })) << "the automatic save";
    const QImage plain = newestPicture();
    ASSERT_EQ(plain.size(), QSize(400 + 2 * FrameWidth, 300 + 2 * FrameWidth));
    QImage shown;
    ASSERT_TRUE(WaitForPicture(
        editor, [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); },
        shown));
    const QPoint capture = CaptureBox(shown).topLeft();

    // The Text tile, then a click on the capture: the white box opens there.
    ClickAt(editor, TextTile());
    const QPoint click(60, 80);
    ClickAt(editor, capture + click);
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
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(WaitFor([&] {
        return !Session->VisibleWindows(QStringLiteral("capturo")).contains(note);
    })) << "the note closes";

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
