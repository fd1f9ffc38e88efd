// SPDX-License-Identifier: MIT
#include "foundation/ColorScheme.h"
#include "foundation/LoadingSpinner.h"
#include "foundation/ProductLogo.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Every test starts from the light scheme, colour icons and a desktop that prefers light, and
// leaves the process that way for the other suites.
class ColorSchemeTest : public ::testing::Test
{
protected:
    // Resetting before and after each test matters because the scheme, the icon mode and the
    // desktop query are process-wide, and a failing test would otherwise hand its state to the
    // next suite.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        // The desktop query is replaced with one that answers light, so no test depends on the
        // real desktop setting.
        SetDesktopDarkQuery([] { return false; });
        SetMonochromeIcons(false);
        SetDarkMode(false);
    }
};

// The schemes announced while it exists.
class TSchemeChanges
{
public:
    // The lambda captures this, so copying is deleted and the destructor disconnects; a copied or
    // destroyed recorder must never receive the notifier's signal.
    TSchemeChanges()
        : FConnection(QObject::connect(&TColorSchemeNotifier::Instance(),
            &TColorSchemeNotifier::SchemeChanged, [this](bool dark) { FSchemes << dark; }))
    {
    }
    ~TSchemeChanges() { QObject::disconnect(FConnection); }
    TSchemeChanges(const TSchemeChanges &) = delete;
    TSchemeChanges &operator=(const TSchemeChanges &) = delete;

    const QList<bool> &Schemes() const { return FSchemes; }

private:
    QList<bool> FSchemes;
    QMetaObject::Connection FConnection;
};

// Colours are compared as an "(r,g,b)" string so that alpha and the colour's spec take no part,
// and failures print readable values.
QString Rgb(const QColor &color)
{
    return QStringLiteral("(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// Each entry holds a pointer to a palette member, so one loop checks every field in both schemes;
// full opacity is checked on the dark palette only.
TEST_F(ColorSchemeTest, PaletteOfBothSchemes)
{
    struct TEntry
    {
        const char *Name;
        QColor TColorPalette::*Field;
        QColor Dark;
        QColor Light;
    };
    const TEntry entries[] = {
        {"Background", &TColorPalette::Background, {24, 24, 24}, {255, 255, 255}},
        {"Chrome", &TColorPalette::Chrome, {30, 32, 36}, {243, 243, 244}},
        {"Surface", &TColorPalette::Surface, {44, 46, 51}, {225, 226, 229}},
        {"Text", &TColorPalette::Text, {232, 232, 232}, {27, 28, 30}},
        {"Muted", &TColorPalette::Muted, {154, 154, 154}, {110, 112, 117}},
        {"ControlBorder", &TColorPalette::ControlBorder, {46, 46, 46}, {201, 201, 193}},
        {"Hover", &TColorPalette::Hover, {37, 37, 37}, {246, 246, 244}},
        {"Pressed", &TColorPalette::Pressed, {37, 37, 37}, {232, 232, 230}},
        {"WindowBorder", &TColorPalette::WindowBorder, {30, 32, 36}, {226, 226, 222}},
        {"Accent", &TColorPalette::Accent, {143, 169, 201}, {143, 169, 201}},
        {"DangerText", &TColorPalette::DangerText, {245, 102, 64}, {245, 102, 64}},
        {"Link", &TColorPalette::Link, {170, 186, 225}, {90, 120, 156}},
        {"LinkHover", &TColorPalette::LinkHover, {0, 137, 207}, {143, 169, 201}},
        {"CloseSymbol", &TColorPalette::CloseSymbol, {255, 72, 72}, {255, 72, 72}},
        {"BarBorder", &TColorPalette::BarBorder, {89, 89, 89}, {228, 228, 224}},
    };
    const TColorPalette dark = PaletteFor(true);
    const TColorPalette light = PaletteFor(false);
    for (const TEntry &entry : entries) {
        // The .* operator reads the field that the member pointer names from each palette.
        EXPECT_EQ(Rgb(dark.*entry.Field), Rgb(entry.Dark)) << entry.Name;
        EXPECT_EQ(Rgb(light.*entry.Field), Rgb(entry.Light)) << entry.Name;
        EXPECT_EQ((dark.*entry.Field).alpha(), 255) << entry.Name;
    }
}

// Only automatic mode consults the desktop, and exactly once; dark, light, cmNotSet and the
// out-of-range 0 and 4 never call it, and everything but dark and a dark desktop under automatic
// gives light. Counting calls in asked catches both a missing and a repeated query.
TEST_F(ColorSchemeTest, IsDarkModeAsksTheDesktopOnlyForAutomatic)
{
    struct TCase
    {
        int Mode;
        bool DesktopDark;
        bool Expected;
        bool Asks;
    };
    const TCase cases[] = {
        {cmAutomatic, true, true, true},
        {cmAutomatic, false, false, true},
        {cmDark, false, true, false},
        {cmLight, true, false, false},
        {0, true, false, false},
        {4, true, false, false},
        {cmNotSet, true, false, false},
    };
    for (const TCase &c : cases) {
        int asked = 0;
        SetDesktopDarkQuery([&] {
            ++asked;
            return c.DesktopDark;
        });
        EXPECT_EQ(IsDarkMode(c.Mode), c.Expected) << c.Mode << " " << c.DesktopDark;
        EXPECT_EQ(asked, c.Asks ? 1 : 0) << c.Mode;
    }
}

// One row of the start-mode table: command-line switches, the stored DarkMode value, whether this
// is the suite's installation, whether the suite folder is known, and optionally the suite's
// settings file.
struct TStartCase
{
    const char *Name;
    QStringList Switches;
    QString Stored;
    bool SuiteInstallation;
    bool SuiteFolderKnown;
    // An empty optional means no file is written at all, which differs from writing an empty file.
    std::optional<QByteArray> SuiteFile; // "Settings.dat" in the settings folder
    int Expected;
};

// Lets gtest print only the case name for a failing parameter instead of dumping the struct.
void PrintTo(const TStartCase &c, std::ostream *os)
{
    *os << c.Name;
}

// Deriving from the fixture gives every parameterised case the same reset of the global scheme
// state.
class StartColorModeTest : public ColorSchemeTest, public ::testing::WithParamInterface<TStartCase>
{
};

TEST_P(StartColorModeTest, ChoosesTheMode)
{
    const TStartCase &c = GetParam();
    // Each case gets its own temporary folder, removed when it goes out of scope, so a settings
    // file written for one case is never seen by another.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (c.SuiteFile) {
        QFile file(folder.filePath(QStringLiteral("Settings.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*c.SuiteFile);
    }
    TStartColorInput input;
    // The stub matches switch names without regard to case, so "darkmode" in the first case
    // answers whatever spelling the start logic asks for.
    input.HasSwitch
        = [&](const QString &name) { return c.Switches.contains(name, Qt::CaseInsensitive); };
    input.StoredDarkMode = c.Stored;
    input.SuiteInstallation = c.SuiteInstallation;
    input.SuiteFolderKnown = c.SuiteFolderKnown;
    input.SettingsFolder = folder.path() + QLatin1Char('/');
    EXPECT_EQ(ChooseStartColorMode(input), c.Expected);
}

// The suite's file under [UserInterface] with ColorMode=2; the table shows that 2 gives cmDark,
// just as a stored "2" does in the OtherSwitch case.
const QByteArray SuiteDark("[UserInterface]\nColorMode=2\n");

// Reading the table: a switch beats stored values and suite files, dark beats light, and the
// misspelt "LighMode" counts as the light switch; stored "1", "3" and "2" give automatic, light
// and dark, while empty, "-1" or text give automatic; only the suite's installation reads
// Settings.dat, matching section and key without regard to case; the last argument names each
// instance after its case, for example Cases/StartColorModeTest.ChoosesTheMode/DarkSwitch.
INSTANTIATE_TEST_SUITE_P(Cases, StartColorModeTest,
    ::testing::Values(
        // A colour switch beats everything stored; dark beats light.
        TStartCase {"DarkSwitch", {"darkmode"}, "3", true, true, SuiteDark, cmDark},
        TStartCase {"LightSwitch", {"LightMode"}, "2", true, true, SuiteDark, cmLight},
        TStartCase {"MisspeltLightSwitch", {"LighMode"}, "2", false, false, {}, cmLight},
        TStartCase {"BothSwitches", {"LighMode", "DarkMode"}, "3", false, false, {}, cmDark},
        TStartCase {"OtherSwitch", {"TRAY"}, "2", false, false, {}, cmDark},
        // The user's stored choice.
        TStartCase {"StoredLight", {}, "3", false, false, {}, cmLight},
        TStartCase {"StoredAutomatic", {}, "1", false, true, SuiteDark, cmAutomatic},
        TStartCase {"NothingStored", {}, "", false, false, {}, cmAutomatic},
        TStartCase {"GarbageStored", {}, "dark", false, false, {}, cmAutomatic},
        // The suite's installation takes the suite's mode, whatever is stored.
        TStartCase {"SuiteInstallation", {}, "3", true, true, SuiteDark, cmDark},
        TStartCase {"SuiteWithoutFile", {}, "3", true, true, {}, cmAutomatic},
        TStartCase {"SuiteFileWithoutKey", {}, "", true, false,
            QByteArray("[UserInterface]\nLanguage=German\n"), cmAutomatic},
        TStartCase {"SuiteFileGarbage", {}, "", true, false,
            QByteArray("[UserInterface]\nColorMode=dark\n"), cmAutomatic},
        TStartCase {"SuiteFileOtherCase", {}, "", true, false,
            QByteArray("[userinterface]\ncolormode=3\n"), cmLight},
        // A separate copy next to the suite never reads the suite's file.
        TStartCase {"SuiteKnownNothingStored", {}, "", false, true, SuiteDark, cmAutomatic},
        TStartCase {"SuiteKnownNotSet", {}, "-1", false, true, SuiteDark, cmAutomatic},
        TStartCase {"SuiteKnownStoredLight", {}, "3", false, true, SuiteDark, cmLight}),
    [](const auto &info) { return std::string(info.param.Name); });

// With empty input the start flag follows the desktop, here dark; a light switch overrides it even
// though the desktop still says dark.
TEST_F(ColorSchemeTest, StartFlagFollowsTheDesktopOnlyWhenAutomatic)
{
    TStartColorInput input;
    const QStringList switches {QStringLiteral("LighMode")};
    SetDesktopDarkQuery([] { return true; });
    EXPECT_TRUE(StartDarkFlag(input));
    // Unlike the table's stub this match is case-sensitive, so the false result shows the start
    // logic asks for exactly "LighMode".
    input.HasSwitch = [&](const QString &name) { return switches.contains(name); };
    EXPECT_FALSE(StartDarkFlag(input));

    SetDesktopDarkQuery([] { return false; });
    // Resetting the input drops the switch stub, so only the stored "2" decides; the scheme comes
    // out dark although the desktop now answers light.
    input = {};
    input.StoredDarkMode = QStringLiteral("2");
    ApplyStartColorScheme(input);
    EXPECT_TRUE(IsDarkSchemeApplied());
    EXPECT_EQ(CurrentPalette(), PaletteFor(true));
}

// Out-of-range 0 and 4 and cmNotSet are refused; dark is refused on the suite's installation and
// in companion mode; each accepted mode stores exactly one "DarkMode=<mode>" entry and is applied,
// and with a dark desktop cmAutomatic ends dark.
TEST_F(ColorSchemeTest, SetColorModeStoresAndAppliesOnlyValidModes)
{
    struct TCase
    {
        int Mode;
        bool SuiteInstallation;
        bool CompanionMode;
        bool Accepted;
        bool Dark;
    };
    SetDesktopDarkQuery([] { return true; });
    const TCase cases[] = {
        {4, false, false, false, false},
        {0, false, false, false, false},
        {cmNotSet, false, false, false, false},
        {cmDark, true, false, false, false},
        {cmDark, false, true, false, false},
        {cmDark, false, false, true, true},
        {cmLight, false, false, true, false},
        {cmAutomatic, false, false, true, true},
    };
    for (const TCase &c : cases) {
        // Each case starts from light, so a dark result must come from this call and only a change
        // to dark is announced; refused and light cases therefore expect no signal.
        SetDarkMode(false);
        // Created after the reset, so any announcement from the reset itself is not recorded.
        const TSchemeChanges changes;
        QStringList stored;
        // The callback receives the name and value that would be saved; joining them as name=value
        // lets one list comparison check both.
        const bool accepted = SetColorMode(c.Mode, c.SuiteInstallation, c.CompanionMode,
            [&](const QString &name, const QString &value) { stored << name + '=' + value; });
        EXPECT_EQ(accepted, c.Accepted) << c.Mode;
        EXPECT_EQ(IsDarkSchemeApplied(), c.Dark) << c.Mode;
        EXPECT_EQ(stored,
            c.Accepted ? QStringList {QStringLiteral("DarkMode=%1").arg(c.Mode)} : QStringList())
            << c.Mode;
        EXPECT_EQ(changes.Schemes(), c.Dark ? QList<bool> {true} : QList<bool>()) << c.Mode;
    }
}

// Repeating the current mode announces nothing: two calls to dark give one signal, and two calls
// to light add just one more.
TEST_F(ColorSchemeTest, SetDarkModeAppliesOnlyRealChanges)
{
    const TSchemeChanges changes;
    SetDarkMode(true);
    SetDarkMode(true);
    EXPECT_EQ(changes.Schemes(), QList<bool> {true});
    EXPECT_TRUE(IsDarkSchemeApplied());
    EXPECT_EQ(CurrentPalette(), PaletteFor(true));
    EXPECT_EQ(WindowBorderColor(), QColor(30, 32, 36));

    SetDarkMode(false);
    SetDarkMode(false);
    EXPECT_EQ(changes.Schemes(), (QList<bool> {true, false}));
    EXPECT_EQ(CurrentPalette(), PaletteFor(false));
    EXPECT_EQ(WindowBorderColor(), QColor(226, 226, 222));
}

// Colour icons use the accent in both schemes; monochrome icons are white on dark and (48,48,48)
// on light. Each case sets the scheme before the icon mode.
TEST_F(ColorSchemeTest, IconColour)
{
    const struct
    {
        bool Dark;
        bool Monochrome;
        QColor Expected;
    } cases[] = {
        {false, false, QColor(143, 169, 201)},
        {true, false, QColor(143, 169, 201)},
        {true, true, QColor(255, 255, 255)},
        {false, true, QColor(48, 48, 48)},
    };
    for (const auto &c : cases) {
        SetDarkMode(c.Dark);
        SetMonochromeIcons(c.Monochrome);
        EXPECT_EQ(Rgb(IconColor()), Rgb(c.Expected)) << c.Dark << c.Monochrome;
    }
}

// Changing the scheme must reach Qt's own application palette and the tooltip palette, not just
// the program's palette.
TEST_F(ColorSchemeTest, QtWidgetsAndTooltipsTakeTheScheme)
{
    for (const bool dark : {true, false}) {
        SetDarkMode(dark);
        const TColorPalette scheme = PaletteFor(dark);
        const QPalette application = QApplication::palette();
        EXPECT_EQ(Rgb(application.color(QPalette::Window)), Rgb(scheme.Background)) << dark;
        EXPECT_EQ(Rgb(application.color(QPalette::WindowText)), Rgb(scheme.Text)) << dark;
        EXPECT_EQ(Rgb(application.color(QPalette::Highlight)), Rgb(scheme.Accent)) << dark;
        EXPECT_EQ(Rgb(application.color(QPalette::Link)), Rgb(scheme.Link)) << dark;
        EXPECT_EQ(Rgb(QToolTip::palette().color(QPalette::ToolTipBase)), Rgb(scheme.Background));
        EXPECT_EQ(Rgb(QToolTip::palette().color(QPalette::ToolTipText)), Rgb(scheme.Text));

        // The tooltip's panel as the style paints it: window colour in a control-border frame.
        QImage image(40, 20, QImage::Format_RGB32);
        // Magenta marks every pixel the style leaves unpainted, so such a pixel fails both checks
        // below.
        image.fill(Qt::magenta);
        QStyleOption option;
        option.rect = image.rect();
        option.palette = QToolTip::palette();
        {
            QPainter painter(&image);
            // The inner scope ends the painter before the pixels are read.
            QApplication::style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter);
        }
        // These four points lie on the outer one-pixel ring, two corners and two edge middles,
        // while (20,10) is inside the frame.
        for (const QPoint corner : {QPoint(0, 0), QPoint(39, 19), QPoint(20, 0), QPoint(0, 10)})
            EXPECT_EQ(Rgb(image.pixelColor(corner)), Rgb(scheme.ControlBorder)) << dark;
        EXPECT_EQ(Rgb(image.pixelColor(20, 10)), Rgb(scheme.Background)) << dark;
    }
}

// A window as the program builds them: a panel with an input, the editor's annotation box, a
// scroll bar, a spinner, and a dialog of its own.
struct TWindowTree
{
    // Members are built in declaration order, so Window and Panel exist before the widgets that
    // use them as parents; Window owns all of them and frees the tree when it is destroyed.
    QWidget Window;
    QFrame *Panel = new QFrame(&Window);
    QLineEdit *Edit = new QLineEdit(Panel);
    QPlainTextEdit *Annotation = new QPlainTextEdit(&Window);
    QScrollBar *ScrollBar = new QScrollBar(Qt::Vertical, Panel);
    TLoadingSpinner *Spinner = new TLoadingSpinner(Panel);
    QDialog *Dialog = new QDialog(&Window);

    TWindowTree()
    {
        // The name and the yellow-on-red palette mark the box whose colours the test later expects
        // to survive theming.
        Annotation->setObjectName(QStringLiteral("memoAnnotationText"));
        QPalette own = Annotation->palette();
        own.setColor(QPalette::Base, Qt::yellow);
        own.setColor(QPalette::Text, Qt::red);
        Annotation->setPalette(own);
        // The dialog gets a green window so that recolouring it would show in the last check.
        QPalette dialog = Dialog->palette();
        dialog.setColor(QPalette::Window, Qt::green);
        Dialog->setPalette(dialog);
    }
};

// Theming from the window must reach window, panel and edit with the given background and the
// scheme's text, turn on background filling, give the scroll bar the background for Window but a
// different Button colour, and hand the spinner the dark flag and the background.
TEST_F(ColorSchemeTest, ApplyThemeToControlRecoloursTheTree)
{
    SetDarkMode(true);
    const TColorPalette scheme = PaletteFor(true);
    const QColor background = scheme.Surface;
    TWindowTree tree;
    ApplyThemeToControl(&tree.Window, background);

    for (QWidget *widget : std::initializer_list<QWidget *> {&tree.Window, tree.Panel, tree.Edit}) {
        const QPalette palette = widget->palette();
        const QString name = QString::fromLatin1(widget->metaObject()->className());
        EXPECT_EQ(Rgb(palette.color(QPalette::Window)), Rgb(background)) << name.toStdString();
        EXPECT_EQ(Rgb(palette.color(QPalette::WindowText)), Rgb(scheme.Text)) << name.toStdString();
    }
    EXPECT_EQ(Rgb(tree.Edit->palette().color(QPalette::Base)), Rgb(background));
    EXPECT_EQ(Rgb(tree.Edit->palette().color(QPalette::Text)), Rgb(scheme.Text));
    EXPECT_TRUE(tree.Window.autoFillBackground());

    EXPECT_EQ(Rgb(tree.ScrollBar->palette().color(QPalette::Window)), Rgb(background));
    EXPECT_NE(Rgb(tree.ScrollBar->palette().color(QPalette::Button)), Rgb(background));

    EXPECT_TRUE(tree.Spinner->Dark());
    EXPECT_EQ(Rgb(tree.Spinner->Background()), Rgb(background));

    // The annotation box and everything inside it keep their own colours.
    EXPECT_EQ(tree.Annotation->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(tree.Annotation->viewport()->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(tree.Annotation->palette().color(QPalette::Text), QColor(Qt::red));
    // A dialog of the window applies the scheme itself.
    EXPECT_EQ(tree.Dialog->palette().color(QPalette::Window), QColor(Qt::green));
}

TEST_F(ColorSchemeTest, ApplyThemeToControlLeavesDyingControlsAlone)
{
    const QColor background = PaletteFor(false).Surface;

    // The parent is created without an owner because the test deletes it itself to start the
    // destruction of its children.
    auto *parent = new QWidget;
    auto *first = new QWidget(parent);
    auto *second = new QWidget(parent);
    second->setPalette(QPalette(Qt::green));
    std::optional<QColor> seen;
    // The first child's destroyed signal fires in the middle of deleting the parent, when the
    // second child still exists; theming at that moment must leave the second child's green
    // palette alone, even when called on the parent.
    QObject::connect(first, &QObject::destroyed, [&] {
        // The parent deletes its children one after the other: the second is still there.
        ApplyThemeToControl(second, background);
        ApplyThemeToControl(parent, background);
        seen = second->palette().color(QPalette::Window);
    });
    delete parent;
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(Rgb(*seen), Rgb(QColor(Qt::green)));

    QWidget leaving;
    auto *child = new QWidget(&leaving);
    child->setPalette(QPalette(Qt::green));
    // deleteLater only queues the deletion; no event loop runs here, so the child still exists
    // when it is read, yet it is already skipped while its parent is recoloured.
    child->deleteLater();
    ApplyThemeToControl(&leaving, background);
    EXPECT_EQ(Rgb(leaving.palette().color(QPalette::Window)), Rgb(background));
    EXPECT_EQ(Rgb(child->palette().color(QPalette::Window)), Rgb(QColor(Qt::green)));
}

// c is rounded and then compared with 70 and 100: up to 70 gives 60, up to 100 gives 80, above
// gives 120, so 70.6 already counts as 71. Ppi and the smaller side scale c alike: 1080 at 112 ppi
// matches 1260 at 96 ppi, since 1080 x 112 / 96 = 1260.
TEST(LoadingSpinnerTest, SizeClasses)
{
    const struct
    {
        int Ppi;
        int Width;
        int Height;
        int Expected;
    } cases[] = {
        {96, 3840, 2160, 120},
        {144, 1920, 1080, 80},
        {96, 1920, 1080, 60},
        {96, 2160, 3840, 120}, // the smaller side counts
        {112, 1920, 1080, 60}, // c = 70
        {113, 1920, 1080, 80}, // 70.6 rounds to 71
        {160, 1920, 1080, 80}, // c = 100
        {161, 1920, 1080, 120}, // 100.6 rounds to 101
        {96, 2560, 1260, 60}, // c = 70 from the monitor
        {96, 2560, 1270, 80}, // 70.6 rounds to 71
        {96, 3200, 1800, 80}, // c = 100 from the monitor
        {96, 3200, 1810, 120}, // 100.6 rounds to 101
        {0, 1920, 1080, 60}, // no ppi counts as 96
        {192, 0, 0, 120},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TLoadingSpinner::SizeClass(c.Ppi, c.Width, c.Height), c.Expected)
            << c.Ppi << " " << c.Width << "x" << c.Height;
}

TEST(LoadingSpinnerTest, DrawsOverItsBackgroundAndAnimatesOnlyWhenShown)
{
    QWidget window;
    auto *spinner = new TLoadingSpinner(&window);
    const QColor background(10, 20, 30);
    // Theming first gives the spinner its colours and its size class before it is ever shown.
    spinner->ApplyTheme(true, background);
    // The test screen is 800 x 600 at 96 ppi.
    EXPECT_EQ(spinner->SpinnerSizeClass(), 60);
    EXPECT_EQ(spinner->size(), QSize(60, 60));
    EXPECT_FALSE(spinner->IsAnimating());

    window.show();
    // Showing the window starts the animation; grabbing the spinner then shows the background in
    // the corner and the dark scheme's accent somewhere in the picture.
    EXPECT_TRUE(spinner->IsAnimating());
    const QImage image = spinner->grab().toImage();
    EXPECT_EQ(Rgb(image.pixelColor(0, 0)), Rgb(background));
    bool accent = false;
    for (int y = 0; y < image.height() && !accent; ++y)
        for (int x = 0; x < image.width() && !accent; ++x)
            accent = Rgb(image.pixelColor(x, y)) == Rgb(PaletteFor(true).Accent);
    EXPECT_TRUE(accent);

    // Hiding either the spinner or its window stops the animation; showing the spinner again
    // restarts it because its window is visible.
    spinner->hide();
    EXPECT_FALSE(spinner->IsAnimating());
    spinner->show();
    EXPECT_TRUE(spinner->IsAnimating());
    window.hide();
    EXPECT_FALSE(spinner->IsAnimating());
}

// A logical size of 32 at ratio 2 yields 64 x 64 device pixels that keep the ratio; the corner is
// transparent and the centre white. The fourth argument changes nothing here, a size of 0 yields a
// null pixmap, and the tools' icon must differ from the program's.
TEST(ProductLogoTest, RendersSharpForTheScreen)
{
    const QPixmap logo = ProductLogo(32, 2.0, false, false);
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(64, 64));
    EXPECT_EQ(logo.devicePixelRatio(), 2.0);
    const QImage image = logo.toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded corner
    EXPECT_EQ(Rgb(image.pixelColor(32, 32)), Rgb(Qt::white)); // focus point
    // The program's logo reads on both schemes; the same picture serves both.
    EXPECT_EQ(ProductLogo(32, 2.0, false, true).toImage(), image);

    EXPECT_TRUE(ProductLogo(0, 1.0, false, false).isNull());
    EXPECT_FALSE(ProductIcon().isNull());
    EXPECT_FALSE(ProductIcon().pixmap(16, 16).isNull());
    // The suite's tools wear a neutral icon of their own.
    EXPECT_FALSE(ProductIcon(true).pixmap(16, 16).isNull());
    EXPECT_NE(ProductIcon(true).pixmap(16, 16).toImage(), ProductIcon().pixmap(16, 16).toImage());
}

// With the third argument true the centre follows the scheme: light on dark (grey above 200), dark
// on light (below 80), and the picture differs from the plain logo.
TEST(ProductLogoTest, CompanionMarkFollowsTheScheme)
{
    const QImage dark = ProductLogo(64, 1.0, true, true).toImage();
    const QImage light = ProductLogo(64, 1.0, true, false).toImage();
    ASSERT_EQ(dark.size(), QSize(64, 64));
    ASSERT_EQ(light.size(), QSize(64, 64));
    EXPECT_GT(qGray(dark.pixel(32, 32)), 200);
    EXPECT_LT(qGray(light.pixel(32, 32)), 80);
    EXPECT_NE(dark, ProductLogo(64, 1.0, false, true).toImage());
}

} // namespace
