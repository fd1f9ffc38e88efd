// SPDX-License-Identifier: MIT
#include "foundation/MessageDialog.h"
#include "foundation/DpiScale.h"
#include "foundation/GlyphButton.h"
#include "support/QtWait.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Rules the table shows: an empty set means OK alone; a requested button in the set is used;
// otherwise the lowest bit present wins, as Cancel over Retry shows; and a request of 16, above
// every button bit, falls back the same way.
TEST(MessageDialogButtonsTest, DefaultButtonFallsBackInItsOrder)
{
    struct TCase
    {
        TMsgDlgButtons Buttons;
        int Requested;
        TMsgDlgBtn Expected;
    };
    const TCase cases[] = {
        {0, mbOK, mbOK}, // empty set means OK
        {0, mbYes, mbOK},
        {ButtonBit(mbYes) | ButtonBit(mbNo), mbNo, mbNo},
        {ButtonBit(mbYes) | ButtonBit(mbNo), mbOK, mbYes}, // not in the set
        {ButtonBit(mbOK) | ButtonBit(mbCancel), mbRetry, mbOK},
        {ButtonBit(mbCancel) | ButtonBit(mbRetry), mbYes, mbCancel}, // lowest bit present
        {ButtonBit(mbRetry) | ButtonBit(mbClose), 16, mbRetry}, // above 15
        {ButtonBit(mbClose), mbClose, mbClose},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(EffectiveDefaultButton(c.Buttons, c.Requested), c.Expected)
            << "buttons " << c.Buttons << " requested " << c.Requested;
    }
    EXPECT_EQ(EffectiveButtons(0), ButtonBit(mbOK));
}

TEST(MessageDialogLayoutTest, FollowsTheConstructionRulesAtEveryDensity)
{
    // Every expected size is its 96 DPI value passed through ScaleForPpi, so one set of rules
    // holds at each density.
    for (const int ppi : {96, 120, 144, 192}) {
        const auto scaled = [ppi](int value) { return ScaleForPpi(value, ppi); };
        TMessageLayoutInput input;
        input.Ppi = ppi;
        input.HasIcon = true;
        input.SampleTextHeight = scaled(15);
        input.CaptionWidths = {scaled(20), scaled(40)};
        input.WorkAreaWidth = scaled(1920);
        int limitSeen = 0;
        // The callback receives the text width limit and returns the measured text size; here it
        // always reports one line.
        const TMessageLayout layout = LayoutMessageDialog(input, [&](int limit) {
            limitSeen = limit;
            return QSize(scaled(300), scaled(16)); // one line
        });
        const int margin = scaled(16), spacing = scaled(8), icon = scaled(32);
        // At 96 DPI: max(30, 15 + 2 * 8) = 31, so the font, not the minimum, sets the button
        // height.
        const int buttonHeight = qMax(scaled(30), scaled(15) + 2 * spacing);
        const int buttonWidth = scaled(88);
        // At 96 DPI the limit is 1920 / 2 - (32 + 16) = 912: half the work area less the icon
        // column.
        EXPECT_EQ(limitSeen, scaled(1920) / 2 - (icon + margin)) << ppi;
        // The 16-pixel text is shorter than the 32-pixel icon, so the icon sets the row: 32 + 31 +
        // 3 * 16 = 111 at 96 DPI.
        EXPECT_EQ(layout.ClientSize.height(), icon + buttonHeight + 3 * margin)
            << "one line is as tall as the icon";
        // At 96 DPI: 32 + 300 + 32 + 16 = 380, wider than the 184-pixel button row, so the text
        // decides the width.
        EXPECT_EQ(layout.ClientSize.width(), 2 * margin + scaled(300) + icon + margin);
        EXPECT_EQ(layout.TextRect.topLeft(), QPoint(margin + icon + margin, margin));
        EXPECT_EQ(layout.IconRect, QRect(margin, margin, icon, icon));
        ASSERT_EQ(layout.ButtonRects.size(), 2);
        const int rowWidth = 2 * buttonWidth + spacing;
        // Buttons are centred under the content: (380 - 184) / 2 = 98 from the left and 2 * 16 +
        // 32 = 64 from the top at 96 DPI.
        EXPECT_EQ(layout.ButtonRects.at(0),
            QRect((layout.ClientSize.width() - rowWidth) / 2, 2 * margin + icon, buttonWidth,
                buttonHeight));
        EXPECT_EQ(layout.ButtonRects.at(1).left(),
            layout.ButtonRects.at(0).left() + buttonWidth + spacing);
    }
}

// Ppi is left unset and the expected sizes are the 96 DPI ones. The limit would be 400 / 2 = 200,
// raised to 240; the height is 30 + 2 * 8 = 46; all three buttons take the width 132 that the
// 100-pixel caption needs; the client is 2 * 16 + 3 * 132 + 2 * 8 = 444 by 60 + 46 + 48 = 154.
TEST(MessageDialogLayoutTest, WideButtonsAndRightToLeft)
{
    TMessageLayoutInput input;
    input.HasIcon = false;
    input.SampleTextHeight = 30; // a tall font makes taller buttons
    input.CaptionWidths = {100, 10, 10};
    input.WorkAreaWidth = 400; // the text limit never goes below 240
    input.RightToLeft = true;
    int limitSeen = 0;
    const TMessageLayout layout = LayoutMessageDialog(input, [&](int limit) {
        limitSeen = limit;
        return QSize(50, 60);
    });
    EXPECT_EQ(limitSeen, 240);
    EXPECT_EQ(layout.ButtonRects.at(0).size(), QSize(132, 46)) << "one width for all buttons";
    EXPECT_EQ(layout.ClientSize, QSize(2 * 16 + 3 * 132 + 2 * 8, 60 + 46 + 3 * 16));
    EXPECT_TRUE(layout.IconRect.isNull());
    EXPECT_EQ(layout.TextRect.topLeft(), QPoint(16, 16));
}

class MessageDialogFormTest : public ::testing::Test
{
protected:
    // Runs the dialog modally and lets Act play the user.
    static int Run(TOV9MessageForm &dialog, const std::function<void()> &act)
    {
        // The dialog as context drops the queued call if the dialog is gone before the loop runs.
        QTimer::singleShot(0, &dialog, act);
        return dialog.exec();
    }
};

// The bits are passed No, Yes, Cancel but the buttons are created Yes, No, Cancel, following bit
// order. The same dialog is run three times: a click returns that button's result, Escape gives
// mrCancel, and Return presses the default No.
TEST_F(MessageDialogFormTest, ButtonsAppearInBitOrderAndReturnTheirResults)
{
    TOV9MessageForm dialog(QStringLiteral("Close without saving?"), mtConfirmation,
        ButtonBit(mbNo) | ButtonBit(mbYes) | ButtonBit(mbCancel), mbNo, nullptr);
    const QList<TGlyphButton *> buttons = dialog.findChildren<TGlyphButton *>();
    ASSERT_EQ(buttons.size(), 3);
    QStringList names;
    for (const TGlyphButton *button : buttons)
        names.append(button->objectName());
    EXPECT_EQ(names,
        (QStringList {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(dialog.findChild<TGlyphButton *>(QStringLiteral("No"))->isDefault());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Confirm"));

    EXPECT_EQ(
        Run(dialog, [&] { dialog.findChild<TGlyphButton *>(QStringLiteral("Yes"))->click(); }),
        mrYes);
    EXPECT_EQ(Run(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), mrCancel);
    EXPECT_EQ(Run(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); }), mrNo)
        << "Enter presses the default button";
}

// The copied text is the title, a blank line, the message, a blank line, then each caption
// followed by three spaces.
TEST_F(MessageDialogFormTest, CtrlCCopiesTitleTextAndButtons)
{
    TOV9MessageForm dialog(
        QStringLiteral("Saving failed."), mtError, ButtonBit(mbOK), mbOK, nullptr);
    Run(dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_C, Qt::ControlModifier);
        dialog.accept();
    });
    EXPECT_EQ(
        QApplication::clipboard()->text(), QStringLiteral("Error\n\nSaving failed.\n\nOK   "));
    EXPECT_EQ(dialog.ClipboardText(), QStringLiteral("Error\n\nSaving failed.\n\nOK   "));
}

// mtCustom takes the program's title and no icon label; the "&" is shown as written rather than
// read as a mnemonic. With an empty set only OK exists, so it is the default despite mbYes, and
// the window is sized to the computed layout.
TEST_F(MessageDialogFormTest, CustomKindHasNoIconAndTheProgramTitle)
{
    TOV9MessageForm dialog(QStringLiteral("Tip: & ampersands stay"), mtCustom, 0, mbYes, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Capturo"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("Image")), nullptr);
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("Message"))->text(),
        QStringLiteral("Tip: & ampersands stay"));
    EXPECT_TRUE(dialog.findChild<TGlyphButton *>(QStringLiteral("OK"))->isDefault());
    EXPECT_EQ(dialog.size(), dialog.Layout().ClientSize);
}

TEST_F(MessageDialogFormTest, LongTextWrapsWithinHalfTheWorkArea)
{
    // 2000 characters of short words must wrap rather than widen the dialog past the limit,
    // growing taller than one line.
    const QString text = QString(QStringLiteral("word ")).repeated(400);
    TOV9MessageForm dialog(text, mtWarning, ButtonBit(mbOK), mbOK, nullptr);
    EXPECT_LE(dialog.Layout().TextRect.width(), dialog.Layout().TextWidthLimit);
    EXPECT_GT(dialog.Layout().TextRect.height(), 32);
}

TEST(MessageDialogFunctionTest, ReturnsTheChosenButton)
{
    // Besides clicking each dialog's default button, the closer records each dialog's message in
    // order, so the plain ShowMessage call must show a dialog too.
    TModalDialogCloser closer; // clicks the default button
    EXPECT_EQ(MessageDialog(QStringLiteral("Delete it?"), mtConfirmation,
                  ButtonBit(mbYes) | ButtonBit(mbNo), 0, mbNo),
        mrNo);
    ShowMessage(QStringLiteral("Saved."));
    EXPECT_EQ(
        closer.Texts(), (QStringList {QStringLiteral("Delete it?"), QStringLiteral("Saved.")}));
}

} // namespace
