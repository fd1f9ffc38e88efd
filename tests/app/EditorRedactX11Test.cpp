// SPDX-License-Identifier: MIT
// Redaction and text selection in the editor of a real capturo process on a private X server,
// with the real recognizer: a captured window's card number, expiry date and e-mail address are
// covered before the picture saves itself, Undo brings them back, a recognised line is copied for
// other programs, and every way of giving up a scan leaves the picture as it was.
#include "EditorX11Fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The mark in a picture's top-left corner by which it is found again in a capture.
constexpr QRgb MarkColor = qRgb(0xFF, 0x00, 0xFF);
constexpr QPoint MarkOffset(2, 2);

struct TTextPicture
{
    QImage Image;
    QRect Harmless;        // a line that stays as it is
    QList<QRect> Secrets;  // the values that are covered
};

// Text in black on white, PixelSize high, a line each Pitch pixels; the part of a line after its
// label is a secret when it is sensitive.
TTextPicture TextPicture(QSize size, const QList<std::pair<QString, QString>> &lines, int pixelSize = 18, int pitch = 40)
{
    TTextPicture picture;
    picture.Image = QImage(size, QImage::Format_RGB32);
    picture.Image.fill(Qt::white);
    QPainter painter(&picture.Image);
    painter.fillRect(QRect(MarkOffset, QSize(6, 6)), QColor::fromRgb(MarkColor));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (int i = 0; i < lines.size(); ++i) {
        const auto &[label, value] = lines[i];
        const QPoint baseline(20, pitch + pitch * i);
        painter.drawText(baseline, label + value);
        if (value.isEmpty()) {
            picture.Harmless |= metrics.tightBoundingRect(label).translated(baseline);
        } else {
            const int valueLeft = metrics.horizontalAdvance(label);
            picture.Secrets.append(metrics.tightBoundingRect(value).translated(baseline + QPoint(valueLeft, 0)));
        }
    }
    return picture;
}

TTextPicture CardPicture()
{
    return TextPicture(QSize(520, 200), {{QStringLiteral("Meeting notes for Tuesday"), {}},
        {QStringLiteral("Card: "), QStringLiteral("4111 1111 1111 1111")},
        {QStringLiteral("Expires "), QStringLiteral("12/29")},
        {QStringLiteral("Mail: "), QStringLiteral("jane.doe@example.com")}});
}

// A window full of text that takes the recognizer seconds, an address on every line.
TTextPicture LongScanPicture()
{
    QList<std::pair<QString, QString>> lines;
    for (int i = 0; i < 32; ++i)
        lines.append({QStringLiteral("Line %1 of ordinary words, reach ").arg(i), QStringLiteral("person%1@example.com").arg(i)});
    return TextPicture(QSize(1100, 700), lines, 14, 21);
}

// Where the picture's top-left corner lies in a capture of it; (-1, -1) when it does not show.
QPoint PictureOrigin(const QImage &capture)
{
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x)
            if ((capture.pixel(x, y) | 0xFF000000) == MarkColor)
                return QPoint(x, y) - MarkOffset;
    return QPoint(-1, -1);
}

bool SameArea(const QImage &shown, QPoint origin, const QImage &source, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shown.pixel(origin + QPoint(x, y)) | 0xFF000000) != (source.pixel(x, y) | 0xFF000000))
                return false;
    return true;
}

// One colour over the whole area, and none of the text's ink left.
bool CoveredArea(const QImage &shown, QPoint origin, const QRect &area)
{
    const QRgb fill = shown.pixel(origin + area.topLeft()) | 0xFF000000;
    if (qGray(fill) < 128)
        return false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shown.pixel(origin + QPoint(x, y)) | 0xFF000000) != fill)
                return false;
    return true;
}

class EditorRedactX11Test : public TEditorX11Fixture
{
protected:
    void SetUp() override
    {
        TEditorX11Fixture::SetUp();
        ASSERT_TRUE(Saves.isValid());
    }

    void TearDown() override
    {
        if (Viewer) {
            Viewer->kill();
            Viewer->waitForFinished(5000);
        }
        TEditorX11Fixture::TearDown();
    }

    void UseSettingsWith(const QString &lines)
    {
        UseSettings(QStringLiteral("ScreenshotSaveDirectory=%1/\n").arg(Saves.path()) + lines);
    }

    QStringList SavedFiles() const { return QDir(Saves.path()).entryList({QStringLiteral("*.png")}, QDir::Files); }

    QImage SavedPicture(int timeoutMs) const
    {
        if (!WaitFor([&] { return !SavedFiles().isEmpty(); }, timeoutMs))
            return {};
        return QImage(QDir(Saves.path()).filePath(SavedFiles().first()));
    }

    // Shows Picture in a window of another program and returns that window.
    QString ShowInWindow(const QImage &picture)
    {
        const QString file = Saves.filePath(QStringLiteral("shown.bmp"));
        if (!picture.save(file))
            return {};
        Viewer = std::make_unique<QProcess>();
        Viewer->setProcessEnvironment(Session->Environment());
        Viewer->start(QStringLiteral("display"), {QStringLiteral("-title"), QStringLiteral("textpicture"),
            QStringLiteral("-geometry"), QStringLiteral("+20+30"), file});
        return Session->WaitForWindow(QStringLiteral("textpicture"));
    }

    // Captures Window the way a user does and returns the editor that opens with it.
    bool CaptureWindow(const QString &window)
    {
        Program = Runner->Start({QStringLiteral("--capture-window")});
        if (Session->WaitForWindowOfSize(QStringLiteral("capturo"), Session->ScreenSize()).isEmpty())
            return false;
        const QPoint middle = WindowRect(window).center();
        Xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
            QStringLiteral("click"), QStringLiteral("1")});
        Editor = Session->WaitForWindow(QStringLiteral("^Capturo$"));
        return !Editor.isEmpty();
    }

    QString ClipboardText() const
    {
        QProcess xclip;
        xclip.setProcessEnvironment(Session->Environment());
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
        if (!xclip.waitForFinished(5000) || xclip.exitCode() != 0)
            return {};
        return QString::fromUtf8(xclip.readAllStandardOutput());
    }

    // The progress dialog of a scan that lasts, once it shows.
    QString WaitForScanDialog() const { return Session->WaitForWindow(QStringLiteral("^Redact"), 60000); }

    void ClickIn(const QString &window, QPoint at) const
    {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
            QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // A key pressed as a user does: in the window once it has the keyboard focus, not in
    // whichever window had it a moment before.
    void PressIn(const QString &window, const QString &key) const
    {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        Xdotool({QStringLiteral("key"), key});
    }

    QTemporaryDir Saves;
    std::unique_ptr<QProcess> Viewer;
};

TEST_F(EditorRedactX11Test, AutomaticRedactionCoversTheCardBeforeTheSaveAndUndoBringsItBack)
{
    UseSettingsWith(QStringLiteral("AutoRedact=1\n"));
    const TTextPicture card = CardPicture();
    const QString window = ShowInWindow(card.Image);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(CaptureWindow(window));

    const QImage saved = SavedPicture(60000);
    ASSERT_FALSE(saved.isNull()) << "saved by itself once redacted";
    const QPoint origin = PictureOrigin(saved);
    ASSERT_NE(origin, QPoint(-1, -1));
    for (const QRect &secret : card.Secrets)
        EXPECT_TRUE(CoveredArea(saved, origin, secret)) << secret.x() << "," << secret.y();
    EXPECT_TRUE(SameArea(saved, origin, card.Image, card.Harmless.adjusted(-2, -2, 2, 2)));
    EXPECT_TRUE(SameArea(saved, origin, card.Image, QRect(400, 0, 120, 200))) << "right of the text";
    EXPECT_EQ(SavedFiles().size(), 1);

    // One Undo brings every covered value back on the screen.
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), Editor});
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
    QImage shown;
    EXPECT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) {
            const QPoint at = PictureOrigin(picture);
            if (at == QPoint(-1, -1))
                return false;
            for (const QRect &secret : card.Secrets)
                if (!SameArea(picture, at, card.Image, secret))
                    return false;
            return true;
        },
        shown));
}

TEST_F(EditorRedactX11Test, TextSelectCopiesALineForOtherPrograms)
{
    UseSettingsWith({});
    const TTextPicture card = CardPicture();
    const QString window = ShowInWindow(card.Image);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(CaptureWindow(window));
    QImage shown;
    ASSERT_TRUE(WaitForPicture(Editor, [](const QImage &picture) { return PictureOrigin(picture) != QPoint(-1, -1); }, shown));
    const QPoint origin = PictureOrigin(shown);

    // Tiles: ..., Select 8, Redact 9, Text Select 10 (Move shows only once there are edits).
    ClickTile(10);
    // The line's copy button sits right of its end, level with its top.
    const QRect button(origin + QPoint(card.Harmless.right() + 5, card.Harmless.top()), QSize(28, 28));
    ASSERT_TRUE(WaitForPicture(Editor,
        [&](const QImage &picture) {
            for (int x = button.left() + 4; x < button.right() - 4; ++x)
                if ((picture.pixel(x, button.center().y()) | 0xFF000000) != qRgb(0xFF, 0xFF, 0xFF))
                    return true;
            return false;
        },
        shown, 30000))
        << "the copy buttons show once the text is read";
    ClickAt(button.center());
    QString copied;
    EXPECT_TRUE(WaitFor([&] { return (copied = ClipboardText()) == QStringLiteral("Meeting notes for Tuesday"); }))
        << copied.toStdString();
}

// Every way a scan ends early: nothing is covered, nothing saved by itself, and the editor goes on
// (or the program ends in order). A file handed over meanwhile waits for the scan, and the scan's
// rectangles never land on it.
TEST_F(EditorRedactX11Test, GivingUpAScanLeavesThePictureAsItWas)
{
    enum TShown { shLongScan, shCard, shNothing };
    struct
    {
        const char *Name;
        std::function<void()> Act;
        TShown Shown;
        int Saved;
    } cases[] = {
        {"Escape as soon as the editor shows",
            [this] { PressIn(Editor, QStringLiteral("Escape")); }, shLongScan, 0},
        {"Escape in the dialog",
            [this] {
                const QString dialog = WaitForScanDialog();
                ASSERT_FALSE(dialog.isEmpty());
                PressIn(dialog, QStringLiteral("Escape"));
            },
            shLongScan, 0},
        {"drawing tried, then Cancel",
            [this] {
                const QString dialog = WaitForScanDialog();
                ASSERT_FALSE(dialog.isEmpty());
                ClickTile(0); // the pencil, and a stroke across the picture
                Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), Editor, QStringLiteral("500"),
                    QStringLiteral("200"), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                    QStringLiteral("--window"), Editor, QStringLiteral("700"), QStringLiteral("300"),
                    QStringLiteral("mouseup"), QStringLiteral("1")});
                const QRect rect = WindowRect(dialog);
                ClickIn(dialog, QPoint(rect.width() - 20 - 40, rect.height() - 20 - 12));
            },
            shLongScan, 0},
        {"the program told to end",
            [this] {
                ASSERT_FALSE(WaitForScanDialog().isEmpty());
                Program->terminate();
            },
            shNothing, 0},
        {"a file handed over",
            [this] {
                ASSERT_FALSE(WaitForScanDialog().isEmpty());
                const QString card = Saves.filePath(QStringLiteral("card.bmp"));
                ASSERT_TRUE(CardPicture().Image.save(card));
                QProcess *second = Runner->Start({card});
                ASSERT_TRUE(second->waitForFinished(30000)) << "handed over to the running program";
            },
            shCard, 1},
    };
    UseSettingsWith(QStringLiteral("AutoRedact=1\n"));
    const TTextPicture scanned = LongScanPicture();
    const QString window = ShowInWindow(scanned.Image);
    ASSERT_FALSE(window.isEmpty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const QString &file : QDir(Saves.path()).entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::remove(Saves.filePath(file));
        ASSERT_TRUE(CaptureWindow(window));
        c.Act();
        if (c.Shown == shNothing) {
            EXPECT_TRUE(Program->waitForFinished(20000)) << "the program ends without waiting for the scan";
            EXPECT_EQ(Program->exitCode(), 0);
            EXPECT_TRUE(SavedFiles().isEmpty());
            continue;
        }
        EXPECT_TRUE(WaitFor([&] { return Session->WaitForWindow(QStringLiteral("^Redact"), 0).isEmpty(); }, 60000));
        const TTextPicture card = CardPicture();
        const TTextPicture &expected = c.Shown == shCard ? card : scanned;
        // What the editor holds, copied: the picture as it was.
        EXPECT_TRUE(WaitFor([&] {
            if (c.Shown != shCard)
                return true;
            const QImage shown = Grab(WindowRect(Editor));
            const QPoint at = PictureOrigin(shown);
            if (at == QPoint(-1, -1) || !SameArea(shown, at, card.Image, card.Harmless))
                return false;
            for (const QRect &secret : card.Secrets)
                if (SameArea(shown, at, card.Image, secret))
                    return false;
            return true;
        }, 60000)) << "the handed-over picture shows, redacted as a new picture is";
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), Editor});
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
        const QImage copied = PastedPng();
        Xdotool({QStringLiteral("key"), QStringLiteral("Return")}); // the first copy's note
        ASSERT_FALSE(copied.isNull());
        const QPoint origin = PictureOrigin(copied);
        ASSERT_NE(origin, QPoint(-1, -1));
        // The picture whose scan was given up is as it was; the handed-over file was scanned anew
        // and its secrets covered.
        for (const QRect &secret : expected.Secrets)
            EXPECT_EQ(SameArea(copied, origin, expected.Image, secret), c.Shown != shCard) << secret.y();
        // A window's capture is taken whole; the handed-over file loses its white margins to the
        // automatic crop, so its text is compared.
        const QRect compared = c.Shown == shCard ? card.Harmless : expected.Image.rect();
        EXPECT_TRUE(SameArea(copied, origin, expected.Image, compared)) << "no stroke and nothing else covered";
        EXPECT_EQ(SavedFiles().size(), c.Saved);
        Runner->StopAll();
    }
}

} // namespace
