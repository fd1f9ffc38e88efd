// SPDX-License-Identifier: MIT
#include "foundation/ColorScheme.h"

#include "foundation/IniFile.h"
#include "foundation/LoadingSpinner.h"
#include "foundation/SchemeStyle.h"
#include "platform/DesktopAppearance.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>

namespace {

const QString AnnotationTextName = QStringLiteral("memoAnnotationText");
const QString SuiteSettingsFileName = QStringLiteral("Settings.dat");
const QString SuiteUserInterfaceSection = QStringLiteral("UserInterface");
const QString SuiteColorModeKey = QStringLiteral("ColorMode");

struct TSchemeState
{
    bool Dark = false;
    TColorPalette Palette = PaletteFor(false);
    bool Monochrome = false;
    std::function<bool()> DesktopDarkQuery;
};

TSchemeState &State()
{
    static TSchemeState state;
    return state;
}

// Scroll bar thumbs are not part of the shared palette; these stand out from the track in each
// scheme without competing with the content.
QColor ScrollThumbColor(bool dark)
{
    return dark ? QColor(77, 77, 77) : QColor(192, 192, 192);
}

// A widget whose own destructor or whose parent's destructor is running, or that waits for
// deleteLater, must not be touched any more: its children may already be gone. QObject keeps
// these bits in its data block, which it shares with subclasses only.
class TObjectStateAccess : public QObject
{
public:
    static const QObjectData *Data(const QObject *object)
    {
        return (object->*(&TObjectStateAccess::d_ptr)).get();
    }
};

bool IsBeingDestroyed(const QObject *object)
{
    for (; object; object = object->parent()) {
        const QObjectData *data = TObjectStateAccess::Data(object);
        if (data->wasDeleted || data->isDeletingChildren || data->deleteLaterCalled)
            return true;
    }
    return false;
}

// Controls that paint their own face instead of taking the parent's.
bool IsInputControl(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QTextEdit *>(control)
        || qobject_cast<const QPlainTextEdit *>(control)
        || qobject_cast<const QAbstractSpinBox *>(control)
        || qobject_cast<const QComboBox *>(control)
        || qobject_cast<const QAbstractItemView *>(control);
}

// A stored mode: a decimal number, optionally signed, with blanks around it.
std::optional<int> ParseModeText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

int ReadSuiteColorMode(const QString &settingsFolder)
{
    TIniFile file;
    if (settingsFolder.isEmpty()
        || file.Load(settingsFolder + SuiteSettingsFileName) != TIniFile::lrLoaded)
        return cmAutomatic;
    const QString text = file.ReadString(
        SuiteUserInterfaceSection, SuiteColorModeKey, QString::number(cmAutomatic));
    return ParseModeText(text).value_or(cmAutomatic);
}

} // namespace

TColorPalette PaletteFor(bool dark)
{
    if (dark)
        return TColorPalette {
            .Background = QColor(24, 24, 24),
            .Chrome = QColor(30, 32, 36),
            .Surface = QColor(44, 46, 51),
            .Text = QColor(232, 232, 232),
            .Muted = QColor(154, 154, 154),
            .ControlBorder = QColor(46, 46, 46),
            .Hover = QColor(37, 37, 37),
            .Pressed = QColor(37, 37, 37),
            .WindowBorder = QColor(30, 32, 36),
            .Accent = QColor(143, 169, 201),
            .DangerText = QColor(245, 102, 64),
            .Link = QColor(170, 186, 225),
            .LinkHover = QColor(0, 137, 207),
            .CloseSymbol = QColor(255, 72, 72),
            .BarBorder = QColor(89, 89, 89),
        };
    return TColorPalette {
        .Background = QColor(255, 255, 255),
        .Chrome = QColor(243, 243, 244),
        .Surface = QColor(225, 226, 229),
        .Text = QColor(27, 28, 30),
        .Muted = QColor(110, 112, 117),
        .ControlBorder = QColor(201, 201, 193),
        .Hover = QColor(246, 246, 244),
        .Pressed = QColor(232, 232, 230),
        .WindowBorder = QColor(226, 226, 222),
        .Accent = QColor(143, 169, 201),
        .DangerText = QColor(245, 102, 64),
        .Link = QColor(90, 120, 156),
        .LinkHover = QColor(143, 169, 201),
        .CloseSymbol = QColor(255, 72, 72),
        .BarBorder = QColor(228, 228, 224),
    };
}

bool IsDarkSchemeApplied()
{
    return State().Dark;
}

const TColorPalette &CurrentPalette()
{
    return State().Palette;
}

QColor WindowBorderColor()
{
    return State().Palette.WindowBorder;
}

void SetMonochromeIcons(bool monochrome)
{
    State().Monochrome = monochrome;
}

bool MonochromeIcons()
{
    return State().Monochrome;
}

QColor IconColor()
{
    const TSchemeState &state = State();
    if (!state.Monochrome)
        return state.Palette.Accent;
    return state.Dark ? QColor(255, 255, 255) : QColor(48, 48, 48);
}

void SetDesktopDarkQuery(std::function<bool()> query)
{
    State().DesktopDarkQuery = std::move(query);
}

bool IsDarkMode(int mode)
{
    switch (mode) {
    case cmDark:
        return true;
    case cmAutomatic: {
        const std::function<bool()> &query = State().DesktopDarkQuery;
        return query ? query() : DesktopPrefersDark();
    }
    default:
        return false;
    }
}

int ChooseStartColorMode(const TStartColorInput &input)
{
    const auto hasSwitch = [&](const char *name) {
        return input.HasSwitch && input.HasSwitch(QString::fromLatin1(name));
    };
    // "LighMode" is a misspelling that found its way into the suite's launchers and has to keep
    // working.
    const bool darkSwitch = hasSwitch("DarkMode");
    if (darkSwitch || hasSwitch("LightMode") || hasSwitch("LighMode"))
        return darkSwitch ? cmDark : cmLight;

    const int stored = ParseModeText(input.StoredDarkMode).value_or(cmNotSet);
    if (input.SuiteInstallation || (stored < 0 && input.SuiteFolderKnown)) {
        // Only the suite's own installation shares the suite's settings folder; a separately
        // installed copy next to the suite follows the desktop until the user chooses.
        return input.SuiteInstallation ? ReadSuiteColorMode(input.SettingsFolder) : cmAutomatic;
    }
    return ParseModeText(input.StoredDarkMode).value_or(cmAutomatic);
}

bool StartDarkFlag(const TStartColorInput &input)
{
    return IsDarkMode(ChooseStartColorMode(input));
}

void ApplyStartColorScheme(const TStartColorInput &input)
{
    State().Dark = StartDarkFlag(input);
    Init_SetupColorScheme();
}

bool SetColorMode(int AMode, bool suiteInstallation, bool companionMode, const TSettingSaver &save)
{
    if (suiteInstallation || companionMode || AMode < cmAutomatic || AMode > cmLight)
        return false;
    if (save)
        save(QString::fromLatin1(ColorModeSettingName), QString::number(AMode));
    SetDarkMode(IsDarkMode(AMode));
    return true;
}

void SetDarkMode(bool Value)
{
    if (Value == State().Dark)
        return;
    State().Dark = Value;
    Init_SetupColorScheme();
}

QPalette MakeQtPalette(const TColorPalette &palette, const QColor &background)
{
    QPalette result;
    const auto set = [&](QPalette::ColorRole role, const QColor &color) {
        result.setColor(QPalette::All, role, color);
    };
    set(QPalette::Window, background);
    set(QPalette::Base, background);
    set(QPalette::Button, background);
    set(QPalette::AlternateBase, palette.Surface);
    set(QPalette::WindowText, palette.Text);
    set(QPalette::Text, palette.Text);
    set(QPalette::ButtonText, palette.Text);
    set(QPalette::BrightText, palette.CloseSymbol);
    set(QPalette::PlaceholderText, palette.Muted);
    set(QPalette::ToolTipBase, palette.Background);
    set(QPalette::ToolTipText, palette.Text);
    set(QPalette::Highlight, palette.Accent);
    // The accent is light in both schemes, so selected text is the scheme's darkest colour.
    set(QPalette::HighlightedText,
        palette.Text.lightness() < palette.Background.lightness() ? palette.Text
                                                                  : palette.Background);
    set(QPalette::Link, palette.Link);
    set(QPalette::LinkVisited, palette.Link);
    // Frames and bevels of Qt's widgets.
    set(QPalette::Light, palette.Hover);
    set(QPalette::Midlight, palette.Pressed);
    set(QPalette::Mid, palette.ControlBorder);
    set(QPalette::Dark, palette.ControlBorder);
    set(QPalette::Shadow, palette.ControlBorder);
    for (const QPalette::ColorRole role :
        {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        result.setColor(QPalette::Disabled, role, palette.Muted);
    return result;
}

void Init_SetupColorScheme()
{
    TSchemeState &state = State();
    state.Palette = PaletteFor(state.Dark);

    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // The style first: switching it resets the application palette.
        if (!dynamic_cast<TSchemeStyle *>(QApplication::style()))
            QApplication::setStyle(new TSchemeStyle);
        const QPalette palette = MakeQtPalette(state.Palette, state.Palette.Background);
        QApplication::setPalette(palette);
        QToolTip::setPalette(palette);
    }

    Q_EMIT TColorSchemeNotifier::Instance().SchemeChanged(state.Dark);
}

void ApplyThemeToControl(QWidget *control, const QColor &background)
{
    if (!control || IsBeingDestroyed(control) || control->objectName() == AnnotationTextName)
        return;
    const TColorPalette &scheme = CurrentPalette();
    QPalette palette = MakeQtPalette(scheme, background);

    if (auto *spinner = qobject_cast<TLoadingSpinner *>(control)) {
        spinner->ApplyTheme(IsDarkSchemeApplied(), background);
    } else if (qobject_cast<QScrollBar *>(control)) {
        // Fusion paints the track in the window colour and the thumb in the button colour.
        palette.setColor(QPalette::All, QPalette::Button, ScrollThumbColor(IsDarkSchemeApplied()));
    }
    control->setPalette(palette);
    // Top-level windows and input controls paint their own face; everything else shows its
    // parent's, which is painted in the same colour.
    if (control->isWindow() || IsInputControl(control))
        control->setAutoFillBackground(true);

    for (QObject *child : control->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Child windows (dialogs owned by this one) follow the notifier themselves.
        if (widget && !widget->isWindow())
            ApplyThemeToControl(widget, background);
    }
    control->update();
}

TColorSchemeNotifier &TColorSchemeNotifier::Instance()
{
    static TColorSchemeNotifier notifier;
    return notifier;
}
