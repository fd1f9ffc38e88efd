// SPDX-License-Identifier: MIT
#include "app/settings/SettingsForm.h"

#include "app/settings/AboutPage.h"
#include "app/settings/CaptureDefaultsPage.h"
#include "app/settings/EditorDefaultsPage.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/SettingsFormHost.h"
#include "app/settings/SettingsTabButton.h"
#include "foundation/AuxiliaryWindow.h"
#include "foundation/CapturoError.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"
#include "foundation/MessageDialog.h"
#include "foundation/ProductBranding.h"
#include "foundation/Translate.h"
#include "output/ImageEditorPreferences.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The size the dialog is resized to once it is built.
constexpr QSize DesignSize(720, 640);

// The text of whatever a Save or a Restore threw: its own message for the program's errors,
// the library's text for others (an allocation failure, a bug further down), and a plain
// statement for a throw that carries none.
QString FailureMessage(const std::exception_ptr &failure)
{
    try {
        // Rethrowing lets the catch clauses below sort the failure by type; they are tried in
        // order.
        std::rethrow_exception(failure);
    } catch (const ECapturoError &error) {
        return error.Message();
    } catch (const std::exception &error) {
        // what() is a narrow string, read here in the local 8-bit encoding.
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return Translate(QStringLiteral("The settings could not be saved."),
            QStringLiteral("Capturo.settings-save-failed"));
    }
}

} // namespace

// Builds a frameless modal dialog whose frame supplies the close button, which cancels it; the
// texts need the pages, and the colours come after every control exists.
TSettingsForm::TSettingsForm(ISettingsFormHost &host, QWidget *parent)
    : QDialog(parent)
    , FHost(host)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    FFrame = new TOV9AuxiliaryWindow(this);
    connect(FFrame->CloseButton(), &QAbstractButton::clicked, this, &QDialog::reject);
    // Default message output: a modal message box with branding applied, with the error icon when
    // error is set and the warning icon otherwise.
    ShowMessage = [this](const QString &message, bool error) {
        MessageDialog(ApplyProductBranding(message), error ? mtError : mtWarning, ButtonBit(mbOK));
    };
    CreatePages();
    UI_SetStrings();
    FillControls();
    UI_ApplyColorScheme();
    resize(DesignSize);
}

TSettingsForm::~TSettingsForm() = default;

void TSettingsForm::CreatePages()
{
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QHBoxLayout;
    // The tab names, the pages array below and TSettingsPage share one order, so tab index, stack
    // index and page value are the same number.
    const char *const tabNames[] = {"btnTabGeneral", "btnTabCaptureDefaults", "btnTabScreenshot", "btnTabAbout"};
    for (size_t i = 0; i < FTabs.size(); ++i) {
        auto *tab = new TSettingsTabButton(this);
        tab->setObjectName(QString::fromLatin1(tabNames[i]));
        // i is captured by value, so each tab opens its own page.
        connect(tab, &QPushButton::clicked, this, [this, i] { ShowPage(TSettingsPage(i)); });
        // The dialog filters key presses on each tab for the arrow, Home, End and Enter
        // navigation.
        tab->installEventFilter(this);
        tabs->addWidget(tab);
        FTabs[i] = tab;
    }
    tabs->addStretch(1);
    layout->addLayout(tabs);

    FPages = new QStackedWidget(this);
    FGeneral = new TGeneralPage(FHost);
    FCaptureDefaults = new TCaptureDefaultsPage;
    FEditorDefaults = new TEditorDefaultsPage;
    FAbout = new TAboutPage;
    const std::array<QWidget *, 4> pages = {FGeneral, FCaptureDefaults, FEditorDefaults, FAbout};
    for (size_t i = 0; i < pages.size(); ++i) {
        // Each page sits in its own scroll area, which takes ownership of it; widgetResizable and
        // no horizontal bar make the page follow the dialog's width and scroll only vertically.
        auto *scroll = new QScrollArea(FPages);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(pages[i]);
        FPages->addWidget(scroll);
        FScrollBoxes[i] = scroll;
    }
    layout->addWidget(FPages, 1);

    auto *buttons = new QHBoxLayout;
    btnRestoreDefaults = new TGlyphButton(QString(), this);
    btnRestoreDefaults->setObjectName(QStringLiteral("btnRestoreDefaults"));
    btnSave = new TGlyphButton(QString(), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    // Default button: Enter in the dialog triggers Save.
    btnSave->setDefault(true);
    btnCancel = new TGlyphButton(QString(), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnRestoreDefaults);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnRestoreDefaults, &QPushButton::clicked, this, &TSettingsForm::btnRestoreDefaultsClick);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ShowPage(TSettingsPage::General);
}

void TSettingsForm::UI_SetStrings()
{
    setWindowTitle(Translate(QStringLiteral("Settings"), QStringLiteral("Capturo.settings")));
    FTabs[0]->setText(Translate(QStringLiteral("General"), QStringLiteral("Capturo.settings-tab-general")));
    FTabs[1]->setText(Translate(QStringLiteral("Screenshot defaults"), QStringLiteral("Capturo.settings-tab-capture-defaults")));
    FTabs[2]->setText(Translate(QStringLiteral("Editor defaults"), QStringLiteral("Capturo.settings-tab-editor-defaults")));
    FTabs[3]->setText(Translate(QStringLiteral("About"), QStringLiteral("Capturo.settings-tab-about")));
    // The leading & makes the first letter an Alt shortcut.
    btnRestoreDefaults->setText(u'&' + Translate(QStringLiteral("Restore defaults"), QStringLiteral("Capturo.restore-defaults")));
    btnSave->setText(Translate(QStringLiteral("Save settings"), QStringLiteral("Capturo.save-settings")));
    btnCancel->setText(Translate(QStringLiteral("Cancel"), QStringLiteral("Capturo.cancel")));
    FGeneral->UI_SetStrings();
    FCaptureDefaults->UI_SetStrings();
    FEditorDefaults->UI_SetStrings();
    FAbout->UI_SetStrings();
    FFrame->Refresh();
}

void TSettingsForm::UI_ApplyColorScheme()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    // The boxes and circles are drawn by the scheme's style. Their size is given here: it keeps
    // the dialog's rows at the text's height (the style alone adds a few pixels of margin to
    // every row, 60 on the screenshot defaults page), so the pages keep their 8-pixel gaps.
    setStyleSheet(QStringLiteral(
        "QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px; }"));
    // Only the editor defaults page gets a colour pass of its own.
    FEditorDefaults->UI_ApplyColorScheme();
    FFrame->Refresh();
}

void TSettingsForm::FillControls()
{
    const TWindowsSettings &settings = FHost.WindowsSettings();
    int mode = FHost.StoredColorMode();
    // A stored value outside 1 to 3 falls back to 1, Follow the system; 0 and 7 both become 1.
    if (mode < 1 || mode > 3)
        mode = 1;
    // Kept so that Save applies the colour mode only when the user changed it.
    FSavedColorMode = mode;
    FGeneral->Fill(settings, mode);
    FCaptureDefaults->Fill(settings.CaptureDefaults);
    const TImageEditorPreferences editor = GetImageEditorPreferences(settings);
    // The caption and command shown are kept and passed back at Save next to what the page then
    // holds.
    FDisplayedImageEditorCaption = editor.Caption;
    FDisplayedImageEditorCommand = editor.CommandLine;
    FEditorDefaults->Fill(settings, editor.Caption, editor.CommandLine);
}

void TSettingsForm::ShowPage(TSettingsPage page)
{
    // Switches the stack and checks only the matching tab button.
    FPages->setCurrentIndex(int(page));
    for (size_t i = 0; i < FTabs.size(); ++i)
        FTabs[i]->setChecked(int(i) == int(page));
}

TSettingsPage TSettingsForm::CurrentPage() const
{
    // The stack index cast back to a page, which holds because pages and tabs share one order.
    return TSettingsPage(FPages->currentIndex());
}

bool TSettingsForm::PrepareSaveFolder(const QString &folder)
{
    // Exactly: on Linux "Shots/" and "shots/" are two folders, and the new one must exist.
    if (folder == FHost.WindowsSettings().ScreenshotSaveDirectory || QDir().mkpath(folder))
        return true;
    // On failure the General page, where the folder is entered, is shown with an error.
    ShowPage(TSettingsPage::General);
    ShowMessage(Translate(QStringLiteral("Could not create the screenshot save directory. Choose another "
                                         "directory."),
                    QStringLiteral("Capturo.save-directory-failed")),
        true);
    return false;
}

bool TSettingsForm::btnSaveClick()
{
    // Runs as the Save button's slot: whatever goes wrong is told and the dialog stays open
    // with the user's choices, never let out into the event loop, where it would end the
    // program.
    try {
        return Save();
    } catch (...) {
        ShowMessage(FailureMessage(std::current_exception()), true);
        return false;
    }
}

bool TSettingsForm::Save()
{
    // Each page writes its part into one record; SettingsFromForm then checks it against the
    // settings in force and either refuses it or returns the new settings.
    TSettingsFormValues values;
    FGeneral->Read(values);
    FCaptureDefaults->Read(values);
    FEditorDefaults->Read(values);
    values.DisplayedEditorCaption = FDisplayedImageEditorCaption;
    values.DisplayedEditorCommand = FDisplayedImageEditorCommand;
    const TSettingsFromForm result = SettingsFromForm(values, FHost.WindowsSettings());
    // A refusal shows its page and a warning, then every page gets the field, and only the page
    // that owns it moves the focus.
    if (result.Refusal) {
        ShowPage(result.Refusal->Page);
        ShowMessage(result.Refusal->Message, false);
        FGeneral->Focus(result.Refusal->Field);
        FCaptureDefaults->Focus(result.Refusal->Field);
        FEditorDefaults->Focus(result.Refusal->Field);
        return false;
    }
    // The folder is made before anything is applied, so a failure here leaves the settings
    // untouched.
    if (!PrepareSaveFolder(result.Settings->ScreenshotSaveDirectory))
        return false;
    FHost.ApplyWindowsSettings(*result.Settings);
    // Colour mode is applied only when the host does not decide it and it differs from the mode
    // shown at fill; a throw from ApplyWindowsSettings skips this step and accept.
    if (!FHost.SuiteDecides() && values.ColorMode != FSavedColorMode) {
        FHost.ApplyColorMode(values.ColorMode);
        FSavedColorMode = values.ColorMode;
    }
    accept();
    return true;
}

void TSettingsForm::btnRestoreDefaultsClick()
{
    // Ignores a second run while this one has not returned.
    if (FRestoreDefaultsBusy)
        return;
    FRestoreDefaultsBusy = true;
    try {
        FHost.RestoreDefaultSettings();
        // Controls are refilled before the strings are reset; the General page keeps its combo
        // selections across that reset by index and key code.
        FillControls();
        for (QScrollArea *scroll : FScrollBoxes)
            scroll->verticalScrollBar()->setValue(0);
        UI_SetStrings();
        UI_ApplyColorScheme();
    } catch (...) {
        ShowMessage(FailureMessage(std::current_exception()), true);
    }
    // Cleared after the catch as well, so a failure does not lock the button.
    FRestoreDefaultsBusy = false;
}

bool TSettingsForm::eventFilter(QObject *watched, QEvent *event)
{
    // On a tab button Left and Right move to the neighbour (round and round), Home and End to the
    // first and last, Enter opens the page.
    const auto found = std::find(FTabs.begin(), FTabs.end(), watched);
    if (found != FTabs.end() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int count = int(FTabs.size());
        // The tab's position in FTabs; with 4 tabs, Left on tab 0 gives (0 + 3) % 4 = 3, the last
        // tab, and Right on tab 3 gives 0.
        const int at = int(found - FTabs.begin());
        int next = -1;
        switch (key->key()) {
        case Qt::Key_Left: next = (at + count - 1) % count; break;
        case Qt::Key_Right: next = (at + 1) % count; break;
        case Qt::Key_Home: next = 0; break;
        case Qt::Key_End: next = count - 1; break;
        case Qt::Key_Return:
        // Returning true keeps the key from reaching the button itself.
        case Qt::Key_Enter: ShowPage(TSettingsPage(at)); return true;
        default: break;
        }
        if (next >= 0) {
            // Only the focus moves; the shown page stays until Enter or a click.
            FTabs[size_t(next)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSettingsForm::keyPressEvent(QKeyEvent *event)
{
    // Page Up and Page Down scroll the page, unless the focus is in a control that uses them.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        QWidget *focus = focusWidget();
        // These control types use Page Up and Page Down themselves.
        const bool controlUsesThem = qobject_cast<QLineEdit *>(focus) || qobject_cast<QComboBox *>(focus)
            || qobject_cast<QAbstractItemView *>(focus) || qobject_cast<QAbstractSlider *>(focus);
        if (!controlUsesThem) {
            // Scrolls by one page step of the current page's own scroll area.
            QScrollBar *bar = FScrollBoxes[size_t(CurrentPage())]->verticalScrollBar();
            bar->triggerAction(event->key() == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                               : QAbstractSlider::SliderPageStepAdd);
            event->accept();
            return;
        }
    }
    // Ctrl + Tab and Ctrl + Shift + Tab walk the pages, round and round.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier)) {
        // Shift+Tab may arrive as Backtab or as Tab with Shift, so both count as going back.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        const int count = int(FTabs.size());
        // Adding count - 1 steps back without going negative: back from page 0 gives (0 + 3) % 4 =
        // 3.
        ShowPage(TSettingsPage((int(CurrentPage()) + (back ? count - 1 : 1)) % count));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
