// SPDX-License-Identifier: MIT
#include "app/settings/CaptureDefaultsPage.h"

#include "foundation/Translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Page margins and the spacing between a group's rows, in pixels.
constexpr int Margin = 16;
constexpr int Gap = 8;

// Object names of the free-size group's radios, one per entry of Actions and in the same order, so
// MakeGroup can index both arrays by the same position.
const char *const FreeNames[] = {"rdFreeCapture", "rdFreeShareCopy", "rdFreeShareOpen",
    "rdFreeDelay", "rdFreeShortcut", "rdFreeOptions"};
// Object names of the window group's radios, in the same order as Actions and FreeNames.
const char *const WindowNames[] = {"rdWindowCapture", "rdWindowShareCopy", "rdWindowShareOpen",
    "rdWindowDelay", "rdWindowShortcut", "rdWindowOptions"};

// Returns the translated caption of one choice. The capture and the two share choices are worded
// differently for the free-size and the window tile, while delay, shortcut and options read the
// same in both groups.
QString ChoiceText(bool window, TCaptureAction action)
{
    switch (action) {
    case caCapture:
        return window ? Translate(QStringLiteral("Capture the window screenshot"),
                            QStringLiteral("Capturo.capture-default-window-now"))
                      : Translate(QStringLiteral("Capture the free size screenshot"),
                            QStringLiteral("Capturo.capture-default-free-now"));
    case caShareCopy:
        return window ? Translate(QStringLiteral("Capture the window screenshot and automatically share it and "
                                                 "copy its URL to clipboard"),
                            QStringLiteral("Capturo.capture-default-window-share-copy"))
                      : Translate(QStringLiteral("Capture the free size screenshot and automatically share it "
                                                 "and copy its URL to clipboard"),
                            QStringLiteral("Capturo.capture-default-free-share-copy"));
    case caShareOpen:
        return window ? Translate(QStringLiteral("Capture the window screenshot and automatically share it and "
                                                 "open its URL"),
                            QStringLiteral("Capturo.capture-default-window-share-open"))
                      : Translate(QStringLiteral("Capture the free size screenshot and automatically share it "
                                                 "and open its URL"),
                            QStringLiteral("Capturo.capture-default-free-share-open"));
    case caDelay:
        return Translate(QStringLiteral("Capture the screenshot with a delay"),
            QStringLiteral("Capturo.capture-default-delay"));
    case caShortcut:
        return Translate(QStringLiteral("Minimize the window and wait for Alt + X keyboard input to capture "
                                        "the screenshot"),
            QStringLiteral("Capturo.capture-default-shortcut"));
    case caOptions:
        return Translate(QStringLiteral("Open the screenshot options view"),
            QStringLiteral("Capturo.capture-default-options"));
    }
    // Reached only for a value outside the six handled cases, which then gets an empty caption.
    return {};
}

} // namespace

// Builds the free-size group above the window group. UI_SetStrings sets every title and caption,
// so it must run after both groups exist.
TCaptureDefaultsPage::TCaptureDefaultsPage(QWidget *parent)
    : QWidget(parent)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(Margin, Margin, Margin, Margin);
    page->setSpacing(Gap);
    FFree = MakeGroup(false);
    FWindow = MakeGroup(true);
    page->addWidget(FFree.Box);
    page->addWidget(FWindow.Box);
    page->addStretch(1);
    UI_SetStrings();
}

// Builds one group box with one radio per entry of Actions, each radio's toggle wired to
// UpdateDelayFields. Only the delay choice gets a panel holding its text field, placed right below
// its radio and indented 24 pixels. The field takes at most three characters, so a delay can be
// typed up to 999.
TCaptureDefaultsPage::TGroup TCaptureDefaultsPage::MakeGroup(bool window)
{
    TGroup group;
    group.Box = new QGroupBox(this);
    group.Box->setObjectName(window ? QStringLiteral("grpWindowDefaults") : QStringLiteral("grpFreeDefaults"));
    auto *layout = new QVBoxLayout(group.Box);
    layout->setSpacing(Gap);
    for (size_t i = 0; i < Actions.size(); ++i) {
        auto *radio = new QRadioButton(group.Box);
        radio->setObjectName(QString::fromLatin1(window ? WindowNames[i] : FreeNames[i]));
        connect(radio, &QRadioButton::toggled, this, &TCaptureDefaultsPage::UpdateDelayFields);
        layout->addWidget(radio);
        group.Radios[i] = radio;
        if (Actions[i] == caDelay) {
            group.DelayPanel = new QWidget(group.Box);
            group.DelayPanel->setObjectName(window ? QStringLiteral("pnlWindowDelay") : QStringLiteral("pnlFreeDelay"));
            auto *row = new QHBoxLayout(group.DelayPanel);
            row->setContentsMargins(24, 0, 0, 0);
            group.Delay = new QLineEdit(group.DelayPanel);
            group.Delay->setObjectName(window ? QStringLiteral("edtWindowDelay") : QStringLiteral("edtFreeDelay"));
            group.Delay->setMaxLength(3);
            group.Delay->setFixedWidth(64);
            row->addWidget(group.Delay);
            row->addStretch(1);
            layout->addWidget(group.DelayPanel);
        }
    }
    return group;
}

// Re-reads both group titles and each radio's caption: the free group with window false, the
// window group with window true.
void TCaptureDefaultsPage::UI_SetStrings()
{
    FFree.Box->setTitle(Translate(QStringLiteral("Free size screenshot"), QStringLiteral("Capturo.settings-free-defaults")));
    FWindow.Box->setTitle(Translate(QStringLiteral("Window screenshot"), QStringLiteral("Capturo.settings-window-defaults")));
    for (size_t i = 0; i < Actions.size(); ++i) {
        FFree.Radios[i]->setText(ChoiceText(false, Actions[i]));
        FWindow.Radios[i]->setText(ChoiceText(true, Actions[i]));
    }
}

// Checks the radio of each stored action, unchecks the others, and writes each delay as its
// number's text.
void TCaptureDefaultsPage::Fill(const TCaptureDefaults &defaults)
{
    const auto fill = [](TGroup &group, TCaptureAction action, int delay) {
        for (size_t i = 0; i < Actions.size(); ++i)
            group.Radios[i]->setChecked(Actions[i] == action);
        group.Delay->setText(QString::number(delay));
    };
    fill(FFree, defaults.FreeAction, defaults.FreeDelay);
    fill(FWindow, defaults.WindowAction, defaults.WindowDelay);
    // Called directly as well, because setChecked emits no toggled signal when a radio already has
    // that state, and the panels would then keep a stale visibility.
    UpdateDelayFields();
}

// Returns the action of the first checked radio. With none checked, as before Fill has run, it
// falls back to caCapture.
TCaptureAction TCaptureDefaultsPage::ActionOf(const TGroup &group)
{
    for (size_t i = 0; i < Actions.size(); ++i)
        if (group.Radios[i]->isChecked())
            return Actions[i];
    return caCapture;
}

// The delays are handed over as typed, without turning them into numbers.
void TCaptureDefaultsPage::Read(TSettingsFormValues &values) const
{
    values.FreeAction = ActionOf(FFree);
    values.WindowAction = ActionOf(FWindow);
    values.FreeDelayText = FFree.Delay->text();
    values.WindowDelayText = FWindow.Delay->text();
}

// Fields that belong to other pages are ignored.
void TCaptureDefaultsPage::Focus(TSettingsField field)
{
    if (field == TSettingsField::FreeDelay)
        FFree.Delay->setFocus();
    else if (field == TSettingsField::WindowDelay)
        FWindow.Delay->setFocus();
}

// Finds the action's position in Actions and returns that group's radio at the same position; an
// action not listed there gives nullptr.
QRadioButton *TCaptureDefaultsPage::Choice(bool window, TCaptureAction action) const
{
    const TGroup &group = window ? FWindow : FFree;
    for (size_t i = 0; i < Actions.size(); ++i)
        if (Actions[i] == action)
            return group.Radios[i];
    return nullptr;
}

QLineEdit *TCaptureDefaultsPage::DelayField(bool window) const
{
    return (window ? FWindow : FFree).Delay;
}

// Skips a group whose last radio does not exist yet, so ActionOf never reads a radio that
// MakeGroup has still to create.
void TCaptureDefaultsPage::UpdateDelayFields()
{
    // Only the chosen delay shows its field.
    for (const TGroup *group : {&FFree, &FWindow})
        if (group->DelayPanel && group->Radios.back())
            group->DelayPanel->setVisible(ActionOf(*group) == caDelay);
}
