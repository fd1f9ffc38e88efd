// SPDX-License-Identifier: MIT
#include "editor/panels/BackgroundPanel.h"

#include "controls/ImageFrame.h"
#include "controls/PanelListControl.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TPanelFixture
{
    TPanelFixture()
    {
        // Only the width is set. The panel chooses its own height for that width, and showing it
        // makes the layout run with real geometry.
        Panel.resize(300, Panel.height());
        Panel.show();
    }

    // ActiveIndexes lists the swatches that report Active, in ascending order.
    QList<int> ActiveIndexes() const
    {
        QList<int> active;
        for (int i = 0; i < TBackgroundPanel::BackgroundCount; ++i)
            if (Panel.BgImgList()[i]->Active())
                active.append(i);
        return active;
    }

    TBackgroundPanel Panel;
};

TEST(BackgroundPanelTest, SwatchesAreListedInIndexOrderWithTheirTags)
{
    TPanelFixture fixture;
    const QList<TImageFrame *> &swatches = fixture.Panel.BgImgList();
    // The tag of each swatch equals its place in the list. Indexes 0 to 11 are named "ifrBg"
    // followed by index + 1, and from index 12 on the swatches have their own names.
    ASSERT_EQ(swatches.size(), 21);
    for (int i = 0; i < swatches.size(); ++i)
        EXPECT_EQ(ControlTag(swatches[i]), i);
    EXPECT_EQ(swatches[0]->objectName(), QStringLiteral("ifrBg1"));
    EXPECT_EQ(swatches[11]->objectName(), QStringLiteral("ifrBg12"));
    EXPECT_EQ(swatches[12]->objectName(), QStringLiteral("ifrBgShapes"));
    EXPECT_EQ(swatches[20]->objectName(), QStringLiteral("ifrBgLiquidGlass"));
    for (TImageFrame *swatch : swatches)
        EXPECT_FALSE(swatch->StickyActiveBorder()) << swatch->objectName().toStdString();
}

TEST(BackgroundPanelTest, GeneratedAndFixedBackgroundsAreGroupedApart)
{
    TPanelFixture fixture;
    const QList<TImageFrame *> &swatches = fixture.Panel.BgImgList();
    // Swatch 0's parent holds the generated backgrounds, and swatch 6's parent holds the fixed
    // ones. Only indexes 6 to 11 belong to the fixed group.
    QWidget *dynamic = swatches[0]->parentWidget();
    QWidget *fixed = swatches[6]->parentWidget();
    ASSERT_NE(dynamic, fixed);
    for (int i = 0; i < swatches.size(); ++i)
        EXPECT_EQ(swatches[i]->parentWidget(), i >= 6 && i <= 11 ? fixed : dynamic) << i;
    EXPECT_LT(dynamic->y(), fixed->y()) << "the generated backgrounds come first";

    // In reading order the matching colours are followed by the shapes.
    const auto readingOrder = [](TImageFrame *a, TImageFrame *b) {
        // Reading order compares swatches by row first, then by x within a row.
        return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    };
    // The last matching colour, 5, comes before the shapes, 12. Within the fixed group, 6 comes
    // before 11.
    EXPECT_TRUE(readingOrder(swatches[5], swatches[12]));
    EXPECT_TRUE(readingOrder(swatches[12], swatches[13]));
    EXPECT_TRUE(readingOrder(swatches[6], swatches[11]));
}

TEST(BackgroundPanelTest, HintsNameTheBackgrounds)
{
    TPanelFixture fixture;
    const QList<TImageFrame *> &swatches = fixture.Panel.BgImgList();
    EXPECT_EQ(swatches[0]->toolTip(), QStringLiteral("Automatic"));
    EXPECT_EQ(swatches[1]->toolTip(), QStringLiteral("Matching gradient (three colors)"));
    EXPECT_EQ(swatches[2]->toolTip(), QStringLiteral("White"));
    EXPECT_EQ(swatches[11]->toolTip(), QStringLiteral("Static pattern 4"));
    EXPECT_EQ(swatches[12]->toolTip(), QStringLiteral("Matching shapes"));
    EXPECT_EQ(swatches[16]->toolTip(), QStringLiteral("Rainbow aurora"));
    EXPECT_EQ(swatches[20]->toolTip(), QStringLiteral("Liquid glass"));
}

TEST(BackgroundPanelTest, AClickChoosesThatBackgroundAlone)
{
    // Each index gets its own fixture with 16 marked beforehand. The indexes cover both groups and
    // 16 itself.
    for (int index : {0, 3, 7, 12, 16, 20}) {
        TPanelFixture fixture;
        fixture.Panel.SetActiveIndex(16);
        QList<int> activeWhenReported;
        QSignalSpy clicked(&fixture.Panel, &TBackgroundPanel::BackgroundClicked);
        // This slot runs after the spy's connection and records the marks as they stand when the
        // signal is sent. This shows the click marks the swatch before it reports it.
        QObject::connect(&fixture.Panel, &TBackgroundPanel::BackgroundClicked,
            [&] { activeWhenReported = fixture.ActiveIndexes(); });
        QTest::mouseClick(fixture.Panel.BgImgList()[index], Qt::LeftButton);
        ASSERT_EQ(clicked.count(), 1) << index;
        EXPECT_EQ(clicked[0][0].toInt(), index);
        EXPECT_EQ(activeWhenReported, QList<int> {index}) << "marked before the signal";
        // The click leaves exactly one swatch marked, whichever one was marked before.
        EXPECT_EQ(fixture.ActiveIndexes(), QList<int> {index});
        EXPECT_EQ(fixture.Panel.ActiveIndex(), index);
    }
}

TEST(BackgroundPanelTest, SetActiveIndexMovesTheMark)
{
    TPanelFixture fixture;
    fixture.Panel.SetActiveIndex(4);
    fixture.Panel.SetActiveIndex(9);
    EXPECT_EQ(fixture.ActiveIndexes(), QList<int> {9});
    // An index of -1 clears every mark.
    fixture.Panel.SetActiveIndex(-1);
    EXPECT_TRUE(fixture.ActiveIndexes().isEmpty());
}

TEST(BackgroundPanelTest, SolidColoursAndPreviews)
{
    TPanelFixture fixture;
    const QList<TImageFrame *> &swatches = fixture.Panel.BgImgList();
    // The four colours go to swatches 2 to 5 in order. Swatch 0 is not one of them and stays out
    // of solid colour mode.
    fixture.Panel.SetSolidColors({Qt::white, QColor(1, 2, 3), QColor(4, 5, 6), QColor(7, 8, 9)});
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(swatches[i]->SolidColorMode()) << i;
    EXPECT_EQ(swatches[2]->SolidColor(), QColor(Qt::white));
    EXPECT_EQ(swatches[5]->SolidColor(), QColor(7, 8, 9));
    EXPECT_FALSE(swatches[0]->SolidColorMode());

    // At a pixel ratio of 1 the previews are as many pixels as logical pixels; a larger preview
    // (from a scaled screen) still fills the same logical square.
    const int size = fixture.Panel.IconSize();
    EXPECT_GT(size, 0);
    QImage preview(size, size, QImage::Format_RGB32);
    preview.fill(Qt::red);
    fixture.Panel.SetThumbnail(13, preview);
    EXPECT_EQ(swatches[13]->Picture().deviceIndependentSize().toSize(), QSize(size, size));
    QImage sharp(2 * size, 2 * size, QImage::Format_RGB32);
    sharp.fill(Qt::blue);
    fixture.Panel.SetThumbnail(7, sharp);
    EXPECT_EQ(swatches[7]->Picture().deviceIndependentSize().toSize(), QSize(size, size));
    // The preview is the swatch's content, inside its border margin on every side.
    EXPECT_EQ(swatches[7]->CurrentLayout().Content, QRect(5, 5, size, size));
}

TEST(BackgroundPanelTest, SwatchesWrapToThePanelsWidth)
{
    TPanelFixture fixture;
    // At 150 pixels, fewer swatches fit in a row, so more rows are needed and the panel is taller.
    // The panel shown at 300 already has the height it announces for that width.
    const int wide = fixture.Panel.heightForWidth(300);
    const int narrow = fixture.Panel.heightForWidth(150);
    EXPECT_GT(narrow, wide);
    EXPECT_EQ(fixture.Panel.height(), wide);

    // The resize keeps the old height, and the panel must change to the height it announced for
    // 150. Every swatch must then lie inside the panel.
    fixture.Panel.resize(150, fixture.Panel.height());
    EXPECT_EQ(fixture.Panel.height(), narrow) << "the panel takes the height it announced";
    for (TImageFrame *swatch : fixture.Panel.BgImgList()) {
        const QRect bounds(swatch->mapTo(&fixture.Panel, QPoint(0, 0)), swatch->size());
        EXPECT_TRUE(fixture.Panel.rect().contains(bounds)) << swatch->objectName().toStdString();
    }
}

TEST(BackgroundPanelTest, AHiddenPanelFollowsTheWidthAListGivesIt)
{
    // A panel list places a hidden child and then tells it to lay out, as no resize event comes.
    TBackgroundPanel panel;
    // The panel is never shown, so no resize event comes. AdjustControls lays it out for the width
    // set here and sets its height.
    panel.setGeometry(0, 0, 150, 10);
    panel.AdjustControls(false);
    EXPECT_EQ(panel.height(), panel.heightForWidth(150));
    for (TImageFrame *swatch : panel.BgImgList()) {
        const QRect bounds(swatch->mapTo(&panel, QPoint(0, 0)), swatch->size());
        EXPECT_TRUE(panel.rect().contains(bounds)) << swatch->objectName().toStdString();
    }
}

} // namespace
