// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

#include <functional>

class QWidget;

// The light and the dark colour scheme of the whole user interface.
//
// One scheme is applied at a time, process-wide: the dark flag and the palette below are read by
// every window and control when it paints. They belong to the user-interface thread.

// The colour mode the user chooses, stored as its number under "DarkMode".
enum TColorMode : int
{
    cmNotSet = -1, // a missing or non-numeric stored value
    cmAutomatic = 1, // follow the desktop
    cmDark = 2,
    cmLight = 3
};

inline constexpr const char *ColorModeSettingName = "DarkMode";

// The colours the program draws with.
struct TColorPalette
{
    QColor Background; // windows and panels, edit fields, button faces
    QColor Chrome; // title bar and window-control buttons
    QColor Surface; // raised panels
    QColor Text; // all text and drawn symbols
    QColor Muted; // footer, status and shortcut labels, window-control symbols
    QColor ControlBorder; // borders of buttons, step edits and inputs
    QColor Hover; // button face under the pointer
    QColor Pressed; // button face while pressed
    QColor WindowBorder; // main panel border and the frame of frameless windows
    QColor Accent; // focus and active borders, the default button's border, icons
    QColor DangerText; // destructive buttons, bold label text
    QColor Link;
    QColor LinkHover;
    QColor CloseSymbol; // the close button's symbol under the pointer
    QColor BarBorder; // top line of a dialog's button bar

    bool operator==(const TColorPalette &other) const = default;
};

TColorPalette PaletteFor(bool dark);

// The applied scheme. Before the first Init_SetupColorScheme the light one.
bool IsDarkSchemeApplied();
const TColorPalette &CurrentPalette();
QColor WindowBorderColor();

// The companion suite may ask for monochrome icons: white in the dark scheme, dark grey in the
// light one, instead of the accent colour.
void SetMonochromeIcons(bool monochrome);
bool MonochromeIcons();
QColor IconColor();

// What the desktop prefers; tests put their own answer in place. An empty function restores the
// desktop's real setting.
void SetDesktopDarkQuery(std::function<bool()> query);

// cmDark: dark; cmAutomatic: the desktop's choice; any other number: light.
bool IsDarkMode(int mode);

// What decides the scheme at start-up.
struct TStartColorInput
{
    // Whether the command line holds the switch of this name (prefix and case already dealt
    // with).
    std::function<bool(const QString &name)> HasSwitch;
    // The stored "DarkMode" text; empty when there is none.
    QString StoredDarkMode;
    // The program runs from the companion suite's installation.
    bool SuiteInstallation = false;
    // The suite's application folder was found.
    bool SuiteFolderKnown = false;
    // Where the suite keeps "Settings.dat" in the suite installation; ends with "/".
    QString SettingsFolder;
};

// The mode the start-up applies: a colour switch on the command line forces dark or light;
// else the suite's colour mode (in the suite installation, or when the user never chose one and
// the suite is on the machine); else the stored mode.
int ChooseStartColorMode(const TStartColorInput &input);
bool StartDarkFlag(const TStartColorInput &input);

// Sets the dark flag from the start-up choice and applies the scheme.
void ApplyStartColorScheme(const TStartColorInput &input);

// Where SetColorMode stores the chosen mode (name, value): the settings store's Setting_Save.
using TSettingSaver = std::function<void(const QString &name, const QString &value)>;

// The settings dialog's choice. Ignored (false) in the suite installation and in companion mode,
// where the suite owns the scheme, and for a mode outside 1..3; otherwise stores the mode and
// applies its scheme.
bool SetColorMode(int AMode, bool suiteInstallation, bool companionMode, const TSettingSaver &save);

// Switches the applied scheme; nothing happens when it is already applied.
void SetDarkMode(bool Value);

// Fills the palette for the dark flag, gives the toolkit's own widgets and tooltips the scheme's
// colours and tells every open window to re-apply its colours.
void Init_SetupColorScheme();

// The Qt palette of the scheme's colours with Background as the window, base and button colour.
QPalette MakeQtPalette(const TColorPalette &palette, const QColor &background);

// Recolours Control and every child control (child windows re-apply themselves) with the
// current scheme over Background. Controls being destroyed and the editor's annotation text box
// ("memoAnnotationText", which keeps the colours the user gave it) are left alone.
void ApplyThemeToControl(QWidget *control, const QColor &background);

// Emits after every Init_SetupColorScheme; each window connects its UI_ApplyColorScheme.
class TColorSchemeNotifier : public QObject
{
    Q_OBJECT

public:
    static TColorSchemeNotifier &Instance();

Q_SIGNALS:
    void SchemeChanged(bool dark);
};
