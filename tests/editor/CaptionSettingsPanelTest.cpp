// SPDX-License-Identifier: MIT
#include "editor/panels/CaptionSettingsPanel.h"

#include "controls/ImageFrame.h"
#include "editor/EditorCaptions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown panel editing its own captions.
struct TPanelFixture
{
    // The captions are bound before the panel is shown, so its widgets start from them; the width
    // is set while the height stays as it was.
    TPanelFixture()
    {
        Panel.SetCaptions(&Captions);
        Panel.resize(300, Panel.height());
        Panel.show();
    }

    // A missing child records a non-fatal failure that names it, but findChild's result is still
    // returned, so the test goes on.
    template <typename T> T *Find(const QString &name) const
    {
        T *child = Panel.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    TImageFrame *Swatch(const QString &name) const { return Find<TImageFrame>(name); }
    void Click(const QString &swatch) { QTest::mouseClick(Swatch(swatch), Qt::LeftButton); }
    // Returns the names of the Active swatches in list order; the tests expect exactly one per
    // caption.
    static QStringList Marked(const QList<TImageFrame *> &swatches)
    {
        QStringList names;
        for (TImageFrame *swatch : swatches)
            if (swatch->Active())
                names.append(swatch->objectName());
        return names;
    }
    QStringList TopMarked() const { return Marked(Panel.CaptionTopColorPanels()); }
    QStringList BottomMarked() const { return Marked(Panel.CaptionBottomColorPanels()); }

    // Captions is declared before Panel, so it is built first and destroyed last, outliving the
    // panel that holds its address from SetCaptions.
    TEditorCaptions Captions;
    TCaptionSettingsPanel Panel;
};

// A fresh caption starts with the automatic background on, a centred top edit and bold-free labels
// of DejaVu Sans at 24 on top and 14 below. The first top swatch is marked, and the custom swatch
// shows 0x212121.
TEST(CaptionSettingsPanelTest, StartsLikeAFreshCaption)
{
    TPanelFixture fixture;
    EXPECT_TRUE(fixture.Find<QCheckBox>(QStringLiteral("chkCaptionAutoBackground"))->isChecked());
    EXPECT_EQ(
        fixture.Find<QLineEdit>(QStringLiteral("edtCaptionTop"))->alignment(), Qt::AlignCenter);
    EXPECT_EQ(fixture.Find<QPushButton>(QStringLiteral("btnCaptionTopFont"))->text(),
        QStringLiteral("DejaVu Sans, 24"));
    EXPECT_EQ(fixture.Find<QPushButton>(QStringLiteral("btnCaptionBottomFont"))->text(),
        QStringLiteral("DejaVu Sans, 14"));
    EXPECT_EQ(fixture.TopMarked(), QStringList {QStringLiteral("ifrCaptionTopColor1")});
    EXPECT_EQ(fixture.Swatch(QStringLiteral("ifrCaptionTopColorCustom"))->SolidColor(),
        QColor(0x21, 0x21, 0x21));
    EXPECT_EQ(fixture.Swatch(QStringLiteral("ifrCaptionBottomColorRainbow"))->toolTip(), "Rainbow");
    EXPECT_EQ(fixture.Swatch(QStringLiteral("ifrCaptionBottomColorCustom"))->toolTip(),
        "Choose a custom font color...");
}

// keyClicks types one character at a time, so each caption text gets one CaptionChanged per
// character. The flag is false for "H", typed into an empty caption, and true for "Hi".
TEST(CaptionSettingsPanelTest, TypedTextGoesIntoTheCaptions)
{
    TPanelFixture fixture;
    QList<bool> hadText;
    QList<QString> topWhenReported;
    // The handler reads the captions at signal time, which shows the text is stored before the
    // signal goes out.
    QObject::connect(&fixture.Panel, &TCaptionSettingsPanel::CaptionChanged, [&](bool had) {
        hadText.append(had);
        topWhenReported.append(fixture.Captions.TopText());
    });
    QTest::keyClicks(fixture.Find<QLineEdit>(QStringLiteral("edtCaptionTop")), "Hi");
    EXPECT_EQ(fixture.Captions.TopText(), QStringLiteral("Hi"));
    EXPECT_EQ(hadText, (QList<bool> {false, true}));
    EXPECT_EQ(topWhenReported, (QList<QString> {"H", "Hi"})) << "written before the signal";

    QTest::keyClicks(fixture.Find<QLineEdit>(QStringLiteral("edtCaptionBottom")), "Lo");
    EXPECT_EQ(fixture.Captions.BottomText(), QStringLiteral("Lo"));
    EXPECT_EQ(fixture.Captions.TopText(), QStringLiteral("Hi"));

    auto *box = fixture.Find<QCheckBox>(QStringLiteral("chkCaptionAutoBackground"));
    // The click aims at the box's centre so it toggles the check box rather than missing its
    // indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_FALSE(fixture.Captions.AutoAdjust());
    // Five reports in all: two top characters, two bottom characters and the check box.
    EXPECT_EQ(hadText.size(), 5);
}

// A swatch sets the colour of its own caption only and emits one change. The rainbow swatch keeps
// the stored colour and only sets the rainbow flag, while a plain colour swatch clears it again.
TEST(CaptionSettingsPanelTest, SwatchesChooseTheColourOrTheRainbowOfTheirCaption)
{
    TPanelFixture fixture;
    QSignalSpy changed(&fixture.Panel, &TCaptionSettingsPanel::CaptionChanged);
    fixture.Click(QStringLiteral("ifrCaptionBottomColor2"));
    EXPECT_EQ(fixture.Captions.BottomFont().Color, QColor(0xFF, 0x78, 0x48));
    EXPECT_EQ(fixture.Captions.TopFont().Color, QColor(0x21, 0x21, 0x21));
    EXPECT_EQ(fixture.BottomMarked(), QStringList {QStringLiteral("ifrCaptionBottomColor2")});
    EXPECT_EQ(fixture.TopMarked(), QStringList {QStringLiteral("ifrCaptionTopColor1")});
    EXPECT_EQ(changed.count(), 1);

    fixture.Click(QStringLiteral("ifrCaptionTopColorRainbow"));
    EXPECT_TRUE(fixture.Captions.TopRainbow());
    EXPECT_FALSE(fixture.Captions.BottomRainbow());
    EXPECT_EQ(fixture.Captions.TopFont().Color, QColor(0x21, 0x21, 0x21)) << "colour kept";
    EXPECT_EQ(fixture.TopMarked(), QStringList {QStringLiteral("ifrCaptionTopColorRainbow")});

    fixture.Click(QStringLiteral("ifrCaptionTopColor3"));
    EXPECT_FALSE(fixture.Captions.TopRainbow());
    EXPECT_EQ(fixture.Captions.TopFont().Color, QColor(0x25, 0xAD, 0x3A));
    // Three changes: bottom colour 2, the top rainbow and top colour 3.
    EXPECT_EQ(changed.count(), 3);
}

// The injected dialog returns an optional colour, and an empty optional acts as cancel.
// ModalDialogClosed fires after either answer, while CaptionChanged fires only for a chosen
// colour.
TEST(CaptionSettingsPanelTest, TheCustomSwatchAsksForAColour)
{
    TPanelFixture fixture;
    std::optional<QColor> answer = QColor(9, 8, 7);
    // The lambda captures answer by reference, so resetting it later changes what the next click
    // receives.
    fixture.Panel.SetColorDialog([&](QWidget *, const QColor &) { return answer; });
    QSignalSpy changed(&fixture.Panel, &TCaptionSettingsPanel::CaptionChanged);
    QSignalSpy closed(&fixture.Panel, &TCaptionSettingsPanel::ModalDialogClosed);

    fixture.Click(QStringLiteral("ifrCaptionTopColorCustom"));
    EXPECT_EQ(fixture.Captions.TopFont().Color, QColor(9, 8, 7));
    EXPECT_EQ(fixture.TopMarked(), QStringList {QStringLiteral("ifrCaptionTopColorCustom")});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(closed.count(), 1);

    answer.reset();
    fixture.Click(QStringLiteral("ifrCaptionBottomColorCustom"));
    EXPECT_EQ(fixture.Captions.BottomFont().Color, QColor(0x21, 0x21, 0x21));
    // After a cancel, the mark stays on the swatch that was marked before.
    EXPECT_EQ(fixture.BottomMarked(), QStringList {QStringLiteral("ifrCaptionBottomColor1")});
    EXPECT_EQ(changed.count(), 1) << "a cancelled dialog changes nothing";
    EXPECT_EQ(closed.count(), 2);
}

// The font dialog is offered the caption's current font, 24 points and bold. A chosen font
// replaces name, size and style but keeps the colour set earlier by swatch 2.
TEST(CaptionSettingsPanelTest, AChosenFontKeepsTheCaptionsColour)
{
    TPanelFixture fixture;
    fixture.Click(QStringLiteral("ifrCaptionTopColor2"));
    std::optional<QFont> answer;
    QFont offered;
    fixture.Panel.SetFontDialog([&](QWidget *, const QFont &initial) {
        offered = initial;
        return answer;
    });
    QSignalSpy changed(&fixture.Panel, &TCaptionSettingsPanel::CaptionChanged);
    QSignalSpy closed(&fixture.Panel, &TCaptionSettingsPanel::ModalDialogClosed);
    auto *button = fixture.Find<QPushButton>(QStringLiteral("btnCaptionTopFont"));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(offered.pointSize(), 24);
    EXPECT_TRUE(offered.bold());
    // The initial answer is empty, so this first click is a cancel.
    EXPECT_EQ(changed.count(), 0) << "cancelled";
    EXPECT_EQ(closed.count(), 1);

    QFont serif(QStringLiteral("DejaVu Serif"), 18);
    serif.setItalic(true);
    answer = serif;
    QTest::mouseClick(button, Qt::LeftButton);
    const TCaptionFont font = fixture.Captions.TopFont();
    EXPECT_EQ(font.Name, QStringLiteral("DejaVu Serif"));
    // The stored height is negative and scaled by 4/3 from points: 18 points give -24, matching
    // the 200-point case below, which gives -267.
    EXPECT_EQ(font.Height, -24);
    EXPECT_EQ(font.Style, TCaptionFont::StyleItalic);
    EXPECT_EQ(font.Color, QColor(0xFF, 0x78, 0x48));
    EXPECT_EQ(button->text(), QStringLiteral("DejaVu Serif, 18"));
    EXPECT_EQ(fixture.Captions.BottomFont().Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(closed.count(), 2);
}

// A chosen size is clamped between 1 and 200 points before storing. Both 5000 points and 100000
// pixels end as 200 points, or -267, and a quarter point rises to 1, or -1.
TEST(CaptionSettingsPanelTest, FontSizesAreBoundLikeTheTextToolsOnes)
{
    // Sizes beyond 200 points would make the result larger than memory: every rebuild would fail.
    struct TCase
    {
        const char *Name;
        QFont Chosen;
        int Height;
        const char *Button;
    };
    QFont huge(QStringLiteral("DejaVu Sans"));
    huge.setPointSize(5000);
    QFont hugePixels(QStringLiteral("DejaVu Sans"));
    hugePixels.setPixelSize(100000);
    QFont largest(QStringLiteral("DejaVu Sans"));
    largest.setPointSize(200);
    QFont tiny(QStringLiteral("DejaVu Sans"));
    tiny.setPointSizeF(0.25);
    const TCase cases[] = {
        {"5000 points", huge, -267, "DejaVu Sans, 200"},
        {"100000 pixels", hugePixels, -267, "DejaVu Sans, 200"},
        {"200 points", largest, -267, "DejaVu Sans, 200"},
        {"a quarter point", tiny, -1, "DejaVu Sans, 1"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new fixture for each case keeps one case's font from leaking into the next.
        TPanelFixture fixture;
        fixture.Panel.SetFontDialog(
            [&](QWidget *, const QFont &) { return std::optional<QFont>(c.Chosen); });
        QTest::mouseClick(
            fixture.Find<QPushButton>(QStringLiteral("btnCaptionTopFont")), Qt::LeftButton);
        EXPECT_EQ(fixture.Captions.TopFont().Height, c.Height);
        EXPECT_EQ(fixture.Find<QPushButton>(QStringLiteral("btnCaptionTopFont"))->text(),
            QString::fromLatin1(c.Button));
    }
}

// Before is the swatch clicked first, Color and Rainbow are what is then written straight into the
// captions, and Marked is the swatch Refill must mark.
struct TRefillCase
{
    const char *Name;
    const char *Before; // the top swatch the user marked before
    QColor Color;
    bool Rainbow;
    const char *Marked;
};

// Refill reads captions changed behind the panel's back and updates every widget without emitting
// CaptionChanged. A known colour marks its swatch, any other colour goes to the custom swatch, and
// rainbow marks the rainbow swatch. If the custom swatch was marked and still shows the caption's
// colour, it stays marked even though that orange is also swatch 2.
TEST(CaptionSettingsPanelTest, RefillMarksTheSwatchOfTheCaptionsColour)
{
    const QColor orange(0xFF, 0x78, 0x48);
    const TRefillCase cases[] = {
        {"a colour of the four", "ifrCaptionTopColor1", QColor(0x25, 0xAD, 0x3A), false,
            "ifrCaptionTopColor3"},
        {"any other colour", "ifrCaptionTopColor1", QColor(0x12, 0x34, 0x56), false,
            "ifrCaptionTopColorCustom"},
        {"the rainbow", "ifrCaptionTopColor2", orange, true, "ifrCaptionTopColorRainbow"},
        {"the custom swatch showing the colour stays marked", "ifrCaptionTopColorCustom", orange,
            false, "ifrCaptionTopColorCustom"},
        {"from the rainbow back to a colour", "ifrCaptionTopColorRainbow", orange, false,
            "ifrCaptionTopColor2"},
    };
    for (const TRefillCase &c : cases) {
        TPanelFixture fixture;
        // Every dialog answer is orange, so clicking the custom swatch leaves it showing orange.
        fixture.Panel.SetColorDialog([&](QWidget *, const QColor &) { return orange; });
        fixture.Click(QString::fromLatin1(c.Before));
        ASSERT_EQ(fixture.TopMarked(), QStringList {QString::fromLatin1(c.Before)}) << c.Name;

        // What an undo brings back.
        TCaptionFont font = fixture.Captions.TopFont();
        font.Color = c.Color;
        fixture.Captions.SetTopFont(font);
        fixture.Captions.SetTopRainbow(c.Rainbow);
        fixture.Captions.SetTopText(QStringLiteral("Back"));
        fixture.Captions.SetAutoAdjust(false);
        // The spy is made after the direct setters, so it counts only what Refill emits.
        QSignalSpy changed(&fixture.Panel, &TCaptionSettingsPanel::CaptionChanged);
        fixture.Panel.Refill();

        EXPECT_EQ(fixture.TopMarked(), QStringList {QString::fromLatin1(c.Marked)}) << c.Name;
        EXPECT_EQ(fixture.BottomMarked(), QStringList {QStringLiteral("ifrCaptionBottomColor1")})
            << c.Name;
        if (!c.Rainbow) {
            EXPECT_EQ(
                fixture.Swatch(QStringLiteral("ifrCaptionTopColorCustom"))->SolidColor(), c.Color)
                << c.Name << ": the custom swatch offers the caption's colour";
        }
        EXPECT_EQ(fixture.Find<QLineEdit>(QStringLiteral("edtCaptionTop"))->text(), "Back");
        EXPECT_FALSE(
            fixture.Find<QCheckBox>(QStringLiteral("chkCaptionAutoBackground"))->isChecked());
        EXPECT_EQ(changed.count(), 0) << c.Name << ": filling is not the user's change";
        EXPECT_EQ(fixture.Captions.TopText(), QStringLiteral("Back"));
    }
}

// A picked colour goes to both captions with one signal, clears the bottom rainbow, and marks both
// custom swatches.
TEST(CaptionSettingsPanelTest, APickedColourGoesToBothCaptions)
{
    TPanelFixture fixture;
    fixture.Click(QStringLiteral("ifrCaptionBottomColorRainbow"));
    QSignalSpy changed(&fixture.Panel, &TCaptionSettingsPanel::CaptionChanged);
    fixture.Panel.ApplyPickedColor(QColor(50, 60, 70));
    EXPECT_EQ(fixture.Captions.TopFont().Color, QColor(50, 60, 70));
    EXPECT_EQ(fixture.Captions.BottomFont().Color, QColor(50, 60, 70));
    EXPECT_FALSE(fixture.Captions.BottomRainbow());
    EXPECT_EQ(fixture.TopMarked(), QStringList {QStringLiteral("ifrCaptionTopColorCustom")});
    EXPECT_EQ(fixture.BottomMarked(), QStringList {QStringLiteral("ifrCaptionBottomColorCustom")});
    EXPECT_EQ(changed.count(), 1);
}

TEST(CaptionSettingsPanelTest, FocusTopEditFocusesTheTopText)
{
    TPanelFixture fixture;
    fixture.Panel.FocusTopEdit();
    EXPECT_EQ(
        fixture.Panel.focusWidget(), fixture.Find<QLineEdit>(QStringLiteral("edtCaptionTop")));
}

} // namespace
