// SPDX-License-Identifier: MIT
#include "controls/WarningBox.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each mode sets all four colours and the label's text colour. The picture is also checked, in the
// padding fill and in the border along the top row.
TEST(WarningBoxTest, ColourModeSwitchesAllFourColours)
{
    struct TCase
    {
        bool Dark;
        TWarningBoxColors Expected;
    };
    const TCase cases[] = {
        {false,
            {QColor(255, 248, 239), QColor(237, 215, 165), QColor(104, 75, 5),
                QColor(180, 123, 0)}},
        {true,
            {QColor(48, 40, 20), QColor(112, 86, 30), QColor(244, 229, 190), QColor(232, 178, 52)}},
    };
    TOVZWarningBox box;
    box.resize(300, 72);
    for (const TCase &c : cases) {
        box.ApplyColorMode(c.Dark);
        EXPECT_EQ(box.BackgroundColor(), c.Expected.Background) << c.Dark;
        EXPECT_EQ(box.BorderColor(), c.Expected.Border) << c.Dark;
        EXPECT_EQ(box.TextColor(), c.Expected.Text) << c.Dark;
        EXPECT_EQ(box.WarningColor(), c.Expected.Warning) << c.Dark;
        EXPECT_EQ(box.TextLabel()->palette().color(QPalette::WindowText), c.Expected.Text)
            << c.Dark;
        // Read the fill in the right padding, where no text can fall whatever the font.
        const QRect label = box.TextLabel()->geometry();
        const QPoint fill((label.right() + box.width()) / 2, box.height() / 2);
        ASSERT_FALSE(label.contains(fill));
        const QImage image = box.grab().toImage();
        EXPECT_EQ(image.pixelColor(fill), c.Expected.Background) << c.Dark;
        EXPECT_EQ(image.pixelColor(150, 0), c.Expected.Border) << c.Dark;
    }
}

// At 96 ppi the label starts after the padding, icon and gap: 18 + 22 + 14 = 54. It is 500 - 54 -
// 18 = 428 wide, starts 12 down and is 72 - 24 = 48 high. At 144 ppi every length scales by 1.5.
TEST(WarningBoxTest, LabelStartsAfterTheIconOrAtThePadding)
{
    struct TCase
    {
        const char *Name;
        TWarningBoxMetrics Metrics;
        QSize Client;
        int Ppi;
        QRect Label;
    };
    TWarningBoxMetrics noIcon;
    noIcon.IconSize = 0;
    const TCase cases[] = {
        {"defaults", {}, {500, 72}, 96, QRect(18 + 22 + 14, 12, 500 - 54 - 18, 48)},
        {"no icon", noIcon, {500, 72}, 96, QRect(18, 12, 500 - 36, 48)},
        {"144 ppi", {}, {750, 108}, 144, QRect(27 + 33 + 21, 18, 750 - 81 - 27, 72)},
        // 18, 22 and 14 scale to 22.5, 27.5 and 17.5, which round up
        {"120 ppi", {}, {625, 90}, 120, QRect(23 + 28 + 18, 15, 625 - 69 - 23, 60)},
        {"too small", {}, {40, 20}, 96, QRect(54, 12, 0, 0)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(LayoutWarningBox(c.Client, c.Ppi, c.Metrics).Label, c.Label) << c.Name;

    // Changing the icon size on the widget lays the label out again at once.
    TOVZWarningBox box;
    box.SetIconSize(0);
    EXPECT_EQ(box.TextLabel()->geometry().left(), 18) << "the setter moves the label";
}

TEST(WarningBoxTest, BodyAndIconGeometry)
{
    // The body is inset by half the 1-pixel pen, so the border strokes whole pixels: 500 - 2 = 498
    // by 72 - 2 = 70.
    const TWarningBoxLayout layout = LayoutWarningBox({500, 72}, 96, {});
    EXPECT_TRUE(layout.Visible);
    EXPECT_EQ(layout.BorderPen, 1);
    EXPECT_EQ(layout.Body, QRectF(0.5, 0.5, 498, 70));
    EXPECT_EQ(layout.Radius, 12);
    ASSERT_TRUE(layout.HasIcon);
    EXPECT_EQ(layout.IconPen, 2);
    // x0 = 18 + 1, y0 = (72 - 22) / 2 + 1
    EXPECT_EQ(layout.Triangle[0], QPointF(29, 26));
    // The triangle's base runs from x0 to x0 + 20 at y0 + 20, with the apex midway at 29.
    EXPECT_EQ(layout.Triangle[1], QPointF(39, 46));
    EXPECT_EQ(layout.Triangle[2], QPointF(19, 46));
    EXPECT_DOUBLE_EQ(layout.Stem.x1(), 29);
    EXPECT_DOUBLE_EQ(layout.Stem.y1(), 26 + 0.31 * 22);
    EXPECT_DOUBLE_EQ(layout.Stem.y2(), 26 + 0.62 * 22);
    EXPECT_DOUBLE_EQ(layout.Dot.left(), 29 - 1.3);
    EXPECT_DOUBLE_EQ(layout.Dot.top(), 26 + 0.75 * 22);
    EXPECT_DOUBLE_EQ(layout.Dot.width(), 2.6);

    // The body here is 20 - 2 = 18 high, so the radius is cut from 12 to 9.
    const TWarningBoxLayout flat = LayoutWarningBox({60, 20}, 96, {});
    EXPECT_EQ(flat.Radius, 9) << "the radius never exceeds half the smaller side";

    TWarningBoxMetrics borderless;
    borderless.BorderWidth = 0;
    // A zero border width gives no pen. A box one pixel wide or high is not drawn at all.
    EXPECT_EQ(LayoutWarningBox({500, 72}, 96, borderless).BorderPen, 0);
    EXPECT_FALSE(LayoutWarningBox({1, 72}, 96, {}).Visible);
    EXPECT_FALSE(LayoutWarningBox({500, 1}, 96, {}).Visible);
}

// The stem runs from 26 + 6.82 to 26 + 13.64, so the pixel at y = 38 falls on it.
TEST(WarningBoxTest, DrawsTheIconInTheWarningColour)
{
    TOVZWarningBox box;
    box.ApplyColorMode(false);
    box.resize(500, 72);
    const QImage image = box.grab().toImage();
    // The stem of the exclamation mark, two pixels wide around x = 29.
    EXPECT_EQ(image.pixelColor(29, 38), QColor(180, 123, 0));

    // Without an icon or a caption, the same pixel shows the light background.
    box.SetCaption(QString());
    box.SetIconSize(0);
    EXPECT_EQ(box.grab().toImage().pixelColor(29, 38), QColor(255, 248, 239));
}

// Clicks on the label and on the box itself both raise OnClick. The ampersand stays in the label's
// text as written, and the box takes no keyboard focus.
TEST(WarningBoxTest, ClickOnTheTextOrTheBoxRaisesOnClick)
{
    TOVZWarningBox box;
    box.SetCaption(QStringLiteral("Install & restart"));
    box.resize(500, 72);
    box.show();
    QSignalSpy clicks(&box, &TOVZWarningBox::OnClick);
    QTest::mouseClick(box.TextLabel(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(box.TextLabel()->text(), QStringLiteral("Install & restart"));
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

} // namespace
