// SPDX-License-Identifier: MIT
#include "backgrounds/WatermarkOverlay.h"

#include "backgrounds/WatermarkOutline.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString Address = QStringLiteral("capturo.app");
// Full blocks cover whole pixels, so the text colour and alpha show unblended.
const QString Blocks = QStringLiteral("\u2588\u2588\u2588");

// The overlay repeats the outline's offset on the far side, so an outline at (2, 3) of 50 x 10
// gives a 54 x 16 image.
QSize OverlaySize(const QRect &bounds)
{
    return QSize(2 * bounds.x() + bounds.width(), 2 * bounds.y() + bounds.height());
}

// An 800 x 600 result with spacing 33 and margin 30; a null Band makes the box come from the
// result itself.
TWatermarkPlacement InBand(const QRect &band)
{
    TWatermarkPlacement placement;
    placement.ResultSize = QSize(800, 600);
    placement.Spacing = 33;
    placement.Margin = 30;
    placement.Band = band;
    return placement;
}

// A band exactly as large as the outline at EmSize.
QRect BandFor(float emSize)
{
    return QRect(QPoint(16, 500), WatermarkOutlineBounds(Address, emSize).size());
}

// An opaque grey result whose brightness decides the text colour.
QImage Uniform(QSize size, int grey)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(grey, grey, grey));
    return image;
}

} // namespace

// Each case expects the chosen size up to 10, with TextBounds and image size from the last size
// measured: a band that fits 7 reports 7 but bounds at 8.
TEST(WatermarkOverlayTest, ChoosesTheLargestEmSizeThatFits)
{
    const struct
    {
        QRect Band;
        int FontSize;
        int LastMeasured;
    } cases[] = {
        {BandFor(7), 7, 8},
        {BandFor(9), 9, 10},
        {BandFor(10), 10, 10}, // the search ends at 10
        {QRect(0, 0, 2000, 500), 10, 10},
    };
    for (const auto &c : cases) {
        const TWatermarkOverlay overlay = RenderWatermark(Address, InBand(c.Band));
        EXPECT_EQ(overlay.FontSize, c.FontSize)
            << "band " << c.Band.width() << " x " << c.Band.height();
        const QRect last = WatermarkOutlineBounds(Address, float(c.LastMeasured));
        EXPECT_EQ(overlay.TextBounds, last);
        EXPECT_EQ(overlay.Image.size(), OverlaySize(last));
        EXPECT_EQ(overlay.Rect.size(), QSizeF(OverlaySize(last)));
    }
}

TEST(WatermarkOverlayTest, TooSmallForEmSizeSixDrawsNothing)
{
    // One pixel narrower than the outline at em size 6 (and then at 5, and even 4).
    const QRect six = WatermarkOutlineBounds(Address, 6);
    // The cases below rely on the outline at 5 being narrower than at 6.
    const QRect five = WatermarkOutlineBounds(Address, 5);
    ASSERT_LT(five.width(), six.width());
    const struct
    {
        QRect Band;
        int FontSize;
    } cases[] = {
        {QRect(0, 0, six.width() - 1, 100), 5},
        {QRect(0, 0, 100, five.height() - 1), 4},
        {QRect(0, 0, 1, 1), 4},
    };
    // These cases report 5 or 4 as the font size and produce neither an image nor a rectangle.
    for (const auto &c : cases) {
        const TWatermarkOverlay overlay = RenderWatermark(Address, InBand(c.Band));
        EXPECT_EQ(overlay.FontSize, c.FontSize);
        EXPECT_TRUE(overlay.Image.isNull());
        EXPECT_TRUE(overlay.Rect.isEmpty());
    }
    // Without a band the box is a share of the result less the spacing.
    TWatermarkPlacement small = InBand(QRect());
    // With spacing 33 on each side the box is (width - 66) / 2 = six.width() - 1, one pixel short;
    // four more pixels make it six.width() + 1, which fits.
    small.ResultSize = QSize(2 * small.Spacing + 2 * (six.width() - 1), 400);
    EXPECT_TRUE(RenderWatermark(Address, small).Image.isNull());
    small.ResultSize.rwidth() += 4;
    EXPECT_FALSE(RenderWatermark(Address, small).Image.isNull());
}

// Inside a band the overlay takes the band's bottom-right corner, (416, 540); without one it is
// inset from the result's corner by 8 with a margin of 30, and by the spacing in the narrow-margin
// case.
TEST(WatermarkOverlayTest, SitsInTheBottomRightCornerOfTheBandOrTheResult)
{
    const QSize size = OverlaySize(WatermarkOutlineBounds(Address, 10));
    const QRect band(16, 500, 400, 40);
    const struct
    {
        const char *Name;
        QRect Band;
        int Margin;
        int Spacing;
        QPoint TopLeft;
    } cases[] = {
        {"band", band, 30, 33, QPoint(416 - size.width(), 540 - size.height())},
        {"wide margin", QRect(), 30, 33, QPoint(800 - 8 - size.width(), 600 - 8 - size.height())},
        {"narrow margin", QRect(), size.height() - 8, size.height() - 4,
            QPoint(800 - (size.height() - 4) - size.width(),
                600 - (size.height() - 4) - size.height())},
    };
    for (const auto &c : cases) {
        TWatermarkPlacement placement = InBand(c.Band);
        placement.Margin = c.Margin;
        placement.Spacing = c.Spacing;
        const TWatermarkOverlay overlay = RenderWatermark(Address, placement);
        ASSERT_EQ(overlay.FontSize, 10) << c.Name;
        EXPECT_EQ(overlay.Rect, QRectF(QRect(c.TopLeft, size))) << c.Name;
    }
}

// Grey 127 and darker gets white text, 128 and lighter black; the most opaque pixel has alpha 88,
// and red may stray by 3 as premultiplied values are read back.
TEST(WatermarkOverlayTest, WhiteOnADarkResultAndBlackOnALightOneAtAlpha88)
{
    const struct
    {
        int Grey;
        QRgb Text;
    } cases[] = {
        {0, qRgb(255, 255, 255)},
        {127, qRgb(255, 255, 255)},
        {128, qRgb(0, 0, 0)},
        {255, qRgb(0, 0, 0)},
    };
    for (const auto &c : cases) {
        TWatermarkPlacement placement = InBand(QRect());
        placement.Result = Uniform(placement.ResultSize, c.Grey);
        const QImage image = RenderWatermark(Blocks, placement).Image;
        ASSERT_FALSE(image.isNull());
        int strongest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Fully transparent pixels carry no text colour, so they are skipped.
                if (pixel.alpha() == 0)
                    continue;
                strongest = std::max(strongest, pixel.alpha());
                EXPECT_LE(std::abs(pixel.red() - qRed(c.Text)), 3) << "grey " << c.Grey;
            }
        }
        EXPECT_EQ(strongest, 88) << "grey " << c.Grey;
    }
}

TEST(WatermarkOverlayTest, BrightnessIsTakenUnderTheWatermarkOnly)
{
    // Where the watermark goes is found first; then only that place is made dark or light.
    TWatermarkPlacement placement = InBand(QRect());
    // The first render only finds the place; the result is then painted so that only this
    // rectangle differs from the rest.
    const QRect place = RenderWatermark(Blocks, placement).Rect.toRect();
    ASSERT_FALSE(place.isEmpty());

    QImage darkUnder = Uniform(placement.ResultSize, 255);
    QPainter(&darkUnder).fillRect(place, Qt::black);
    placement.Result = darkUnder;
    // A black patch on white turns the text white, reading red 255 at the image centre.
    EXPECT_EQ(qRed(RenderWatermark(Blocks, placement)
                       .Image.pixelColor(place.width() / 2, place.height() / 2)
                       .rgb()),
        255);

    QImage lightUnder = Uniform(placement.ResultSize, 0);
    QPainter(&lightUnder).fillRect(place, Qt::white);
    placement.Result = lightUnder;
    // A white patch on black gives black text at alpha 88.
    const QColor centre = RenderWatermark(Blocks, placement)
                              .Image.pixelColor(place.width() / 2, place.height() / 2);
    EXPECT_EQ(centre.alpha(), 88);
    EXPECT_EQ(centre.red(), 0);
}

// A build without a web address has no watermark text: nothing is drawn, in a band or without.
TEST(WatermarkOverlayTest, NoTextDrawsNothing)
{
    for (const QRect &band : {QRect(0, 0, 2000, 500), QRect()}) {
        const TWatermarkOverlay overlay = RenderWatermark(QString(), InBand(band));
        EXPECT_TRUE(overlay.Image.isNull());
        EXPECT_TRUE(overlay.Rect.isEmpty());
    }
}
