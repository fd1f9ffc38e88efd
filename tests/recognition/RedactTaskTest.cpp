// SPDX-License-Identifier: MIT
// Whole scans with the real recognizer, on pictures drawn here with a pinned font.
#include "recognition/RedactTask.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// A picture with lines of text, and where each line's ink lies.
class TTextPicture
{
public:
    TTextPicture(int width, int height)
        : FImage(width, height, QImage::Format_ARGB32)
    {
        FImage.fill(Qt::white);
        FFont.setFamily(QStringLiteral("DejaVu Sans"));
        FFont.setPixelSize(15);
    }

    // Draws Text with its baseline at (X, Y) and returns its ink box.
    QRect Write(const QString &text, int x, int y, QColor color = QColor(0x22, 0x22, 0x22))
    {
        QPainter painter(&FImage);
        painter.setFont(FFont);
        painter.setPen(color);
        painter.drawText(x, y, text);
        return QFontMetrics(FFont).tightBoundingRect(text).translated(x, y);
    }

    void Fill(const QRect &rect, QColor color)
    {
        QPainter painter(&FImage);
        painter.fillRect(rect, color);
    }

    const QImage &Image() const { return FImage; }

private:
    QImage FImage;
    QFont FFont;
};

std::shared_ptr<IRedactTask> Finished(std::shared_ptr<IRedactTask> task)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!task->IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(task->IsDone()) << "the scan never ended";
    return task;
}

// Starts a scan once the scans given up before have let go of the recognizer.
std::shared_ptr<IRedactTask> StartWhenFree(const QImage &picture, const TOcrScanLimits &limits = {}, bool selectText = false)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        try {
            return StartOcr(picture, selectText, limits);
        } catch (const std::runtime_error &) {
            if (std::chrono::steady_clock::now() >= deadline)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

bool Covered(const QRect &ink, const QList<TOcrRect> &regions)
{
    for (const TOcrRect &region : regions) {
        if (QRect(region.Left, region.Top, region.Width(), region.Height()).contains(ink))
            return true;
    }
    return false;
}

bool Touched(const QRect &ink, const QList<TOcrRect> &regions)
{
    for (const TOcrRect &region : regions) {
        if (QRect(region.Left, region.Top, region.Width(), region.Height()).intersects(ink))
            return true;
    }
    return false;
}

// Sets an environment variable for one test.
class TEnvironment
{
public:
    TEnvironment(const char *name, const QByteArray &value)
        : FName(name)
        , FOld(qgetenv(name))
        , FHad(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~TEnvironment()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char *FName;
    QByteArray FOld;
    bool FHad;
};

TEST(RedactTaskTest, CoversTheSensitiveTextOfAScreenshotAndNothingElse)
{
    TTextPicture picture(900, 330);
    const QRect email = picture.Write(QStringLiteral("anna.berg@example.com"), 120, 40);
    picture.Write(QStringLiteral("E-mail:"), 20, 40);
    const QRect password = picture.Write(QStringLiteral("Tr0ub4dor&3"), 120, 80);
    picture.Write(QStringLiteral("Password:"), 20, 80);
    picture.Write(QStringLiteral("Card"), 20, 120);
    const QRect card = picture.Write(QStringLiteral("4111 1111 1111 1111"), 120, 120);
    picture.Write(QStringLiteral("Expires"), 20, 160);
    const QRect expiry = picture.Write(QStringLiteral("08/27"), 120, 160);
    const QRect meeting = picture.Write(QStringLiteral("The meeting is on Tuesday at the main office."), 20, 200);
    // Light text on a dark panel.
    picture.Fill(QRect(0, 230, 900, 100), QColor(0x1e, 0x22, 0x28));
    picture.Write(QStringLiteral("Call"), 20, 270, QColor(0xe8, 0xe8, 0xe8));
    const QRect phone = picture.Write(QStringLiteral("+1 (555) 123-4567"), 70, 270, QColor(0xe8, 0xe8, 0xe8));
    const QRect release = picture.Write(QStringLiteral("Release notes for version 2.4"), 20, 310, QColor(0xe8, 0xe8, 0xe8));

    const auto task = Finished(StartOcr(picture.Image(), false));
    EXPECT_TRUE(task->ErrorText().isEmpty()) << task->ErrorText().toStdString();
    EXPECT_TRUE(task->HasText());
    const QList<TOcrRect> regions = task->Regions();
    EXPECT_TRUE(Covered(email, regions)) << "e-mail";
    EXPECT_TRUE(Covered(password, regions)) << "password";
    EXPECT_TRUE(Covered(card, regions)) << "card number";
    EXPECT_TRUE(Covered(expiry, regions)) << "expiry beside a card";
    EXPECT_TRUE(Covered(phone, regions)) << "phone on the dark panel";
    EXPECT_FALSE(Touched(meeting, regions));
    EXPECT_FALSE(Touched(release, regions));
    EXPECT_TRUE(task->TextSections().isEmpty()) << "sections only in text-select mode";
}

TEST(RedactTaskTest, DatesAndShortNumbersStayWithoutACard)
{
    TTextPicture picture(600, 120);
    const QRect expiry = picture.Write(QStringLiteral("Updated 08/27"), 20, 40);
    const QRect code = picture.Write(QStringLiteral("123"), 20, 80);
    const auto task = Finished(StartOcr(picture.Image(), false));
    EXPECT_TRUE(task->HasText());
    EXPECT_FALSE(Touched(expiry, task->Regions()));
    EXPECT_FALSE(Touched(code, task->Regions()));
}

TEST(RedactTaskTest, TextSelectReadsTheLinesInOrder)
{
    TTextPicture picture(700, 120);
    picture.Write(QStringLiteral("Second line of the page"), 20, 90);
    picture.Write(QStringLiteral("The meeting is on Tuesday"), 20, 40);
    const auto task = Finished(StartOcr(picture.Image(), true));
    const QList<TOcrTextSection> sections = task->TextSections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].Text, QStringLiteral("The meeting is on Tuesday"));
    EXPECT_EQ(sections[1].Text, QStringLiteral("Second line of the page"));
    EXPECT_EQ(sections[0].SourceTile, (TOcrRect {0, 0, 700, 120}));
    EXPECT_TRUE(task->Regions().isEmpty());
}

TEST(RedactTaskTest, PiecesReadAtOnceGiveWhatOneAfterAnotherGives)
{
    // Five half-overlapping pieces of 1200 pixels, text crossing their edges.
    TTextPicture picture(3600, 160);
    for (int x = 20; x < 3400; x += 560)
        picture.Write(QStringLiteral("mail anna.berg%1@example.com now").arg(x), x, 60);
    picture.Write(QStringLiteral("A long line of ordinary words that runs across several pieces of the picture"), 500, 120);
    const auto scan = [&](int atOnce, bool selectText) {
        TOcrScanLimits limits;
        limits.TileSide = 1200;
        limits.TilesAtOnce = atOnce;
        return Finished(StartWhenFree(picture.Image(), limits, selectText));
    };
    const auto sequential = scan(1, false), parallel = scan(2, false);
    EXPECT_FALSE(sequential->Regions().isEmpty());
    EXPECT_EQ(sequential->Regions(), parallel->Regions());
    EXPECT_EQ(JoinOcrSectionText(scan(1, true)->TextSections()), JoinOcrSectionText(scan(2, true)->TextSections()));
}

TEST(RedactTaskTest, PicturesWithoutTextAndBadPictures)
{
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(QColor(0x33, 0x66, 0x99));
    const auto empty = Finished(StartOcr(blank, false));
    EXPECT_TRUE(empty->ErrorText().isEmpty());
    EXPECT_FALSE(empty->HasText());
    EXPECT_TRUE(empty->Regions().isEmpty());

    QImage tiny(1, 1, QImage::Format_RGB32);
    tiny.fill(Qt::black);
    EXPECT_TRUE(Finished(StartOcr(tiny, false))->ErrorText().isEmpty());

    try {
        StartOcr(QImage(), false);
        ADD_FAILURE() << "an empty picture was scanned";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "There is no screenshot to scan.");
    }

    // 257 pieces of 3000 pixels overlapping by half: refused before anything is read.
    QImage huge(1500 * 256 + 3000, 1, QImage::Format_RGB32);
    huge.fill(Qt::white);
    const auto tooLarge = Finished(StartOcr(huge, false));
    EXPECT_EQ(tooLarge->ErrorText(), QStringLiteral("This image is too large for OCR. Crop it into smaller images."));
    EXPECT_TRUE(tooLarge->Regions().isEmpty());
}

TEST(RedactTaskTest, LanguagesComeFromTheInstalledModels)
{
    QTemporaryDir folder;
    {
        const TEnvironment models("TESSDATA_PREFIX", folder.path().toLocal8Bit());
        TTextPicture picture(400, 60);
        picture.Write(QStringLiteral("mail anna.berg@example.com"), 10, 40);
        const auto none = Finished(StartOcr(picture.Image(), false));
        EXPECT_TRUE(none->ErrorText().startsWith(QStringLiteral("No OCR language is installed."))) << none->ErrorText().toStdString();
        EXPECT_TRUE(none->Regions().isEmpty());

        // Only a language the user does not read: that one is used.
        const QString english = QStringLiteral("/usr/share/tesseract-ocr/5/tessdata/eng.traineddata");
        ASSERT_TRUE(QFile::link(english, folder.filePath(QStringLiteral("xyz.traineddata"))));
        const auto other = Finished(StartOcr(picture.Image(), false));
        EXPECT_TRUE(other->ErrorText().isEmpty()) << other->ErrorText().toStdString();
        EXPECT_EQ(other->Regions().size(), 1);
    }
}

TEST(RedactTaskTest, OneScanAtATimeAndCancelledScansApplyNothing)
{
    TTextPicture picture(900, 400);
    for (int line = 0; line < 9; ++line)
        picture.Write(QStringLiteral("Line %1 mail anna.berg%1@example.com and some words").arg(line), 20, 40 + 40 * line);

    // Cancelled at once, while the first piece is read, and later.
    for (const int delayMs : {0, 30, 150, 400}) {
        const auto task = StartWhenFree(picture.Image());
        try {
            StartOcr(picture.Image(), false);
            ADD_FAILURE() << "a second scan started beside the first";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "OCR is still finishing the previous scan. Please try again shortly.");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs)); // the stage to cancel at
        task->Cancel();
        Finished(task);
        EXPECT_TRUE(task->Regions().isEmpty()) << delayMs;
        EXPECT_FALSE(task->HasText()) << delayMs;
    }
    // The slot is free again.
    const auto after = Finished(StartWhenFree(picture.Image()));
    EXPECT_TRUE(after->ErrorText().isEmpty());
    EXPECT_EQ(after->Regions().size(), 9) << "one rectangle per address";
}

TEST(RedactTaskTest, ScansThatRunOutOfTimeEndWithTheirMessage)
{
    TTextPicture picture(600, 100);
    picture.Write(QStringLiteral("mail anna.berg@example.com"), 10, 40);

    TOcrScanLimits scan;
    scan.ScanTimeoutMs = 0;
    const auto whole = Finished(StartWhenFree(picture.Image(), scan));
    EXPECT_EQ(whole->ErrorText(), QStringLiteral("OCR timed out."));

    // A piece that takes too long: given up, the scan ends and the next may start.
    TOcrScanLimits tile;
    tile.TileTimeoutMs = 1;
    const auto slow = Finished(StartWhenFree(picture.Image(), tile));
    EXPECT_EQ(slow->ErrorText(), QStringLiteral("OCR timed out."));
    EXPECT_TRUE(slow->Regions().isEmpty());
    const auto next = Finished(StartWhenFree(picture.Image()));
    EXPECT_EQ(next->Regions().size(), 1);
}

} // namespace
