// SPDX-License-Identifier: MIT
// The editor's keys, right-click menu and colour picker in a real capturo process on a private X
// server, driven by xdotool like a user does. What the desktop would open (the last saved file,
// its folder) is caught by an xdg-open of the test's own, first on the program's PATH.
#include "EditorX11Fixture.h"

#include "foundation/ColorScheme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The tiles counted as shown: pencil 0, ..., caption 3, ..., picker 7.
constexpr int PencilTile = 0;
constexpr int CaptionTile = 3;
constexpr int PickerTile = 7;
// The editor's tool column: the 8-pixel grip, then 300 pixels of panel.
constexpr int ToolColumnRight = 8 + 300;

class EditorKeysX11Test : public TEditorX11Fixture
{
protected:
    void SetUp() override
    {
        TEditorX11Fixture::SetUp();
        ASSERT_TRUE(Saves.isValid());
        ASSERT_TRUE(Bin.isValid());
        // The desktop's opener, as the program finds it: it notes what it was asked to open.
        OpenLog = Bin.filePath(QStringLiteral("opened"));
        QFile opener(Bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(OpenLog).toUtf8());
        opener.close();
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        FPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(Bin.path()) + ':' + FPath);
        UseSettings(QStringLiteral("ScreenshotSaveDirectory=%1/\n").arg(Saves.path()));
    }

    void TearDown() override
    {
        qputenv("PATH", FPath);
        TEditorX11Fixture::TearDown();
    }

    void Key(const char *keys) const
    {
        Xdotool({QStringLiteral("key"), QString::fromLatin1(keys)});
    }

    QStringList Pictures() const
    {
        return QDir(Saves.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    }

    // What was opened, as local paths (the desktop is handed file addresses).
    QStringList Opened() const
    {
        QFile log(OpenLog);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList paths;
        for (const QString &line :
            QString::fromLocal8Bit(log.readAll()).split(u'\n', Qt::SkipEmptyParts))
            paths.append(QUrl(line).toLocalFile());
        return paths;
    }

    bool EditorClosed() const
    {
        return WaitFor([&] { return !Session->VisibleWindows(QStringLiteral("capturo")).contains(Editor); });
    }

    // Opens the editor and waits for the capture's automatic save: closing then asks nothing.
    void OpenSavedCapture()
    {
        ASSERT_TRUE(OpenEditorShowingCapture()) << "the editor shows the capture";
        ASSERT_TRUE(WaitFor([&] { return Pictures().size() == 1; })) << "the automatic save";
        // The keys below go to the window with the keyboard: make sure it is the editor.
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), Editor});
    }

    QTemporaryDir Saves;
    QTemporaryDir Bin;
    QString OpenLog;

private:
    QByteArray FPath;
};

TEST_F(EditorKeysX11Test, EscapePutsTheToolAwayAndThenClosesTheEditor)
{
    OpenSavedCapture();
    ClickTile(PencilTile);
    Key("Escape");
    // With no tool a drag draws nothing; a stroke drawn after choosing the pencil again shows
    // that the drag itself arrives.
    DragOnCapture({40, 40}, {160, 40});
    ClickTile(PencilTile);
    DragOnCapture({40, 200}, {160, 200});
    QImage shown;
    ASSERT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) { return PixelAt(picture, {100, 200}) != DesktopColor; }, shown));
    EXPECT_EQ(PixelAt(shown, {100, 40}), DesktopColor) << "nothing drawn without a tool";
    Key("ctrl+z");
    ASSERT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) { return PixelAt(picture, {100, 200}) == DesktopColor; }, shown));

    Key("Escape");
    Key("Escape");
    EXPECT_TRUE(EditorClosed()) << "the second Escape closes the editor";
}

TEST_F(EditorKeysX11Test, CtrlZInACaptionBoxTakesBackTheTypingNotTheStroke)
{
    OpenSavedCapture();
    ClickTile(PencilTile);
    DragOnCapture({40, 40}, {160, 40});
    QImage shown;
    ASSERT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) { return PixelAt(picture, {100, 40}) != DesktopColor; }, shown));
    const QPoint before = Capture;

    // The caption tile gives the top caption box the keyboard; its text goes above the picture.
    ClickTile(CaptionTile);
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
        QStringLiteral("Caption")});
    ASSERT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) { return CaptureBox(picture).topLeft() != before; }, shown))
        << "the caption moves the screenshot";
    Key("ctrl+z");
    ASSERT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) { return CaptureBox(picture).topLeft() == before; }, shown))
        << "the typing is taken back";
    EXPECT_NE(PixelAt(shown, {100, 40}), DesktopColor) << "the stroke stays";
}

TEST_F(EditorKeysX11Test, MenuShortcutsRunWhileTheirItemsShow)
{
    OpenSavedCapture();
    // Quick Save: a new picture; the first time a note says where, and Return closes it.
    const QStringList windows = Session->VisibleWindows(QStringLiteral("capturo"));
    Key("ctrl+d");
    ASSERT_TRUE(WaitFor([&] { return Pictures().size() == 2; })) << "Ctrl+D saved";
    const QString note = Session->WaitForNewWindow(QStringLiteral("capturo"), windows);
    ASSERT_FALSE(note.isEmpty());
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), note});
    Key("Return");
    ASSERT_TRUE(WaitFor([&] { return !Session->VisibleWindows(QStringLiteral("capturo")).contains(note); }));
    // The keyboard goes back to the editor once the note is gone.
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), Editor});

    // The last saved picture and its folder open on the desktop.
    const QString last = Saves.filePath(Pictures().last());
    Key("ctrl+o");
    ASSERT_TRUE(WaitFor([&] { return Opened().size() == 1; })) << "Ctrl+O";
    EXPECT_EQ(Opened().at(0), last);
    Key("ctrl+l");
    ASSERT_TRUE(WaitFor([&] { return Opened().size() == 2; })) << "Ctrl+L";
    EXPECT_TRUE(Opened().at(1).startsWith(Saves.path())) << Opened().at(1).toStdString();

    // Once the file is gone Ctrl+O does nothing: the next thing opened is Ctrl+L's folder.
    ASSERT_TRUE(QFile::remove(last));
    Key("ctrl+o");
    Key("ctrl+e"); // sharing is not there yet: nothing either
    Key("ctrl+l");
    ASSERT_TRUE(WaitFor([&] { return Opened().size() == 3; }));
    EXPECT_TRUE(Opened().at(2).startsWith(Saves.path())) << "not the deleted file";
    EXPECT_NE(Opened().at(2), last);

    // A right click opens the menu, Escape closes it and leaves the editor open.
    const QStringList beforeMenu = Session->VisibleWindows(QStringLiteral("capturo"));
    ClickAt(Capture + QPoint(200, 150), "3");
    const QString menu = Session->WaitForNewWindow(QStringLiteral("capturo"), beforeMenu);
    ASSERT_FALSE(menu.isEmpty()) << "the menu opens";
    Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return !Session->VisibleWindows(QStringLiteral("capturo")).contains(menu); }));
    EXPECT_TRUE(Session->VisibleWindows(QStringLiteral("capturo")).contains(Editor));
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), Editor});

    // Take a new screenshot: the editor makes way.
    Key("ctrl+n");
    EXPECT_TRUE(EditorClosed());
}

// The picker's codes for the capture's colour, copied with their buttons and read back by
// another program.
TEST_F(EditorKeysX11Test, PickedColourCodesAreCopiedForOtherPrograms)
{
    OpenSavedCapture();
    ClickTile(PickerTile);
    ClickAt(Capture + QPoint(200, 150));
    // The picked colour's swatch shows in the tool column; below it the complementing colours,
    // then the two code rows, each ending in its copy button.
    QImage shown;
    QPoint swatch;
    ASSERT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) {
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < ToolColumnRight; ++x)
                    if ((picture.pixel(x, y) | 0xFF000000) == DesktopColor) {
                        swatch = QPoint(x, y);
                        return true;
                    }
            return false;
        },
        shown))
        << "the picked colour's swatch";
    // Icon pixels: close to the scheme's accent, the colour of every icon in the column.
    const QColor accent = PaletteFor(false).Accent;
    const auto isIcon = [&](QRgb pixel) {
        return std::abs(qRed(pixel) - accent.red()) + std::abs(qGreen(pixel) - accent.green())
            + std::abs(qBlue(pixel) - accent.blue())
            < 40;
    };
    // Copy buttons sit at the column's right end: the rows whose right part holds icon pixels.
    QList<int> buttonRows;
    for (int y = swatch.y() + 40; y < shown.height() && buttonRows.size() < 2; ++y) {
        bool icon = false;
        for (int x = ToolColumnRight - 60; x < ToolColumnRight && !icon; ++x)
            icon = isIcon(shown.pixel(x, y));
        if (icon && (buttonRows.isEmpty() || y > buttonRows.last() + 24))
            buttonRows.append(y);
    }
    ASSERT_EQ(buttonRows.size(), 2) << "two copy buttons";
    int buttonX = 0;
    for (int x = ToolColumnRight - 60; x < ToolColumnRight; ++x)
        for (int y = buttonRows[0]; y < buttonRows[0] + 18; ++y)
            if (isIcon(shown.pixel(x, y)))
                buttonX = x;

    const auto pasted = [&] {
        QProcess xclip;
        xclip.setProcessEnvironment(Session->Environment());
        xclip.start(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        xclip.waitForFinished(5000);
        return QString::fromUtf8(xclip.readAllStandardOutput());
    };
    ClickAt(QPoint(buttonX - 6, buttonRows[0] + 6));
    EXPECT_TRUE(WaitFor([&] { return pasted() == QStringLiteral("FF3366CC"); })) << pasted().toStdString();
    ClickAt(QPoint(buttonX - 6, buttonRows[1] + 6));
    EXPECT_TRUE(WaitFor([&] { return pasted() == QStringLiteral("51, 102, 204"); }))
        << pasted().toStdString();
}

} // namespace
