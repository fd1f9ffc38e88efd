// SPDX-License-Identifier: MIT
// Choosing the recognizer's languages, cutting a picture into pieces, and making a page of it.
#include "recognition/OcrEngine.h"
#include "recognition/OcrLanguages.h"
#include "recognition/OcrPreprocess.h"
#include "recognition/OcrTiles.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each user locale is matched to an installed model: de-DE and de give deu, nb-NO gives nor, and
// the script subtag decides between chi_tra and chi_sim. The matches are joined with '+' in the
// user's order, as in "deu+eng". With no match the choice falls back to eng, then to whichever
// language is installed, and to an empty string when nothing is installed.
TEST(OcrLanguagesTest, TheUsersInstalledLanguagesElseEnglishElseAnyInstalled)
{
    const struct
    {
        QStringList Installed;
        QStringList User;
        const char *Expected;
    } cases[] = {
        {{"deu", "eng", "fra"}, {"de-DE", "de", "en-US"}, "deu+eng"},
        {{"deu", "eng"}, {"fr-FR", "fr"}, "eng"}, // nothing of the user's: English
        {{"eng"}, {"en-GB"}, "eng"},
        {{"chi_sim", "chi_tra", "eng"}, {"zh-Hant-TW"}, "chi_tra"},
        {{"chi_sim", "chi_tra"}, {"zh-CN"}, "chi_sim"},
        {{"nor"}, {"nb-NO"}, "nor"},
        {{"spa"}, {"de-DE"}, "spa"}, // neither the user's nor English: the one there is
        {{}, {"en-US"}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseOcrLanguages(c.Installed, c.User).toStdString(), c.Expected) << c.User.join(u',').toStdString();
}

// Only files ending in .traineddata count, and osd is left out. The list comes back as deu, eng
// even though eng was written first. A folder that does not exist gives an empty list.
TEST(OcrLanguagesTest, InstalledLanguagesAreTheModelFilesButOrientation)
{
    QTemporaryDir folder;
    for (const char *name : {"eng.traineddata", "osd.traineddata", "deu.traineddata", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(InstalledOcrLanguages(folder.path()), QStringList({"deu", "eng"}));
    EXPECT_TRUE(InstalledOcrLanguages(folder.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(OcrTilesTest, PiecesOverlapByHalfAndEndAtTheEdges)
{
    const auto lefts = [](const QList<TOcrRect> &tiles) {
        QList<int> result;
        for (const TOcrRect &tile : tiles)
            result.append(tile.Left);
        return result;
    };
    const QList<TOcrRect> wide = OcrScanTiles(6000, 100, 3000);
    EXPECT_EQ(lefts(wide), QList<int>({0, 1500, 3000}));
    EXPECT_EQ(wide.last(), (TOcrRect {3000, 0, 6000, 100}));

    EXPECT_EQ(OcrScanTiles(1920, 1080, 2600), QList<TOcrRect>({{0, 0, 1920, 1080}}));
    const QList<TOcrRect> uhd = OcrScanTiles(3840, 2160, 2600);
    EXPECT_EQ(uhd, QList<TOcrRect>({{0, 0, 2600, 2160}, {1300, 0, 3840, 2160}}));

    const QList<TOcrRect> square = OcrScanTiles(5000, 5000, 3000);
    EXPECT_EQ(square.size(), 9);
    EXPECT_EQ(square[3], (TOcrRect {0, 1500, 3000, 4500}));

    // 257 pieces in one row: counting stops right past the limit.
    EXPECT_EQ(OcrScanTiles(1500 * 256 + 3000, 1, 3000).size(), MaxOcrTiles + 1);
    EXPECT_EQ(OcrScanTiles(1500 * 255 + 3000, 1, 3000).size(), MaxOcrTiles);
    // A zero width yields no tiles at all.
    EXPECT_TRUE(OcrScanTiles(0, 10, 3000).isEmpty());
}

// A page 2160 rows high split in two cuts at 1080, and each band reaches 80 rows past the cut. The
// keep limits meet exactly at the cut. The outer keep limits lie beyond the page, so the first and
// last rows are kept too.
TEST(OcrBandsTest, BandsOverlapByALineAndKeepEachRowOnce)
{
    TOcrPage page;
    page.Scale = 2;
    page.Width = 100;
    page.Height = 2160;
    const QList<TOcrBand> two = OcrPageBands(page, 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].Top, 0);
    EXPECT_EQ(two[0].Bottom, 1080 + 80);
    EXPECT_EQ(two[1].Top, 1080 - 80);
    EXPECT_EQ(two[1].Bottom, 2160);
    EXPECT_EQ(two[0].KeepBottom, two[1].KeepTop) << "every row is kept by exactly one band";
    EXPECT_LT(two[0].KeepTop, 0);
    EXPECT_GT(two[1].KeepBottom, 2160);

    page.Height = 300; // 150 rows of the picture: one band
    EXPECT_EQ(OcrPageBands(page, 2).size(), 1);
    EXPECT_EQ(OcrPageBands(page, 2).first().Bottom, 300);
}

// Each row is copied at width × 4 bytes, which drops any scanline padding. ARGB32 is stored as B,
// G, R, A on little-endian machines, which gives the BGRA order.
QByteArray Bgra(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes;
    for (int y = 0; y < argb.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(argb.constScanLine(y)), argb.width() * 4);
    return bytes;
}

// With scale 2 the page is 400 × 120, and a picture point (x, y) is read at (2x, 2y). Both text
// colours must come out 0 and both grounds 255, so the dark panel's polarity is flipped.
TEST(OcrPreprocessTest, DarkPanelsTurnLightAndTextTurnsBlack)
{
    // Left half: dark grey text on white; right half: white text on a dark panel.
    QImage picture(200, 60, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(100, 0, 100, 60, QColor(0x20, 0x24, 0x2a));
    painter.fillRect(20, 25, 40, 6, QColor(0x55, 0x55, 0x55)); // a thick stroke
    painter.fillRect(120, 25, 40, 6, QColor(0xee, 0xee, 0xee));
    painter.end();

    const TOcrPage page = PrepareOcrPage(Bgra(picture), 200, 60, 2);
    ASSERT_EQ(page.Width, 400);
    ASSERT_EQ(page.Height, 120);
    const auto at = [&](int x, int y) { return int(page.Pixels[size_t(y) * 400 + size_t(x)]); };
    EXPECT_EQ(at(2 * 40, 2 * 28), 0) << "dark text on white";
    EXPECT_EQ(at(2 * 140, 2 * 28), 0) << "light text on the dark panel";
    EXPECT_EQ(at(2 * 40, 2 * 10), 255) << "white ground";
    EXPECT_EQ(at(2 * 170, 2 * 10), 255) << "the dark panel's ground";
    EXPECT_EQ(at(2 * 180, 2 * 50), 255);
}

} // namespace
