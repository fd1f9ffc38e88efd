// SPDX-License-Identifier: MIT
#include "controls/StepEdit.h"
#include "controls/OptionCard.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A new step edit is 96 by 36 and holds 5 within 1 to 99. Both buttons start enabled, and the
// inner text is centred.
TEST(StepEditTest, StartsAtFiveBetweenOneAndNinetyNine)
{
    TOVZStepEdit edit;
    EXPECT_EQ(edit.size(), QSize(96, 36));
    EXPECT_EQ(edit.Text(), QStringLiteral("5"));
    EXPECT_EQ(edit.Value(), 5);
    EXPECT_EQ(edit.MinValue(), 1);
    EXPECT_EQ(edit.MaxValue(), 99);
    EXPECT_EQ(edit.DecreaseButton()->text(), QStringLiteral("\u2212"));
    EXPECT_EQ(edit.IncreaseButton()->text(), QStringLiteral("+"));
    EXPECT_TRUE(edit.DecreaseButton()->isEnabled());
    EXPECT_TRUE(edit.IncreaseButton()->isEnabled());
    EXPECT_EQ(edit.Edit()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// Value reads the text and clamps it to the limits. Both "0" and empty text give the minimum 1.
TEST(StepEditTest, ValueClampsTheTextAndFallsBackToTheMinimum)
{
    struct TCase
    {
        QString Text;
        int Value;
    };
    const TCase cases[] = {
        {QStringLiteral("0"), 1},
        {QString(), 1},
        {QStringLiteral("42"), 42},
        {QStringLiteral("99"), 99},
    };
    TOVZStepEdit edit;
    for (const TCase &c : cases) {
        edit.SetText(c.Text);
        EXPECT_EQ(edit.Value(), c.Value) << c.Text.toStdString();
    }
    edit.SetMinValue(10);
    edit.SetText(QStringLiteral("7"));
    EXPECT_EQ(edit.Value(), 10) << "a text below the minimum reports the minimum";

    // SetValue clamps before writing: with the minimum now 10, 150 becomes 99 and -3 becomes 10.
    const int written[][2] = {{150, 99}, {-3, 10}, {20, 20}};
    for (const auto &pair : written) {
        edit.SetValue(pair[0]);
        EXPECT_EQ(edit.Text(), QString::number(pair[1])) << pair[0];
    }
}

// Non-digits are dropped as they are typed, and a third digit is refused. So "1x2-3" keeps only
// the 1 and the 2.
TEST(StepEditTest, TypingKeepsDigitsOnlyAndAtMostTwo)
{
    TOVZStepEdit edit;
    edit.show();
    edit.Edit()->clear();
    QTest::keyClicks(edit.Edit(), QStringLiteral("abc"));
    EXPECT_EQ(edit.Text(), QString()) << "letters are refused";
    QTest::keyClicks(edit.Edit(), QStringLiteral("1x2-3"));
    EXPECT_EQ(edit.Text(), QStringLiteral("12"));
}

// Stepping from 98 to 99 disables the plus button.
TEST(StepEditTest, ButtonsStepAndDisableAtTheLimits)
{
    TOVZStepEdit edit;
    edit.show();
    QSignalSpy changes(&edit, &TOVZStepEdit::OnChange);
    edit.SetValue(98);
    QTest::mouseClick(edit.IncreaseButton(), Qt::LeftButton);
    EXPECT_EQ(edit.Value(), 99);
    EXPECT_FALSE(edit.IncreaseButton()->isEnabled()) << "no plus at the maximum";
    EXPECT_TRUE(edit.DecreaseButton()->isEnabled());

    QTest::mouseClick(edit.DecreaseButton(), Qt::LeftButton);
    EXPECT_EQ(edit.Value(), 98);
    EXPECT_TRUE(edit.IncreaseButton()->isEnabled());

    edit.SetText(QStringLiteral("0"));
    EXPECT_FALSE(edit.DecreaseButton()->isEnabled()) << "\"0\" counts as the minimum 1";
    // The four text changes are SetValue from 5 to 98, the two clicks, and SetText to "0".
    EXPECT_EQ(changes.count(), 4) << "every change of the text, and only those";
}

// The maximum of 6 clamps the first step up from the default 5. Up and Down step only without a
// modifier: Ctrl+Up leaves 4 untouched.
TEST(StepEditTest, UpAndDownKeysStepInsideTheEdit)
{
    TOVZStepEdit edit;
    edit.show();
    edit.SetMaxValue(6);
    QTest::keyClick(edit.Edit(), Qt::Key_Up);
    EXPECT_EQ(edit.Value(), 6);
    QTest::keyClick(edit.Edit(), Qt::Key_Up);
    EXPECT_EQ(edit.Value(), 6) << "no step past the maximum";
    QTest::keyClick(edit.Edit(), Qt::Key_Down);
    QTest::keyClick(edit.Edit(), Qt::Key_Down);
    EXPECT_EQ(edit.Value(), 4);
    QTest::keyClick(edit.Edit(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit.Value(), 4) << "with a modifier the key is the edit's own";
}

// A maximum below the minimum drags the minimum down with it, and the value is clamped to the new
// range. With both limits at 0, neither button can step.
TEST(StepEditTest, LimitsPushEachOtherAndReclampTheValue)
{
    TOVZStepEdit edit;
    edit.SetMaxValue(0);
    EXPECT_EQ(edit.MinValue(), 0);
    EXPECT_EQ(edit.MaxValue(), 0);
    EXPECT_EQ(edit.Text(), QStringLiteral("0"));
    EXPECT_FALSE(edit.DecreaseButton()->isEnabled());
    EXPECT_FALSE(edit.IncreaseButton()->isEnabled());

    // In the same way, a minimum above the maximum raises the maximum, and the value is clamped up
    // to 30.
    edit.SetMinValue(30);
    EXPECT_EQ(edit.MaxValue(), 30);
    EXPECT_EQ(edit.Text(), QStringLiteral("30"));

    edit.SetMaxValue(40);
    EXPECT_TRUE(edit.IncreaseButton()->isEnabled());
}

// At 96 ppi each button is inset by 4 and is 26 wide and 36 - 8 = 28 high. The edit fills the
// space between them, from 30 to 66, and is centred vertically: (36 - 19) / 2 rounds down to 8.
TEST(StepEditTest, LayoutLeavesRoomForTheSuffixAndScales)
{
    const TStepEditLayout plain = LayoutStepEdit({96, 36}, 96, 17, 0);
    EXPECT_EQ(plain.Decrease, QRect(4, 4, 26, 28));
    EXPECT_EQ(plain.Increase, QRect(66, 4, 26, 28));
    EXPECT_EQ(plain.Edit, QRect(30, 8, 36, 19));

    const TStepEditLayout suffixed = LayoutStepEdit({120, 36}, 96, 17, 10);
    // The edit's width is 120 minus the two buttons (52), the two insets (8) and the suffix (10),
    // which is 50. The suffix fills the gap between the edit and the plus button.
    EXPECT_EQ(suffixed.Edit.width(), 120 - 52 - 8 - 10);
    EXPECT_EQ(suffixed.Suffix.left(), suffixed.Edit.right() + 1);
    EXPECT_EQ(suffixed.Suffix.right() + 1, suffixed.Increase.left());

    // The width works out negative here, and is held at 1.
    const TStepEditLayout tiny = LayoutStepEdit({40, 36}, 96, 17, 10);
    EXPECT_EQ(tiny.Edit.width(), 1);

    // At 144 ppi everything scales by 1.5: an inset of 6, buttons 39 wide and 54 - 12 = 42 high,
    // and the edit starting at 6 + 39 = 45.
    const TStepEditLayout at144 = LayoutStepEdit({144, 54}, 144, 25, 0);
    EXPECT_EQ(at144.Decrease, QRect(6, 6, 39, 42));
    EXPECT_EQ(at144.Increase, QRect(144 - 39 - 6, 6, 39, 42));
    EXPECT_EQ(at144.Edit.left(), 45);
    EXPECT_EQ(at144.Edit.height(), 28);
}

// Inside a card, the edit's rounded corners show the card's surface rather than its own
// background. Inside the outline, it fills with a blend of background and text.
TEST(StepEditTest, SitsOnTheSurfaceOfItsOptionCard)
{
    const QColor background(255, 255, 255);
    const QColor text(27, 28, 30);
    const QColor border(201, 201, 193);
    const QColor accent(143, 169, 201);
    TOVZOptionCard card;
    card.ApplyColors(background, text, QColor(110, 112, 117), accent);
    card.SetRecommended(true);
    auto *edit = new TOVZStepEdit(&card);
    edit->ApplyColors(background, text, border);

    const QImage image = edit->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), card.SurfaceColor()) << "corners show the card";
    EXPECT_EQ(image.pixelColor(48, 2), BlendColor(background, text, 5))
        << "inside the outline, the control colour";

    // On its own, the corners show the edit's own background. The text colour goes to the inner
    // line edit's palette.
    TOVZStepEdit alone;
    alone.ApplyColors(QColor(24, 24, 24), QColor(232, 232, 232), QColor(46, 46, 46));
    EXPECT_EQ(alone.grab().toImage().pixelColor(0, 0), QColor(24, 24, 24));
    EXPECT_EQ(alone.Edit()->palette().color(QPalette::Text), QColor(232, 232, 232));
}

} // namespace
