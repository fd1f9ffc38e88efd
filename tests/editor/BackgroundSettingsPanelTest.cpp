// SPDX-License-Identifier: MIT
#include "editor/panels/BackgroundSettingsPanel.h"

#include "controls/ImageFrame.h"
#include "editor/panels/Swatches.h"
#include "foundation/SettingsRecords.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print the four slider values by name when an EXPECT_EQ on SliderValues fails, rather
// than as raw bytes.
inline void PrintTo(const TSliderValues &v, std::ostream *os)
{
    *os << "width " << v.Width << " padding " << v.Padding << " rounding " << v.Rounding
        << " shadow " << v.Shadow;
}

namespace {

// A shown panel at the tool column's width, starting from the program's defaults
// (band 30, border 3, rounding 3, shadow 3, border colour #212121).
struct TPanelFixture
{
    // Sets the panel 300 pixels wide, keeps its current height, and shows it. Simulated key and
    // mouse clicks then reach visible widgets, and the last test can compare the panel's height
    // with heightForWidth(300).
    TPanelFixture()
    {
        Panel.resize(300, Panel.height());
        Panel.show();
    }

    // Finds a child by object name. A name that matches no child gives null, which the move test
    // checks before pressing a key.
    QSlider *Slider(const char *name) const
    {
        return Panel.findChild<QSlider *>(QString::fromLatin1(name));
    }
    TImageFrame *Swatch(const char *name) const
    {
        return Panel.findChild<TImageFrame *>(QString::fromLatin1(name));
    }
    // The names of the marked border swatches.
    QStringList Marked() const
    {
        QStringList names;
        // Walks every swatch PaddingColorPanels returns, not just the first marked one. A second
        // mark would show up in the list, and the tests expect exactly one name.
        for (TImageFrame *swatch : Panel.PaddingColorPanels())
            if (swatch->Active())
                names.append(swatch->objectName());
        return names;
    }

    TBackgroundSettingsPanel Panel;
};

// One key press on one named slider, and all four values expected afterwards, starting from the
// fixture's defaults.
struct TMoveCase
{
    const char *Slider;
    Qt::Key Key;
    TSliderValues Expected;
};

TEST(BackgroundSettingsPanelTest, AMovedSliderDragsItsPartnerAndReportsCoupledTexts)
{
    // From band 30 and the rest at 3: End on the shadow takes it to 50 and pulls the band up to
    // 50. Home on the band pulls the shadow down to 0. Rounding and border always move together.
    // End on the band reaches 150 and leaves the shadow at 3.
    const TMoveCase cases[] = {
        {"trackShadow", Qt::Key_End, {50, 3, 3, 50}},
        {"trackWidth", Qt::Key_Home, {0, 3, 3, 0}},
        {"trackRounding", Qt::Key_End, {30, 100, 100, 3}},
        {"trackPadding", Qt::Key_Home, {30, 0, 0, 3}},
        {"trackWidth", Qt::Key_End, {150, 3, 3, 3}},
    };
    for (const TMoveCase &c : cases) {
        // Each case gets a new fixture, so every press starts from the defaults and not from the
        // previous case's result.
        TPanelFixture fixture;
        TPictureOptionTexts reported;
        int signals = 0;
        // Reads Texts inside the handler, so the texts checked are the ones in place when
        // OptionsChanged fires. It also counts emissions: a move that drags a partner must still
        // signal only once.
        QObject::connect(&fixture.Panel, &TBackgroundSettingsPanel::OptionsChanged, [&] {
            reported = fixture.Panel.Texts();
            ++signals;
        });
        QSlider *slider = fixture.Slider(c.Slider);
        ASSERT_NE(slider, nullptr) << c.Slider;
        QTest::keyClick(slider, c.Key);

        EXPECT_EQ(fixture.Panel.SliderValues(), c.Expected) << c.Slider;
        EXPECT_EQ(signals, 1) << c.Slider;
        EXPECT_EQ(reported.Background, QString::number(c.Expected.Width)) << c.Slider;
        EXPECT_EQ(reported.Padding, QString::number(c.Expected.Padding)) << c.Slider;
        EXPECT_EQ(reported.Radius, QString::number(c.Expected.Rounding)) << c.Slider;
        EXPECT_EQ(reported.Shadow, QString::number(c.Expected.Shadow)) << c.Slider;
    }
}

TEST(BackgroundSettingsPanelTest, TheSliderMovedLastKeepsItsPlaceOnTheNextMove)
{
    TPanelFixture fixture;
    // End on the shadow drags the band up to 50, so both sliders now sit at 50.
    QTest::keyClick(fixture.Slider("trackShadow"), Qt::Key_End); // band dragged to 50
    // PageDown lowers the band below 50. Because the band moved last, the shadow has to follow it
    // down rather than push it back up.
    QTest::keyClick(fixture.Slider("trackWidth"), Qt::Key_PageDown); // band below the shadow
    const TSliderValues values = fixture.Panel.SliderValues();
    EXPECT_LT(values.Width, 50);
    EXPECT_EQ(values.Shadow, values.Width) << "the band moved last, so the shadow gave way";
}

struct TDefaultsCase
{
    const char *Name;
    int PaddingColor;
    bool Rainbow;
    const char *Marked;
};

TEST(BackgroundSettingsPanelTest, ApplyDefaultsMarksTheSwatchOfTheDefaultBorder)
{
    // 0x212121 matches the first swatch and 0x3AAD25 the third. With the rainbow flag set, the
    // rainbow swatch wins even though the colour matches the first. A colour matching no swatch
    // marks the custom one.
    const TDefaultsCase cases[] = {
        {"the first colour", 0x212121, false, "ifrPaddingColor1"},
        {"a later colour", 0x3AAD25, false, "ifrPaddingColor3"},
        {"the rainbow wins over a matching colour", 0x212121, true, "ifrPaddingColorRainbow"},
        {"any other colour", 0x123456, false, "ifrPaddingColorCustom"},
    };
    for (const TDefaultsCase &c : cases) {
        TPanelFixture fixture;
        // Start from another marked swatch, so that the defaults have to move the mark.
        QTest::mouseClick(fixture.Swatch("ifrPaddingColor2"), Qt::LeftButton);
        // The spies start after the click on the second swatch, so they count only what
        // ApplyDefaults emits. The test expects nothing: loading defaults is not reported as a
        // user choice.
        QSignalSpy borders(&fixture.Panel, &TBackgroundSettingsPanel::BorderColorChosen);
        QSignalSpy options(&fixture.Panel, &TBackgroundSettingsPanel::OptionsChanged);

        TScreenshotDefaults defaults = TScreenshotDefaults::Defaults();
        defaults.PaddingColor = c.PaddingColor;
        defaults.PaddingRainbow = c.Rainbow;
        fixture.Panel.ApplyDefaults(defaults);

        EXPECT_EQ(fixture.Marked(), QStringList {QString::fromLatin1(c.Marked)}) << c.Name;
        EXPECT_EQ(fixture.Panel.PaddingColorSwatch()->objectName(), QString::fromLatin1(c.Marked));
        // In every case, including the rainbow one, the custom swatch takes the default colour.
        EXPECT_EQ(
            ToTColor(fixture.Swatch("ifrPaddingColorCustom")->SolidColor()), TColor(c.PaddingColor))
            << c.Name << ": the custom swatch offers the default colour";
        EXPECT_EQ(borders.count(), 0) << c.Name;
        EXPECT_EQ(options.count(), 0) << c.Name;
    }
}

TEST(BackgroundSettingsPanelTest, ApplyDefaultsFillsSlidersTextsAndSwitch)
{
    TPanelFixture fixture;
    // Moving the shadow and setting a ratio first puts the panel off its defaults, so the checks
    // below prove ApplyDefaults overwrites sliders and texts and clears the ratio.
    QTest::keyClick(fixture.Slider("trackShadow"), Qt::Key_End);
    fixture.Panel.SetRatioText(QStringLiteral("16:9"));

    TScreenshotDefaults defaults = TScreenshotDefaults::Defaults();
    defaults.BackgroundWidth = 40;
    defaults.Padding = 8;
    defaults.CornerRadius = 6;
    defaults.ShadowSize = 5;
    defaults.AutoCrop = false;
    fixture.Panel.ApplyDefaults(defaults);
    EXPECT_EQ(fixture.Panel.SliderValues(), (TSliderValues {40, 8, 6, 5}));
    const TPictureOptionTexts texts = fixture.Panel.Texts();
    EXPECT_EQ(texts.Background, QStringLiteral("40"));
    EXPECT_EQ(texts.Padding, QStringLiteral("8"));
    EXPECT_EQ(texts.Radius, QStringLiteral("6"));
    EXPECT_EQ(texts.Shadow, QStringLiteral("5"));
    EXPECT_TRUE(texts.Ratio.isEmpty()) << "a new screenshot starts with a free ratio";
    EXPECT_FALSE(fixture.Panel.AutoCrop());

    // With ApplyBackground off, all four sliders drop to zero whatever sizes the defaults hold.
    defaults.ApplyBackground = false;
    fixture.Panel.ApplyDefaults(defaults);
    EXPECT_EQ(fixture.Panel.SliderValues(), (TSliderValues {0, 0, 0, 0}));
    EXPECT_EQ(fixture.Panel.Texts().Background, QStringLiteral("0"));
}

struct TBorderClickCase
{
    const char *Swatch;
    TColor Color;
    bool Rainbow;
};

TEST(BackgroundSettingsPanelTest, ABorderSwatchClickChoosesItsColourOrTheRainbow)
{
    // The colours the four fixed swatches emit at the defaults, none of them the rainbow.
    const TBorderClickCase cases[] = {
        {"ifrPaddingColor1", 0x212121, false},
        {"ifrPaddingColor2", 0x4878FF, false},
        {"ifrPaddingColor3", 0x3AAD25, false},
        {"ifrPaddingColor4", 0x0090C3, false},
    };
    for (const TBorderClickCase &c : cases) {
        TPanelFixture fixture;
        QSignalSpy chosen(&fixture.Panel, &TBackgroundSettingsPanel::BorderColorChosen);
        QTest::mouseClick(fixture.Swatch(c.Swatch), Qt::LeftButton);
        ASSERT_EQ(chosen.count(), 1) << c.Swatch;
        EXPECT_EQ(chosen[0][0].value<TColor>(), c.Color) << c.Swatch;
        EXPECT_EQ(chosen[0][1].toBool(), c.Rainbow) << c.Swatch;
        EXPECT_EQ(fixture.Marked(), QStringList {QString::fromLatin1(c.Swatch)});
    }

    // The rainbow swatch is checked on its own, for its flag only; the colour it emits is not
    // compared.
    TPanelFixture fixture;
    QSignalSpy chosen(&fixture.Panel, &TBackgroundSettingsPanel::BorderColorChosen);
    QTest::mouseClick(fixture.Swatch("ifrPaddingColorRainbow"), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_TRUE(chosen[0][1].toBool());
    EXPECT_EQ(fixture.Marked(), QStringList {QStringLiteral("ifrPaddingColorRainbow")});
}

TEST(BackgroundSettingsPanelTest, TheFourthSwatchTakesThePickedColour)
{
    TPanelFixture fixture;
    // The emitted TColor holds blue in its high byte and red in its low byte, so QColor(10, 20,
    // 30) arrives as 0x1E140A.
    fixture.Panel.SetPickedColorQuery([] { return std::optional<QColor>(QColor(10, 20, 30)); });
    QSignalSpy chosen(&fixture.Panel, &TBackgroundSettingsPanel::BorderColorChosen);
    QTest::mouseClick(fixture.Swatch("ifrPaddingColor4"), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].value<TColor>(), TColor(0x1E140A));
    EXPECT_EQ(fixture.Swatch("ifrPaddingColor4")->SolidColor(), QColor(10, 20, 30));

    // A query that returns nothing leaves the fourth swatch on its last picked colour. The click
    // still emits, with that same colour.
    fixture.Panel.SetPickedColorQuery([] { return std::optional<QColor>(); });
    QTest::mouseClick(fixture.Swatch("ifrPaddingColor4"), Qt::LeftButton);
    EXPECT_EQ(chosen[1][0].value<TColor>(), TColor(0x1E140A)) << "an empty picker changes nothing";
}

TEST(BackgroundSettingsPanelTest, TheCustomSwatchAsksForAColour)
{
    TPanelFixture fixture;
    std::optional<QColor> answer = QColor(1, 2, 3);
    QColor offered;
    // The stub records the colour the dialog opens on and returns answer. Resetting answer later
    // acts as a cancel.
    fixture.Panel.SetColorDialog([&](QWidget *, const QColor &initial) {
        offered = initial;
        return answer;
    });
    QSignalSpy chosen(&fixture.Panel, &TBackgroundSettingsPanel::BorderColorChosen);
    QSignalSpy closed(&fixture.Panel, &TBackgroundSettingsPanel::ModalDialogClosed);

    QTest::mouseClick(fixture.Swatch("ifrPaddingColorCustom"), Qt::LeftButton);
    // (33, 33, 33) is the default border colour #212121, which the custom swatch holds at the
    // start.
    EXPECT_EQ(offered, QColor(33, 33, 33)) << "the dialog opens on the swatch's colour";
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].value<TColor>(), TColor(0x030201));
    EXPECT_FALSE(chosen[0][1].toBool());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(fixture.Marked(), QStringList {QStringLiteral("ifrPaddingColorCustom")});

    // Cancelled: the choice goes back to the swatch marked before.
    QTest::mouseClick(fixture.Swatch("ifrPaddingColor2"), Qt::LeftButton);
    // The click on the second swatch gives the cancel a previous mark to fall back to. Then answer
    // is emptied so the next dialog reports a cancel.
    answer.reset();
    QTest::mouseClick(fixture.Swatch("ifrPaddingColorCustom"), Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 2) << "only the click on the second swatch";
    // The dialog reports its closing even when cancelled.
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(fixture.Marked(), QStringList {QStringLiteral("ifrPaddingColor2")});
    // A cancel leaves the custom swatch on the colour it took from the first answer.
    EXPECT_EQ(fixture.Swatch("ifrPaddingColorCustom")->SolidColor(), QColor(1, 2, 3));
}

TEST(BackgroundSettingsPanelTest, AutoCropReportsTheUsersClickOnly)
{
    TPanelFixture fixture;
    QSignalSpy changed(&fixture.Panel, &TBackgroundSettingsPanel::AutoCropChanged);
    auto *box = fixture.Panel.findChild<QCheckBox *>(QStringLiteral("chkAutoCrop"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(fixture.Panel.AutoCrop());
    // Space toggles the focused checkbox the way a user would, so AutoCropChanged fires once.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(fixture.Panel.AutoCrop());
    EXPECT_EQ(changed.count(), 1);
    // Setting the state from code changes AutoCrop but does not emit, so the count stays at one.
    fixture.Panel.SetAutoCrop(true);
    EXPECT_TRUE(fixture.Panel.AutoCrop());
    EXPECT_EQ(changed.count(), 1);

    const int withBox = fixture.Panel.heightForWidth(300);
    // Hiding the checkbox must lower the height the panel asks for at 300 pixels. The panel must
    // also resize itself to that new height.
    fixture.Panel.SetAutoCropVisible(false);
    EXPECT_TRUE(box->isHidden());
    EXPECT_LT(fixture.Panel.heightForWidth(300), withBox);
    EXPECT_EQ(fixture.Panel.height(), fixture.Panel.heightForWidth(300));
}

} // namespace
