// SPDX-License-Identifier: MIT
#pragma once

#include "platform/x11/X11Display.h"
#include "platform/x11/X11Screen.h"
#include "support/CapturoRunner.h"
#include "support/XvfbSuite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>


// The colour the desktop is painted in, so the capture's content is known.
inline constexpr QRgb DesktopColor = qRgb(0x33, 0x66, 0xCC);
inline constexpr QRgb BorderColor = qRgb(0x21, 0x21, 0x21);

inline bool IsChecker(QRgb pixel)
{
    return pixel == qRgb(0xFF, 0xFF, 0xFF) || pixel == qRgb(0xCC, 0xCC, 0xCC);
}

// The editor of a real capturo process on the suite's private X server, and what a user does
// to it: xdotool for the pointer and the keys, grabs of the screen for what it shows.
class TEditorX11Fixture : public TXvfbSuite<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Session && Session->IsRunning());
        ASSERT_FALSE(TCapturoRunner::Binary().isEmpty()) << "CAPTURO_BINARY is not set";
        Session->Run(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QStringLiteral("#3366cc")});
        Runner = std::make_unique<TCapturoRunner>(*Session);
    }

    void TearDown() override
    {
        Runner.reset();
        // The suite's later programs share the configuration folder: they get the defaults back.
        if (!FSettingsFile.isEmpty())
            QFile::remove(FSettingsFile);
    }

    // The program's settings for this test: "[Settings]" lines, written before it starts.
    void UseSettings(const QString &lines)
    {
        const QString folder = Session->ConfigFolder() + QStringLiteral("/Capturo");
        ASSERT_TRUE(QDir().mkpath(folder));
        FSettingsFile = folder + QStringLiteral("/Capturo.dat");
        QFile settings(FSettingsFile);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write((QStringLiteral("[Settings]\n") + lines).toUtf8());
    }

    // Polls Condition until it holds, bounded.
    static bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 30000)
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

    // A click inside the editor window, at window coordinates.
    void ClickAt(QPoint at, const char *button = "1") const
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), Editor,
            QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QString::fromLatin1(button)});
    }

    // Opens the editor with a 400 x 300 capture and waits until it is shown; Editor and Capture
    // are set for the helpers. False when it never shows.
    bool OpenEditorShowingCapture()
    {
        Editor = OpenEditorWithCapture();
        if (Editor.isEmpty())
            return false;
        QImage shown;
        if (!WaitForPicture(Editor,
                [](const QImage &picture) { return CaptureBox(picture).size() == QSize(400, 300); },
                shown))
            return false;
        Capture = CaptureBox(shown).topLeft();
        return true;
    }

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
        const QString position = geometry.section(QStringLiteral("Position: "), 1).section(u' ', 0, 0);
        const QString size = geometry.section(QStringLiteral("Geometry: "), 1).trimmed();
        return QRect(position.section(u',', 0, 0).toInt(), position.section(u',', 1, 1).toInt(),
            size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt());
    }

    // Grabs the window until Condition holds for what it shows, bounded.
    bool WaitForPicture(const QString &window, const std::function<bool(const QImage &)> &condition,
        QImage &last, int timeoutMs = 30000) const
    {
        QElapsedTimer timer;
        timer.start();
        do {
            last = Grab(WindowRect(window));
            if (!last.isNull() && condition(last))
                return true;
            QThread::msleep(50);
        } while (timer.elapsed() < timeoutMs);
        return false;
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

    // How far the framed result reaches left of the screenshot, along the middle row: up to the
    // first checkerboard pixel of the view's own background.
    static int ResultReachLeft(const QImage &picture, const QRect &capture)
    {
        const int y = capture.center().y();
        int x = capture.left() - 1;
        while (x >= 0 && !IsChecker(picture.pixel(x, y) | 0xFF000000))
            --x;
        return capture.left() - 1 - x;
    }

    QString OpenEditorWithCapture()
    {
        Program = Runner->Start({QStringLiteral("--capture-area")});
        if (Session->WaitForWindowOfSize(QStringLiteral("capturo"), Session->ScreenSize()).isEmpty())
            return {};
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("100"), QStringLiteral("100"),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
            QStringLiteral("300"), QStringLiteral("250"), QStringLiteral("mousemove"),
            QStringLiteral("500"), QStringLiteral("400"), QStringLiteral("mouseup"),
            QStringLiteral("1")});
        return Session->WaitForWindow(QStringLiteral("^Capturo$"));
    }

    // The clipboard server a capturo left behind, found by the session's private runtime
    // folder in its arguments.
    bool ClipboardServerRunning() const
    {
        return !Session->Run(QStringLiteral("pgrep"), {QStringLiteral("-f"),
                QStringLiteral("serve-clipboard ") + Session->RuntimeFolder()})
                    .trimmed()
                    .isEmpty();
    }

    QImage PastedPng(int timeoutMs = 30000) const
    {
        QImage pasted;
        QElapsedTimer timer;
        timer.start();
        while (pasted.isNull() && timer.elapsed() < timeoutMs) {
            QProcess xclip;
            xclip.setProcessEnvironment(Session->Environment());
            xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                    QStringLiteral("image/png"), QStringLiteral("-o")});
            if (xclip.waitForFinished(5000) && xclip.exitCode() == 0)
                pasted.loadFromData(xclip.readAllStandardOutput(), "PNG");
            if (pasted.isNull())
                QThread::msleep(50);
        }
        return pasted;
    }

    // The tool tiles: 44-pixel squares in rows of six under the Tools caption; an index counts
    // the tiles shown (pencil 0, highlighter 1, ..., rectangle 6, picker 7, select 8, move 9).
    void ClickTile(int index) const
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), Editor,
            QString::number(35 + index % 6 * 44), QString::number(107 + index / 6 * 44),
            QStringLiteral("click"), QStringLiteral("1")});
    }

    // A drag with the left button between two points of the capture, through their middle.
    void DragOnCapture(QPoint from, QPoint to) const
    {
        const QPoint a = Capture + from;
        const QPoint b = Capture + to;
        const QPoint middle = (a + b) / 2;
        const auto moveTo = [&](QPoint point) {
            return QStringList {QStringLiteral("mousemove"), QStringLiteral("--window"), Editor,
                QString::number(point.x()), QString::number(point.y())};
        };
        Xdotool(moveTo(a) + QStringList {QStringLiteral("mousedown"), QStringLiteral("1")}
            + moveTo(middle) + moveTo(b) + QStringList {QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    QRgb PixelAt(const QImage &picture, QPoint at) const
    {
        return picture.pixel(Capture + at) | 0xFF000000;
    }

    std::unique_ptr<TCapturoRunner> Runner;
    QProcess *Program = nullptr;
    // The editor window and where the capture lies in it, for the helpers above.
    QString Editor;
    QPoint Capture;

private:
    QString FSettingsFile;
};
