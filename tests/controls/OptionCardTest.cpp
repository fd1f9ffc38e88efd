// SPDX-License-Identifier: MIT
#include "controls/OptionCard.h"

#include <QApplication>
#include <QFont>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A fixed palette; every expected colour below is derived from these four through BlendColor.
const QColor Background(255, 255, 255);
const QColor Text(27, 28, 30);
const QColor Muted(110, 112, 117);
const QColor Accent(143, 169, 201);

// How many pixels of Area differ from Color: something was drawn there.
int PixelsOtherThan(const QImage &image, const QRect &area, const QColor &color)
{
    // Both bounds of Area are inclusive, as QRect's right and bottom are.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) != color ? 1 : 0;
    return count;
}

// A shown card in its own window with the pinned test font, so that focus and shortcuts work.
struct TCardFixture
{
    TCardFixture()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(16);
        Card.setFont(font);
        Card.ApplyColors(Background, Text, Muted, Accent);
        // The '&' makes N the accelerator used by the Alt+N checks below.
        Card.SetCaption(QStringLiteral("Capture &now"));
        Card.SetDescription(QStringLiteral("Takes the screenshot at once"));
        Card.show();
        Card.activateWindow();
        // Waiting for activation lets key events sent later reach the card.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Card));
    }

    TOVZOptionCard Card;
};

TEST(OptionCardTest, BlendColorMixesEachChannelWithIntegerDivision)
{
    struct TCase
    {
        QColor A, B;
        int P;
        QColor Expected;
    };
    // Each channel is (A * (100 - P) + B * P) / 100 in integers: for P 50, (10 * 50 + 110 * 50) /
    // 100 = 60, and 1 with 2 gives 150 / 100 = 1.
    const TCase cases[] = {
        {QColor(255, 255, 255), QColor(0, 0, 0), 0, QColor(255, 255, 255)},
        {QColor(255, 255, 255), QColor(0, 0, 0), 100, QColor(0, 0, 0)},
        // (255 * 96 + 27 * 4) / 100 = 245.88 truncates; (255 * 96 + 30 * 4) / 100 = 246
        {QColor(255, 255, 255), QColor(27, 28, 30), 4, QColor(245, 245, 246)},
        {QColor(10, 20, 30), QColor(110, 120, 130), 50, QColor(60, 70, 80)},
        {QColor(1, 1, 1), QColor(2, 2, 2), 50, QColor(1, 1, 1)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(BlendColor(c.A, c.B, c.P), c.Expected) << c.P << " " << c.A.name().toStdString();
}

TEST(OptionCardTest, ColoursFollowRecommendationHoverFocusAndEnabledState)
{
    struct TCase
    {
        const char *Name;
        TOptionCardState State;
        QColor Surface, Outline, KeyCapFill;
    };
    // The idle surface is 4 % of the text colour over the background; a recommended card uses 12 %
    // of the accent instead.
    const QColor plain = BlendColor(Background, Text, 4);
    const QColor tinted = BlendColor(Background, Accent, 12);
    // State fields in order: recommended, enabled, hot, focused. Hover adds 10 % accent over
    // either surface; recommendation moves the outline and key cap fill from text blends (13 and 8
    // %) to accent blends (45 and 23 %); focus makes the outline the plain accent; a disabled card
    // ignores hot.
    const TCase cases[] = {
        {"plain", {false, true, false, false}, plain, BlendColor(Background, Text, 13),
            BlendColor(Background, Text, 8)},
        {"recommended, no hover", {true, true, false, false}, tinted,
            BlendColor(Background, Accent, 45), BlendColor(Background, Accent, 23)},
        {"hot", {false, true, true, false}, BlendColor(plain, Accent, 10),
            BlendColor(Background, Text, 13), BlendColor(Background, Text, 8)},
        {"recommended and hot", {true, true, true, false}, BlendColor(tinted, Accent, 10),
            BlendColor(Background, Accent, 45), BlendColor(Background, Accent, 23)},
        {"focused", {false, true, false, true}, plain, Accent, BlendColor(Background, Text, 8)},
        {"disabled ignores hover", {false, false, true, false}, plain,
            BlendColor(Background, Text, 13), BlendColor(Background, Text, 8)},
    };
    for (const TCase &c : cases) {
        const TOptionCardColors colors = OptionCardColors(Background, Text, Muted, Accent, c.State);
        EXPECT_EQ(colors.Surface, c.Surface) << c.Name;
        EXPECT_EQ(colors.Outline, c.Outline) << c.Name;
        EXPECT_EQ(colors.KeyCapFill, c.KeyCapFill) << c.Name;
    }
    const TOptionCardColors disabled
        = OptionCardColors(Background, Text, Muted, Accent, {false, false, false, false});
    // A disabled card draws its text and muted text half-way towards the plain surface.
    EXPECT_EQ(disabled.Text, BlendColor(Text, plain, 50));
    EXPECT_EQ(disabled.Muted, BlendColor(Muted, plain, 50));
}

TEST(OptionCardTest, KeyCapsAltXMakeTwoCapsWithOnePlusBetween)
{
    // Splitting at the plus drops the spaces around it; an empty string gives no caps.
    EXPECT_EQ(SplitKeyCaps(QStringLiteral("Alt + X")),
        QStringList({QStringLiteral("Alt"), QStringLiteral("X")}));
    EXPECT_TRUE(SplitKeyCaps(QString()).isEmpty());

    // "Alt" 20 wide gets 20 + 14; "X" 8 wide gets the minimum of 24.
    const TOptionCardLayout layout = LayoutOptionCard({414, 74}, 96, {20, 8}, 0, 20, 17);
    // The reserve is 34 + 24 for the caps plus 16 for the one plus sign, and the text stops where
    // the reserve begins, 414 - 16 - 74 = 324.
    EXPECT_EQ(layout.Reserve, 34 + 16 + 24);
    EXPECT_EQ(layout.TextRight, 414 - 16 - 74);
    ASSERT_EQ(layout.KeyCapRects.size(), 2);
    // Caps are 26 high and centred, (74 - 26) / 2 = 24, and run from 324: cap 324 to 357, plus 358
    // to 373, cap 374 to 397.
    EXPECT_EQ(layout.KeyCapRects[0], QRect(324, 24, 34, 26));
    EXPECT_EQ(layout.KeyCapRects[1], QRect(374, 24, 24, 26));
    EXPECT_EQ(layout.KeyCapRects[1].right() + 1, 414 - 16) << "the last cap ends at the margin";
    ASSERT_EQ(layout.PlusRects.size(), 1);
    EXPECT_EQ(layout.PlusRects[0].x(), 358);
    EXPECT_EQ(layout.PlusRects[0].width(), 16);
    EXPECT_FALSE(layout.HasChevron);
}

TEST(OptionCardTest, ReserveIsTheAccessoryOrTheChevronRoom)
{
    struct TCase
    {
        QList<int> Caps;
        int Accessory;
        int Ppi;
        int Reserve;
        bool Chevron;
    };
    // Without caps or accessory the reserve is the chevron room, 20 at 96 PPI, scaled with the PPI
    // to 30 at 144 and 25 at 120. At 144 the cap padding 14, plus 16 and minimum cap 24 become 21,
    // 24 and 36; at 120 they become 18, 20 and 30.
    const TCase cases[] = {
        {{}, 0, 96, 20, true}, {{}, 0, 144, 30, true}, {{}, 112, 96, 112, false},
        {{10}, 112, 96, 24, false}, // key caps win over the accessory
        {{20, 8}, 0, 144, 20 + 21 + 24 + 36, false}, {{}, 0, 120, 25, true},
        {{20, 8}, 0, 120, 38 + 20 + 30, false}, // the 14 around a cap's text is 17.5 -> 18
    };
    for (const TCase &c : cases) {
        const TOptionCardLayout layout
            = LayoutOptionCard({414, 74}, c.Ppi, c.Caps, c.Accessory, 20, 17);
        EXPECT_EQ(layout.Reserve, c.Reserve) << c.Accessory << "@" << c.Ppi;
        EXPECT_EQ(layout.HasChevron, c.Chevron) << c.Accessory << "@" << c.Ppi;
    }
}

TEST(OptionCardTest, LayoutPlacesIconTextAndChevronAndScalesWithPpi)
{
    const TOptionCardLayout at96 = LayoutOptionCard({414, 74}, 96, {}, 0, 20, 17);
    // At 96 PPI a 42 icon box sits at the 16 margin with the 20 glyph centred in it, 16 + 11 = 27;
    // the caption starts 14 after the box, at 72.
    EXPECT_EQ(at96.IconBox, QRect(16, 16, 42, 42));
    EXPECT_EQ(at96.GlyphRect, QRect(27, 27, 20, 20));
    // Text width equals the caption's width, 294: 414 less the 16 margin, the 20 chevron room, a
    // 12 gap and the 72 left.
    EXPECT_EQ(at96.TextWidth, 414 - 16 - 20 - 84);
    EXPECT_EQ(at96.CaptionRect, QRect(72, 16, 414 - 16 - 20 - 12 - 72, 20));
    // The description starts 4 below the 20-high caption and ends 10 above the card's bottom.
    EXPECT_EQ(at96.DescriptionRect.top(), 16 + 20 + 4);
    EXPECT_EQ(at96.DescriptionRect.bottom() + 1, 74 - 10);
    // The chevron is 5 wide and 10 high, with its tip at 391, 23 from the right edge, and its
    // middle at 37, half the 74 height.
    EXPECT_EQ(at96.Chevron[0], QPoint(386, 32));
    EXPECT_EQ(at96.Chevron[1], QPoint(391, 37));
    EXPECT_EQ(at96.Chevron[2], QPoint(386, 42));
    EXPECT_EQ(at96.ChevronPenWidth, 2);

    const TOptionCardLayout at144 = LayoutOptionCard({621, 111}, 144, {}, 0, 30, 26);
    // At 144 PPI each 96-PPI length is multiplied by 1.5: 16 to 24, 42 to 63, 72 to 108, pen 2 to
    // 3.
    EXPECT_EQ(at144.IconBox, QRect(24, 24, 63, 63));
    EXPECT_EQ(at144.CaptionRect.left(), 108);
    EXPECT_EQ(at144.ChevronPenWidth, 3);
    EXPECT_EQ(at144.Chevron[1], QPoint(621 - 35, 55)) << "23 scales to 34.5, which rounds up";

    // 42, 11 and 2 scale to 52.5, 13.75 and 2.5 at 120 PPI, which round up.
    const TOptionCardLayout at120 = LayoutOptionCard({518, 93}, 120, {}, 0, 25, 21);
    EXPECT_EQ(at120.IconBox, QRect(20, 20, 53, 53));
    EXPECT_EQ(at120.GlyphRect, QRect(34, 34, 25, 25));
    EXPECT_EQ(at120.CaptionRect.left(), 90);
    EXPECT_EQ(at120.ChevronPenWidth, 3);
    // The tip keeps 23 from the right edge, 28.75 at 120 PPI, which rounds to 29.
    EXPECT_EQ(at120.Chevron[1], QPoint(518 - 29, 46));
}

TEST(OptionCardTest, PreferredHeightGrowsWithWrappedText)
{
    TOVZOptionCard card;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    card.setFont(font);
    card.SetCaption(QStringLiteral("Capture &now"));
    card.SetDescription(QStringLiteral("Short"));
    EXPECT_EQ(card.PreferredHeight(414), 74) << "short texts keep the minimum";

    card.SetDescription(QStringLiteral("A description long enough to wrap over several lines "
                                       "in a narrow card, so that the card must grow to show it"));
    // Height is measured for a given width, so the same wrapped description needs more lines at
    // 300 than at 600.
    const int narrow = card.PreferredHeight(300);
    EXPECT_GT(narrow, 74);
    EXPECT_GT(narrow, card.PreferredHeight(600)) << "a wider card needs fewer lines";

    card.SetKeyCaps(QStringLiteral("Ctrl+Shift+X"));
    EXPECT_GT(card.PreferredHeight(300), narrow) << "key caps take text width away";
}

TEST(OptionCardTest, DescriptionStaysRegularWhenTheCardFontIsBold)
{
    // Bold text is wider, so a description drawn bold wraps into more lines and the card grows.
    const QString description = QStringLiteral("Waits the number of seconds you choose, then "
                                               "takes the screenshot of the whole screen area");
    QFont regular(QStringLiteral("DejaVu Sans"));
    regular.setPixelSize(16);
    QFont bold = regular;
    bold.setBold(true);
    QFont italic = regular;
    italic.setItalic(true);

    // A regular-font card gives the reference heights; bold and italic card fonts must match it at
    // each width, so the description is laid out the same whatever those two font flags are.
    TOVZOptionCard expected;
    expected.setFont(regular);
    expected.SetDescription(description);
    for (const QFont &font : {bold, italic}) {
        TOVZOptionCard card;
        card.setFont(font);
        card.SetDescription(description);
        for (const int width : {260, 300, 360})
            EXPECT_EQ(card.PreferredHeight(width), expected.PreferredHeight(width))
                << font.toString().toStdString() << " at " << width;
    }
}

TEST(OptionCardTest, SpaceClicksOnReleaseAndShowsThePressedLookMeanwhile)
{
    TCardFixture fixture;
    TOVZOptionCard &card = fixture.Card;
    card.setFocus();
    QSignalSpy clicks(&card, &TOVZOptionCard::OnClick);
    // A Leave event clears any hover the real pointer may have caused, so the surface starts at
    // the idle colour.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&card, &leave);
    const QColor idle = BlendColor(Background, Text, 4);
    EXPECT_EQ(card.SurfaceColor(), idle);

    // While Space is down the surface takes the hover tint, 10 % accent over idle, yet OnClick
    // waits for the release.
    QTest::keyPress(&card, Qt::Key_Space);
    EXPECT_TRUE(card.IsKeyDown());
    EXPECT_EQ(card.SurfaceColor(), BlendColor(idle, Accent, 10));
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(&card, Qt::Key_Space);
    EXPECT_FALSE(card.IsKeyDown());
    EXPECT_EQ(clicks.count(), 1);

    QTest::keyClick(&card, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 1) << "Space with a modifier does not press the card";

    QTest::keyPress(&card, Qt::Key_Space);
    card.clearFocus();
    EXPECT_FALSE(card.IsKeyDown()) << "losing the focus forgets the press";
    // The release after the focus loss no longer counts as a click.
    QTest::keyRelease(&card, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(OptionCardTest, EnterClicksOnlyAnEnabledFocusedCard)
{
    TCardFixture fixture;
    TOVZOptionCard &card = fixture.Card;
    card.setFocus();
    QSignalSpy clicks(&card, &TOVZOptionCard::OnClick);
    QSignalSpy keys(&card, &TOVZOptionCard::OnKeyDown);

    // Return and keypad Enter both click; Shift+Return below does not.
    QTest::keyClick(&card, Qt::Key_Return);
    QTest::keyClick(&card, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(keys.count(), 2) << "the owner sees the keys too";

    QTest::keyClick(&card, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clicks.count(), 2);

    card.setEnabled(false);
    // Both the direct Click call and Return are ignored once the card is disabled.
    card.Click();
    QTest::keyClick(&card, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2) << "a disabled card never clicks";
}

TEST(OptionCardTest, AcceleratorFocusesAndClicksTheCard)
{
    TCardFixture fixture;
    TOVZOptionCard &card = fixture.Card;
    QSignalSpy clicks(&card, &TOVZOptionCard::OnClick);
    card.clearFocus();

    // Alt+N matches the '&n' of the caption and both clicks and focuses the card, even when it had
    // no focus.
    QTest::keyClick(&card, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(card.hasFocus());

    // A new caption replaces the accelerator: Alt+N stops working and Alt+D from '&delay' takes
    // over.
    card.SetCaption(QStringLiteral("Capture after a &delay"));
    QTest::keyClick(&card, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1) << "the old accelerator is released";
    QTest::keyClick(&card, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(OptionCardTest, MouseHoverTintsAndClickFocuses)
{
    TCardFixture fixture;
    TOVZOptionCard &card = fixture.Card;
    card.clearFocus();
    QSignalSpy clicks(&card, &TOVZOptionCard::OnClick);

    // An Enter event at 10, 10 sets hover, which tints the idle surface with 10 % accent.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), card.mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(&card, &enter);
    EXPECT_TRUE(card.IsHovered());
    EXPECT_EQ(card.SurfaceColor(), BlendColor(BlendColor(Background, Text, 4), Accent, 10));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&card, &leave);
    EXPECT_FALSE(card.IsHovered());

    // A click inside the card both emits OnClick and takes the focus.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(100, 30));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(card.hasFocus());
    EXPECT_EQ(card.CurrentColors().Outline, Accent) << "the focused card has an accent outline";
}

TEST(OptionCardTest, PaintsRecommendedSurfaceCapsAndChevron)
{
    TOVZOptionCard card;
    card.ApplyColors(Background, Text, Muted, Accent);
    card.resize(414, 74);
    card.SetRecommended(true);
    QImage image = card.grab().toImage();
    const QColor surface = BlendColor(Background, Accent, 12);
    // A recommended card is tinted at 12 % accent even without hover, and the corner pixel stays
    // outside its rounded body.
    EXPECT_EQ(image.pixelColor(200, 5), surface) << "tinted even without hover";
    EXPECT_EQ(image.pixelColor(0, 0), Background) << "the corner outside the rounded body";
    // A box around the 96-PPI chevron points (386, 32), (391, 37) and (386, 42), with room for the
    // 2-wide pen.
    const QRect chevron(384, 30, 10, 15);
    EXPECT_GT(PixelsOtherThan(image, chevron, surface), 10) << "the chevron";

    card.SetKeyCaps(QStringLiteral("Alt+X"));
    image = card.grab().toImage();
    const TOptionCardLayout layout = card.CurrentLayout();
    ASSERT_EQ(layout.KeyCapRects.size(), 2);
    // A pixel 3 inside the first cap shows the recommended cap fill, 23 % accent.
    EXPECT_EQ(image.pixelColor(layout.KeyCapRects[0].left() + 3, layout.KeyCapRects[0].top() + 3),
        BlendColor(Background, Accent, 23));
    ASSERT_EQ(layout.PlusRects.size(), 1);
    // The plus rectangle, less 2 pixels at top and bottom, still holds drawn pixels.
    EXPECT_GT(PixelsOtherThan(image, layout.PlusRects[0].adjusted(0, 2, 0, -2), surface), 0)
        << "a \"+\" between the caps";
}

} // namespace
