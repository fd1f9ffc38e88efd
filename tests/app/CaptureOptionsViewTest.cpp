// SPDX-License-Identifier: MIT
#include "app/CaptureOptionsView.h"
#include "controls/OptionCard.h"
#include "controls/StepEdit.h"
#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"
#include "foundation/GlyphButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Any non-empty status disables the capture cards in these tests; this text plays the part of a
// capture under way.
const QString Capturing = QStringLiteral("Capturing…");

// A shown view in its own active window with the pinned test font, so that focus, tab order and
// accelerators behave as on a desktop.
class CaptureOptionsViewTest : public ::testing::Test
{
protected:
    // The font is set before the texts and the first layout, so the heights the layout measures
    // come from the pinned font. The expectation on window activation records a failure but lets
    // the test body run.
    CaptureOptionsViewTest()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        View.setFont(font);
        View.UpdateCaptureOptionTexts(false, QStringLiteral("Capture an area"));
        View.LayoutCaptureOptions(96);
        View.show();
        View.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&View));
    }

    // Children are found by object name. A missing one fails the test with that name in the
    // message and comes back as null.
    template <typename T> T *Child(const char *name)
    {
        T *child = View.findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TOVZOptionCard *NowCard() { return Child<TOVZOptionCard>("btnCaptureNow"); }
    TOVZOptionCard *DelayCard() { return Child<TOVZOptionCard>("btnCaptureDelay"); }
    TOVZOptionCard *ShortcutCard() { return Child<TOVZOptionCard>("btnCaptureShortcut"); }
    TOVZStepEdit *DelayField() { return Child<TOVZStepEdit>("edtCaptureDelay"); }
    TGlyphButton *BackButton() { return Child<TGlyphButton>("btnCaptureCancel"); }
    QLabel *Status() { return Child<QLabel>("lblCaptureStatus"); }

    // Left of the centre, well clear of the delay field on the right.
    static QPoint CardPoint(QWidget *card) { return QPoint(card->width() / 4, card->height() / 2); }

    // Google Test builds a fresh fixture for each test. Each test therefore starts from the view
    // as the constructor leaves it: no trigger, empty status, delay "5".
    TCaptureOptionsView View;
};

// Only whole numbers from 1 to 99 get a description, with "second" singular just for 1. Zero, 100,
// letters and the empty text all give an empty description.
TEST(CaptureDelayDescriptionTest, NamesTheSecondsOnlyForOneToNinetyNine)
{
    struct TCase
    {
        QString Text;
        QString Description;
    };
    const TCase cases[] = {
        {QStringLiteral("0"), QString()},
        {QStringLiteral("1"), QStringLiteral("Start after 1 second")},
        {QStringLiteral("2"), QStringLiteral("Start after 2 seconds")},
        {QStringLiteral("99"), QStringLiteral("Start after 99 seconds")},
        {QStringLiteral("100"), QString()},
        {QStringLiteral("abc"), QString()},
        {QString(), QString()},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(CaptureDelayDescription(c.Text), c.Description) << c.Text.toStdString();
}

// SetText on the field bypasses the typing filter, so DelayText reports "ab" as given while
// DelayValue reads it as 0. "07" stays "07" as text but counts and reads as 7.
TEST_F(CaptureOptionsViewTest, DelayCardDescribesWhatTheFieldHolds)
{
    struct TCase
    {
        QString Text;
        QString Description;
        int Value;
    };
    // The field holds two characters at most, so three-digit delays never reach it.
    const TCase cases[] = {
        {QStringLiteral("1"), QStringLiteral("Start after 1 second"), 1},
        {QStringLiteral("0"), QString(), 0},
        {QStringLiteral("99"), QStringLiteral("Start after 99 seconds"), 99},
        {QStringLiteral("ab"), QString(), 0},
        {QString(), QString(), 0},
        {QStringLiteral("07"), QStringLiteral("Start after 7 seconds"), 7},
    };
    // The fixture's view starts with a delay of 5, so the first case already changes the text.
    EXPECT_EQ(View.DelayText(), QStringLiteral("5"));
    EXPECT_EQ(DelayCard()->Description(), QStringLiteral("Start after 5 seconds"));
    for (const TCase &c : cases) {
        // A fresh spy per case ties each LayoutChanged to that case's text change alone.
        QSignalSpy layout(&View, &TCaptureOptionsView::LayoutChanged);
        DelayField()->SetText(c.Text);
        EXPECT_EQ(DelayCard()->Description(), c.Description) << c.Text.toStdString();
        EXPECT_EQ(View.DelayText(), c.Text);
        // Values are taken as typed, even 0; only SetDelay forces a range, as the next test shows.
        EXPECT_EQ(View.DelayValue(), c.Value) << "no clamping: " << c.Text.toStdString();
        EXPECT_FALSE(layout.isEmpty()) << "a new description may change the card's height";
    }
}

TEST_F(CaptureOptionsViewTest, SetDelayKeepsTheFieldRangeAndRefreshesAnUnchangedText)
{
    // Pairs of written and expected values. 150 becomes 99 and 0 becomes 1, so SetDelay keeps 1 to
    // 99. The last pair writes 1 again after 0 already became 1; it checks that an unchanged text
    // still refreshes the card and raises LayoutChanged.
    const int written[][2] = {{12, 12}, {150, 99}, {0, 1}, {1, 1}};
    for (const auto &pair : written) {
        QSignalSpy layout(&View, &TCaptureOptionsView::LayoutChanged);
        View.SetDelay(pair[0]);
        EXPECT_EQ(View.DelayValue(), pair[1]) << pair[0];
        EXPECT_EQ(DelayCard()->Description(), CaptureDelayDescription(QString::number(pair[1])));
        EXPECT_FALSE(layout.isEmpty()) << pair[0];
    }
}

// The table encodes the rule the view must keep. Now works whenever the status is empty. Delay and
// Shortcut work only with a trigger and an empty status. The steps run on one view in order, so
// each one also checks what the previous step left.
TEST_F(CaptureOptionsViewTest, StatusAndTriggerDecideWhichCardsWork)
{
    struct TStep
    {
        const char *Name;
        bool Trigger;
        QString Status;
        bool Now, DelayAndShortcut;
    };
    // Applied in order: leaving one state for the next must not leave stale enabling behind.
    const TStep steps[] = {
        {"no trigger yet", false, QString(), true, false},
        {"trigger arrives", true, QString(), true, true},
        {"capture under way", true, Capturing, false, false},
        {"trigger lost while busy", false, Capturing, false, false},
        {"status cleared without trigger", false, QString(), true, false},
        {"trigger back", true, QString(), true, true},
    };
    QLabel *status = Status();
    for (const TStep &step : steps) {
        QSignalSpy layout(&View, &TCaptureOptionsView::LayoutChanged);
        // LayoutChanged is expected in every step, including the second and fourth, where the
        // status text equals the one before.
        View.SetTriggerAvailable(step.Trigger);
        View.SetCaptureStatus(step.Status);
        EXPECT_EQ(View.CaptureStatus(), step.Status) << step.Name;
        EXPECT_EQ(status->text(), step.Status) << step.Name;
        EXPECT_EQ(status->isVisible(), !step.Status.isEmpty()) << step.Name;
        EXPECT_FALSE(layout.isEmpty()) << step.Name;
        EXPECT_EQ(NowCard()->isEnabled(), step.Now) << step.Name;
        EXPECT_EQ(DelayCard()->isEnabled(), step.DelayAndShortcut) << step.Name;
        EXPECT_EQ(ShortcutCard()->isEnabled(), step.DelayAndShortcut) << step.Name;
        EXPECT_EQ(DelayField()->Edit()->isEnabled(), step.DelayAndShortcut) << step.Name;
        EXPECT_TRUE(BackButton()->isEnabled()) << "the way back always works: " << step.Name;
    }
}

// SetDelay(1) before each case pins the delay card's description, so only the capture kind varies.
// The Shortcut card's caption, description and key caps must stay the same for both kinds.
TEST_F(CaptureOptionsViewTest, TextsFollowTheCaptureKind)
{
    struct TCase
    {
        bool CaptureWindow;
        QString Caption;
        QString Instructions;
        QString NowDescription;
    };
    const TCase cases[] = {
        {true, QStringLiteral("Capture a window"),
            QStringLiteral("Choose when to capture, then select a window."),
            QStringLiteral("Select a window right away")},
        {false, QStringLiteral("Capture an area"),
            QStringLiteral("Choose when to capture, then drag to select an area."),
            QStringLiteral("Select an area right away")},
    };
    for (const TCase &c : cases) {
        // The fixture began with the area kind, so the first case switches to a window and the
        // second switches back.
        View.SetDelay(1);
        View.UpdateCaptureOptionTexts(c.CaptureWindow, c.Caption);
        EXPECT_EQ(Child<QLabel>("lblCaptureKind")->text(), c.Caption);
        EXPECT_EQ(Child<QLabel>("lblCaptureShortcut")->text(), c.Instructions);
        EXPECT_EQ(NowCard()->Description(), c.NowDescription);
        EXPECT_EQ(NowCard()->Caption(), QStringLiteral("Capture &now"));
        EXPECT_EQ(DelayCard()->Caption(), QStringLiteral("Capture after a &delay"));
        EXPECT_EQ(DelayCard()->Description(), QStringLiteral("Start after 1 second"));
        EXPECT_EQ(ShortcutCard()->Caption(), QStringLiteral("Capture with a &shortcut"));
        EXPECT_EQ(ShortcutCard()->Description(), QStringLiteral("Waits in the background for"));
        EXPECT_EQ(ShortcutCard()->KeyCaps(), QStringLiteral("Alt+X"));
    }

    // The delay label is never shown; its text serves as the field's tooltip instead.
    QLabel *delayLabel = Child<QLabel>("lblCaptureDelay");
    EXPECT_EQ(delayLabel->text(), QStringLiteral("Delay (seconds):"));
    EXPECT_FALSE(delayLabel->isVisible());
    EXPECT_EQ(DelayField()->toolTip(), delayLabel->text());
    EXPECT_EQ(DelayField()->DecreaseButton()->toolTip(), QStringLiteral("Decrease delay"));
    EXPECT_EQ(DelayField()->IncreaseButton()->toolTip(), QStringLiteral("Increase delay"));
    EXPECT_EQ(BackButton()->toolTip(), QStringLiteral("Back"));
    EXPECT_TRUE(BackButton()->text().isEmpty()) << "Back shows only its chevron";
}

// CaptureOptionsGeometry is a pure function of the PPI and measured heights, so its output can be
// compared field by field. The heights, in order, are those of the caption, instructions, the
// three cards and the status text, plus whether the status shows.
TEST(CaptureOptionsGeometryTest, ScalesEveryLengthWithThePpi)
{
    struct TCase
    {
        int Ppi;
        TCaptureOptionsHeights Heights;
        TCaptureOptionsGeometry Expected;
    };
    // Each case's heights are what the fonts of that PPI measure; the status text is shorter
    // than the status block's minimum at 96 and taller at 192.
    TCaptureOptionsGeometry at96;
    // At 96 the stack traces as: caption 0 to 25; instructions at 25 + 4 = 29; Now card at 29 + 17
    // + 18 = 64; Delay at 64 + 74 + 10 = 148; Shortcut at 148 + 90 + 10 = 248; status at 248 + 74
    // + 10 = 332; height 332 + 40 = 372.
    at96.Width = 414;
    at96.Back = QRect(0, 4, 24, 30);
    at96.BackGlyphSize = 20;
    at96.Kind = QRect(36, 0, 378, 25);
    at96.Instructions = QRect(36, 29, 378, 17);
    at96.NowCard = QRect(0, 64, 414, 74);
    at96.DelayCard = QRect(0, 148, 414, 90);
    at96.ShortcutCard = QRect(0, 248, 414, 74);
    // The field sits 112 pixels from the right edge (414 - 112 = 302) and is centred in the delay
    // card: (90 - 36) / 2 = 27.
    at96.DelayField = QRect(302, 27, 96, 36);
    // The accessory reaches from the field's left edge to the card's 16-pixel margin: 414 - 302 -
    // 16 = 96.
    at96.DelayAccessoryWidth = 96;
    at96.Status = QRect(0, 332, 414, 40);
    at96.Height = 372;
    TCaptureOptionsGeometry at192;
    at192.Width = 828;
    at192.Back = QRect(0, 8, 48, 60);
    at192.BackGlyphSize = 40;
    at192.Kind = QRect(72, 0, 756, 50);
    at192.Instructions = QRect(72, 58, 756, 34);
    at192.NowCard = QRect(0, 128, 828, 148);
    at192.DelayCard = QRect(0, 296, 828, 148);
    at192.ShortcutCard = QRect(0, 464, 828, 148);
    at192.DelayField = QRect(604, 38, 192, 72);
    at192.DelayAccessoryWidth = 208; // up to the card's own 16-pixel margin
    // The status text measures 100 here, above the scaled minimum of 80, so the block takes the
    // text's height.
    at192.Status = QRect(0, 632, 828, 100);
    at192.Height = 732;
    // At 120 PPI the lengths round: 414 -> 517.5 -> 518, 30 -> 37.5 -> 38, 18 -> 22.5 -> 23.
    TCaptureOptionsGeometry at120;
    at120.Width = 518;
    at120.Back = QRect(0, 5, 30, 38);
    at120.BackGlyphSize = 25;
    at120.Kind = QRect(45, 0, 473, 31);
    at120.Instructions = QRect(45, 36, 473, 21);
    // The Now card sits 18 scaled to 22.5 and rounded to 23 below the instructions' end at 36 + 21
    // = 57, which gives 80.
    at120.NowCard = QRect(0, 80, 518, 93);
    at120.DelayCard = QRect(0, 186, 518, 113);
    at120.ShortcutCard = QRect(0, 312, 518, 93);
    // 112 scales to 140, so the field starts at 518 - 140 = 378; it is centred as (113 - 45) / 2 =
    // 34.
    at120.DelayField = QRect(378, 34, 120, 45);
    at120.DelayAccessoryWidth = 124;
    at120.Status = QRect(0, 418, 518, 50);
    at120.Height = 468;
    // At 96 the status text is 20 tall, below the block's minimum of 40. The expected status
    // rectangle keeps 40.
    const TCase cases[] = {
        {96, {25, 17, 74, 90, 74, 20, true}, at96},
        {120, {31, 21, 93, 113, 93, 25, true}, at120},
        {192, {50, 34, 148, 148, 148, 100, true}, at192},
    };
    for (const TCase &c : cases) {
        const TCaptureOptionsGeometry g = CaptureOptionsGeometry(c.Ppi, c.Heights);
        const TCaptureOptionsGeometry &e = c.Expected;
        EXPECT_EQ(g.Width, e.Width) << c.Ppi;
        EXPECT_EQ(g.Back, e.Back) << c.Ppi;
        EXPECT_EQ(g.BackGlyphSize, e.BackGlyphSize) << c.Ppi;
        EXPECT_EQ(g.Kind, e.Kind) << c.Ppi;
        EXPECT_EQ(g.Instructions, e.Instructions) << c.Ppi;
        EXPECT_EQ(g.NowCard, e.NowCard) << c.Ppi;
        EXPECT_EQ(g.DelayCard, e.DelayCard) << c.Ppi;
        EXPECT_EQ(g.ShortcutCard, e.ShortcutCard) << c.Ppi;
        EXPECT_EQ(g.DelayField, e.DelayField) << c.Ppi;
        EXPECT_EQ(g.DelayAccessoryWidth, e.DelayAccessoryWidth) << c.Ppi;
        EXPECT_EQ(g.Status, e.Status) << c.Ppi;
        EXPECT_EQ(g.Height, e.Height) << c.Ppi;
        EXPECT_EQ(g.KindFontPixels, ScaleForPpi(18, c.Ppi)) << c.Ppi;
        EXPECT_EQ(g.InstructionsFontPixels, ScaleForPpi(14, c.Ppi)) << c.Ppi;
        EXPECT_EQ(g.CardFontPixels, ScaleForPpi(16, c.Ppi)) << c.Ppi;
        EXPECT_EQ(g.DelayFontPixels, ScaleForPpi(14, c.Ppi)) << c.Ppi;

        // With the status hidden, the status rectangle must be empty and the height must end with
        // the shortcut card. At 96 that is 248 + 74 = 322.
        TCaptureOptionsHeights hidden = c.Heights;
        hidden.StatusVisible = false;
        const TCaptureOptionsGeometry withoutStatus = CaptureOptionsGeometry(c.Ppi, hidden);
        EXPECT_TRUE(withoutStatus.Status.isEmpty()) << c.Ppi;
        EXPECT_EQ(withoutStatus.Height, e.ShortcutCard.bottom() + 1) << c.Ppi;
    }
}

TEST_F(CaptureOptionsViewTest, LayoutStacksTheLiveControlsAtEachPpi)
{
    QLabel *kind = Child<QLabel>("lblCaptureKind");
    QLabel *instructions = Child<QLabel>("lblCaptureShortcut");
    QLabel *status = Status();
    // Long enough to wrap at either PPI, so the status block grows past its minimum.
    const QString longStatus = QStringLiteral("The capture could not start because another "
                                              "program holds the screen. Close it and try again, "
                                              "or choose a different way to capture.");
    for (int ppi : {96, 192}) {
        // Integer scaling; both PPIs here are exact multiples of 96, so no rounding enters the
        // comparisons.
        const auto s = [ppi](int value) { return value * ppi / 96; };
        // The status is cleared first so the returned height ends at the shortcut card, which the
        // check after the card loop relies on.
        View.SetCaptureStatus(QString());
        const int height = View.LayoutCaptureOptions(ppi);
        EXPECT_EQ(View.size(), QSize(s(414), height)) << ppi;
        EXPECT_EQ(BackButton()->geometry(), QRect(0, s(4), s(24), s(30))) << ppi;
        EXPECT_EQ(kind->geometry().topLeft(), QPoint(s(36), 0)) << ppi;
        EXPECT_EQ(kind->width(), s(414) - s(36)) << ppi;
        EXPECT_EQ(kind->font().pixelSize(), s(18)) << ppi;
        EXPECT_TRUE(kind->font().bold()) << ppi;
        EXPECT_GE(kind->height(), QFontMetrics(kind->font()).height()) << "the caption fits";
        EXPECT_EQ(instructions->x(), s(36)) << ppi;
        EXPECT_EQ(instructions->y(), kind->geometry().bottom() + 1 + s(4)) << ppi;
        EXPECT_EQ(instructions->font().pixelSize(), s(14)) << ppi;

        TOVZOptionCard *cards[] = {NowCard(), DelayCard(), ShortcutCard()};
        EXPECT_EQ(cards[0]->y(), instructions->geometry().bottom() + 1 + s(18)) << ppi;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cards[i]->x(), 0) << ppi;
            EXPECT_EQ(cards[i]->width(), s(414)) << ppi;
            EXPECT_EQ(cards[i]->font().pixelSize(), s(16)) << ppi;
            // Each card's height comes from its own preferred height at the full width, not from a
            // fixed value.
            EXPECT_EQ(cards[i]->height(), cards[i]->PreferredHeight(s(414))) << ppi;
            if (i > 0) {
                EXPECT_EQ(cards[i]->y(), cards[i - 1]->geometry().bottom() + 1 + s(10)) << ppi;
            }
        }
        EXPECT_EQ(height, cards[2]->geometry().bottom() + 1) << ppi;

        TOVZStepEdit *field = DelayField();
        EXPECT_EQ(field->parentWidget(), DelayCard());
        // The field's coordinates are relative to the delay card, its parent. It sits 112 scaled
        // pixels from the right and is centred vertically in whatever height the card took.
        EXPECT_EQ(field->geometry(),
            QRect(s(414) - s(112), (DelayCard()->height() - s(36)) / 2, s(96), s(36)))
            << ppi;
        EXPECT_EQ(field->font().pixelSize(), s(14)) << ppi;
        EXPECT_TRUE(field->font().bold()) << ppi;
        // The caption and description must stop left of the field, so the card's text layout has
        // to reserve the field's room.
        EXPECT_LT(DelayCard()->CurrentLayout().CaptionRect.right(), field->x())
            << "the caption never runs under the field at " << ppi;
        EXPECT_LT(DelayCard()->CurrentLayout().DescriptionRect.right(), field->x()) << ppi;

        View.SetCaptureStatus(longStatus);
        const int withStatus = View.LayoutCaptureOptions(ppi);
        EXPECT_EQ(status->y(), cards[2]->geometry().bottom() + 1 + s(10)) << ppi;
        EXPECT_EQ(status->width(), s(414)) << ppi;
        // The long status wraps to several lines, so the block must grow past its scaled minimum
        // of 40 and still fit the label's height for its width.
        EXPECT_GT(status->height(), s(40)) << "three lines outgrow the minimum at " << ppi;
        EXPECT_GE(status->height(), status->heightForWidth(status->width())) << ppi;
        EXPECT_EQ(withStatus, status->geometry().bottom() + 1) << ppi;
        EXPECT_EQ(View.height(), withStatus) << ppi;

        // A short status after the long one checks that the block shrinks back to the minimum
        // rather than keeping the larger height.
        View.SetCaptureStatus(QStringLiteral("Busy"));
        View.LayoutCaptureOptions(ppi);
        EXPECT_EQ(status->height(), s(40)) << "a short status keeps the block's minimum";
    }
}

TEST_F(CaptureOptionsViewTest, ClicksOnCardsAndBackRaiseTheirSignals)
{
    // With a trigger and no status, all three cards are enabled, per the rule tested above.
    View.SetTriggerAvailable(true);
    QSignalSpy back(&View, &TCaptureOptionsView::CaptureCancelClick);
    QSignalSpy now(&View, &TCaptureOptionsView::CaptureNowClick);
    QSignalSpy delay(&View, &TCaptureOptionsView::CaptureDelayClick);
    QSignalSpy shortcut(&View, &TCaptureOptionsView::CaptureShortcutClick);
    struct TCase
    {
        QWidget *Target;
        QSignalSpy *Expected;
    };
    const TCase cases[] = {
        {BackButton(), &back},
        {NowCard(), &now},
        {DelayCard(), &delay},
        {ShortcutCard(), &shortcut},
    };
    for (const TCase &c : cases) {
        for (QSignalSpy *spy : {&back, &now, &delay, &shortcut})
            spy->clear();
        // The Back button is clicked at its centre. Cards are clicked at CardPoint, so the click
        // lands on the card and not on the delay field.
        const QPoint point
            = c.Target == BackButton() ? c.Target->rect().center() : CardPoint(c.Target);
        QTest::mouseClick(c.Target, Qt::LeftButton, {}, point);
        for (QSignalSpy *spy : {&back, &now, &delay, &shortcut})
            EXPECT_EQ(spy->count(), spy == c.Expected ? 1 : 0)
                << c.Target->objectName().toStdString();
    }

    delay.clear();
    // The fixture's delay of 5 becomes 6. The click lands on a child of the delay card, yet it
    // must not raise the card's own signal.
    QTest::mouseClick(DelayField()->IncreaseButton(), Qt::LeftButton);
    EXPECT_EQ(View.DelayValue(), 6);
    EXPECT_TRUE(delay.isEmpty()) << "using the field inside the card is no click on the card";
}

TEST_F(CaptureOptionsViewTest, DisabledCardsStayQuiet)
{
    QSignalSpy now(&View, &TCaptureOptionsView::CaptureNowClick);
    QSignalSpy delay(&View, &TCaptureOptionsView::CaptureDelayClick);
    QSignalSpy shortcut(&View, &TCaptureOptionsView::CaptureShortcutClick);

    // The fixture has no trigger, so the Delay and Shortcut cards are disabled. Alt+D, the
    // accelerator from "Capture after a &delay", must be ignored as well.
    QTest::mouseClick(DelayCard(), Qt::LeftButton, {}, CardPoint(DelayCard()));
    QTest::mouseClick(ShortcutCard(), Qt::LeftButton, {}, CardPoint(ShortcutCard()));
    QTest::keyClick(&View, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(delay.isEmpty()) << "no trigger, no delayed capture";
    EXPECT_TRUE(shortcut.isEmpty());

    View.SetTriggerAvailable(true);
    // A busy status disables the Now card too, for both the mouse and its Alt+N accelerator.
    View.SetCaptureStatus(Capturing);
    QTest::mouseClick(NowCard(), Qt::LeftButton, {}, CardPoint(NowCard()));
    QTest::keyClick(&View, Qt::Key_N, Qt::AltModifier);
    QTest::mouseClick(DelayCard(), Qt::LeftButton, {}, CardPoint(DelayCard()));
    EXPECT_TRUE(now.isEmpty()) << "no second capture while one is under way";
    EXPECT_TRUE(delay.isEmpty());
}

TEST_F(CaptureOptionsViewTest, KeyboardReachesEveryChoiceInOrder)
{
    View.SetTriggerAvailable(true);
    // Focus starts on Back; each Tab then moves one step along the chain below.
    View.FocusBackButton();
    EXPECT_EQ(QApplication::focusWidget(), BackButton());
    // The field's edit box is not in this chain: Tab goes from the decrease button straight to the
    // increase button.
    QWidget *const chain[] = {NowCard(), DelayCard(), DelayField()->DecreaseButton(),
        DelayField()->IncreaseButton(), ShortcutCard()};
    for (QWidget *expected : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }

    QSignalSpy now(&View, &TCaptureOptionsView::CaptureNowClick);
    QSignalSpy delay(&View, &TCaptureOptionsView::CaptureDelayClick);
    QSignalSpy shortcut(&View, &TCaptureOptionsView::CaptureShortcutClick);
    // Space on a focused card and Return on another both count as a click. Alt+D reaches the delay
    // card from the view without raising Now again.
    QTest::keyClick(ShortcutCard(), Qt::Key_Space);
    EXPECT_EQ(shortcut.count(), 1);
    NowCard()->setFocus();
    QTest::keyClick(NowCard(), Qt::Key_Return);
    EXPECT_EQ(now.count(), 1);
    QTest::keyClick(&View, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(delay.count(), 1) << "the caption's accelerator";
    EXPECT_EQ(now.count(), 1);
}

TEST_F(CaptureOptionsViewTest, DelayFieldTakesDigitsOnlyAndTypingReplacesTheOldDelay)
{
    View.SetTriggerAvailable(true);
    View.FocusDelayField();
    EXPECT_EQ(QApplication::focusWidget(), DelayField()->Edit());
    // The field held "5" before typing. The result "7" rather than "57" shows that typing replaced
    // the old delay, and the letters were refused.
    QTest::keyClicks(DelayField()->Edit(), QStringLiteral("a7b"));
    EXPECT_EQ(View.DelayText(), QStringLiteral("7"));
    EXPECT_EQ(View.DelayValue(), 7);
    EXPECT_EQ(DelayCard()->Description(), QStringLiteral("Start after 7 seconds"));

    // Backspace empties the field. The value reads 0 and the description vanishes, but the view
    // does not refuse the empty text itself.
    QTest::keyClick(DelayField()->Edit(), Qt::Key_Backspace);
    EXPECT_EQ(View.DelayText(), QString());
    EXPECT_EQ(View.DelayValue(), 0) << "an empty field is the caller's to refuse";
    EXPECT_EQ(DelayCard()->Description(), QString());

    // The minus and the dot are refused as non-digits. The final "3" finds the field already
    // holding two characters, so only "12" remains.
    QTest::keyClicks(DelayField()->Edit(), QStringLiteral("1-2.3"));
    EXPECT_EQ(View.DelayText(), QStringLiteral("12"));
}

// Each role gets a colour far from the others and from the defaults, so every check below can tell
// which palette entry was used.
TEST_F(CaptureOptionsViewTest, ColoursComeFromThePalette)
{
    TColorPalette palette = PaletteFor(false);
    palette.Background = QColor(250, 250, 250);
    palette.Text = QColor(200, 0, 0);
    palette.Muted = QColor(0, 120, 0);
    palette.Accent = QColor(0, 0, 220);
    View.ApplyColors(palette);
    View.LayoutCaptureOptions(96);
    NowCard()->setFocus(); // Back draws an accent frame while it has the focus

    const QImage image = View.grab().toImage();
    // At 96 PPI the Back button starts 4 pixels down, so pixel (0, 0) shows only the background.
    EXPECT_EQ(image.pixelColor(0, 0), palette.Background) << "above the Back button";
    EXPECT_EQ(Child<QLabel>("lblCaptureKind")->palette().color(QPalette::WindowText), palette.Text);
    EXPECT_EQ(
        Child<QLabel>("lblCaptureShortcut")->palette().color(QPalette::WindowText), palette.Muted);
    EXPECT_EQ(Status()->palette().color(QPalette::WindowText), palette.Muted);
    EXPECT_EQ(NowCard()->GlyphColor(), palette.Accent);
    EXPECT_EQ(NowCard()->CurrentColors().Text, palette.Text);
    EXPECT_EQ(DelayField()->Edit()->palette().color(QPalette::Text), palette.Text);

    // The chevron is drawn in the text colour, not the accent the other glyphs take.
    const QImage back = BackButton()->grab().toImage();
    bool textColoured = false;
    bool accentColoured = false;
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            const QColor c = back.pixelColor(x, y);
            // The text colour (200, 0, 0) makes red exceed green and blue by more than 60. The
            // accent (0, 0, 220) makes blue exceed red by more than 60. The thresholds keep pale
            // blended edge pixels out of either count.
            textColoured |= c.red() - c.green() > 60 && c.red() - c.blue() > 60;
            accentColoured |= c.blue() - c.red() > 60;
        }
    }
    EXPECT_TRUE(textColoured);
    EXPECT_FALSE(accentColoured);
}

} // namespace
