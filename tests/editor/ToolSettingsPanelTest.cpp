// SPDX-License-Identifier: MIT
#include "editor/panels/ToolSettingsPanel.h"

#include "controls/ImageFrame.h"
#include "editor/panels/ToolSizePreview.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The colour the panel reports while the rainbow swatch is chosen.
const QColor Violet(0xB0, 0x00, 0xFF);

// One row per settings kind: the panel's object name, the prefix of its swatch names, the four
// preset colours, the size slider's name, range and default, the size label's name and caption,
// and the custom swatch's tooltip.
struct TKindCase
{
    TToolSettingsKind Kind;
    const char *Panel;
    const char *Prefix;
    QColor Colors[4];
    const char *Track;
    int Minimum;
    int Maximum;
    int Default;
    const char *SizeLabel;
    const char *SizeCaption;
    const char *CustomHint;
};

const QColor Dark(0x21, 0x21, 0x21);
const QColor Orange(0xFF, 0x78, 0x48);
const QColor Green(0x25, 0xAD, 0x3A);

// Order matters: tests use KindCases[1] for the highlighter, [3] for the rectangle, and pick kinds
// by index when previewing sizes.
const TKindCase KindCases[] = {
    {TToolSettingsKind::Doodle, "pnlToolSettingsDoodle", "ifrBrushColor",
        {Dark, Orange, Green, QColor(0xC3, 0x90, 0x00)}, "trackBrush", 1, 15, 3, "lblBrushSize",
        "Pencil size:", "Choose a custom pencil color..."},
    {TToolSettingsKind::Highlight, "pnlToolSettingsHighlight", "ifrHighlightColor",
        {QColor(0xEA, 0xEA, 0x6E), Orange, Green, QColor(0x3F, 0x3F, 0xEA)}, "trackHighlight", 10,
        20, 20, "lblHighlightSize", "Highlighter size:", "Choose a custom highlight color..."},
    {TToolSettingsKind::Arrow, "pnlToolSettingsArrow", "ifrArrowColor",
        {Dark, Orange, Green, QColor(0xC3, 0x90, 0x00)}, "TrackArrow", 1, 15, 3, "lblArrowWidth",
        "Arrow width:", "Choose a custom arrow color..."},
    {TToolSettingsKind::Rectangle, "pnlToolSettingsRectangle", "ifrRectangleColor",
        {Dark, Orange, Green, QColor(0xC3, 0x90, 0x00)}, "TrackRectangle", 1, 15, 3,
        "lblRectangleWidth", "Line width:", "Choose a custom line color..."},
};

// A shown panel of one kind.
struct TPanelFixture
{
    // Kind is a reference, so the case must outlive the fixture, as the KindCases array does.
    explicit TPanelFixture(const TKindCase &kind)
        : Kind(kind)
        , Panel(kind.Kind)
    {
        // Sized to its height at width 300 and shown, so the swatches are laid out and mouse
        // clicks reach them.
        Panel.resize(300, Panel.heightForWidth(300));
        Panel.show();
    }

    // A swatch's name is the prefix plus a suffix such as 1 to 4, Custom or Rainbow; a missing one
    // is reported with EXPECT, since ASSERT cannot be used in a function returning a value.
    TImageFrame *Swatch(const char *suffix) const
    {
        auto *swatch
            = Panel.findChild<TImageFrame *>(QLatin1String(Kind.Prefix) + QLatin1String(suffix));
        EXPECT_NE(swatch, nullptr) << Kind.Prefix << suffix;
        return swatch;
    }
    void Click(const char *suffix) { QTest::mouseClick(Swatch(suffix), Qt::LeftButton); }
    // Names of the swatches drawn as active, in ColorPanels order; the tests expect exactly one.
    QStringList Marked() const
    {
        QStringList names;
        for (TImageFrame *swatch : Panel.ColorPanels())
            if (swatch->Active())
                names.append(swatch->objectName());
        return names;
    }
    QString Name(const char *suffix) const
    {
        return QLatin1String(Kind.Prefix) + QLatin1String(suffix);
    }

    const TKindCase &Kind;
    TToolSettingsPanel Panel;
};

} // namespace

TEST(ToolSettingsPanelTest, StartsWithTheFirstSwatchAndTheDefaultSize)
{
    for (const TKindCase &kind : KindCases) {
        TPanelFixture fixture(kind);
        const TToolSettingsPanel &panel = fixture.Panel;
        EXPECT_EQ(panel.objectName(), QLatin1String(kind.Panel));
        // Swatch 1 is marked at start and its colour is the panel's colour.
        EXPECT_EQ(fixture.Marked(), QStringList {fixture.Name("1")}) << kind.Panel;
        EXPECT_EQ(panel.Color(), kind.Colors[0]) << kind.Panel;
        EXPECT_FALSE(panel.Rainbow());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(
                fixture.Swatch(QByteArray::number(i + 1).constData())->SolidColor(), kind.Colors[i])
                << kind.Panel << " swatch " << i + 1;
        // The custom swatch starts white, which is also the colour the dialog is first offered.
        EXPECT_EQ(fixture.Swatch("Custom")->SolidColor(), QColor(Qt::white)) << kind.Panel;
        EXPECT_EQ(fixture.Swatch("Custom")->toolTip(), QLatin1String(kind.CustomHint));
        EXPECT_EQ(fixture.Swatch("Rainbow")->toolTip(), QStringLiteral("Rainbow"));
        // Four presets, Custom and Rainbow.
        EXPECT_EQ(panel.ColorPanels().size(), 6);

        auto *track = panel.findChild<QSlider *>(QLatin1String(kind.Track));
        ASSERT_NE(track, nullptr) << kind.Track;
        // SizeTrack hands out the same slider as the named child.
        EXPECT_EQ(track, panel.SizeTrack());
        EXPECT_EQ(track->minimum(), kind.Minimum) << kind.Track;
        EXPECT_EQ(track->maximum(), kind.Maximum) << kind.Track;
        EXPECT_EQ(panel.Size(), kind.Default) << kind.Track;
        auto *label = panel.findChild<QLabel *>(QLatin1String(kind.SizeLabel));
        ASSERT_NE(label, nullptr) << kind.SizeLabel;
        // The label reads caption, size, then px, e.g. Pencil size: 3 px.
        EXPECT_EQ(
            label->text(), QStringLiteral("%1 %2 px").arg(kind.SizeCaption).arg(kind.Default));
        // Only the rectangle panel has a corner radius, starting at 10, and a slider for it.
        EXPECT_EQ(panel.Radius(), kind.Kind == TToolSettingsKind::Rectangle ? 10 : 0);
        EXPECT_EQ(panel.RadiusTrack() != nullptr, kind.Kind == TToolSettingsKind::Rectangle);
    }
}

TEST(ToolSettingsPanelTest, ASwatchChoosesItsColourOrTheRainbow)
{
    for (const TKindCase &kind : KindCases) {
        TPanelFixture fixture(kind);
        // Spied before the clicks, so each of the three choices below counts one Changed.
        QSignalSpy changed(&fixture.Panel, &TToolSettingsPanel::Changed);
        fixture.Click("2");
        EXPECT_EQ(fixture.Panel.Color(), Orange) << kind.Panel;
        // Alpha 255 because the preset colours are built from three components.
        EXPECT_EQ(fixture.Panel.Color().alpha(), 255);
        EXPECT_EQ(fixture.Panel.Preview()->DotColor(), Orange);
        EXPECT_EQ(fixture.Marked(), QStringList {fixture.Name("2")}) << kind.Panel;

        fixture.Click("Rainbow");
        EXPECT_TRUE(fixture.Panel.Rainbow()) << kind.Panel;
        // While the rainbow is chosen the panel and its size preview's dot both report Violet.
        EXPECT_EQ(fixture.Panel.Color(), Violet) << kind.Panel;
        EXPECT_EQ(fixture.Panel.Preview()->DotColor(), Violet);
        EXPECT_EQ(fixture.Marked(), QStringList {fixture.Name("Rainbow")});

        fixture.Click("3");
        // A preset click turns the rainbow off again.
        EXPECT_FALSE(fixture.Panel.Rainbow());
        EXPECT_EQ(fixture.Panel.Color(), Green);
        EXPECT_EQ(changed.count(), 3) << kind.Panel;
    }
}

TEST(ToolSettingsPanelTest, TheCustomSwatchAsksForAColour)
{
    for (const TKindCase &kind : KindCases) {
        TPanelFixture fixture(kind);
        // Captured by reference, so resetting it later makes the stub answer as a cancelled
        // dialog.
        std::optional<QColor> answer = QColor(9, 8, 7);
        QList<QColor> offered;
        // The stub records the colour each dialog opens with and returns the answer; an empty
        // optional stands for cancel.
        fixture.Panel.SetColorDialog([&](QWidget *, const QColor &initial) {
            offered.append(initial);
            return answer;
        });
        QSignalSpy changed(&fixture.Panel, &TToolSettingsPanel::Changed);
        // Counts every dialog closed, whether a colour came back or not.
        QSignalSpy closed(&fixture.Panel, &TToolSettingsPanel::ModalDialogClosed);

        fixture.Click("Custom");
        EXPECT_EQ(fixture.Panel.Color(), QColor(9, 8, 7)) << kind.Panel;
        EXPECT_EQ(fixture.Swatch("Custom")->SolidColor(), QColor(9, 8, 7));
        EXPECT_EQ(fixture.Panel.Preview()->DotColor(), QColor(9, 8, 7));
        EXPECT_EQ(fixture.Marked(), QStringList {fixture.Name("Custom")});
        // One Changed for the custom choice.
        EXPECT_EQ(changed.count(), 1);

        // Cancelled: the swatch chosen before keeps the choice and its mark.
        fixture.Click("2");
        // From here the stub cancels.
        answer.reset();
        fixture.Click("Custom");
        EXPECT_EQ(fixture.Panel.Color(), Orange) << kind.Panel;
        EXPECT_EQ(fixture.Marked(), QStringList {fixture.Name("2")}) << kind.Panel;
        // The custom swatch keeps the earlier answer.
        EXPECT_EQ(fixture.Swatch("Custom")->SolidColor(), QColor(9, 8, 7));
        EXPECT_EQ(changed.count(), 2) << "a cancelled dialog changes nothing";
        // Both dialogs, the answered and the cancelled one, report being closed.
        EXPECT_EQ(closed.count(), 2);
        EXPECT_EQ(offered, (QList<QColor> {QColor(Qt::white), QColor(9, 8, 7)}))
            << "the dialog opens with the custom swatch's colour";
    }
}

TEST(ToolSettingsPanelTest, ResetColorsGivesBackTheFirstSwatchQuietly)
{
    for (const TKindCase &kind : KindCases) {
        TPanelFixture fixture(kind);
        // Rainbow chosen before the spy, so only ResetColors could emit.
        fixture.Click("Rainbow");
        QSignalSpy changed(&fixture.Panel, &TToolSettingsPanel::Changed);
        fixture.Panel.ResetColors();
        EXPECT_FALSE(fixture.Panel.Rainbow()) << kind.Panel;
        EXPECT_EQ(fixture.Panel.Color(), kind.Colors[0]) << kind.Panel;
        EXPECT_EQ(fixture.Panel.Preview()->DotColor(), kind.Colors[0]);
        EXPECT_EQ(fixture.Marked(), QStringList {fixture.Name("1")});
        // The reset emits no Changed.
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST(ToolSettingsPanelTest, APickedColourGoesToTheFourthSwatch)
{
    // KindCases[1] is the highlight panel.
    TPanelFixture fixture(KindCases[1]);
    QSignalSpy changed(&fixture.Panel, &TToolSettingsPanel::Changed);
    fixture.Panel.ApplyPickedColor(QColor(1, 2, 3));
    EXPECT_EQ(fixture.Swatch("4")->SolidColor(), QColor(1, 2, 3));
    EXPECT_EQ(fixture.Panel.Color(), QColor(1, 2, 3));
    // The fourth swatch becomes the only marked one, with one Changed.
    EXPECT_EQ(fixture.Marked(), QStringList {fixture.Name("4")});
    EXPECT_EQ(changed.count(), 1);
}

TEST(ToolSettingsPanelTest, SlidersReportTheirSizeAndLabelIt)
{
    for (const TKindCase &kind : KindCases) {
        TPanelFixture fixture(kind);
        QSignalSpy changed(&fixture.Panel, &TToolSettingsPanel::Changed);
        // Home and End move the slider to its ends, each emitting one Changed.
        QTest::keyClick(fixture.Panel.SizeTrack(), Qt::Key_Home);
        EXPECT_EQ(fixture.Panel.Size(), kind.Minimum) << kind.Track;
        QTest::keyClick(fixture.Panel.SizeTrack(), Qt::Key_End);
        EXPECT_EQ(fixture.Panel.Size(), kind.Maximum) << kind.Track;
        EXPECT_EQ(changed.count(), 2) << kind.Track;
        // The label follows the last value, the maximum.
        EXPECT_EQ(fixture.Panel.findChild<QLabel *>(QLatin1String(kind.SizeLabel))->text(),
            QStringLiteral("%1 %2 px").arg(kind.SizeCaption).arg(kind.Maximum));
    }

    // KindCases[3], the rectangle panel, is the one with a radius slider.
    TPanelFixture rectangle(KindCases[3]);
    QSlider *radius = rectangle.Panel.findChild<QSlider *>(QStringLiteral("trackRectangleRadius"));
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(radius->minimum(), 0);
    EXPECT_EQ(radius->maximum(), 100);
    QSignalSpy changed(&rectangle.Panel, &TToolSettingsPanel::Changed);
    // Setting the value directly is enough for one Changed, with no key press.
    radius->setValue(42);
    EXPECT_EQ(rectangle.Panel.Radius(), 42);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rectangle.Panel.findChild<QLabel *>(QStringLiteral("lblRectangleRadius"))->text(),
        QStringLiteral("Corner radius: 42 px"));
}

TEST(ToolSettingsPanelTest, TheDotPreviewsTheSize)
{
    const struct
    {
        // An index into KindCases: 0 doodle, 1 highlight, 2 arrow, 3 rectangle.
        int Kind;
        int Size;
        int Diameter;
    } cases[] = {
        {0, 1, 4}, {0, 15, 32}, // 2 x radius + 2
        {1, 10, 20}, {1, 14, 27}, {1, 20, 38}, // (radius + 1) x 1.8
        {2, 1, 3}, {2, 2, 4}, {2, 4, 8}, {2, 6, 10}, {2, 15, 24}, // (width + 1) x 1.5, halves even
        {3, 1, 1}, {3, 7, 7}, {3, 15, 15}, // the line width
    };
    // Worked: arrow width 4 gives (4 + 1) x 1.5 = 7.5, rounded to the even 8; width 2 gives 4.5,
    // rounded to 4.
    for (const auto &c : cases) {
        TPanelFixture fixture(KindCases[c.Kind]);
        fixture.Panel.SizeTrack()->setValue(c.Size);
        EXPECT_EQ(fixture.Panel.Preview()->Diameter(), c.Diameter)
            << KindCases[c.Kind].Track << " " << c.Size;
    }
}

TEST(ToolSettingsPanelTest, TheDotIsDrawnInTheToolsColourAtItsDiameter)
{
    TPanelFixture fixture(KindCases[0]);
    fixture.Panel.SizeTrack()->setValue(10); // a 22-pixel dot
    fixture.Click("2");
    TToolSizePreview *preview = fixture.Panel.Preview();
    // grab renders the preview as shown, at the screen's device pixel ratio.
    QImage image = preview->grab().toImage();
    image.setDevicePixelRatio(1);
    // The dot's middle row.
    const int middle = image.height() / 2;
    int inked = 0;
    // Only pixels exactly Orange count, so the anti-aliased rim is left out.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, middle) == Orange)
            ++inked;
    // The 2 x 10 + 2 = 22-pixel dot scaled by the screen's pixel ratio, within two pixels.
    EXPECT_NEAR(inked, 22 * preview->devicePixelRatioF(), 2);
}
